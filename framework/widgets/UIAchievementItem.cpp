/*
 * Binds one list row to an achievement: SetData stores it, rebuilds the reward icons and
 * subscribes under the achievement's id. From then on a notification leads to UpdateUI, which
 * reads name, progress and state from the achievement, so the row keeps no copy of its numbers.
 * SetData itself draws no texts; they wait for a notification or an outside call to UpdateUI. A
 * click on the button runs ClaimReward.
 */
#include "framework/widgets/UIAchievementItem.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Instantiate.h"
#include "framework/features/AchievementConfig.h"
#include "framework/toolkit/ObjectExtension.h"
#include "framework/userdata/Achievement.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/widgets/UIReward.h"
#include "framework/widgets/UIWidgetUtil.h"

void UIAchievementItem::Awake() {
    if (claimButton) claimButton->onClick.AddListener([this] { ClaimReward(); });
}

void UIAchievementItem::OnDestroy() {
    if (!subscribed_) return;
    if (UserAchievement* user = UserAchievement::Ins()) user->Unsubcribe(this);
}

void UIAchievementItem::SetData(::Achievement* achievement) {
    achievement_ = achievement;
    InitRewards();
    UserAchievement* user = UserAchievement::Ins();
    if (!user || !achievement) return;
    // A row given new data drops its earlier subscription first, so it stops following the
    // previous achievement.
    if (subscribed_) user->Unsubcribe(this);
    subscribed_ = true;
    user->Subcribe(this, {std::to_string(achievement->id)});
}

void UIAchievementItem::InitRewards() {
    if (!rewardPrefab || !rewardContainer) return;
    // Old icons go before the config is looked up, so a row with no achievement or no config ends
    // up empty instead of showing stale rewards.
    ObjectExtension::RemoveAllChildren(rewardContainer->gameObject());
    const AchievementConfig* config = achievement_ ? achievement_->Config() : nullptr;
    if (!config) return;
    for (const RewardConfig& reward : config->rewards)
        if (auto* ui = eng::Instantiate(rewardPrefab.get(), rewardContainer.get())->GetComponent<UIReward>()) ui->SetData(reward);
}

void UIAchievementItem::OnNotify(IObservable*, const std::vector<std::string>&) { UpdateUI(); }

bool UIAchievementItem::CanClaim() const { return achievement_ && achievement_->CanClaim(); }
bool UIAchievementItem::Claimed() const { return achievement_ && achievement_->Claimed(); }

void UIAchievementItem::UpdateUI() {
    if (!achievement_) return;
    const AchievementConfig* config = achievement_->Config();
    if (nameText && config) nameText->SetText(config->name);
    const bool reached = achievement_->CanClaim();
    if (progressBar) {
        // The bar gets a share within 0 to 1 even when progress has passed the goal.
        progressBar->SetPercent(std::clamp(achievement_->ProgressPercent(), 0.0f, 1.0f));
        progressBar->gameObject()->SetActive(!(hideProgressOnDone && reached));
    }
    if (progressText) {
        const double required = achievement_->Require();
        // Progress is capped at the goal: 12 of 10 reads "10/10".
        progressText->SetText(eng::ToText(std::min(achievement_->Progress(), required)) + "/" + eng::ToText(required));
    }
    if (achievement_->Claimed() && claimedText) claimedText->SetText("Claimed");
    if (claimButton) {
        // Reaching the goal is not enough, since a claimed achievement can still report CanClaim;
        // the button then stays visible but dead.
        claimButton->SetInteractable(reached && !achievement_->Claimed());
        claimButton->gameObject()->SetActive(alwayShowButton || reached);
    }
}

void UIAchievementItem::ClaimReward() {
    // DoClaim pays whenever the goal is reached, claimed or not: a second claim would pay twice.
    if (!achievement_ || !achievement_->CanClaim() || achievement_->Claimed()) return;
    ::Achievement* claimed = achievement_;
    UserAchievement::Ins()->DoClaim(claimed->id);
    // The listener gets the local pointer, so it hears of the achievement that was claimed even if
    // a notification during DoClaim rebinds the row.
    if (OnClaim) OnClaim(claimed);
}

void UIAchievementItem::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("nameText", nameText);
    f("progressText", progressText);
    f("claimedText", claimedText);
    f("progressBar", progressBar);
    f("claimButton", claimButton);
    f("rewardContainer", rewardContainer);
    f("rewardPrefab", rewardPrefab);
    f("alwayShowButton", alwayShowButton);
    f("hideProgressOnDone", hideProgressOnDone);
}
