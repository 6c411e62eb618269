#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdSimulatorHeadless.h"
#include "engine/sdk/AdSimulatorPresenter.h"

namespace eng {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;

// Puts the simulated ads on screen: a full-screen overlay canvas above everything with the
// network and placement, a countdown in unscaled time, the close button once it has run out
// and a skip button on skippable videos; banners as strips along the bottom or top edge.
// The viewer's presses go through the on-screen buttons or the presenter calls alike.
class AdOverlayPresenter : public AdSimulatorPresenter {
public:
    static constexpr int kOverlaySortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    static constexpr float kBannerHeight = 120.0f;
    // Shows the ads of windowed runs; headless runs have none.
    static std::unique_ptr<Subsystem> CreateBackend();

    AdOverlayPresenter();
    ~AdOverlayPresenter() override;

    bool Present(const AdPresentation& ad, AdPresentationHandlers handlers) override;
    bool IsPresenting() const override { return state_.IsPresenting(); }
    void Tick(float unscaledDt) override;
    bool Skip() override;
    bool Close() override;
    bool Click() override;

    void ShowBanner(const AdBannerStrip& strip) override;
    void HideBanner(int id) override;
    std::vector<AdBannerStrip> VisibleBanners() const override { return state_.VisibleBanners(); }

    float Remaining() const { return state_.Remaining(); }

    // The widgets on screen (null before the first ad, or once destroyed).
    struct OverlayView {
        Ref<Canvas> canvas;
        Ref<GameObject> root;
        Ref<Text> network, headline, placement, countdown, status;
        Ref<Image> card, art, progress;
        Ref<Button> close, skip, install;
    };
    const OverlayView& overlay() const { return view_; }
    // The strip of a banner on screen, or null.
    GameObject* BannerStrip(int id) const;
    Canvas* bannerCanvas() const { return bannerCanvas_.get(); }

private:
    struct Strip {
        int id = 0;
        Ref<GameObject> go;
    };

    void BuildOverlay();
    void Sync();
    void BuildStrip(const AdBannerStrip& strip);

    AdSimulatorHeadless state_;
    OverlayView view_;
    Ref<Canvas> bannerCanvas_;
    std::vector<Strip> strips_;
};

}  // namespace eng
