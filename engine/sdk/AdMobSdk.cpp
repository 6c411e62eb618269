/*
 * Keeps the SDK's process-wide state: an application id guarded by a mutex, and an atomic flag
 * that can be read without taking it.
 */
#include "engine/sdk/AdMobSdk.h"

#include <atomic>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/sdk/AdSimulator.h"

namespace eng {

namespace {
struct State {
    std::mutex m;
    std::string appId;
    std::atomic<bool> initialized{false};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AdMobSdk::Initialize(const std::string& appId, std::function<void()> onInitialized) {
    if (appId.empty()) {
        Debug::LogError("AdMob: no application id; the SDK stays uninitialised");
        return;
    }
    {
        std::lock_guard lock(S().m);
        S().appId = appId;
    }
    // Set after the id is stored, so a thread that sees true also finds the id, unless Reset has
    // run since.
    S().initialized = true;
    if (onInitialized) AdSimulator::Post(AdSimThread::Worker, 0.0, std::move(onInitialized));
}

bool AdMobSdk::IsInitialized() { return S().initialized; }

std::string AdMobSdk::AppId() {
    std::lock_guard lock(S().m);
    return S().appId;
}

void AdMobSdk::Reset() {
    std::lock_guard lock(S().m);
    S().appId.clear();
    S().initialized = false;
}

}  // namespace eng
