#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A full-screen ad to put on screen.
struct AdPresentation {
    std::string network;    // shown on the overlay ("AdMob")
    std::string placement;  // placement or ad unit name
    bool rewarded = false;
    bool skippable = false;
    float countdown = 5.0f;  // seconds before the close button appears
};

enum class AdPresentationEnd {
    Completed,  // played to the end, then closed
    Skipped,    // skip pressed during the countdown
};

// What the presenter reports back while an ad is on screen (main thread).
struct AdPresentationHandlers {
    std::function<void()> opened;
    std::function<void()> clicked;
    std::function<void(AdPresentationEnd)> closed;
};

// A banner strip on screen.
struct AdBannerStrip {
    int id = 0;
    std::string network;
    std::string placement;
    bool top = false;
};

// Puts ads on screen: the full-screen overlay and the banner strips. The ad SDK
// stand-ins call it on the main thread; a headless one plays ads over frame time.
class AdSimulatorPresenter {
public:
    virtual ~AdSimulatorPresenter() = default;
    // False when another full-screen ad is already on screen.
    virtual bool Present(const AdPresentation& ad, AdPresentationHandlers handlers) = 0;
    virtual bool IsPresenting() const = 0;
    // Advances the ad on screen by unscaled seconds (called every frame).
    virtual void Tick(float unscaledDt) = 0;
    // The viewer's buttons.
    virtual bool Skip() = 0;   // only on a skippable video during its countdown
    virtual bool Close() = 0;  // only once the countdown has ended
    virtual bool Click() = 0;

    virtual void ShowBanner(const AdBannerStrip& strip) = 0;
    virtual void HideBanner(int id) = 0;
    virtual std::vector<AdBannerStrip> VisibleBanners() const = 0;
};

}  // namespace eng
