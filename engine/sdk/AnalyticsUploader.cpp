/*
 * Uploads the analytics outbox of each service from one per-frame tick. The backend's PostUpdate
 * calls Tick, which registers the services and hands over to Round; Round picks those that are due
 * and idle, and SendBatch posts their events. The answer comes back later through the main-thread
 * queue and either removes the sent events or pushes the next attempt back. All of it shares one
 * static state, whose generation number tells answers from before a Reset apart.
 */
#include "engine/sdk/AnalyticsUploader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WebRequest.h"
#include "engine/sdk/AnalyticsOutbox.h"
#include "engine/sdk/ServicesSettings.h"

namespace eng {

namespace {

// Upload schedule of one service. nextAttempt is on the clock passed to Tick, and failures counts
// the failed tries since the last success.
struct ServiceState {
    double nextAttempt = 0.0;
    int failures = 0;
    // Keeps a second batch from starting before the answer: SendBatch takes nothing out of the
    // outbox, so the same events would go out again.
    bool inFlight = false;
};

struct UploaderState {
    std::map<std::string, ServiceState> services;
    uint64_t generation = 0;  // answers of requests sent before a Reset are ignored
    bool warnedBadUrl = false;
};
UploaderState& U() {
    static UploaderState u;
    return u;
}

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

void SendBatch(const std::string& service, ServiceState& st, const std::string& url, double now) {
    const ServicesConfig& cfg = ServicesSettings::Current();
    auto entries = AnalyticsOutbox::For(service).Peek(static_cast<size_t>(std::max(1, cfg.uploadBatchMax)));
    // Set before the empty check, so an empty outbox is looked at once per interval and not every
    // frame.
    st.nextAttempt = now + cfg.uploadIntervalSeconds;
    if (entries.empty()) return;
    nlohmann::json events = nlohmann::json::array();
    std::set<std::string> ids;
    for (auto& e : entries) {
        ids.insert(e.id);
        events.push_back(std::move(e.record));
    }
    const nlohmann::json body{{"service", service}, {"device", DeviceIdentity::deviceUniqueIdentifier()}, {"events", events}};
    st.inFlight = true;
    const uint64_t gen = U().generation;
    WebRequest req = WebRequest::Post(url, body.dump());
    req.timeoutSeconds = std::max(0.1, static_cast<double>(cfg.uploadTimeoutSeconds));
    // The callback finds its service by name and does not keep st, because Reset clears the map
    // that st lives in.
    req.SendWebRequest([service, ids, gen, now](const WebResponse& res) {
        auto& u = U();
        // Checked before the lookup below, which would put an entry back into a map that Reset has
        // cleared.
        if (gen != u.generation) return;
        auto& s = u.services[service];
        s.inFlight = false;
        const ServicesConfig& c = ServicesSettings::Current();
        if (res.ok()) {
            AnalyticsOutbox::For(service).Remove(ids);
            s.failures = 0;
            return;
        }
        ++s.failures;
        // With an interval of 10 s and a cap of 60 s the waits are 20, 40 and then 60 s (80
        // capped), counted from the moment of sending and not from the answer.
        const double wait =
            std::min<double>(c.uploadMaxBackoffSeconds, c.uploadIntervalSeconds * std::pow(2.0, s.failures));
        s.nextAttempt = now + wait;
        Debug::LogWarning("Analytics upload of " + std::to_string(ids.size()) + " " + service + " events failed (" +
                          (res.isNetworkError() ? res.error : "status " + std::to_string(res.status)) +
                          "); they stay queued, next try in " + std::to_string(static_cast<int>(wait)) + " s");
    });
}

void Round(double now) {
    const std::string url = ServicesSettings::CollectorUrl();
    if (url.empty()) return;
    if (!IsWebAddress(url)) {
        if (!U().warnedBadUrl) Debug::LogError("The analytics collector must be an http(s) address: " + url);
        U().warnedBadUrl = true;
        return;
    }
    for (const auto& service : AnalyticsOutbox::Services()) {
        auto& st = U().services[service];
        if (st.inFlight) continue;
        if (now < st.nextAttempt) continue;
        SendBatch(service, st, url, now);
    }
}

double SteadySeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

class UploaderBackend final : public Subsystem {
public:
    void PostUpdate() override { AnalyticsUploader::Tick(SteadySeconds()); }
    // A batch the collector has taken but not yet answered would go out again next run;
    // quitting waits a moment for the answer, never long (a collector that hangs must not
    // hold the game).
    void Shutdown() override {
        // Settle must come before Reset, which changes the generation: an answer after that is
        // ignored and its batch stays queued.
        AnalyticsUploader::Settle(AnalyticsUploader::kQuitWaitSeconds);
        AnalyticsUploader::Reset();
    }
};

}  // namespace

std::unique_ptr<Subsystem> AnalyticsUploader::CreateBackend() { return std::make_unique<UploaderBackend>(); }

void AnalyticsUploader::Tick(double nowSeconds) {
    auto& u = U();
    // The first tick only sets the clock: the first batch goes one interval after start.
    for (const auto& service : AnalyticsOutbox::Services()) {
        auto [it, fresh] = u.services.try_emplace(service);
        if (fresh) it->second.nextAttempt = nowSeconds + ServicesSettings::Current().uploadIntervalSeconds;
    }
    Round(nowSeconds);
}

// Uses find because operator[] would add an entry with nextAttempt 0; Tick would then take the
// service as known and skip the first wait.
int AnalyticsUploader::consecutiveFailures(const std::string& service) {
    auto it = U().services.find(service);
    return it == U().services.end() ? 0 : it->second.failures;
}

bool AnalyticsUploader::anyInFlight() {
    for (const auto& [service, st] : U().services)
        if (st.inFlight) return true;
    return false;
}

// Calls no Tick, so it starts no upload itself. The queue is drained before the first check, so
// answers already waiting count even when maxSeconds is 0.
bool AnalyticsUploader::Settle(double maxSeconds) {
    const double until = SteadySeconds() + maxSeconds;
    for (;;) {
        MainThread::Drain();  // the answers come back through the main-thread queue
        if (!anyInFlight()) return true;
        if (SteadySeconds() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool AnalyticsUploader::inFlight(const std::string& service) {
    auto it = U().services.find(service);
    return it != U().services.end() && it->second.inFlight;
}

void AnalyticsUploader::Reset() {
    auto& u = U();
    u.services.clear();
    u.warnedBadUrl = false;
    ++u.generation;
}

}  // namespace eng
