/*
 * Keeps m_HasInternet current, either through a web request run as a coroutine or from
 * reachability alone. Awake starts the first request, LateUpdate starts another when the interval
 * has passed, and callers can demand one; they share the same fields, so the check that finishes
 * last decides the state.
 */
#include "framework/services/InternetConntectionWatcher.h"

#include "engine/core/Clock.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/ServicesSettings.h"

void InternetConntectionWatcher::Awake() { StartCoroutine(CheckInternet({})); }

void InternetConntectionWatcher::LateUpdate() {
    if (eng::Clock::UtcNow().SecondsSince(m_dtLastTimeCheckWifi) > CHECK_INTERVAL_SECONDS)
        StartCoroutine(CheckInternet({}));
}

void InternetConntectionWatcher::CheckInternetImmediately(std::function<void(bool)> cb) {
    StartCoroutine(CheckInternet(std::move(cb)));
}

void InternetConntectionWatcher::CheckInternetImmediatelyNoPing(std::function<void(bool)> cb) {
    m_dtLastTimeCheckWifi = eng::Clock::UtcNow();
    m_HasInternet = eng::Reachability::IsReachable();
    m_HasCheckNetworkDone = true;
    if (cb) cb(m_HasInternet);
}

eng::Routine InternetConntectionWatcher::CheckInternet(std::function<void(bool)> cb) {
    // Stamped before the request rather than after it; otherwise LateUpdate would start another
    // check on every frame while this one waits.
    m_dtLastTimeCheckWifi = eng::Clock::UtcNow();
    // HasInternet therefore reads false while a request is running, even if the previous check
    // succeeded.
    m_HasInternet = false;
    if (eng::Reachability::IsReachable()) {
        const eng::ServicesConfig& cfg = eng::ServicesSettings::Current();
        eng::WebRequest req = eng::WebRequest::Get(cfg.connectivityCheckUrl);
        req.timeoutSeconds = cfg.connectivityCheckTimeoutSeconds;
        auto op = req.SendWebRequest();
        // A named awaiter: g++ 12 destroys a temporary inside co_await twice.
        eng::WaitUntil finished{[op] { return op->isDone; }};
        co_await finished;
        m_HasInternet = op->response.ok();
    } else {
        m_HasInternet = false;
    }
    m_HasCheckNetworkDone = true;
    if (cb) cb(m_HasInternet);
}
