/*
 * Simulates an ad network that keeps an ad loaded for each placement in use. Initialize starts a
 * load for the interstitial and the rewarded placement, a filled load makes its placement ready,
 * and Show uses that ad up and loads the next one when it closes or fails. The state lives in one
 * shared object, whose generation number tells delayed callbacks that a Reset has happened since
 * they were posted.
 */
#include "engine/sdk/VendoradsSdk.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/sdk/AdSimulator.h"

namespace eng {

namespace {

constexpr double kRetrySeconds = 5.0;

struct Placement {
    bool ready = false;
    bool loading = false;
};

struct VendoradsState {
    bool initialized = false;
    bool testMode = false;
    std::string gameId;
    std::map<std::string, Placement> placements;
    uint64_t generation = 0;
};

VendoradsState& VendoradsShared() {
    static VendoradsState s;
    return s;
}

// Any name other than the configured rewarded placement counts as interstitial, unknown names
// included.
AdSimKind KindOf(const std::string& placement) {
    const auto& st = AdSimulatorSettings::Current();
    return st.Behaviour(AdSimNetwork::Vendorads, AdSimKind::Rewarded).placement == placement ? AdSimKind::Rewarded
                                                                                               : AdSimKind::Interstitial;
}

std::string Resolve(const std::string& placement) {
    return placement.empty() ? AdSimulatorSettings::Current().VendoradsDefaultPlacement() : placement;
}

void Load(const std::string& name) {
    Placement& p = VendoradsShared().placements[name];
    // At most one load or retry result is awaited at a time, and a ready ad is never loaded over.
    if (p.loading || p.ready) return;
    p.loading = true;
    // The outcome is drawn at once and only its arrival is delayed. With a latency of 2 s, a
    // filled ad is ready after 2 s; an unfilled one is tried again after 2 + 5 = 7 s, with a new
    // draw.
    const AdSimLoad r = AdSimulator::DrawLoad(AdSimNetwork::Vendorads, KindOf(name));
    const uint64_t gen = VendoradsShared().generation;
    AdSimulator::Post(AdSimThread::Main, r.latency, [gen, name, r] {
        // Without this check, a load from before a Reset would mark a placement ready in the new
        // state.
        if (VendoradsShared().generation != gen) return;
        Placement& pl = VendoradsShared().placements[name];
        pl.loading = false;
        pl.ready = r.filled;
        if (!r.filled)
            AdSimulator::Post(AdSimThread::Main, kRetrySeconds, [gen, name] {
                if (VendoradsShared().generation == gen) Load(name);
            });
    });
}

void Deliver(const VendoradsSdk::ShowOptions& options, VendoradsSdk::ShowResult result) {
    if (!options.resultCallback) return;
    // The post runs later, when the caller's options may be gone, so it takes its own copy of the
    // callback.
    auto cb = options.resultCallback;
    AdSimulator::Post(AdSimThread::Worker, 0.0, [cb, result] { cb(result); });
}

}  // namespace

void VendoradsSdk::Initialize(const std::string& gameId, bool testMode) {
    VendoradsState& s = VendoradsShared();
    if (s.initialized) return;
    if (gameId.empty()) {
        Debug::LogError("Vendorads: no game id; the SDK stays uninitialised");
        return;
    }
    s.initialized = true;
    s.testMode = testMode;
    s.gameId = gameId;
    const auto& st = AdSimulatorSettings::Current();
    for (AdSimKind k : {AdSimKind::Interstitial, AdSimKind::Rewarded})
        Load(st.Behaviour(AdSimNetwork::Vendorads, k).placement);
}

bool VendoradsSdk::IsInitialized() { return VendoradsShared().initialized; }
bool VendoradsSdk::testMode() { return VendoradsShared().testMode; }

bool VendoradsSdk::IsReady(const std::string& placement) {
    if (!VendoradsShared().initialized) return false;
    // Uses find rather than [], so asking about an unknown placement does not create an entry.
    auto it = VendoradsShared().placements.find(Resolve(placement));
    return it != VendoradsShared().placements.end() && it->second.ready;
}

void VendoradsSdk::Show(const std::string& placement, const ShowOptions& options) {
    const std::string name = Resolve(placement);
    if (!IsReady(name)) {
        Deliver(options, ShowResult::Failed);
        return;
    }
    // Cleared before anything is shown: a second Show during the ad then fails, and the later
    // reload isn't turned away by Load as already ready.
    VendoradsShared().placements[name].ready = false;
    const AdSimKind kind = KindOf(name);
    const uint64_t gen = VendoradsShared().generation;
    auto reload = [gen, name] {
        if (VendoradsShared().generation == gen) Load(name);
    };
    if (AdSimulator::DrawShowFailure(AdSimNetwork::Vendorads, kind)) {
        Deliver(options, ShowResult::Failed);
        reload();
        return;
    }
    const bool skippable = AdSimulatorSettings::Current().Behaviour(AdSimNetwork::Vendorads, kind).skippable;
    AdPresentationHandlers h;
    // Holds the options by value because the ad can close after Show has returned.
    h.closed = [options, reload](AdPresentationEnd end) {
        Deliver(options, end == AdPresentationEnd::Completed ? ShowResult::Finished : ShowResult::Skipped);
        reload();
    };
    if (!AdSimulator::Presenter().Present({"Vendorads", name, kind == AdSimKind::Rewarded, skippable, 5.0f},
                                          std::move(h))) {
        Deliver(options, ShowResult::Failed);
        reload();
    }
}

void VendoradsSdk::Reset() {
    // The number must outlive the state, since a fresh one starts at 0 and old callbacks could
    // match again. Going from 3 to 4, a retry posted under 3 does nothing.
    const uint64_t gen = VendoradsShared().generation + 1;
    VendoradsShared() = VendoradsState{};
    VendoradsShared().generation = gen;
}

}  // namespace eng
