#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/ScriptableObject.h"

namespace eng {

// The local profile the social-login stand-in answers with.
struct SocialTestFriend {
    std::string id;
    std::string name;
    std::string pictureUrl;
    void Reflect(Fields& f) {
        f("id", id);
        f("name", name);
        f("pictureUrl", pictureUrl);
    }
};

struct SocialTestUser {
    std::string id = "1000000000000001";
    std::string name = "Test Player";
    std::string email = "player@example.com";
    std::string pictureUrl;
    std::vector<std::string> permissions{"public_profile", "email"};
    bool loggedInAtStart = false;
    bool acceptsLogin = true;
    std::vector<SocialTestFriend> friends;
    void Reflect(Fields& f) {
        f("id", id);
        f("name", name);
        f("email", email);
        f("pictureUrl", pictureUrl);
        f("permissions", permissions);
        f("loggedInAtStart", loggedInAtStart);
        f("acceptsLogin", acceptsLogin);
        f("friends", friends);
    }
};

// Settings of the analytics, online-services, social, attribution and connectivity
// stand-ins. Keys and secrets are never logged.
struct ServicesConfig {
    // Analytics upload: empty means events stay in the local outbox.
    std::string collectorUrl;
    float uploadIntervalSeconds = 8.0f;
    int uploadBatchMax = 500;
    float uploadMaxBackoffSeconds = 300.0f;
    // A collector that hasn't answered by then counts as failed (the batch goes again).
    float uploadTimeoutSeconds = 30.0f;

    std::string gameAnalyticsGameKey;
    std::string gameAnalyticsSecretKey;
    std::vector<std::string> gameAnalyticsResourceCurrencies;
    std::vector<std::string> gameAnalyticsResourceItemTypes;

    bool firebaseDisabled = false;
    std::string remoteConfigUrl;
    float remoteConfigTimeoutSeconds = 10.0f;
    float remoteConfigDefaultThrottleSeconds = 3600.0f;
    bool messagingPermissionGranted = true;
    std::string messagingInboxFile = "push_inbox.json";

    std::string facebookAppId;
    bool facebookInitFails = false;
    std::string facebookGraphHost = "https://graph.facebook.com";
    SocialTestUser facebookTestUser;

    std::string appsFlyerDevKey;
    std::string appsFlyerAppId;

    std::string connectivityCheckUrl = "http://example.com/";
    float connectivityCheckTimeoutSeconds = 10.0f;

    // The web page of the game in the app store, followed by the package identifier; empty
    // means the phone store's own link (market://details?id=).
    std::string storePageUrl;

    void Reflect(Fields& f);
};

// resources/ServicesSettings.json: a flat object of the fields above.
class ServicesSettings : public ScriptableObject {
public:
    ServicesConfig config;
    void Reflect(Fields& f) override {
        ScriptableObject::Reflect(f);
        config.Reflect(f);
    }

    // The loaded file, or built-in values when it is missing. Tests may replace it.
    static ServicesConfig& Current();
    static void Override(const ServicesConfig& c);
    static void ClearOverride();
    // The collector address in force: --collector URL wins over the file.
    static std::string CollectorUrl();
};

}  // namespace eng
