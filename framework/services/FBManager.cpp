/*
 * Drives the Facebook SDK: start-up, login, app events and picture downloads. Init either
 * activates the app at once or starts the SDK, which reports back through InitCallback. Events
 * logged before the SDK is ready wait in scheduledTracking until FixedUpdate sends them. Pictures
 * that need a download go through LoadImgFromURL and its coroutine. SDK callbacks can arrive late,
 * so they check an eng::Ref before using this component.
 */
#include "framework/services/FBManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/ServicesSettings.h"

using eng::Debug;
using eng::FB;

namespace {

// Ids go into a download address: plain ids only.
bool IsPlainId(const std::string& id) {
    // Characters such as '/', '.' and '?' fail, so an accepted id cannot add path or query parts
    // to the address. The lambda takes unsigned char because std::isalnum is undefined for
    // negative values other than EOF.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

void FBManager::Init() {
    // An SDK that is already running is only activated: InitCallback does not run, so neither the
    // "Start Game" event nor the login callback follows from here.
    if (FB::IsInitialized()) {
        FB::ActivateApp();
        return;
    }
    eng::Ref<FBManager> self(this);
    FB::Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool shown) {
            if (self) self->OnHideVendorads(shown);
        });
}

void FBManager::InitCallback() {
    if (!FB::IsInitialized()) {
        Debug::Log("Failed to Initialize the Facebook SDK");
        return;
    }
    FB::ActivateApp();
    // A login may already be in place at start-up; it gets the same callback and button hiding as
    // a fresh one in AuthCallback.
    if (FB::IsLoggedIn()) {
        Debug::Log("FB Logged in when init");
        if (s_loginSuccessCallback) s_loginSuccessCallback();
        HideLoginButton();
    }
    LogAppEvent("Start Game", Parameters{});
}

// Hiding the game sets the time scale to 0, which also holds back TickTimer ticks. Showing it sets
// 1, whatever the scale was before.
void FBManager::OnHideVendorads(bool isGameShown) { eng::Time::timeScale = isGameShown ? 1.0f : 0.0f; }

bool FBManager::IsLogin() const { return FB::IsLoggedIn(); }

void FBManager::Login() {
    eng::Ref<FBManager> self(this);
    FB::LogInWithReadPermissions({"public_profile", "email"}, [self](const eng::LoginResult& r) {
        if (self) self->AuthCallback(r);
    });
}

void FBManager::AuthCallback(const eng::LoginResult&) {
    // The outcome is read from the SDK's login state, not from the result argument, so a login
    // that failed for another reason is logged as cancelled too.
    if (!FB::IsLoggedIn()) {
        Debug::Log("User cancelled login");
        return;
    }
    const eng::AccessToken* token = FB::CurrentAccessToken();
    Debug::Log("FB user id: " + token->UserId);
    for (const auto& p : token->Permissions) Debug::Log("FB permission: " + p);
    getMyFBInfo();
    if (s_loginSuccessCallback) s_loginSuccessCallback();
    HideLoginButton();
}

void FBManager::Awake() {
    if (eng::Button* b = fbButton.get()) {
        eng::Ref<FBManager> self(this);
        b->onClick.AddListener([self] {
            if (self) self->Login();
        });
    }
}

void FBManager::HideLoginButton() {
    if (eng::Button* b = fbButton.get()) b->gameObject()->SetActive(false);
}

void FBManager::getMyFBInfo() {
    FB::API("/me?fields=id,name,picture.width(128).height(128)", eng::HttpMethod::GET, [](const eng::GraphResult&) {});
}

std::string FBManager::DeserializePictureURL(const nlohmann::json& userObject) {
    // Each level is checked before it is indexed, because operator[] on a const json requires the
    // key to exist. {"picture":{"data":{"url":"u"}}} gives "u"; another shape gives an empty
    // string.
    if (!userObject.is_object() || !userObject.contains("picture")) return "";
    const auto& picture = userObject["picture"];
    if (!picture.is_object() || !picture.contains("data") || !picture["data"].is_object()) return "";
    const auto& data = picture["data"];
    return data.contains("url") && data["url"].is_string() ? data["url"].get<std::string>() : "";
}

void FBManager::LoadImgFromURL(const std::string& imgURL, std::function<void(Texture)> callback) {
    StartCoroutine(DownloadImage(imgURL, std::move(callback)));
}

// Both parameters are taken by value: the coroutine outlives the call that starts it, and
// references could dangle after the first co_await.
eng::Routine FBManager::DownloadImage(std::string url, std::function<void(Texture)> callback) {
    auto op = eng::WebRequest::Get(url).SendWebRequest();
    // A named awaiter: g++ 12 destroys a temporary inside co_await twice.
    eng::WaitUntil finished{[op] { return op->isDone; }};
    co_await finished;
    // A failed download is only logged, for example as the address followed by "|HTTP 404"; the
    // callback is not called.
    if (!op->response.ok()) {
        const std::string error = op->response.isNetworkError() ? op->response.error
                                                                 : "HTTP " + std::to_string(op->response.status);
        Debug::Log(url + "|" + error);
        co_return;
    }
    // The texture handed over is the response body as received, in a shared string; nothing is
    // decoded here.
    if (callback) callback(std::make_shared<const std::string>(op->response.body));
}

bool FBManager::HavePublishActions() const {
    if (!FB::IsLoggedIn()) return false;
    const auto& perms = FB::CurrentAccessToken()->Permissions;
    return std::find(perms.begin(), perms.end(), "publish_actions") != perms.end();
}

void FBManager::GetFBProfiePicWithID(const std::string& facebookId, std::function<void(Texture)> callback) {
    // A rejected id ends in a warning without calling the callback, so a caller must not wait for
    // it.
    if (!IsPlainId(facebookId)) {
        Debug::LogWarning("Not a profile id: " + facebookId);
        return;
    }
    LoadImgFromURL(eng::ServicesSettings::Current().facebookGraphHost + "/v3.1/" + facebookId +
                       "/picture?width=200&height=200",
                   std::move(callback));
}

std::string FBManager::getPictureQuery(const std::string& userID) {
    return userID + "/picture?g&width=120&height=120&redirect=false";
}

// The reply takes one of three paths: an error is logged, a ready texture goes straight to the
// callback, and otherwise the picture's address is downloaded. For the last, the reply is wrapped
// under "picture" to match the shape DeserializePictureURL reads. That path also needs this
// component alive, since it runs the coroutine.
void FBManager::LoadFriendImgFromID(const std::string& userID, std::function<void(Texture)> callback) {
    eng::Ref<FBManager> self(this);
    FB::API(getPictureQuery(userID), eng::HttpMethod::GET, [self, userID, callback](const eng::GraphResult& r) {
        if (!r.Error.empty()) {
            Debug::Log(r.Error + ": for friend " + userID);
            return;
        }
        if (r.Texture) {
            if (callback) callback(r.Texture);
            return;
        }
        // The query asks for the picture's address (no redirect): fetch the picture from there.
        const std::string url = DeserializePictureURL(nlohmann::json{{"picture", r.ResultDictionary}});
        if (url.empty() || !self) {
            Debug::Log("LoadFriendImg: No Texture returned");
            return;
        }
        self->LoadImgFromURL(url, callback);
    });
}

void FBManager::getFriendList() {
    FB::API("me/friends", eng::HttpMethod::GET, [](const eng::GraphResult& r) {
        Debug::Log("GetFriendsCallback");
        Debug::Log(r.Error.empty() ? r.RawResult : r.Error);
    });
}

void FBManager::AddScheduledTracking(std::function<void()> action) { scheduledTracking.push_back(std::move(action)); }

void FBManager::LogAppEvent(const std::string& eventName, const Parameters& parameters) {
    if (FB::IsInitialized()) {
        FB::LogAppEvent(eventName, std::nullopt, parameters);
        return;
    }
    // The queued action calls this method again. FixedUpdate runs it only once the SDK is
    // initialized, so it then takes the branch above.
    AddScheduledTracking([this, eventName, parameters] { LogAppEvent(eventName, parameters); });
}

void FBManager::LogAppEvent(const std::string& eventName, int value) {
    if (FB::IsInitialized()) {
        // The number goes out as the event's float value, without parameters; integers beyond 2^24
        // may be rounded.
        FB::LogAppEvent(eventName, static_cast<float>(value));
        return;
    }
    AddScheduledTracking([this, eventName, value] { LogAppEvent(eventName, value); });
}

void FBManager::FixedUpdate() {
    // Sends at most one queued event per call, oldest first, so three waiting events take three
    // calls.
    if (scheduledTracking.empty() || !FB::IsInitialized()) return;
    auto action = std::move(scheduledTracking.front());
    // Removed before it runs, because an action may itself append to the queue.
    scheduledTracking.pop_front();
    action();
}

void FBManager::OnApplicationQuit() {
    // Before initialization LogAppEvent would only queue the event, and at quit there is no later
    // FixedUpdate to count on for sending it.
    if (FB::IsInitialized()) LogAppEvent("End Game", Parameters{});
}
