/*
 * Answers native ad requests from the ad simulator. LoadAd draws the outcome at once, then posts a
 * single event to the worker thread after the drawn latency; a destroyed loader answers nothing.
 */
#include "engine/sdk/AdMobAdLoader.h"

#include <atomic>

#include "engine/sdk/AdSimulator.h"

namespace eng {

std::shared_ptr<AdMobAdLoader> AdMobAdLoader::Builder::Build() const {
    return std::make_shared<AdMobAdLoader>(adUnitId_, unified_);
}

void AdMobAdLoader::LoadAd(const AdMobAdRequest&) {
    if (IsDestroyed()) return;
    const AdSimLoad r = AdSimulator::DrawLoad(AdSimNetwork::AdMob, AdSimKind::Native);
    // Without ForUnifiedNativeAd on the builder, the request fails even if the draw was filled.
    if (!unified_) {
        OnWorker(r.latency, [this] { OnAdFailedToLoad.Invoke("The loader asks for no ad format"); });
        return;
    }
    const auto& creatives = AdSimulatorSettings::Current().nativeCreatives;
    if (!r.filled || creatives.empty()) {
        // An empty creative list takes precedence over the drawn error, as there is nothing to
        // show.
        const std::string why = creatives.empty() ? std::string("No fill") : r.message + " (code " + std::to_string(r.errorCode) + ")";
        OnWorker(r.latency, [this, why] { OnAdFailedToLoad.Invoke(why); });
        return;
    }
    // A seeded pick among the configured creatives.
    static std::atomic<int> serial{0};
    const uint32_t pick = AdSimulator::DrawIndex(AdSimNetwork::AdMob, AdSimKind::Native,
                                                 static_cast<uint32_t>(creatives.size()));
    // The shared serial gives successive ads different numbers, even across loaders.
    auto ad = std::make_shared<AdMobUnifiedNativeAd>(creatives[pick], ++serial);
    OnWorker(r.latency, [this, ad] { OnUnifiedNativeAdLoaded.Invoke(ad); });
}

}  // namespace eng
