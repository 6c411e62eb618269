/*
 * Keeps the application id and a ready flag in one process-wide state. A mutex guards the id,
 * while the flag is atomic and can be read without the lock.
 */
#include "engine/sdk/AdMobSdk.h"

#include <atomic>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/sdk/AdSimulator.h"

namespace eng {

namespace {
struct AdMobState {
    std::mutex m;
    std::string appId;
    std::atomic<bool> initialized{false};
};
AdMobState& AdMobShared() {
    static AdMobState s;
    return s;
}
}  // namespace

void AdMobSdk::Initialize(const std::string& appId, std::function<void()> onInitialized) {
    if (appId.empty()) {
        Debug::LogError("AdMob: no application id; the SDK stays uninitialised");
        return;
    }
    {
        std::lock_guard lock(AdMobShared().m);
        AdMobShared().appId = appId;
    }
    // Set after the id is stored, so during start-up a thread that sees the flag raised also finds
    // the id.
    AdMobShared().initialized = true;
    if (onInitialized) AdSimulator::Post(AdSimThread::Worker, 0.0, std::move(onInitialized));
}

bool AdMobSdk::IsInitialized() { return AdMobShared().initialized; }

std::string AdMobSdk::AppId() {
    std::lock_guard lock(AdMobShared().m);
    return AdMobShared().appId;
}

void AdMobSdk::Reset() {
    // Held for both changes, so AppId cannot read the id halfway through a reset.
    std::lock_guard lock(AdMobShared().m);
    AdMobShared().appId.clear();
    AdMobShared().initialized = false;
}

}  // namespace eng
