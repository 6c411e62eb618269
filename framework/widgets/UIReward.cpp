/*
 * Fills a reward view once from its config, with no subscription, so a changed reward needs
 * another SetData call.
 */
#include "framework/widgets/UIReward.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "framework/widgets/UIWidgetUtil.h"

void UIReward::SetData(const RewardConfig& reward) {
    ShowSprite(icon.get(), reward.GetIcon());
    if (amountText) amountText->SetText(eng::ToText(reward.amount));
}

void UIReward::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("icon", icon);
    f("amountText", amountText);
}
