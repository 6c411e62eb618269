#include "framework/widgets/LuckySpinDialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsManager.h"
#include "framework/audio/MusicController.h"
#include "framework/toolkit/Helper.h"
#include "framework/features/SpinConfig.h"
#include "framework/features/SpinSetting.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserTimer.h"
#include "framework/views/DialogManager.h"
#include "framework/widgets/DiamondMainMenuAnimControl.h"
#include "framework/widgets/UISpinController.h"
#include "framework/widgets/UISpinItem.h"

namespace {
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void LuckySpinDialog::Awake() {
    Dialog::Awake();
    store_ = LocalData::Ins();
    if (UserTimer* timers = UserTimer::Ins()) timer_ = timers->FindOrCreate("Free Spin");
    if (timer_) timer_->OnEnded.Add(this, [this] { UpdateButtonUI(); });
    if (UISpinController* c = spinController.get()) {
        c->onRequestAd = [this](std::function<void(bool)> done) { ShowAds(std::move(done)); };
        c->onEnded = [this](UISpinItem* item) { OnSpinEnded(item); };
    }
}

void LuckySpinDialog::OnDestroy() {
    if (Timer* t = timer()) t->OnEnded.Remove(this);
    Dialog::OnDestroy();
}

void LuckySpinDialog::OnWillShow(const eng::MethodArgs& params) {
    Dialog::OnWillShow(params);
    if (timer()) timer()->CheckEnd();
    SetShown(bigWin, false);
    UpdateButtonUI();
    if (MusicController* music = MusicController::Ins()) music->StopMenuMusic();
}

void LuckySpinDialog::OnWillHide() {
    Dialog::OnWillHide();
    if (MusicController* music = MusicController::Ins()) music->PlayMenuMusic();
}

void LuckySpinDialog::Update() {
    eng::Text* t = timerText.get();
    if (!t) return;
    const bool running = timer() && timer()->Started && timer()->RemainingTime() > 0;
    t->SetText(running ? "Free spin in " + Helper::ToHourFormat(static_cast<double>(timer()->RemainingTime()) / 1e7)
                       : "Free spin ready!");
}

void LuckySpinDialog::UpdateButtonUI() {
    const bool started = timer() && timer()->Started;
    SetShown(adsSpinUI, started);
    SetShown(freeSpinUI, !started);
}

void LuckySpinDialog::OnSpin() {
    UISpinController* c = spinController.get();
    if (!c || c->IsSpinning()) return;
    SetShown(timerTextUI, false);
    if (timer()) timer()->CheckEnd();
    isFree_ = !(timer() && timer()->Started);
    c->Spin();
    UpdateButtonUI();
    // No turn started (a refused advertisement): the countdown comes back.
    if (!c->IsSpinning()) SetShown(timerTextUI, true);
}

void LuckySpinDialog::ShowAds(std::function<void(bool)> done) {
    if (isFree_) {
        if (timer()) timer()->Start();
        done(true);
        return;
    }
    eng::Ref<LuckySpinDialog> self(this);
    AdsManager::Ins()->ShowRewardedAds([self, done](bool ok, AdsEnums::AdError error) {
        if (ok) {
            done(true);
            return;
        }
        if (onShowAdsFail) onShowAdsFail(error);
        if (self) SetShown(self->timerTextUI, true);
    });
}

void LuckySpinDialog::OnSpinEnded(UISpinItem* item) {
    SetShown(timerTextUI, true);
    if (auto* anim = animControl.get()) anim->ActionMoveAnimation(targetAnimDiamond.get(), true, nullptr);
    UISpinController* c = spinController.get();
    SpinConfig* wheel = c ? c->Config() : nullptr;
    if (item && wheel && wheel->IsBigReward(item->spinItemId)) {
        SetShown(bigWin, true);
        if (auto* sfx = bigWinSfx.get()) sfx->Play();
    }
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
    f("timerText", timerText);
}

void LuckySpinDialog::RegisterMethods(eng::MethodTable& t) {
    Dialog::RegisterMethods(t);
    t.Add("OnSpin", &LuckySpinDialog::OnSpin);
    t.Add("ShowInfo", &LuckySpinDialog::ShowInfo);
    t.Add("OnBack", &LuckySpinDialog::OnBack);
}
