#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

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

    float ratingTarget_ = 0.0f;
    eng::RoutineId animation_;
};
