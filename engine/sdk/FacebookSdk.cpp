/*
 * Plays the part of a social-login SDK inside the process, with one shared state holding the init
 * callbacks, the initialized flag and the current token. Init merely stores its callbacks; the
 * next Update settles whether initialization succeeded, and until it has, events, logins and graph
 * requests are refused. App events are checked and then written to the analytics outbox. Logins
 * and graph requests are answered from the test user in the services settings, and their results
 * go through MainThread::Post, except for picture bytes, which arrive through a web request.
 */
#include "engine/sdk/FacebookSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/ServicesSettings.h"

namespace eng {

namespace {

struct FacebookState {
    // Set by Init and cleared by Update. A second Init before that Update replaces the stored
    // callbacks, so just the latest pair is used.
    bool initPending = false;
    bool initialized = false;
    std::function<void()> onInit;
    std::function<void(bool)> onHide;
    // Holding a value means a user is logged in. It is filled by Update for a user who is logged
    // in at start, or by a successful login.
    std::optional<AccessToken> token;
};
FacebookState& FacebookShared() {
    static FacebookState s;
    return s;
}

// Returns an empty string for a good name, otherwise the reason, with the text in what as its
// opening words. The length test must stay first because the next test reads name[0].
std::string ValidateName(const std::string& what, const std::string& name) {
    if (name.size() < 2 || name.size() > 40) return what + " \"" + name + "\" must be 2-40 characters";
    if (name[0] == '-' || name[0] == ' ') return what + " \"" + name + "\" must not start with '-' or a space";
    // The cast matters because isalnum is undefined for negative values, which bytes outside ASCII
    // have where char is signed.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != ' ')
            return what + " \"" + name + "\" may hold only letters, digits, '_', '-' and spaces";
    return {};
}

// Reduces a query to the path that API compares: "/me?fields=id" becomes "me". Without a '?', find
// gives npos and substr keeps the whole text.
std::string QueryPath(const std::string& query) {
    std::string p = query.substr(0, query.find('?'));
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

bool HasQueryFlag(const std::string& query, const std::string& flag) {
    const auto q = query.find('?');
    if (q == std::string::npos) return false;
    // Wrapping the parameters in '&' makes just whole parameters match.
    // "type=large&redirect=false" becomes "&type=large&redirect=false&", which contains
    // "&redirect=false&"; a parameter "redirect=falsey" would not match.
    const std::string params = "&" + query.substr(q + 1) + "&";
    return params.find("&" + flag + "&") != std::string::npos;
}

nlohmann::json PictureData(const std::string& url, int size) {
    return {{"data", {{"url", url}, {"width", size}, {"height", size}, {"is_silhouette", url.empty()}}}};
}

// Completes a graph request. RawResult is the text form of ResultDictionary, so it must be filled
// before r is moved into the posted work; an error result has a null dictionary and keeps
// RawResult empty.
void Answer(std::function<void(const GraphResult&)> cb, GraphResult r) {
    if (!r.ResultDictionary.is_null()) r.RawResult = r.ResultDictionary.dump();
    MainThread::Post([cb = std::move(cb), r = std::move(r)] {
        if (cb) cb(r);
    });
}

}  // namespace

void FB::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    auto& s = FacebookShared();
    // Repeated initialization still answers its caller, but the onHideUnity given here is not
    // stored and the earlier one stays in use.
    if (s.initialized) {
        if (onInitComplete) MainThread::Post(std::move(onInitComplete));
        return;
    }
    s.onInit = std::move(onInitComplete);
    s.onHide = std::move(onHideUnity);
    s.initPending = true;
}

void FB::Update() {
    auto& s = FacebookShared();
    if (!s.initPending) return;
    // Cleared before the callback runs: after a failed start the callback may call Init again, and
    // that new request must stay pending for the next Update.
    s.initPending = false;
    const ServicesConfig& c = ServicesSettings::Current();
    // A failed start also reaches the callback, with initialized still false, so callers have to
    // check IsInitialized there.
    if (!c.facebookInitFails) {
        s.initialized = true;
        if (c.facebookTestUser.loggedInAtStart)
            s.token = AccessToken{c.facebookTestUser.id, "local-session", c.facebookTestUser.permissions};
    }
    // The copy keeps the running function alive if the callback itself calls Init or Reset, which
    // overwrite the stored one.
    if (auto cb = s.onInit) cb();
}

bool FB::IsInitialized() { return FacebookShared().initialized; }
bool FB::IsLoggedIn() { return FacebookShared().initialized && FacebookShared().token.has_value(); }
// The pointer leads into the shared state. Don't keep it: a later login changes the token behind
// it, and Reset destroys that token.
const AccessToken* FB::CurrentAccessToken() { return FacebookShared().token ? &*FacebookShared().token : nullptr; }

void FB::ActivateApp() {
    if (!FacebookShared().initialized) {
        Debug::LogWarning("Facebook: ActivateApp before the SDK is initialized");
        return;
    }
    AnalyticsOutbox::Record(AnalyticsOutbox::Facebook, "activate_app", nlohmann::json::object());
}

// Stops at the first broken rule and returns its reason, so an event with several problems reports
// one of them. An empty parameter map is valid.
std::string FB::ValidateAppEvent(const std::string& name, const std::map<std::string, nlohmann::json>& parameters) {
    if (auto why = ValidateName("the event name", name); !why.empty()) return why;
    if (parameters.size() > 25) return std::to_string(parameters.size()) + " parameters (at most 25)";
    for (const auto& [k, v] : parameters) {
        if (auto why = ValidateName("the parameter name", k); !why.empty()) return why;
        // The length is counted in bytes, so characters outside ASCII use up more than one of the
        // 100 in UTF-8.
        if (v.is_string() && v.get<std::string>().size() > 100)
            return "the value of \"" + k + "\" is longer than 100 characters";
        // Refuses JSON null, arrays and objects; booleans pass along with texts and numbers.
        if (!v.is_string() && !v.is_number() && !v.is_boolean()) return "the value of \"" + k + "\" is not a text or number";
    }
    return {};
}

bool FB::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const std::map<std::string, nlohmann::json>& parameters) {
    if (!FacebookShared().initialized) {
        Debug::LogWarning("Facebook: rejected app event " + logEvent + ": the SDK is not initialized");
        return false;
    }
    if (auto why = ValidateAppEvent(logEvent, parameters); !why.empty()) {
        Debug::LogWarning("Facebook: rejected app event " + logEvent + ": " + why);
        return false;
    }
    // JSON has no form for NaN or infinity, and nlohmann::json would write them as null.
    if (valueToSum && !std::isfinite(*valueToSum)) {
        Debug::LogWarning("Facebook: rejected app event " + logEvent + ": the value to sum is not a finite number");
        return false;
    }
    // Parameters start as an empty object, so an event without any is recorded with {} rather than
    // null. The valueToSum key is left out altogether when no value was given.
    nlohmann::json f{{"name", logEvent}, {"parameters", nlohmann::json::object()}};
    for (const auto& [k, v] : parameters) f["parameters"][k] = v;
    if (valueToSum) f["valueToSum"] = *valueToSum;
    AnalyticsOutbox::Record(AnalyticsOutbox::Facebook, "app_event", std::move(f));
    return true;
}

void FB::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) {
    const SocialTestUser& user = ServicesSettings::Current().facebookTestUser;
    LoginResult r;
    if (!FacebookShared().initialized) {
        r.Error = "The SDK is not initialized";
    } else if (!user.acceptsLogin) {
        r.Cancelled = true;
        r.RawResult = R"({"cancelled":true})";
    } else {
        AccessToken t{user.id, "local-session", {}};
        // Grants the requested permissions that the test user also has, in the order requested.
        // Asking for "a" and "b" when the user holds "b" and "c" grants "b". The login succeeds
        // even if nothing is granted, so callers should look at the granted list.
        for (const auto& p : permissions)
            if (std::find(user.permissions.begin(), user.permissions.end(), p) != user.permissions.end())
                t.Permissions.push_back(p);
        // The token is stored before the callback is posted, so the callback can already read the
        // new login state. A new login replaces the former token and its permissions.
        FacebookShared().token = t;
        r.RawResult = nlohmann::json{{"user_id", t.UserId}, {"granted_permissions", t.Permissions}}.dump();
    }
    MainThread::Post([callback = std::move(callback), r] {
        if (callback) callback(r);
    });
}

void FB::SimulateHideGame(bool isGameShown) {
    if (auto cb = FacebookShared().onHide) cb(isGameShown);
}

// Refuses early when the SDK is not initialized or the method is not GET, then picks the answer by
// path: "me", "me/friends" or "<id>/picture". The first two need a login, pictures do not. Any
// other path ends in the error at the bottom.
void FB::API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> callback) {
    const SocialTestUser& user = ServicesSettings::Current().facebookTestUser;
    GraphResult r;
    const std::string path = QueryPath(query);
    if (!FacebookShared().initialized) {
        r.Error = "The SDK is not initialized";
        return Answer(std::move(callback), std::move(r));
    }
    if (method != HttpMethod::GET) {
        r.Error = "Only GET requests are answered by the local profile";
        return Answer(std::move(callback), std::move(r));
    }
    const bool loggedIn = IsLoggedIn();
    // Writes to r by reference, so it has to run before r is moved into Answer.
    auto needLogin = [&] {
        r.Error = "An active access token must be used to query information about the current user.";
    };
    if (path == "me") {
        if (!loggedIn) {
            needLogin();
        } else {
            r.ResultDictionary = {{"id", user.id}, {"name", user.name}, {"picture", PictureData(user.pictureUrl, 128)}};
            // The e-mail address is added just when the query mentions it, as in
            // "me?fields=id,email".
            if (query.find("email") != std::string::npos) r.ResultDictionary["email"] = user.email;
        }
        return Answer(std::move(callback), std::move(r));
    }
    if (path == "me/friends") {
        if (!loggedIn) {
            needLogin();
        } else {
            nlohmann::json data = nlohmann::json::array();
            for (const auto& f : user.friends) data.push_back({{"id", f.id}, {"name", f.name}});
            r.ResultDictionary = {{"data", data}, {"summary", {{"total_count", user.friends.size()}}}};
        }
        return Answer(std::move(callback), std::move(r));
    }
    const auto slash = path.find('/');
    // For "123/picture" the slash is at 3, the rest equals "/picture" and the id is "123". A
    // longer path such as "123/picture/x" fails the comparison and counts as unsupported.
    if (slash != std::string::npos && path.substr(slash) == "/picture") {
        const std::string id = path.substr(0, slash);
        std::string url;
        if (id == user.id || id == "me") url = user.pictureUrl;
        for (const auto& f : user.friends)
            if (f.id == id) url = f.pictureUrl;
        if (url.empty() && id != user.id) {
            r.Error = "Unknown user " + id;
            return Answer(std::move(callback), std::move(r));
        }
        // With this flag the caller gets a JSON description holding the picture's address instead
        // of the image bytes.
        if (HasQueryFlag(query, "redirect=false")) {
            r.ResultDictionary = PictureData(url, 120);
            return Answer(std::move(callback), std::move(r));
        }
        // Following the redirect: the picture itself comes back.
        WebRequest::Get(url).SendWebRequest([callback = std::move(callback)](const WebResponse& res) {
            // This result is built separately because it is known only once the download ends. It
            // carries either Texture or Error: the transport's own text for a network failure, or
            // for instance "HTTP 404" for a bad status. ResultDictionary and RawResult stay empty.
            GraphResult g;
            if (res.ok())
                g.Texture = std::make_shared<const std::string>(res.body);
            else
                g.Error = res.isNetworkError() ? res.error : "HTTP " + std::to_string(res.status);
            if (callback) callback(g);
        });
        return;
    }
    r.Error = "Unsupported get request: " + query;
    Answer(std::move(callback), std::move(r));
}

// Drops the callbacks, token and flags together, so a new Init followed by Update is needed before
// further use.
void FB::Reset() { FacebookShared() = FacebookState{}; }

}  // namespace eng
