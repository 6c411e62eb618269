/*
 * Plays a burst of diamonds in two stages. Spread throws each live diamond to a random spot,
 * pulses them in turn and passes each one with its arrival number to a continuation.
 * ActionMoveAnimation continues with a flight to the target, ActionDisappearAnimation with a
 * shrink in place. The diamond whose number equals the count of live ones reports the end. Both
 * animations share count_, which Spread resets, so the numbering holds for one run at a time.
 */
#include "framework/widgets/DiamondMainMenuAnimControl.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/SfxPlayer.h"
#include "framework/widgets/UICurrency.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

void DiamondMainMenuAnimControl::Awake() {
    // A list wired in the content is used as it is; otherwise the children become the diamonds and
    // stay hidden until a burst shows them.
    if (!listDiamond.empty()) return;
    for (const auto& child : gameObject()->children()) {
        listDiamond.emplace_back(child->transform());
        child->SetActive(false);
    }
}

// Returns a diamond to its hidden start at the parent's origin. The scale must be reset after a
// shrink to zero, or the next burst would move a diamond too small to see.
void DiamondMainMenuAnimControl::Rest(eng::Transform* d, bool resetScale) {
    d->gameObject()->SetActive(false);
    d->SetLocalPosition(eng::Vector3{});
    if (resetScale) d->SetLocalScale(baseScale);
}

void DiamondMainMenuAnimControl::Spread(std::function<void(eng::Transform*, int)> next) {
    count_ = 0;
    // The callbacks below run after this method has returned, so they share ownership of the one
    // continuation.
    auto shared = std::make_shared<std::function<void(eng::Transform*, int)>>(std::move(next));
    for (const auto& ref : listDiamond) {
        eng::Transform* d = ref.get();
        if (!d) continue;
        const float x = eng::Random::Range(minRange, maxRange);
        const float y = eng::Random::Range(minRange, maxRange);
        const int angle = eng::Random::Range(0, 360);
        eng::Ref<eng::Transform> dr(d);
        eng::Tween* burst = eng::Tweens::MoveLocal(d, {x, y, 0.0f}, 0.8f);
        burst->SetEase(eng::Ease::OutCubic)->SetTarget(d);
        burst->OnStart([dr, angle] {
            if (!dr) return;
            dr->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
            dr->gameObject()->SetActive(true);
        });
        burst->OnComplete([this, dr, shared] {
            if (!dr) return;
            // The bursts all last 0.8 s and end about together, so the running count spaces out
            // the pulses: the first waits 0 s, the second 0.1 s, the third 0.2 s. Arrival numbers
            // start at 1, hence the increment after the delay is taken.
            const float delay = static_cast<float>(count_) * 0.1f;
            const int arrival = ++count_;
            eng::Sequence* pulse = eng::Tweens::NewSequence();
            pulse->AppendInterval(delay);
            pulse->Append(eng::Tweens::Scale(dr.get(), baseScale + eng::Vector3{0.4f, 0.4f, 0.4f}, 0.25f));
            pulse->Append(eng::Tweens::Scale(dr.get(), baseScale, 0.25f));
            pulse->SetTarget(dr.get());
            pulse->OnComplete([dr, shared, arrival] {
                if (dr) (*shared)(dr.get(), arrival);
            });
        });
    }
}

void DiamondMainMenuAnimControl::ActionMoveAnimation(eng::Transform* target, bool doScale, std::function<void()> onDone) {
    // Counts only live references because Spread skips dead ones; otherwise the last arrival
    // number would never reach size.
    int size = 0;
    for (const auto& d : listDiamond)
        if (d) ++size;
    // With nothing to fly or nowhere to fly to, the caller still gets its onDone, at once.
    if (size == 0 || !target) {
        if (onDone) onDone();
        return;
    }
    if (auto* counter = uiCurrency.get()) counter->ShowLastValue();
    if (onDiamondArrived) onDiamondArrived(0.0f);
    eng::Ref<eng::Transform> targetRef(target);
    Spread([this, targetRef, doScale, onDone, size](eng::Transform* d, int arrival) {
        // The target's position is read when this diamond sets off, after its pulse. If the target
        // has gone by then, the diamond flies to its own place, so its arrival is still counted.
        const eng::Vector3 end = targetRef ? targetRef->position() : d->position();
        eng::Ref<eng::Transform> dr(d);
        eng::Tween* fly = eng::Tweens::Move(d, end, 0.8f);
        fly->SetEase(eng::Ease::OutCubic)->SetTarget(d);
        if (doScale) {
            fly->OnStart([this, dr] {
                if (!dr) return;
                dr->SetLocalScale(baseScale);
                // Lasts as long as the flight, so the diamond is smallest when it lands. The full
                // scale is put back when the shrink completes, which is why the landing calls Rest
                // without a scale reset.
                eng::Tween* shrink = eng::Tweens::Scale(dr.get(), eng::Vector3{0.2f, 0.2f, 0.2f}, 0.8f);
                shrink->SetTarget(dr.get());
                shrink->OnComplete([this, dr] {
                    if (dr) dr->SetLocalScale(baseScale);
                });
            });
        }
        fly->OnComplete([this, dr, arrival, size, onDone] {
            if (auto* sound = soundReward.get()) sound->Play("");
            HapticManager::Ins()->DoHaptic(eng::HapticTypes::LightImpact);
            if (dr) Rest(dr.get(), false);
            // With four diamonds the fractions are 0.25, 0.5, 0.75 and 1; the casts keep the
            // division from rounding down to 0.
            const float fraction = static_cast<float>(arrival) / static_cast<float>(size);
            if (auto* counter = uiCurrency.get()) counter->ShowLastValueWithPercent(fraction);
            if (onDiamondArrived) onDiamondArrived(fraction);
            if (arrival == size && onDone) onDone();
        });
    });
}

void DiamondMainMenuAnimControl::ActionDisappearAnimation(std::function<void()> callback) {
    int size = 0;
    for (const auto& d : listDiamond)
        if (d) ++size;
    // Here the diamonds shrink away where the burst left them, and no counter or arrival listener
    // is told.
    Spread([this, size, callback](eng::Transform* d, int arrival) {
        eng::Ref<eng::Transform> dr(d);
        eng::Tween* shrink = eng::Tweens::Scale(d, eng::Vector3{}, 0.25f);
        shrink->SetTarget(d);
        shrink->OnComplete([this, dr, arrival, size, callback] {
            if (auto* sound = soundReward.get()) sound->Play("");
            if (dr) Rest(dr.get(), true);
            if (arrival == size && callback) callback();
        });
    });
}

void DiamondMainMenuAnimControl::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("baseScale", baseScale);
    f("uiCurrency", uiCurrency);
    f("soundReward", soundReward);
    f("minRange", minRange);
    f("maxRange", maxRange);
    f("listDiamond", listDiamond);
    f("outlineTopleft", outlineTopleft);
}
