#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/sdk/SdkTask.h"
#include "framework/foundation/SingletonMono.h"

// In-app defaults, fetch and activation of the remote values, and a copy of each value in
// the preferences store so the next start knows the last values before any fetch.
class RemoteConfigManager : public SingletonMono<RemoteConfigManager> {
public:
    struct REMOTE_DEFINES {
        static constexpr const char* FORCE_UPDATE = "force_update";
        static constexpr const char* LATEST_VERSION = "latest_version";
        static const std::map<std::string, std::string>& DEFAULT_VALUE();
    };
    static constexpr double CACHE_EXPIRATION_SECONDS = 12 * 3600.0;

    using Value = std::variant<int64_t, double, bool, std::string>;

    bool isFirebaseInitialized = false;
    bool isFirebaseFetched = false;

    void InitializeFirebase();
    eng::SdkTask<> FetchDataAsync();
    void FetchComplete(eng::SdkTask<> task);
    std::string GetFirebaseConfig(const std::string& config) const;
    void SetFirebaseConfigToLocal(const std::string& config, const std::string& value);
    void SaveFirebaseConfigToLocal();
    // "long", "double", "bool"; any other type text gives the string.
    Value GetDataByKey(const std::string& key, const std::string& type) const;
    // Whether players must update; only written to the log.
    bool ValidateForceUpdate();
    // The condition itself: force_update is exactly "true", latest_version is set and
    // differs from the application's version text (plain text, no version ordering).
    static bool ForceUpdateRequired(const std::string& appVersion, const std::string& forceUpdate,
                                    const std::string& latestVersion);
};
