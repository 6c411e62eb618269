/*
 * Shows the outcome of a normal run and passes the player's choice to GameBroker: restart,
 * continue from the checkpoint or play the bonus mode. OnWillShow derives the panel and the reborn
 * button from its arguments and the broker. The native advertisement is requested on each showing
 * and hidden again when the view hides.
 */
#include "game/screens/EndGameView.h"

#include "engine/core/Fields.h"
#include "framework/ads/AdsAdmobNative.h"
#include "framework/ads/AdsManager.h"
#include "game/flow/GameBroker.h"

namespace {
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void EndGameView::Awake() {
    View::Awake();
    if (auto* native = AdsAdmobNative.get()) native->HideNativeAds();
}

void EndGameView::OnWillShow(const eng::MethodArgs& params) {
    bool won = false;
    bool checkpoint = false;
    if (params.size() < 2 || !eng::detail::ArgCast(params[0], won) || !eng::detail::ArgCast(params[1], checkpoint))
        eng::Debug::LogError("EndGame - expects [won, checkpoint reached] as booleans");
    // The three conditions exclude each other, so one panel shows. A win ignores the checkpoint:
    // (true, true) lights winNode alone, (false, true) loseWithCheckpointNode.
    SetShown(winNode, won);
    SetShown(loseNode, !won && !checkpoint);
    SetShown(loseWithCheckpointNode, !won && checkpoint);
    GameBroker* broker = GameBroker::Ins();
    // With no broker this is false and the button without an advertisement shows.
    const bool needsAd = broker && broker->RebornNeedsAd();
    SetShown(rebornButtonWithAds, needsAd);
    SetShown(rebornButtonNoAds, !needsAd);
    if (auto* native = AdsAdmobNative.get()) native->LoadAndShowNativeAds(nullptr);
}

void EndGameView::OnWillHide() {
    if (auto* native = AdsAdmobNative.get()) native->HideNativeAds();
}

void EndGameView::OnRestartClick() { GameBroker::Ins()->RestartMap(); }

void EndGameView::OnRebornClick(bool hasAds) {
    // The argument alone picks the route, RebornNeedsAd is not asked again, so each button must
    // pass the value it stands for.
    if (!hasAds) {
        GameBroker::Ins()->RestartFromCheckPoint();
        return;
    }
    AdsManager::Ins()->ShowRewardedAds([](bool ok, AdsEnums::AdError error) {
        GameBroker* broker = GameBroker::Ins();
        if (!broker) return;
        if (ok)
            broker->RestartFromCheckPoint();
        else
            broker->HandleShowAdsFail(error);
    });
}

void EndGameView::OnRewardModeClick() { GameBroker::Ins()->PlayMapBonusMode(); }

void EndGameView::Reflect(eng::Fields& f) {
    View::Reflect(f);
    f("winNode", winNode);
    f("loseNode", loseNode);
    f("loseWithCheckpointNode", loseWithCheckpointNode);
    f("rebornButtonWithAds", rebornButtonWithAds);
    f("rebornButtonNoAds", rebornButtonNoAds);
    f("AdsAdmobNative", AdsAdmobNative);
}

void EndGameView::RegisterMethods(eng::MethodTable& t) {
    View::RegisterMethods(t);
    t.Add("OnRestartClick", &EndGameView::OnRestartClick);
    t.Add("OnRebornClick", &EndGameView::OnRebornClick);
    t.Add("OnRewardModeClick", &EndGameView::OnRewardModeClick);
}
