/*
 * Ties the achievement groups to their content fields and offers a lookup into them.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/features/AchievementGroup.h"
#include "framework/foundation/SingletonScriptObject.h"

// The configured achievement groups.
class AchievementSetting : public SingletonScriptObject<AchievementSetting> {
public:
    static const char* ClassName() { return "AchievementSetting"; }

    bool showGroup = false;
    std::vector<std::string> actions;
    std::vector<AchievementGroup> groups;

    void Reflect(eng::Fields& f) override {
        f("showGroup", showGroup);
        f("actions", actions);
        f("groups", groups);
    }
    // Requirements, rewards and prerequisites must name configured things.
    void OnLoaded() override;
    // The result points into groups, so it is valid only until those lists are resized or
    // reloaded; null when the group or the goal is not found.
    AchievementConfig* FindAchievement(int groupId, int achievementId);
};
