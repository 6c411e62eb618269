/*
 * Runs the load and show cycle of simulated ads and delivers their events. RequestAd sets the
 * loaded state that PresentAd consumes, and both raise events through OnWorker, which drops them
 * once the object is gone or destroyed.
 */
#include "engine/sdk/AdMobAdObject.h"

#include "engine/sdk/AdSimulator.h"

namespace eng {

void AdMobAdObject::OnWorker(double delay, std::function<void()> fn) {
    // A pending call doesn't keep the object alive. The object must be owned by a shared_ptr;
    // otherwise this pointer is empty and fn never runs.
    std::weak_ptr<AdMobAdObject> weak = weak_from_this();
    AdSimulator::Post(AdSimThread::Worker, delay, [weak, fn = std::move(fn)] {
        // Holding self while fn runs is what lets callers capture a raw this.
        auto self = weak.lock();
        if (self && !self->IsDestroyed()) fn();
    });
}

void AdMobAdObject::OnMain(double delay, std::function<void()> fn) {
    std::weak_ptr<AdMobAdObject> weak = weak_from_this();
    AdSimulator::Post(AdSimThread::Main, delay, [weak, fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && !self->IsDestroyed()) fn();
    });
}

void AdMobAdObject::RequestAd(AdSimKind kind, const AdMobEvent<>& loaded, const AdMobEvent<std::string>& failed) {
    // A request made during another is dropped without an event.
    if (loading_) return;
    loading_ = true;
    loaded_ = false;
    const AdSimLoad r = AdSimulator::DrawLoad(AdSimNetwork::AdMob, kind);
    // The events are captured by reference, so they must live as long as this object, as its own
    // members do.
    OnWorker(r.latency, [this, r, &loaded, &failed] {
        // The flags change before the event, so a handler sees the new state and may request
        // again.
        loading_ = false;
        loaded_ = r.filled;
        if (r.filled)
            loaded.Invoke();
        else
            failed.Invoke(r.message + " (code " + std::to_string(r.errorCode) + ")");
    });
}

void AdMobAdObject::PresentAd(AdSimKind kind, bool rewarded, const AdMobEvent<>& opening,
                              const AdMobEvent<>& closed, const AdMobEvent<std::string>* failedToShow,
                              const AdMobEvent<>& leaving, std::function<void()> earned) {
    // Callers that pass no failedToShow get no notice of a failure.
    auto fail = [this, failedToShow](const std::string& why) {
        if (failedToShow) OnWorker(0.0, [failedToShow, why] { failedToShow->Invoke(why); });
    };
    if (!loaded_) {
        fail("Ad is not ready to be shown");
        return;
    }
    // Cleared before the attempt, so a failed show also uses up the ad and a new request is
    // needed.
    loaded_ = false;  // an ad is shown once
    if (AdSimulator::DrawShowFailure(AdSimNetwork::AdMob, kind)) {
        fail("Internal error while showing the ad");
        return;
    }
    const AdSimBehaviour& b = AdSimulatorSettings::Current().Behaviour(AdSimNetwork::AdMob, kind);
    std::weak_ptr<AdMobAdObject> weak = weak_from_this();
    AdPresentationHandlers h;
    h.opened = [this, weak, &opening] {
        if (weak.lock()) OnWorker(0.0, [&opening] { opening.Invoke(); });
    };
    h.clicked = [this, weak, &leaving] {
        if (weak.lock()) OnWorker(0.0, [&leaving] { leaving.Invoke(); });
    };
    h.closed = [this, weak, &closed, earned](AdPresentationEnd end) {
        if (!weak.lock()) return;
        // The reward is posted ahead of the closed event, and only for an ad watched to its end.
        if (earned && end == AdPresentationEnd::Completed) OnWorker(0.0, earned);
        OnWorker(0.0, [&closed] { closed.Invoke(); });
    };
    if (!AdSimulator::Presenter().Present({"AdMob", AdUnitId(), rewarded, b.skippable, 5.0f}, std::move(h)))
        fail("Another ad is on screen");
}

}  // namespace eng
