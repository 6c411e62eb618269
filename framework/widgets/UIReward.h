/*
 * Declares the reward widget, which keeps no reference to the reward it was given.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/features/RewardConfig.h"

// One reward: its icon and amount.
class UIReward : public eng::Behaviour {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> amountText;

    void Reflect(eng::Fields& f) override;
    void SetData(const RewardConfig& reward);
};
