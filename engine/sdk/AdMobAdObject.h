#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/AdMobEvent.h"
#include "engine/sdk/AdSimulatorSettings.h"

namespace eng {

// What the AdMob full-screen and banner ad objects share: the ad unit, the loaded
// state and raising events on the worker thread until the object is destroyed.
class AdMobAdObject : public std::enable_shared_from_this<AdMobAdObject> {
public:
    explicit AdMobAdObject(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~AdMobAdObject() = default;
    AdMobAdObject(const AdMobAdObject&) = delete;
    AdMobAdObject& operator=(const AdMobAdObject&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_; }
    // Once destroyed the object raises no further events (one already being raised finishes).
    virtual void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }

protected:
    // Runs fn on the worker thread after `delay` while the object lives and is not destroyed.
    void OnWorker(double delay, std::function<void()> fn);
    // Runs fn on the main thread after `delay`, under the same condition.
    void OnMain(double delay, std::function<void()> fn);
    // Requests an ad: `loaded`/`failed` are raised on the worker thread after the latency.
    void RequestAd(AdSimKind kind, const AdMobEvent<>& loaded, const AdMobEvent<std::string>& failed);
    // Puts the loaded ad on screen, raising opening, (earned reward,) closed or failed to show.
    void PresentAd(AdSimKind kind, bool rewarded, const AdMobEvent<>& opening, const AdMobEvent<>& closed,
                   const AdMobEvent<std::string>* failedToShow, const AdMobEvent<>& leaving,
                   std::function<void()> earned);

    std::atomic<bool> loaded_{false};
    std::atomic<bool> loading_{false};

private:
    std::string adUnitId_;
    std::atomic<bool> destroyed_{false};
};

}  // namespace eng
