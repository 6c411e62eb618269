#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {
class AdMobUnifiedNativeAd;
class GameObject;
struct AdSimulatorImage;
}  // namespace eng

// The native ad panel of the end-of-map screen: fills its images and texts from an
// AdMob native ad and shows it.
class AdsAdmobNative : public eng::Behaviour {
public:
    using NativeAdPtr = std::shared_ptr<eng::AdMobUnifiedNativeAd>;

    // One element of the panel: the scene object showing it and what it shows.
    struct Element {
        eng::Ref<eng::GameObject> view;
        std::string text;
        std::shared_ptr<eng::AdSimulatorImage> image;
        float alpha = 1.0f;
        bool shown = false;
        void Show(bool on);
    };

    // Puts the elements on their widgets: texts on a Text, pictures on a RawImage (on the
    // view or below it), the alphas, and ratingFill as adRatingOn's fill amount.
    void ApplyToViews();

    bool hasShownAds = false;
    Element adImage;     // the icon
    Element adImageAlt;  // the first main image, when there is no icon
    Element adChoices;
    Element adHeadline, adBodyText, adAdvertiser, adCallToAction;
    Element adRatingOn, adRatingOff;
    float ratingFill = 0.0f;  // adRatingOn's fill amount
    NativeAdPtr m_unifiedNativeAd;

    void LoadAndShowNativeAds(std::function<void(bool)> callback);
    void ShowNativeAds(NativeAdPtr ad);
    void HideNativeAds();
    void LoadDataFromAds(NativeAdPtr ad);

    void Reflect(eng::Fields& f) override;
    void OnDestroy() override;

    static constexpr float kFadeSeconds = 0.5f;

private:
    void Register(Element& e, bool (eng::AdMobUnifiedNativeAd::*reg)(eng::GameObject*), const char* what);
    void StartAnimations(bool scaleIn);
    eng::Routine Animate(bool scaleIn, float ratingTarget);

    void ApplyPicture(Element& e);
    eng::Texture* PictureFor(const std::shared_ptr<eng::AdSimulatorImage>& image);
    void EnsureStars();

    // Pictures of the ad on screen, and the star strips of the rating bar.
    std::vector<std::pair<std::shared_ptr<eng::AdSimulatorImage>, std::unique_ptr<eng::Texture>>> pictures_;
    std::unique_ptr<eng::Texture> starsOnTexture_, starsOffTexture_;
    std::unique_ptr<eng::Sprite> starsOn_, starsOff_;
    float ratingTarget_ = 0.0f;
    eng::RoutineId animation_;
};
