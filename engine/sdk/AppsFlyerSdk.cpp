/*
 * Simulates the AppsFlyer SDK by writing accepted in-app events to the analytics outbox. initSDK
 * comes first, then startSDK; events sent in between are held in memory and written at the start,
 * later ones at once. The first start also posts fixed organic conversion data to the receiver
 * through the main-thread queue. One static state holds all this, and its generation number keeps
 * a posted answer from arriving after a Reset.
 */
#include "engine/sdk/AppsFlyerSdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/FirebaseMessaging.h"

namespace eng {

namespace {

struct Held {
    std::string name;
    std::map<std::string, std::string> values;
};

struct AppsFlyerState {
    bool initialized = false;
    bool started = false;
    std::string appId;
    // Not owned: it must stay alive while registered here, or be withdrawn with ClearReceiver.
    IAppsFlyerConversionData* receiver = nullptr;
    std::vector<Held> held;
    std::string uninstallToken;
    uint64_t generation = 0;
};
AppsFlyerState& AppsFlyerShared() {
    static AppsFlyerState s;
    return s;
}

// Returns the first reason for refusal, empty for none. Sizes count bytes: a value of exactly 1000
// passes, and a letter of two bytes in UTF-8 takes two of a name's 45.
std::string Validate(const std::string& name, const std::map<std::string, std::string>& values) {
    if (name.empty() || name.size() > 45) return "the event name must be 1-45 characters";
    for (const auto& [k, v] : values) {
        if (k.empty()) return "an event value has an empty name";
        if (v.size() > 1000) return "the value of \"" + k + "\" is longer than 1000 characters";
    }
    return {};
}

void Record(const Held& e) {
    AnalyticsOutbox::Record(AnalyticsOutbox::AppsFlyer, "in_app_event",
                            {{"name", e.name}, {"values", nlohmann::json(e.values)}});
}

// First launch on this device: a marker file in the data folder.
bool FirstLaunch() {
    const auto marker = Application::persistentDataPath() / "attribution_installed";
    std::error_code ec;
    // Answering true also writes the marker, so a later call gives false once the file exists;
    // startSDK therefore asks only on its first start.
    if (std::filesystem::exists(marker, ec)) return false;
    std::ofstream(marker) << Clock::UtcNow().ToCompactUtcString() << "\n";
    return true;
}

}  // namespace

void AppsFlyer::initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* receiver) {
    auto& s = AppsFlyerShared();
    if (devKey.empty()) {
        Debug::LogError("AppsFlyer: initSDK without a developer key; the SDK stays off");
        return;
    }
    s.initialized = true;
    s.appId = appId;
    s.receiver = receiver;
}

void AppsFlyer::startSDK() {
    auto& s = AppsFlyerShared();
    if (!s.initialized) {
        Debug::LogError("AppsFlyer: startSDK before initSDK");
        return;
    }
    const bool firstStart = !s.started;
    s.started = true;
    // Held events are recorded in the order they were sent; with started set, sendEvent no longer
    // adds to the list.
    for (const auto& e : s.held) Record(e);
    s.held.clear();
    if (!firstStart) return;
    const nlohmann::json data{{"af_status", "Organic"},
                              {"af_message", "organic install"},
                              {"is_first_launch", FirstLaunch()},
                              {"install_time", Clock::UtcNow().ToString()}};
    const uint64_t gen = s.generation;
    MainThread::Post([text = data.dump(), gen] {
        // The receiver is read when the task runs, not when it is posted, so one cleared in
        // between is not called.
        if (gen == AppsFlyerShared().generation && AppsFlyerShared().receiver)
            AppsFlyerShared().receiver->onConversionDataSuccess(text);
    });
}

bool AppsFlyer::sendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues) {
    auto& s = AppsFlyerShared();
    if (!s.initialized) {
        Debug::LogWarning("AppsFlyer: rejected in-app event " + eventName + ": the SDK is not initialized");
        return false;
    }
    if (auto why = Validate(eventName, eventValues); !why.empty()) {
        Debug::LogWarning("AppsFlyer: rejected in-app event " + eventName + ": " + why);
        return false;
    }
    if (s.started)
        Record({eventName, eventValues});
    else
        s.held.push_back({eventName, eventValues});
    return true;
}

void AppsFlyer::updateServerUninstallToken(const std::string& token) {
    AppsFlyerShared().uninstallToken = token;
    // The full token stays in memory; the outbox gets only what Redact returns.
    AnalyticsOutbox::Record(AnalyticsOutbox::AppsFlyer, "uninstall_token",
                            {{"token", FirebaseMessaging::Redact(token)}});
}

bool AppsFlyer::isStarted() { return AppsFlyerShared().started; }
const std::string& AppsFlyer::uninstallToken() { return AppsFlyerShared().uninstallToken; }

void AppsFlyer::ClearReceiver(IAppsFlyerConversionData* receiver) {
    // Compares first, so an old receiver that signs off late does not remove a newer one.
    if (AppsFlyerShared().receiver == receiver) AppsFlyerShared().receiver = nullptr;
}

void AppsFlyer::Reset() {
    // Taken before the state is replaced: a fresh one starts at 0, which a task posted before the
    // Reset could match.
    const uint64_t gen = AppsFlyerShared().generation + 1;
    AppsFlyerShared() = AppsFlyerState{};
    AppsFlyerShared().generation = gen;
}

}  // namespace eng
