/*
 * Runs a turn of the prize wheel together with the spin controller. OnSpin decides whether the
 * turn is free and starts it; the controller's onRequestAd leads to ShowAds, which starts the
 * timer for a free turn or plays an advertisement, and onEnded leads to OnSpinEnded, which
 * presents the prize. isFree_ carries the decision from OnSpin to ShowAds. The timer's state also
 * picks which button look is shown.
 */
#include "framework/widgets/LuckySpinDialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsManager.h"
#include "framework/audio/MusicController.h"
#include "framework/features/SpinConfig.h"
#include "framework/features/SpinSetting.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserTimer.h"
#include "framework/views/DialogManager.h"
#include "framework/widgets/DiamondMainMenuAnimControl.h"
#include "framework/widgets/UIReward.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UISpinItem.h"

namespace {
// An empty reference is skipped, so a layout may leave out any of these objects.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void LuckySpinDialog::Awake() {
    Dialog::Awake();
    // timer_ is a raw pointer into the store, so the store's reference is kept beside it; timer()
    // tests that reference and yields null once the owner is gone.
    store_ = LocalData::Ins();
    if (UserTimer* timers = UserTimer::Ins()) timer_ = timers->FindOrCreate("Free Spin");
    // Swaps the button look when the timer ends while the dialog exists. The dialog is the key by
    // which OnDestroy removes the listener.
    if (timer_) timer_->OnEnded.Add(this, [this] { UpdateButtonUI(); });
    if (UISpinController* c = spinController.get()) {
        c->onRequestAd = [this](std::function<void(bool)> done) { ShowAds(std::move(done)); };
        c->onEnded = [this](UISpinItem* item) { OnSpinEnded(item); };
    }
}

void LuckySpinDialog::OnDestroy() {
    // Goes through timer() because the store may be destroyed before the dialog, and timer_ would
    // then dangle.
    if (Timer* t = timer()) t->OnEnded.Remove(this);
    Dialog::OnDestroy();
}

void LuckySpinDialog::OnWillShow(const eng::MethodArgs& params) {
    Dialog::OnWillShow(params);
    // Comes before UpdateButtonUI, which reads Started, so the buttons show the state after this
    // check.
    if (timer()) timer()->CheckEnd();
    ClosePrize();
    UpdateButtonUI();
    ShowCountdown(true);
    if (MusicController* music = MusicController::Ins()) music->StopMenuMusic();
}

void LuckySpinDialog::OnWillHide() {
    Dialog::OnWillHide();
    if (MusicController* music = MusicController::Ins()) music->PlayMenuMusic();
}

SpinConfig* LuckySpinDialog::Wheel() const {
    UISpinController* c = spinController.get();
    return c ? c->Config() : nullptr;
}

// Without a controller or a configured wheel this is false, which hides both button looks and the
// countdown.
bool LuckySpinDialog::AdWheel() const {
    SpinConfig* wheel = Wheel();
    return wheel && wheel->watchAd;
}

// A paid wheel shows its price on the button instead, and has no free turn to count down to.
void LuckySpinDialog::UpdateButtonUI() {
    // On an advertisement wheel exactly one look shows: the advertisement one while the timer
    // runs, the free one when it is idle or missing. On other wheels both are hidden.
    const bool ads = AdWheel();
    const bool started = timer() && timer()->Started;
    SetShown(adsSpinUI, ads && started);
    SetShown(freeSpinUI, ads && !started);
}

// A request to show is ignored on a wheel without advertisements, so callers need not check the
// kind of wheel.
void LuckySpinDialog::ShowCountdown(bool shown) { SetShown(timerTextUI, shown && AdWheel()); }

void LuckySpinDialog::OnSpin() {
    UISpinController* c = spinController.get();
    if (!c || c->IsSpinning()) return;
    ClosePrize();
    ShowCountdown(false);
    if (timer()) timer()->CheckEnd();
    // Settled before Spin, because ShowAds starts the timer on a free turn and Started would then
    // no longer tell how this turn was paid for. Without a timer the turn counts as free.
    isFree_ = !(timer() && timer()->Started);
    c->Spin();
    UpdateButtonUI();
    // No turn started (a refused advertisement): the countdown comes back.
    if (!c->IsSpinning()) ShowCountdown(true);
}

void LuckySpinDialog::ShowAds(std::function<void(bool)> done) {
    // Starting the timer is what uses up the free turn; the next one comes when it ends.
    if (isFree_) {
        if (timer()) timer()->Start();
        done(true);
        return;
    }
    // The result can arrive after the dialog is gone, so the countdown is reached through a
    // reference that is tested first. onShowAdsFail is static and works without the dialog.
    eng::Ref<LuckySpinDialog> self(this);
    AdsManager::Ins()->ShowRewardedAds([self, done](bool ok, AdsEnums::AdError error) {
        if (ok) {
            done(true);
            return;
        }
        if (onShowAdsFail) onShowAdsFail(error);
        if (self) self->ShowCountdown(true);
    });
}

void LuckySpinDialog::OnSpinEnded(UISpinItem* item) {
    ShowCountdown(true);
    SpinItemConfig* prize = item ? item->Config() : nullptr;
    if (prize) {
        // Diamonds fly to the counter only for a currency prize: for a skin or a dance they would
        // count up a balance that did not change.
        if (auto* anim = animControl.get(); anim && prize->reward.type == RewardType::Currency)
            anim->ActionMoveAnimation(targetAnimDiamond.get(), true, nullptr);
        if (auto* r = prizeReward.get()) r->SetData(prize->reward);
        if (auto* t = prizeName.get()) t->SetText(prize->name);
        SetShown(prizePopup, true);
    }
    // Tested apart from the prize, by the item's id, so the big-win look does not depend on the
    // item having a prize to show.
    SpinConfig* wheel = Wheel();
    if (item && wheel && wheel->IsBigReward(item->spinItemId)) {
        SetShown(bigWin, true);
        if (auto* sfx = bigWinSfx.get()) sfx->Play();
    }
}

// Runs on showing and at the start of each turn, so the previous prize is not left on screen.
void LuckySpinDialog::ClosePrize() {
    SetShown(prizePopup, false);
    SetShown(bigWin, false);
}

void LuckySpinDialog::ShowInfo() { DialogManager::Ins()->Show("SpinInfo"); }

void LuckySpinDialog::Reflect(eng::Fields& f) {
    Dialog::Reflect(f);
    f("spinController", spinController);
    f("bigWin", bigWin);
    f("animControl", animControl);
    f("targetAnimDiamond", targetAnimDiamond);
    f("freeSpinUI", freeSpinUI);
    f("adsSpinUI", adsSpinUI);
    f("timerTextUI", timerTextUI);
    f("bigWinSfx", bigWinSfx);
    f("prizePopup", prizePopup);
    f("prizeReward", prizeReward);
    f("prizeName", prizeName);
}

void LuckySpinDialog::RegisterMethods(eng::MethodTable& t) {
    Dialog::RegisterMethods(t);
    t.Add("OnSpin", &LuckySpinDialog::OnSpin);
    t.Add("ShowInfo", &LuckySpinDialog::ShowInfo);
    t.Add("OnBack", &LuckySpinDialog::OnBack);
    t.Add("ClosePrize", &LuckySpinDialog::ClosePrize);
}
