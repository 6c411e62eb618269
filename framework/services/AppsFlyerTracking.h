#pragma once
#include <string>

#include "engine/sdk/AppsFlyerSdk.h"
#include "framework/foundation/SingletonMono.h"

// Connects the game to the attribution service: starts the SDK, reports ad views,
// hands over the push token for uninstall measurement and logs the attribution results.
class AppsFlyerTracking : public SingletonMono<AppsFlyerTracking>, public eng::IAppsFlyerConversionData {
public:
    // The developer key: a setting (appsFlyerDevKey), read when the SDK starts. (AF_KEY
    // itself is a socket address-family macro of the system headers.)
    std::string AF_DEV_KEY;

    void Start() override { InitSDK(); }
    void InitSDK();
    void trackAdView(const std::string& type);
    void UninstallListener(const std::string& token);

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void OnDestroy() override;
};
