/*
 * Runs a turn from draw to prize. Spin picks the segment and charges the price or requests an ad;
 * DoSpin promises the prize and works out the end angle; TurnTo animates; OnSpinDone settles the
 * promise and tells listeners. The outcome is thus fixed before anything moves, and the animation
 * merely leads to it. The running tween in spinLT_ doubles as the "is spinning" flag, and
 * selectedItem_ carries the choice between the steps.
 */
#include "framework/widgets/UISpinController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/SfxPlayer.h"
#include "framework/audio/SfxSingleChannelPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/features/SpinSetting.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/widgets/UIPrice.h"
#include "framework/widgets/UISpinItem.h"

namespace {
// Rotation about the screen axis in degrees, 0 to 360.
float ScreenAngle(const eng::Transform* t, bool world) {
    const float z = world ? t->eulerAngles().z : t->localEulerAngles().z;
    const float a = std::fmod(z, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here, while 750 has already been reduced to 30.
    return a < 0.0f ? a + 360.0f : a;
}
void SetScreenAngle(eng::Transform* t, float angle) {
    eng::Vector3 e = t->localEulerAngles();
    e.z = angle;
    t->SetLocalEulerAngles(e);
}
}  // namespace

SpinConfig* UISpinController::Config() const {
    SpinSetting* s = SpinSetting::Ins();
    return s ? s->Find(spinId) : nullptr;
}

std::vector<UISpinItem*> UISpinController::SpinItems() const {
    std::vector<UISpinItem*> out;
    // Empty references are skipped, so callers need no null check on the entries.
    for (const auto& i : spinItems_)
        if (i) out.push_back(i.get());
    return out;
}

void UISpinController::AddSpinItem(UISpinItem* item) {
    if (!item) return;
    // A segment added twice would count its ratio twice in the draw.
    for (const auto& i : spinItems_)
        if (i.get() == item) return;
    spinItems_.emplace_back(item);
}

UISpinItem* UISpinController::FindSpinItem(const SpinItemConfig& prize) const {
    // Matched by name, so with equal names the first segment added is returned.
    for (UISpinItem* i : SpinItems())
        if (SpinItemConfig* c = i->Config(); c && c->name == prize.name) return i;
    return nullptr;
}

UISpinItem* UISpinController::CalculateSelectedItem() const {
    std::vector<UISpinItem*> items = SpinItems();
    if (items.empty()) return nullptr;
    auto ratioOf = [](UISpinItem* i) {
        SpinItemConfig* c = i->Config();
        return c ? c->ratio : 0;
    };
    // Sorting does not alter the odds; it makes the fallback below the segment with the smallest
    // ratio.
    std::stable_sort(items.begin(), items.end(), [&](UISpinItem* a, UISpinItem* b) { return ratioOf(a) < ratioOf(b); });
    int total = 0;
    for (UISpinItem* i : items) total += ratioOf(i);
    const float r = eng::Random::Range(0.0f, static_cast<float>(total));
    int sum = 0;
    for (UISpinItem* i : items) {
        sum += ratioOf(i);
        // Ratios 10, 30 and 60 give running sums 10, 40 and 100, so r = 25 picks the second. The
        // strict comparison keeps a segment of ratio 0 from winning at r = 0.
        if (r < static_cast<float>(sum)) return i;
    }
    // Reached when r is not below the total, for example when all ratios are 0.
    return items.front();
}

void UISpinController::Spin(UISpinItem* selectedItem) {
    if (IsSpinning()) return;
    SpinConfig* config = Config();
    if (!config) return;
    if (!selectedItem) selectedItem = CalculateSelectedItem();
    if (!selectedItem) {
        eng::Debug::LogError("Spin - the wheel has no segments");
        return;
    }
    // Stored before the charge because DoSpin, possibly called later from the ad callback, reads
    // the choice from here.
    selectedItem_ = selectedItem;
    // What the turn costs (the free turn's timer, the price) and the promised prize: one commit.
    LocalData::Transaction commit;
    if (!config->watchAd) {
        if (Currency* c = UserCurrency::Ins()->Get(config->cost.currency))
            c->AddValue(-static_cast<double>(config->cost.value), true);
        DoSpin();
    } else if (onRequestAd) {
        // The answer may come after this wheel is gone; the reference lets the callback notice
        // that. A refused or failed ad starts no turn.
        eng::Ref<UISpinController> self(this);
        onRequestAd([self](bool ok) {
            if (ok && self) self->DoSpin();
        });
    }
}

void UISpinController::DoSpin() {
    UISpinItem* item = selectedItem_.get();
    if (!item) return;
    // Promised now, paid when the wheel stops, or at the next start if the game dies first.
    if (SpinItemConfig* prize = item->Config()) prizeTicket_ = RewardHandler::Ins()->Promise({prize->reward});
    // Hidden for the length of the turn; OnSpinDone or OnDisable brings it back.
    if (auto* b = spinButton.get()) b->gameObject()->SetActive(false);
    if (auto* sfx = sfxPlayer.get()) sfx->OnSfx();
    const float a = ScreenAngle(item->transform(), true);
    // A random offset, so the stop is not always at the exact same spot of the segment.
    const float p = eng::Random::Range(-anglePadding, anglePadding);
    onStart.Invoke();
    if (eng::Transform* pointer = cursor.get()) {
        const float b = ScreenAngle(pointer, false);
        TurnTo(pointer, b + (a + p) - 360.0f * (round - 1.0f), false);
    } else {
        const float b = ScreenAngle(transform(), false);
        // With the wheel at 30, the segment at 90, p = 5 and round = 10, the end is 30 - 95 - 3240
        // = -3305. A segment that turns with the wheel then rests at -5, within the padding of 0.
        // The extra turns cancel out only if round is a whole number.
        TurnTo(transform(), b - (a + p) - 360.0f * (round - 1.0f), true);
    }
}

void UISpinController::TurnTo(eng::Transform* turning, float endAngle, bool haptics) {
    const float start = ScreenAngle(turning, false);
    // The speed is an average, as the easing varies it: 3335 degrees at 750 per second take about
    // 4.4 seconds.
    const float duration = std::abs(endAngle - start) / angleSpeed;
    eng::Ref<eng::Transform> target(turning);
    eng::Tween* t = eng::Tweens::Float(start, endAngle, duration, [target](float v) {
        // The angle is written through a checked reference, so a destroyed transform is skipped.
        if (eng::Transform* tr = target.get()) SetScreenAngle(tr, v);
    });
    t->SetEase(eng::Ease::InOutExpo)->SetUpdate(true)->SetTarget(this);
    if (haptics) {
        t->OnUpdate([this, t] {
            const float d = t->Duration(false);
            const float f = d > 0.0f ? std::clamp(t->Elapsed(false) / d, 0.0f, 1.0f) : 1.0f;
            // Each half of the turn is stretched to 0 to 1: f = 0.25 and f = 0.75 both give 0.5.
            SpinHaptic(f < 0.5f ? 2.0f * f : 2.0f * f - 1.0f);
        });
    }
    // This callback and the haptic one hold a bare this, so OnDisable has to kill a running tween.
    t->OnComplete([this] { OnSpinDone(selectedItem_.get()); });
    spinLT_ = t;
}

void UISpinController::SpinHaptic(float halfPhase) {
    const int step = static_cast<int>(halfPhase / 0.16666667f);
    // Called on every tween update, but acts when the step changes: 0.4 is step 2, and stays
    // silent until step 3 at about 0.5.
    if (step == spinLastPoint) return;
    spinLastPoint = step;
    HapticManager::Ins()->DoHaptic(eng::HapticTypes::LightImpact);
    if (auto* tick = tickSfx.get()) tick->Play();
    eng::Debug::Log("Spin haptic " + std::to_string(step));
}

void UISpinController::OnSpinDone(UISpinItem* item) {
    // Cleared first, so a listener called below can already start the next turn.
    spinLT_ = nullptr;
    if (!item) return;
    SpinItemConfig* prize = item->Config();
    // The stored ticket is zeroed before Settle runs, so it cannot be settled again from here.
    // Listeners are told after this.
    if (prize) RewardHandler::Ins()->Settle(std::exchange(prizeTicket_, 0));
    if (auto* b = spinButton.get()) b->gameObject()->SetActive(true);
    if (onEnded) onEnded(item);
    onStop.Invoke();
    if (prize) eng::Debug::Log("Selectd item: " + prize->name);
}

void UISpinController::UpdateUI() {
    SpinConfig* config = Config();
    UIPrice* p = price.get();
    if (!config || !p) return;
    p->UpdateUI();
    // An ad wheel's button does not depend on the balance.
    if (config->watchAd) return;
    if (auto* b = spinButton.get()) b->SetInteractable(p->UserCanBuy());
}

void UISpinController::OnNotify(IObservable*, const std::vector<std::string>&) { UpdateUI(); }

void UISpinController::OnEnable() {
    SpinConfig* config = Config();
    if (!config) return;
    if (UIPrice* p = price.get()) {
        // Has to precede the subscription below, whose immediate refresh compares the balance with
        // this price.
        p->SetPrice(config->cost);
        // An advertisement wheel has no price to show.
        p->gameObject()->SetActive(!config->watchAd);
    }
    UserCurrency::Ins()->Subcribe(this, {config->cost.currency});  // refreshes at once
    subscribed_ = true;
}

void UISpinController::OnDisable() {
    if (subscribed_) {
        if (UserCurrency* u = UserCurrency::Ins()) u->Unsubcribe(this);
        subscribed_ = false;
    }
    // A turn cut short pays nothing; the wheel is ready for another.
    if (eng::Tween* t = spinLT_.get()) {
        // Killed before the reference is dropped, as nothing else here could stop the tween
        // afterwards.
        t->Kill();
        if (auto* b = spinButton.get()) b->gameObject()->SetActive(true);
    }
    spinLT_ = nullptr;
}

void UISpinController::Reflect(eng::Fields& f) {
    eng::Behaviour::Reflect(f);
    f("spinId", spinId);
    f("cursor", cursor);
    f("angleSpeed", angleSpeed);
    f("round", round);
    f("isPremium", isPremium);
    f("anglePadding", anglePadding);
    f("sfxPlayer", sfxPlayer);
    f("price", price);
    f("spinButton", spinButton);
    f("tickSfx", tickSfx);
    f("onStart", onStart);
    f("onStop", onStop);
}

void UISpinController::RegisterMethods(eng::MethodTable& t) {
    eng::Behaviour::RegisterMethods(t);
    // A lambda picks the overload without arguments, which draws by weight; a plain member pointer
    // would be ambiguous between the two.
    t.AddRaw("Spin", [](eng::Component& c, const eng::MethodArgs&) { static_cast<UISpinController&>(c).Spin(); });
}
