/*
 * Fetches remote configuration, saves the values locally and works out whether an update is
 * required. InitializeFirebase supplies defaults, FetchDataAsync starts the fetch, and
 * FetchComplete activates the result, copies it to PlayerPrefs and runs ValidateForceUpdate.
 * GetFirebaseConfig reads that saved copy, so it answers without a fetch, while GetDataByKey asks
 * the SDK directly.
 */
#include "framework/services/RemoteConfigManager.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/FirebaseRemoteConfig.h"

using eng::Debug;
using eng::FirebaseRemoteConfig;

const std::map<std::string, std::string>& RemoteConfigManager::REMOTE_DEFINES::DEFAULT_VALUE() {
    // Built on first use, so it does not depend on the initialisation order of other statics, and
    // the returned reference stays valid afterwards.
    static const std::map<std::string, std::string> values{{FORCE_UPDATE, "false"}, {LATEST_VERSION, ""}};
    return values;
}

void RemoteConfigManager::InitializeFirebase() {
    // Going through GetFirebaseConfig makes the last saved values the SDK's defaults; the built-in
    // ones serve only for a key that was never saved.
    const std::map<std::string, std::string> defaults{
        {REMOTE_DEFINES::FORCE_UPDATE, GetFirebaseConfig(REMOTE_DEFINES::FORCE_UPDATE)},
        {REMOTE_DEFINES::LATEST_VERSION, GetFirebaseConfig(REMOTE_DEFINES::LATEST_VERSION)}};
    FirebaseRemoteConfig::DefaultInstance().SetDefaultsAsync(defaults);
    isFirebaseInitialized = true;
}

eng::SdkTask<> RemoteConfigManager::FetchDataAsync() {
    eng::SdkTask<> task = FirebaseRemoteConfig::DefaultInstance().FetchAsync(CACHE_EXPIRATION_SECONDS);
    eng::Ref<RemoteConfigManager> self(this);
    // The continuation is attached before the task is returned, so FetchComplete runs whether or
    // not the caller keeps the task.
    task.ContinueWithOnMainThread([self](eng::SdkTask<> t) {
        if (self) self->FetchComplete(t);
    });
    return task;
}

void RemoteConfigManager::FetchComplete(eng::SdkTask<> task) {
    // These branches only log how the task ended; what happens next depends on LastFetchStatus
    // below.
    if (task.IsCanceled())
        Debug::Log("Fetch canceled.");
    else if (task.IsFaulted())
        Debug::Log("Fetch encountered an error.");
    else if (task.IsCompleted())
        Debug::Log("Fetch completed successfully!");

    FirebaseRemoteConfig& rc = FirebaseRemoteConfig::DefaultInstance();
    const eng::ConfigInfo info = rc.Info();
    // Pending and Failure leave the switch and validate against the saved or built-in values.
    // Success returns instead, because its validation has to wait for the activation.
    switch (info.LastFetchStatus) {
        case eng::LastFetchStatus::Pending:
            Debug::Log("Latest Fetch call still pending.");
            break;
        case eng::LastFetchStatus::Failure:
            if (info.LastFetchFailureReason == eng::FetchFailureReason::Throttled)
                Debug::Log("Fetch throttled until " + info.ThrottledEndTime.ToString() + " UTC");
            else
                Debug::Log("Fetch failed for an unknown reason");
            break;
        case eng::LastFetchStatus::Success: {
            eng::Ref<RemoteConfigManager> self(this);
            // Fetched values become visible to GetValue only once activated, so they are copied
            // inside this continuation.
            rc.ActivateAsync().ContinueWithOnMainThread([self](eng::SdkTask<bool>) {
                RemoteConfigManager* me = self.get();
                if (!me) return;
                FirebaseRemoteConfig& cfg = FirebaseRemoteConfig::DefaultInstance();
                me->isFirebaseFetched = true;
                for (const char* key : {REMOTE_DEFINES::LATEST_VERSION, REMOTE_DEFINES::FORCE_UPDATE})
                    me->SetFirebaseConfigToLocal(key, cfg.GetValue(key).StringValue);
                // Saved once after both keys are written, and before ValidateForceUpdate reads
                // them back.
                me->SaveFirebaseConfigToLocal();
                Debug::Log("Remote data loaded and ready (last fetch time " + cfg.Info().FetchTime.ToString() + ").");
                me->ValidateForceUpdate();
            });
            return;
        }
    }
    ValidateForceUpdate();
}

std::string RemoteConfigManager::GetFirebaseConfig(const std::string& config) const {
    // A saved value wins even when it is empty, since only the key's presence is tested. A key
    // with neither a saved value nor a default gives an empty string.
    if (eng::PlayerPrefs::HasKey(config)) return eng::PlayerPrefs::GetString(config);
    const auto& defaults = REMOTE_DEFINES::DEFAULT_VALUE();
    auto it = defaults.find(config);
    return it == defaults.end() ? std::string() : it->second;
}

void RemoteConfigManager::SetFirebaseConfigToLocal(const std::string& config, const std::string& value) {
    eng::PlayerPrefs::SetString(config, value);
}

void RemoteConfigManager::SaveFirebaseConfigToLocal() { eng::PlayerPrefs::Save(); }

RemoteConfigManager::Value RemoteConfigManager::GetDataByKey(const std::string& key, const std::string& type) const {
    // The caller must read the variant by the alternative that matches `type`. The comparison is
    // case-sensitive, so "Bool" gives the string.
    const eng::ConfigValue v = FirebaseRemoteConfig::DefaultInstance().GetValue(key);
    if (type == "long") return v.LongValue();
    if (type == "double") return v.DoubleValue();
    if (type == "bool") return v.BooleanValue();
    return v.StringValue;
}

bool RemoteConfigManager::ValidateForceUpdate() {
    const std::string version = eng::Application::version();
    const std::string forceUpdate = GetFirebaseConfig(REMOTE_DEFINES::FORCE_UPDATE);
    const std::string latest = GetFirebaseConfig(REMOTE_DEFINES::LATEST_VERSION);
    const bool required = ForceUpdateRequired(version, forceUpdate, latest);
    Debug::Log("Force update " + std::string(required ? "required" : "not required") + ": version " + version +
               ", latest " + (latest.empty() ? "(none)" : latest) + ", force_update " + forceUpdate);
    return required;
}

bool RemoteConfigManager::ForceUpdateRequired(const std::string& appVersion, const std::string& forceUpdate,
                                              const std::string& latestVersion) {
    // App version "1.4.0" with "true" and latest "1.3.0" gives true, since any difference counts.
    // The built-in defaults, "false" and an empty version, give false.
    return forceUpdate == "true" && !latestVersion.empty() && latestVersion != appVersion;
}
