/*
 * Stores a group's goals by value together with its bonus and display flag. Each goal repeats the
 * group's id in its groupId, and AchievementSetting::OnLoaded throws when the two differ, so
 * change both together.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/features/AchievementConfig.h"

// A titled list of goals in authoring order.
class AchievementGroup {
public:
    int id = 0;
    std::string name;
    RewardConfig bonus;
    bool showAchievement = false;
    std::vector<AchievementConfig> achievements;

    AchievementGroup() = default;
    // Authoring: a fresh id.
    explicit AchievementGroup(std::string n) : id(BaseData::NewId()), name(std::move(n)) {}

    void Reflect(eng::Fields& f) {
        f("id", id);
        f("name", name);
        f("bonus", bonus);
        f("showAchievement", showAchievement);
        f("achievements", achievements);
    }
};
