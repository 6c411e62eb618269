/*
 * Picks the configuration the service SDKs read: an override if one is set, else the loaded
 * resource, else built-in defaults. Current() decides anew on each call, so setting or clearing an
 * override takes effect at the next call. Don't keep the returned reference across such a change,
 * because the override it may point to is freed.
 */
#include "engine/sdk/ServicesSettings.h"

#include <memory>

#include "engine/core/Resources.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {
std::unique_ptr<ServicesConfig>& OverrideSlot() {
    static std::unique_ptr<ServicesConfig> s;
    return s;
}
}  // namespace

void ServicesConfig::Reflect(Fields& f) {
    // The quoted names are the keys of the settings file, so renaming one cuts off the values in
    // existing files.
    f("collectorUrl", collectorUrl);
    f("uploadIntervalSeconds", uploadIntervalSeconds);
    f("uploadBatchMax", uploadBatchMax);
    f("uploadMaxBackoffSeconds", uploadMaxBackoffSeconds);
    f("uploadTimeoutSeconds", uploadTimeoutSeconds);
    f("gameAnalyticsGameKey", gameAnalyticsGameKey);
    f("gameAnalyticsSecretKey", gameAnalyticsSecretKey);
    f("gameAnalyticsResourceCurrencies", gameAnalyticsResourceCurrencies);
    f("gameAnalyticsResourceItemTypes", gameAnalyticsResourceItemTypes);
    f("firebaseDisabled", firebaseDisabled);
    f("remoteConfigUrl", remoteConfigUrl);
    f("remoteConfigTimeoutSeconds", remoteConfigTimeoutSeconds);
    f("remoteConfigDefaultThrottleSeconds", remoteConfigDefaultThrottleSeconds);
    f("messagingPermissionGranted", messagingPermissionGranted);
    f("messagingInboxFile", messagingInboxFile);
    f("facebookAppId", facebookAppId);
    f("facebookInitFails", facebookInitFails);
    f("facebookGraphHost", facebookGraphHost);
    f("facebookTestUser", facebookTestUser);
    f("appsFlyerDevKey", appsFlyerDevKey);
    f("appsFlyerAppId", appsFlyerAppId);
    f("connectivityCheckUrl", connectivityCheckUrl);
    f("connectivityCheckTimeoutSeconds", connectivityCheckTimeoutSeconds);
    f("storePageUrl", storePageUrl);
}

ServicesConfig& ServicesSettings::Current() {
    if (auto& o = OverrideSlot()) return *o;
    if (ServicesSettings* loaded = Resources::Load<ServicesSettings>("ServicesSettings")) return loaded->config;
    // One shared, writable object: changes made through the returned reference last, and
    // ClearOverride() does not undo them.
    static ServicesConfig builtIn;
    return builtIn;
}

void ServicesSettings::Override(const ServicesConfig& c) { OverrideSlot() = std::make_unique<ServicesConfig>(c); }

void ServicesSettings::ClearOverride() { OverrideSlot().reset(); }

std::string ServicesSettings::CollectorUrl() {
    const auto& opts = Application::options();
    // Asked before Current(), so the command line also beats a configuration set with Override().
    if (opts.Has("collector")) return opts.Get("collector");
    return Current().collectorUrl;
}

}  // namespace eng
