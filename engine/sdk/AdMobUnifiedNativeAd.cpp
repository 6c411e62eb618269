/*
 * Generates a native ad's images from its creative and keeps the table of objects registered to
 * show its assets.
 */
#include "engine/sdk/AdMobUnifiedNativeAd.h"

#include "engine/core/GameObject.h"

namespace eng {

AdMobUnifiedNativeAd::AdMobUnifiedNativeAd(const AdSimNativeCreative& creative, int serial)
    : creative_(creative), serial_(serial) {
    const std::string base = "native_" + std::to_string(serial);
    if (creative.hasIcon) icon_ = std::make_shared<AdSimulatorImage>(AdSimulatorImage{base + "_icon", 128, 128, Color(0.2f, 0.6f, 1.0f)});
    // Serial 7 with two images gives native_7_image0 and native_7_image1; a count of zero leaves
    // the list empty.
    for (int i = 0; i < creative.mainImages; ++i)
        images_.push_back(std::make_shared<AdSimulatorImage>(
            AdSimulatorImage{base + "_image" + std::to_string(i), 1200, 628, Color(1.0f, 0.8f, 0.2f)}));
    adChoices_ = std::make_shared<AdSimulatorImage>(AdSimulatorImage{"ad_choices", 40, 40, Color::white()});
}

bool AdMobUnifiedNativeAd::Register(const std::string& asset, GameObject* go) {
    if (!go || destroyed_) return false;
    // Registering an asset again replaces its earlier object.
    views_[asset] = go;
    return true;
}

GameObject* AdMobUnifiedNativeAd::RegisteredView(const std::string& asset) const {
    auto it = views_.find(asset);
    return it == views_.end() ? nullptr : it->second.get();
}

void AdMobUnifiedNativeAd::Destroy() {
    destroyed_ = true;
    // Only the registrations go; texts and images can still be read.
    views_.clear();
}

}  // namespace eng
