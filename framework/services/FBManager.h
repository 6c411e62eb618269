/*
 * Declares the component that stands between the game and the Facebook SDK. Callers register their
 * callbacks, then use Login(), the picture loaders or LogAppEvent(). Init() and the engine hooks
 * drive the rest: Awake() wires the button, FixedUpdate() empties the event queue and
 * OnApplicationQuit() logs the end of the session.
 */
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/ui/Button.h"
#include "framework/foundation/SingletonMono.h"

// Wraps the social-login SDK: initialisation, app events (held until the SDK is ready and
// then released one per physics step), login, the own profile, pictures and friends.
class FBManager : public SingletonMono<FBManager> {
public:
    using Parameters = std::map<std::string, nlohmann::json>;
    // Downloaded image bytes.
    using Texture = std::shared_ptr<const std::string>;

    // The optional login button: a click logs in; hidden once the player is logged in.
    eng::Ref<eng::Button> fbButton;
    // First in, first out: events are added at the back and released from the front, so they keep
    // the order in which they were raised.
    std::deque<std::function<void()>> scheduledTracking;

    // Holds one callback; a second call replaces the first. It is not run for a login that has
    // already been handled, so it has to be set before the SDK reports one.
    void LoginSuccessCallback(std::function<void()> cb) { s_loginSuccessCallback = std::move(cb); }
    void LoadProfileSuccessCallback(std::function<void()> cb) { s_loadProfileSuccessCallback = std::move(cb); }
    void GetLeaderboardCallback(std::function<void()> cb) { s_getLeaderboardCallback = std::move(cb); }
    void GetMyScoreCallback(std::function<void()> cb) { s_getMyScoreCallback = std::move(cb); }

    void Reflect(eng::Fields& f) override {
        // The base class adds its own fields first; of this class only the button is listed, so
        // the queue and the callbacks are not.
        SingletonMono<FBManager>::Reflect(f);
        f("fbButton", fbButton);
    }

    void Init() override;
    void InitCallback();
    void OnHideVendorads(bool isGameShown);
    bool IsLogin() const;
    void Login();
    void AuthCallback(const eng::LoginResult& result);
    void getMyFBInfo();
    // Expects {"picture":{"data":{"url":"..."}}} and gives an empty string for any other shape.
    static std::string DeserializePictureURL(const nlohmann::json& userObject);
    void LoadImgFromURL(const std::string& imgURL, std::function<void(Texture)> callback);
    bool HavePublishActions() const;
    void GetFBProfiePicWithID(const std::string& facebookId, std::function<void(Texture)> callback);
    void LoadFriendImgFromID(const std::string& userID, std::function<void(Texture)> callback);
    // For user 42 this gives "42/picture?g&width=120&height=120&redirect=false"; the last part
    // asks for the address instead of the image.
    static std::string getPictureQuery(const std::string& userID);
    void getFriendList();
    void GetMyScore() {}
    void ShareTexture(const Texture&) {}

    void AddScheduledTracking(std::function<void()> action);
    void LogAppEvent(const std::string& eventName, const Parameters& parameters);
    void LogAppEvent(const std::string& eventName, int value);

    void Awake() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    eng::Routine DownloadImage(std::string url, std::function<void(Texture)> callback);
    void HideLoginButton();

    // Ordinary members in spite of the s_ prefix: they live and end with the instance.
    std::function<void()> s_loginSuccessCallback;
    std::function<void()> s_loadProfileSuccessCallback;
    std::function<void()> s_getLeaderboardCallback;
    std::function<void()> s_getMyScoreCallback;
};
