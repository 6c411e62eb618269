/*
 * Starts the AppsFlyer SDK with the configured key and acts as the receiver of its attribution
 * callbacks. InitSDK passes `this` to the SDK before starting it, and OnDestroy withdraws it
 * again. The four callbacks log what they receive, and the two success ones also parse it.
 */
#include "framework/services/AppsFlyerTracking.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/sdk/ServicesSettings.h"

namespace {

void SdkLog(const std::string& callback, const std::string& text) { eng::Debug::Log("AppsFlyer " + callback + ": " + text); }

// The attribution data as a key → value map (kept for callers that want it; unused here).
std::map<std::string, nlohmann::json> ParseData(const std::string& text) {
    std::map<std::string, nlohmann::json> out;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    // That value is not an object, so it takes the same warning and empty-map path as valid JSON
    // such as [1].
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        eng::Debug::LogWarning("AppsFlyer: attribution data is not a JSON object");
        return out;
    }
    for (const auto& [k, v] : j.items()) out[k] = v;
    return out;
}

}  // namespace

void AppsFlyerTracking::InitSDK() {
    const eng::ServicesConfig& cfg = eng::ServicesSettings::Current();
    AF_DEV_KEY = cfg.appsFlyerDevKey;
    // An empty appsFlyerAppId falls back to the application's own identifier.
    eng::AppsFlyer::initSDK(AF_DEV_KEY, cfg.appsFlyerAppId.empty() ? eng::Application::identifier() : cfg.appsFlyerAppId,
                            this);
    eng::AppsFlyer::startSDK();
}

void AppsFlyerTracking::trackAdView(const std::string& type) {
    eng::AppsFlyer::sendEvent("af_ad_view", {{"af_adrev_ad_type", type}});
}

void AppsFlyerTracking::UninstallListener(const std::string& token) { eng::AppsFlyer::updateServerUninstallToken(token); }

void AppsFlyerTracking::onConversionDataSuccess(const std::string& conversionData) {
    SdkLog("onConversionDataSuccess", conversionData);
    ParseData(conversionData);
}

void AppsFlyerTracking::onConversionDataFail(const std::string& error) { SdkLog("onConversionDataFail", error); }

void AppsFlyerTracking::onAppOpenAttribution(const std::string& attributionData) {
    SdkLog("onAppOpenAttribution", attributionData);
    ParseData(attributionData);
}

void AppsFlyerTracking::onAppOpenAttributionFailure(const std::string& error) {
    SdkLog("onAppOpenAttributionFailure", error);
}

// The receiver is cleared first, while this object still exists. The base call then sets the flag
// that makes Ins() return null from here on.
void AppsFlyerTracking::OnDestroy() {
    eng::AppsFlyer::ClearReceiver(this);
    SingletonMono<AppsFlyerTracking>::OnDestroy();
}
