/*
 * Registers the native ad panel and the ad manager under the names "AdsAdmobNative" and
 * "AdsManager".
 */
#include "framework/ads/RegisterFrameworkAds.h"

#include "engine/core/Registry.h"
#include "framework/ads/AdsAdmobNative.h"
#include "framework/ads/AdsManager.h"

void RegisterFrameworkAds(eng::Registry& registry) {
    registry.Component<AdsAdmobNative>("AdsAdmobNative");
    registry.Component<AdsManager>("AdsManager");
}
