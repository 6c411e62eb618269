/*
 * Fills a newly authored goal through the Create factories of RequireConfig and RewardConfig.
 */
#include "framework/features/AchievementConfig.h"

AchievementConfig::AchievementConfig(int group, std::string n)
    : BaseData(std::move(n)), groupId(group), require(RequireConfig::Create()), rewards{RewardConfig::Create()} {}
