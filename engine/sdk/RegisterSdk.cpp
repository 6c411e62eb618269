#include "engine/sdk/RegisterSdk.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "engine/sdk/AdMobSdk.h"
#include "engine/sdk/AdOverlayPresenter.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/sdk/AdSimulatorSettings.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/AnalyticsUploader.h"
#include "engine/sdk/AppLovinSdk.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/FirebaseAnalytics.h"
#include "engine/sdk/FirebaseMessaging.h"
#include "engine/sdk/FirebaseRemoteConfig.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/SdkServicesBackend.h"
#include "engine/sdk/ServicesSettings.h"
#include "engine/sdk/VendoradsSdk.h"

namespace eng {

void RegisterSdk(Registry& registry) {
    registry.Backend("ads-overlay", &AdOverlayPresenter::CreateBackend);
    // Backends stop in reverse order: the uploader waits for its answers before the
    // services backend stops the web requests.
    registry.Backend("sdk-services", &SdkServicesBackend::CreateBackend);
    registry.Backend("analytics-upload", &AnalyticsUploader::CreateBackend);
    // The simulator, then the networks that run on it, then its settings.
    GlobalState::Enrol(
        "Ad SDKs",
        [] {
            AdSimulator::Reset();
            AppLovinSdk::Reset();
            AdMobSdk::Reset();
            VendoradsSdk::Reset();
            AdSimulatorSettings::ResetCurrent();
        },
        GlobalState::Engine);
    // The uploader stops sending before the outboxes it sends from are emptied.
    GlobalState::Enrol(
        "Services SDKs",
        [] {
            AnalyticsUploader::Reset();
            AnalyticsOutbox::Reset();
            GameAnalytics::Reset();
            FirebaseAnalytics::Reset();
            FirebaseRemoteConfig::DefaultInstance().Reset();
            FirebaseMessaging::Reset();
            FB::Reset();
            AppsFlyer::Reset();
            ServicesSettings::ClearOverride();
        },
        GlobalState::Engine);
}

}  // namespace eng
