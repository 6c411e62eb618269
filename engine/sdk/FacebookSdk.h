#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class HttpMethod { GET, POST, DELETE };

struct AccessToken {
    std::string UserId;
    std::string TokenString;
    std::vector<std::string> Permissions;
};

struct LoginResult {
    bool Cancelled = false;
    std::string Error;
    std::string RawResult;
};

struct GraphResult {
    std::string Error;
    std::string RawResult;
    nlohmann::json ResultDictionary;
    // Image bytes when the answer was a picture.
    std::shared_ptr<const std::string> Texture;
};

// Stand-in of the social-login SDK. Init completes asynchronously (at the next Update);
// app events are checked as the service documents (names and parameter names of 2-40
// letters, digits, '_', '-' or spaces, not starting with '-' or a space; at most 25
// parameters; text values up to 100 characters) and accepted ones are recorded in the
// "facebook" outbox. Login uses the local test user of the services settings; graph
// requests are answered from that profile; pictures are downloaded through WebRequest.
class FB {
public:
    static void Init(std::function<void()> onInitComplete = {}, std::function<void(bool)> onHideUnity = {});
    static bool IsInitialized();
    static bool IsLoggedIn();
    static const AccessToken* CurrentAccessToken();
    static void ActivateApp();

    static bool LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum = std::nullopt,
                            const std::map<std::string, nlohmann::json>& parameters = {});

    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> callback);
    static void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> callback);
    // The SDK covering the game (a login page) or leaving it again.
    static void SimulateHideGame(bool isGameShown);

    // Empty when valid, otherwise the reason.
    static std::string ValidateAppEvent(const std::string& name, const std::map<std::string, nlohmann::json>& parameters);

    // Completes a pending initialisation; called every frame by the services backend.
    static void Update();
    static void Reset();
};

}  // namespace eng
