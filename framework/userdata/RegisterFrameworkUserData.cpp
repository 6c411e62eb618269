/*
 * Makes five component types known to the engine's registry, the record store among them; each
 * goes under a separate string literal that now equals its class name, so renaming a class does
 * not change its string.
 */
#include "framework/userdata/RegisterFrameworkUserData.h"

#include "engine/core/Registry.h"
#include "framework/userdata/AchievementHandler.h"
#include "framework/userdata/GameActionPeformer.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/userdata/TimerListener.h"

void RegisterFrameworkUserData(eng::Registry& registry) {
    registry.Component<AchievementHandler>("AchievementHandler");
    registry.Component<GameActionPeformer>("GameActionPeformer");
    registry.Component<LocalData>("LocalData");
    registry.Component<RewardHandler>("RewardHandler");
    registry.Component<TimerListener>("TimerListener");
}
