#pragma once
#include <map>
#include <string>

namespace eng {

// Receiver of the attribution results (called on the main thread).
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Stand-in of the install-attribution SDK. initSDK needs the developer key (never logged);
// startSDK answers with the conversion data of an organic install and sends the events
// held since initSDK. In-app events (names of 1-45 characters, text values) are recorded in
// the "appsflyer" outbox. The uninstall token is a credential: it is kept in memory only
// and recorded redacted.
class AppsFlyer {
public:
    static void initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* receiver);
    static void startSDK();
    static bool sendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues);
    static void updateServerUninstallToken(const std::string& token);

    static bool isStarted();
    static const std::string& uninstallToken();
    // Forgets a receiver that is going away.
    static void ClearReceiver(IAppsFlyerConversionData* receiver);

    static void Reset();
};

}  // namespace eng
