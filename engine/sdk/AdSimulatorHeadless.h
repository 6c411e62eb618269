#pragma once
#include <optional>

#include "engine/sdk/AdSimulatorPresenter.h"

namespace eng {

// Plays full-screen ads without a window: the countdown runs on frame time and the ad
// closes by itself when it ends (a viewer waiting for the close button). Skip, Close
// and Click act as the viewer's presses.
class AdSimulatorHeadless : public AdSimulatorPresenter {
public:
    bool Present(const AdPresentation& ad, AdPresentationHandlers handlers) override;
    bool IsPresenting() const override { return current_.has_value(); }
    void Tick(float unscaledDt) override;
    bool Skip() override;
    bool Close() override;
    bool Click() override;

    void ShowBanner(const AdBannerStrip& strip) override;
    void HideBanner(int id) override;
    std::vector<AdBannerStrip> VisibleBanners() const override { return banners_; }

    // The ad on screen and its remaining countdown.
    const AdPresentation* Current() const { return current_ ? &*current_ : nullptr; }
    float Remaining() const { return remaining_; }
    bool autoClose = true;  // close at the end of the countdown

private:
    void Finish(AdPresentationEnd end);

    std::optional<AdPresentation> current_;
    AdPresentationHandlers handlers_;
    float remaining_ = 0.0f;
    std::vector<AdBannerStrip> banners_;
};

}  // namespace eng
