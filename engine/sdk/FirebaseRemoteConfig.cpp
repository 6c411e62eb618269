/*
 * Keeps remote configuration as text maps for the in-app defaults, the last fetched values and the
 * active ones. A fetch is weighed against the throttle and the cache, then sent, and its answer
 * comes back through a callback to FinishFetch, which stores the values where readers don't see
 * them yet. ActivateAsync copies them into the active map, and GetValue looks there before the
 * defaults. A caller that wants fresh values therefore waits for the fetch, activates, then reads.
 */
#include "engine/sdk/FirebaseRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/ServicesSettings.h"

namespace eng {

bool ConfigValue::BooleanValue() const {
    std::string l = StringValue;
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return l == "true" || l == "1" || l == "yes" || l == "on";
}

// The count of characters read must match the whole text, so "12abc" (2 of 5 read) gives 0 rather
// than 12. Empty text and numbers beyond 64 bits throw inside stoll and give 0 too.
int64_t ConfigValue::LongValue() const {
    try {
        size_t used = 0;
        const long long v = std::stoll(StringValue, &used);
        return used == StringValue.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

double ConfigValue::DoubleValue() const {
    try {
        size_t used = 0;
        const double v = std::stod(StringValue, &used);
        return used == StringValue.size() ? v : 0.0;
    } catch (...) {
        return 0.0;
    }
}

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
    static FirebaseRemoteConfig instance;
    return instance;
}

// Replaces the whole set of defaults; keys from an earlier call are not merged in.
SdkTask<> FirebaseRemoteConfig::SetDefaultsAsync(const std::map<std::string, std::string>& defaults) {
    defaults_ = defaults;
    return SdkTask<>::FromResult();
}

// The status is written before the task ends, so whoever waits on the task finds it up to date.
// Fetched and active values stay as they were.
void FirebaseRemoteConfig::Fail(SdkTask<> task, FetchFailureReason reason, const std::string& message) {
    info_.LastFetchStatus = LastFetchStatus::Failure;
    info_.LastFetchFailureReason = reason;
    task.SetException({{message, true, reason == FetchFailureReason::Throttled ? "Throttled" : "Error"}});
}

SdkTask<> FirebaseRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    SdkTask<> task;
    const DateTime now = Clock::UtcNow();
    // Comes before the cache check: while throttled, a fetch fails even if the cached values are
    // still fresh.
    if (info_.ThrottledEndTime > now) {
        Fail(task, FetchFailureReason::Throttled, "Fetch throttled until " + info_.ThrottledEndTime.ToString() + " UTC");
        return task;
    }
    // With an expiration of 3600, a success 100 s ago is good enough and no request goes out; with
    // 0, a request is sent even right after a success.
    if (hasFetched_ && now.SecondsSince(info_.FetchTime) < cacheExpirationSeconds) {
        info_.LastFetchStatus = LastFetchStatus::Success;  // served from the cache
        task.SetResult();
        return task;
    }
    const ServicesConfig& cfg = ServicesSettings::Current();
    if (cfg.remoteConfigUrl.empty()) {
        Fail(task, FetchFailureReason::Error, "No remote configuration address is set");
        return task;
    }
    info_.LastFetchStatus = LastFetchStatus::Pending;
    WebRequest req = WebRequest::Get(cfg.remoteConfigUrl);
    req.timeoutSeconds = cfg.remoteConfigTimeoutSeconds;
    // Reset raises generation_, so an answer to a request sent before it no longer matches and
    // can't refill the cleared maps.
    const uint64_t gen = generation_;
    req.SendWebRequest([this, task, gen](const WebResponse& r) {
        if (gen != generation_) return;
        FinishFetch(task, r.status, r.body, r.error, r.Header("retry-after"));
    });
    return task;
}

void FirebaseRemoteConfig::FinishFetch(SdkTask<> task, long status, const std::string& body, const std::string& error,
                                       const std::string& retryAfter) {
    if (!error.empty()) return Fail(task, FetchFailureReason::Error, "Fetch failed: " + error);
    if (status == 429) {
        double wait = ServicesSettings::Current().remoteConfigDefaultThrottleSeconds;
        // A Retry-After of "120" waits 120 s and "-5" waits 0. Text that doesn't start with a
        // number, such as a date, makes stod throw and leaves the configured default in place.
        try {
            // A day at most: a huge or endless wait would overflow the clock's ticks.
            if (!retryAfter.empty()) wait = std::clamp(std::stod(retryAfter), 0.0, 86400.0);
        } catch (...) {
        }
        info_.ThrottledEndTime = Clock::UtcNow().AddSeconds(wait);
        return Fail(task, FetchFailureReason::Throttled, "Fetch throttled by the server");
    }
    if (status < 200 || status >= 300)
        return Fail(task, FetchFailureReason::Error, "Fetch failed with status " + std::to_string(status));
    const nlohmann::json j = JsonText::Parse(body);
    if (j.is_discarded() || !j.is_object())
        return Fail(task, FetchFailureReason::Error, "The remote configuration is not a JSON object");
    // Collected aside first, so one unusable entry fails the fetch without touching the values
    // fetched earlier.
    std::map<std::string, std::string> values;
    for (const auto& [k, v] : j.items()) {
        // Numbers and booleans are kept as their JSON text, 12 as "12" and true as "true", which
        // the ConfigValue readers can parse. A null, list or nested object is refused.
        if (v.is_string())
            values[k] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            values[k] = v.dump();
        else
            return Fail(task, FetchFailureReason::Error, "The remote value of \"" + k + "\" is not a text");
    }
    fetched_ = std::move(values);
    hasFetched_ = true;
    fetchedActivated_ = false;
    info_.FetchTime = Clock::UtcNow();
    info_.LastFetchStatus = LastFetchStatus::Success;
    task.SetResult();
}

// True once per successful fetch, false until another one arrives. The active map is replaced
// whole, so a key gone from the remote set falls back to its default.
SdkTask<bool> FirebaseRemoteConfig::ActivateAsync() {
    if (!hasFetched_ || fetchedActivated_) return SdkTask<bool>::FromResult(false);
    active_ = fetched_;
    fetchedActivated_ = true;
    return SdkTask<bool>::FromResult(true);
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

void FirebaseRemoteConfig::Reset() {
    defaults_.clear();
    fetched_.clear();
    active_.clear();
    hasFetched_ = false;
    fetchedActivated_ = false;
    info_ = ConfigInfo{};
    ++generation_;
}

}  // namespace eng
