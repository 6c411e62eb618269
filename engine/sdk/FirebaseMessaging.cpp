/*
 * Imitates push messaging with local files: a token that persists between runs, a topic list held
 * in memory and an inbox file that is read as incoming messages. Register announces the token once
 * until Reset, through posted work, so listeners should be attached before that work runs.
 * Subscriptions and permission requests return a task that posted work completes later. Poll
 * claims the inbox file, parses all of it and then raises one event per message.
 */
#include "engine/sdk/FirebaseMessaging.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SaveGame.h"
#include "engine/sdk/ServicesSettings.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct FirebaseMessagingState {
    bool registered = false;
    std::string token;
    std::vector<std::string> topics;
    // Poll runs every frame; this flag limits its warning about an unusable inbox to one until
    // Reset.
    bool warnedNotAFile = false;
};
FirebaseMessagingState& FirebaseMessagingShared() {
    static FirebaseMessagingState s;
    return s;
}

// Accepts 1 to 900 bytes. Taking each one as unsigned char keeps isalnum defined for bytes outside
// ASCII.
bool ValidTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) return false;
    return std::all_of(topic.begin(), topic.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '%';
    });
}

// Builds 22 random characters, a 7-character marker and 134 more, 163 in all. The alphabet has 64
// characters, so the remainder is a valid index from 0 to 63. IsToken checks the same layout, and
// both must change together or stored tokens would be replaced.
std::string MakeToken() {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device rd;
    std::string t;
    for (int i = 0; i < 22; ++i) t += alphabet[rd() % 64];
    t += ":APA91b";
    for (int i = 0; i < 134; ++i) t += alphabet[rd() % 64];
    return t;
}

// A token has the shape MakeToken gives it; anything else in the file (stray bytes, a hand
// edit) would end up in analytics payloads, so it is replaced.
bool IsToken(const std::string& t) {
    if (t.size() != 163 || t.compare(22, 7, ":APA91b") != 0) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        // Positions 22 to 28 hold the marker, already compared above; they are skipped because its
        // colon is not in the alphabet.
        if ((i < 22 || i >= 29) && !std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

// A credential: kept readable by the owner only.
std::string LoadOrMakeToken() { return SaveGame::LoadOrCreateText("messaging_token", IsToken, MakeToken); }

// A missing key gives an empty text, and a value that is not a string gives its JSON form, so the
// number 5 becomes "5".
std::string MessageText(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) return {};
    const auto& v = j[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// False means the shape is wrong, and m may then be partly filled, so the caller has to discard
// it. Missing sections are accepted; HasNotification tells an absent notification from one with
// empty texts.
bool ParseMessage(const nlohmann::json& j, FirebaseMessage& m) {
    if (!j.is_object()) return false;
    m.From = MessageText(j, "from");
    m.Link = MessageText(j, "link");
    if (j.contains("notification")) {
        if (!j["notification"].is_object()) return false;
        m.HasNotification = true;
        m.Notification.Title = MessageText(j["notification"], "title");
        m.Notification.Body = MessageText(j["notification"], "body");
    }
    if (j.contains("data")) {
        if (!j["data"].is_object()) return false;
        for (const auto& [k, v] : j["data"].items()) m.Data[k] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return true;
}

}  // namespace

// A 163-character token becomes its first six characters, an ellipsis and "(163 characters)".
std::string FirebaseMessaging::Redact(const std::string& token) {
    return token.substr(0, std::min<size_t>(6, token.size())) + "… (" + std::to_string(token.size()) + " characters)";
}

void FirebaseMessaging::Register() {
    auto& s = FirebaseMessagingShared();
    if (s.registered) return;
    s.registered = true;
    s.token = LoadOrMakeToken();
    // The token is stored before the event is posted, so token() already returns it when listeners
    // run. The posted work carries its own copy and does not depend on the shared state.
    MainThread::Post([token = s.token] { TokenReceived.Invoke(TokenReceivedEventArgs{token}); });
}

SdkTask<> FirebaseMessaging::SubscribeAsync(const std::string& topic) {
    SdkTask<> task;
    if (!ValidTopic(topic)) {
        // Even a failure known at once is delivered by posted work, so callers can attach their
        // handlers to the returned task first. This relies on copies of a task sharing one result.
        MainThread::Post([task, topic]() mutable {
            task.SetException({{"Invalid topic name \"" + topic + "\"", true, "InvalidTopicName"}});
        });
        return task;
    }
    MainThread::Post([task, topic]() mutable {
        // The list changes when the posted work runs, not during the call. Subscribing to a topic
        // twice succeeds both times but lists it once.
        auto& topics = FirebaseMessagingShared().topics;
        if (std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
        task.SetResult();
    });
    return task;
}

SdkTask<> FirebaseMessaging::RequestPermissionAsync() {
    SdkTask<> task;
    // Read during the call, so changing the setting before the posted work runs does not alter
    // this answer.
    const bool granted = ServicesSettings::Current().messagingPermissionGranted;
    MainThread::Post([task, granted]() mutable {
        if (granted)
            task.SetResult();
        else
            task.SetException({{"The user denied the permission to show notifications", true, "PermissionDenied"}});
    });
    return task;
}

// Refers to the live list: later subscriptions show up in it and may invalidate iterators, so copy
// it if it has to be kept.
const std::vector<std::string>& FirebaseMessaging::subscribedTopics() { return FirebaseMessagingShared().topics; }
std::string FirebaseMessaging::token() { return FirebaseMessagingShared().token; }

void FirebaseMessaging::Poll() {
    const std::string name = ServicesSettings::Current().messagingInboxFile;
    // An empty name turns the inbox off. A name with a folder, such as "in/push.json", differs
    // from its own filename part "push.json" and is ignored.
    if (name.empty() || fs::path(name).filename() != fs::path(name)) return;  // a plain file name only
    const fs::path file = Application::persistentDataPath() / name;
    std::error_code ec;
    // symlink_status describes the link itself rather than its target, which the regular-file test
    // below depends on. The usual case, no file at all, ends quietly on the next line.
    const fs::file_status st = fs::symlink_status(file, ec);
    if (!fs::exists(st)) return;
    if (!fs::is_regular_file(st)) {  // a link or a pipe: never followed, never waited on
        if (!FirebaseMessagingShared().warnedNotAFile)
            Debug::LogWarning("Push inbox " + file.string() + " is not a regular file; it is left alone");
        FirebaseMessagingShared().warnedNotAFile = true;
        return;
    }
    // Take the file out of the way first, so a new drop is not mixed with this one.
    const fs::path taken = file.string() + ".reading";
    fs::rename(file, taken, ec);
    // If the rename fails nothing has been consumed, and a later Poll tries again.
    if (ec) return;
    std::string why;
    const std::optional<std::string> text = AtomicFile::Read(taken, &why);
    // An unreadable file is turned into a discarded value, so it takes the same rejection path as
    // malformed JSON, with the reason in why.
    const nlohmann::json j = text ? JsonText::Parse(*text, &why) : nlohmann::json(nlohmann::json::value_t::discarded);
    // Messages are collected before any is delivered, which makes a file all or nothing: in a list
    // of one good message and the number 5, neither is raised. An empty list is valid and delivers
    // nothing.
    std::vector<FirebaseMessage> messages;
    bool ok = !j.is_discarded() && (j.is_array() || j.is_object());
    if (ok) {
        auto take = [&](const nlohmann::json& item) {
            FirebaseMessage m;
            if (!ParseMessage(item, m)) return false;
            messages.push_back(std::move(m));
            return true;
        };
        if (j.is_object())
            ok = take(j);
        else
            for (const auto& item : j)
                if (!(ok = take(item))) break;
    }
    if (!ok) {
        // Keeps the content for inspection under a name that Poll does not read, so the same bad
        // file is not reported every frame. When the JSON parsed but had the wrong shape, why can
        // be empty and the brackets are left out.
        fs::rename(taken, file.string() + ".rejected", ec);
        Debug::LogWarning("Push inbox " + file.string() + " is not a message or a list of messages" +
                          (why.empty() ? "" : " (" + why + ")") + "; kept as " + file.filename().string() +
                          ".rejected");
        return;
    }
    // Removed before the events are raised, so a handler that throws leaves no claimed file
    // behind.
    fs::remove(taken, ec);
    for (auto& m : messages) MessageReceived.Invoke(MessageReceivedEventArgs{std::move(m)});
}

// The two events are static members outside the shared state and need clearing on their own. The
// token file is not touched, so the next Register can load the same token.
void FirebaseMessaging::Reset() {
    FirebaseMessagingShared() = FirebaseMessagingState{};
    TokenReceived.Clear();
    MessageReceived.Clear();
}

}  // namespace eng
