/*
 * Pays out the diamonds of a finished bonus run and leads on to the next map. OnWillShow stores
 * the amount and outcome and clears paid_; after that either the plain claim or the one doubled by
 * an advertisement can pay, whichever sets paid_ first. Both finish in DoContinue, which opens the
 * menu, advances the map and starts the transition.
 */
#include "game/screens/EndBonusGameView.h"

#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsManager.h"
#include "framework/audio/HapticManager.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/ViewManager.h"
#include "framework/widgets/UIFormat.h"
#include "game/flow/GameBroker.h"

namespace {
void SetBonusShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}
// Calls a method of the menu by name (the menu lives in a later layer).
void CallMenu(const eng::Ref<View>& menu, const char* method) {
    // Does nothing if the menu is gone or has no method registered under that name, so the strings
    // used here must match the menu's own table.
    if (View* m = menu.get())
        if (const auto* fn = m->Methods().Find(method)) (*fn)(*m, {});
}
}  // namespace

void EndBonusGameView::Awake() {
    View::Awake();
    executer_ = std::make_unique<LateExe::Executer>(this);
}

void EndBonusGameView::OnWillShow(const eng::MethodArgs& params) {
    // Reset first, so a showing with too few arguments does not keep the previous result.
    collectedDiamond = 0;
    IsWin = false;
    if (params.size() < 2 || !eng::detail::ArgCast(params[0], collectedDiamond) || !eng::detail::ArgCast(params[1], IsWin))
        eng::Debug::LogError("EndBonusGame - expects [diamonds collected, all collected]");
    // Left true from an earlier showing, this would block both ways of claiming.
    paid_ = false;
    if (auto* t = diamondText.get()) t->SetText(std::to_string(collectedDiamond));
    if (auto* t = claimAmountText.get()) t->SetText(UIFormat::Grouped(collectedDiamond));
    // A preview of what OnDoubleDiamondClick adds: 1250 collected shows 2500.
    if (auto* t = doubleAmountText.get()) t->SetText(UIFormat::Grouped(2LL * collectedDiamond));
    SetBonusShown(mainNode, true);
    SetBonusShown(claimNode, false);
    // Another try is offered only when some diamonds were missed.
    SetBonusShown(restartBtn, !IsWin);
    SetBonusShown(claimAllEffect, IsWin);
}

void EndBonusGameView::OnWillHide() { View::OnWillHide(); }

void EndBonusGameView::OnRestartClick() {
    // Captures nothing and looks the broker up when the advertisement reports back, so the
    // callback does not depend on this view still existing.
    AdsManager::Ins()->ShowRewardedAds([](bool ok, AdsEnums::AdError error) {
        GameBroker* broker = GameBroker::Ins();
        if (!broker) return;
        if (ok)
            broker->RestartMap();
        else
            broker->HandleShowAdsFail(error);
    });
}

// Only swaps the panels; the payment waits for OnClaimDiamondClick or OnDoubleDiamondClick.
void EndBonusGameView::OnClaimClick() {
    SetBonusShown(mainNode, false);
    SetBonusShown(claimNode, true);
}

void EndBonusGameView::OnClaimDiamondClick() {
    // One payout per result: a second tap (or a tap after doubling) adds nothing.
    if (paid_) return;
    paid_ = true;
    HapticManager::Ins()->DoHaptic(eng::HapticTypes::LightImpact);
    // The payout and the move to the next map reach storage together: paid exactly once.
    LocalData::Transaction commit;
    UserCurrency::Gold()->AddValue(collectedDiamond, true);
    DoContinue(collectedDiamond, false);
}

void EndBonusGameView::OnDoubleDiamondClick() {
    if (paid_) return;
    // The result arrives later, so the callback holds a Ref it can test instead of a bare this.
    eng::Ref<EndBonusGameView> self(this);
    AdsManager::Ins()->ShowRewardedAds([self](bool ok, AdsEnums::AdError error) {
        if (!ok) {
            // paid_ is still false here, so after a failed advertisement the player can claim the
            // plain amount or try again.
            if (GameBroker* broker = GameBroker::Ins()) broker->HandleShowAdsFail(error);
            return;
        }
        // Checked a second time because the plain claim may have been paid while the advertisement
        // was running.
        if (!self || self->paid_) return;
        self->paid_ = true;
        LocalData::Transaction commit;
        UserCurrency::Gold()->AddValue(2 * self->collectedDiamond, true);
        self->DoContinue(2 * self->collectedDiamond, true);
    });
}

void EndBonusGameView::DoContinue(int diamond, bool x2) {
    // The menu gets the sum actually paid and whether it was doubled: 40 collected gives {40,
    // false} or {80, true}.
    eng::Ref<View> menu(ViewManager::Ins()->ShowWithParams("Mainmenu", {diamond, x2}));
    CallMenu(menu, "SetShowLess");
    GameBroker* broker = GameBroker::Ins();
    broker->UpdateNextMap();
    // SetShowFull waits for the transition's callback; the captured Ref makes that call do nothing
    // if the menu has gone by then.
    broker->DoTransitionLoadMap(3.0f, [menu] { CallMenu(menu, "SetShowFull"); });
}

void EndBonusGameView::Reflect(eng::Fields& f) {
    View::Reflect(f);
    f("mainNode", mainNode);
    f("claimNode", claimNode);
    f("restartBtn", restartBtn);
    f("claimAllEffect", claimAllEffect);
    f("doubleBtn", doubleBtn);
    f("diamondText", diamondText);
    f("claimAmountText", claimAmountText);
    f("doubleAmountText", doubleAmountText);
}

void EndBonusGameView::RegisterMethods(eng::MethodTable& t) {
    View::RegisterMethods(t);
    t.Add("OnRestartClick", &EndBonusGameView::OnRestartClick);
    t.Add("OnClaimClick", &EndBonusGameView::OnClaimClick);
    t.Add("OnDoubleDiamondClick", &EndBonusGameView::OnDoubleDiamondClick);
    t.Add("OnClaimDiamondClick", &EndBonusGameView::OnClaimDiamondClick);
}
