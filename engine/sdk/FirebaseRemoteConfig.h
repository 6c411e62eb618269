#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/sdk/SdkTask.h"

namespace eng {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;
    // "true"/"1"/"yes"/"on" (any case) read as true.
    bool BooleanValue() const;
    int64_t LongValue() const;  // 0 when the text is not a number
    double DoubleValue() const;
};

struct ConfigInfo {
    eng::LastFetchStatus LastFetchStatus = eng::LastFetchStatus::Pending;
    eng::FetchFailureReason LastFetchFailureReason = eng::FetchFailureReason::Invalid;
    DateTime FetchTime;          // of the last successful fetch (UTC)
    DateTime ThrottledEndTime;   // fetches are refused until then (UTC)
};

// Stand-in of the remote-configuration SDK. Values come from the configured address
// (remoteConfigUrl: a JSON object of key → string) and become active with ActivateAsync;
// in-app defaults answer for keys without an active value. A fetch within the cache
// expiration of the last successful one is served from the cache; an HTTP 429 answer
// throttles fetching until its Retry-After (or the configured default) has passed.
class FirebaseRemoteConfig {
public:
    static FirebaseRemoteConfig& DefaultInstance();

    SdkTask<> SetDefaultsAsync(const std::map<std::string, std::string>& defaults);
    SdkTask<> FetchAsync(double cacheExpirationSeconds);
    SdkTask<bool> ActivateAsync();
    ConfigValue GetValue(const std::string& key) const;
    ConfigInfo Info() const { return info_; }

    void Reset();
    // Takes the answer of a fetch: the values of a 2xx JSON object, a throttle for a 429,
    // a failure for anything else.
    void FinishFetch(SdkTask<> task, long status, const std::string& body, const std::string& error,
                     const std::string& retryAfter);

private:
    void Fail(SdkTask<> task, FetchFailureReason reason, const std::string& message);

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    bool fetchedActivated_ = false;
    ConfigInfo info_;
    uint64_t generation_ = 0;
};

}  // namespace eng
