/*
 * Checks the loaded achievement groups against themselves and against the currency and item
 * settings, and looks goals up by group and id. OnLoaded stops at the first fault with a
 * ContentError that names the field's path. A goal that requires a currency or an item fails when
 * that setting does not exist yet, so those settings must be there first.
 */
#include "framework/features/AchievementSetting.h"

#include "engine/core/ContentError.h"
#include "framework/features/CurrencySetting.h"
#include "framework/features/ItemSetting.h"
#include "framework/features/RewardValidation.h"

void AchievementSetting::OnLoaded() {
    const std::string file = "AchievementSetting.json";
    for (size_t g = 0; g < groups.size(); ++g) {
        const AchievementGroup& group = groups[g];
        for (size_t a = 0; a < group.achievements.size(); ++a) {
            const AchievementConfig& goal = group.achievements[a];
            // The second goal of the first group gives groups[0].achievements[1]; each check
            // appends its field to that.
            const std::string path = "groups[" + std::to_string(g) + "].achievements[" + std::to_string(a) + "]";
            if (goal.groupId != group.id)
                throw eng::ContentError(file, path + ".groupId", "the id of its group, " + std::to_string(group.id));
            if (goal.unlockById != -1) {
                bool found = false;
                // The prerequisite may stand before or after this goal in the list, but a goal of
                // another group does not count.
                for (const auto& other : group.achievements) found = found || other.id == goal.unlockById;
                if (!found)
                    throw eng::ContentError(file, path + ".unlockById",
                                            "-1 or the id of an achievement of the same group (got " +
                                                std::to_string(goal.unlockById) + ")");
            }
            // Only currency and item requirements have their id looked up here.
            if (goal.require.type == RequireType::UserCurrency) {
                CurrencySetting* s = CurrencySetting::Ins();
                if (!s || !s->Find(goal.require.requireId))
                    throw eng::ContentError(file, path + ".require.requireId", "the id of a configured currency");
            } else if (goal.require.type == RequireType::UserItem) {
                ItemSetting* s = ItemSetting::Ins();
                if (!s || !s->Find(goal.require.requireId))
                    throw eng::ContentError(file, path + ".require.requireId", "the id of a configured item");
            }
            for (size_t r = 0; r < goal.rewards.size(); ++r)
                RewardValidation::CheckReward(goal.rewards[r], file, path + ".rewards[" + std::to_string(r) + "]");
        }
    }
}

AchievementConfig* AchievementSetting::FindAchievement(int groupId, int achievementId) {
    for (auto& g : groups) {
        if (g.id != groupId) continue;
        for (auto& a : g.achievements)
            if (a.id == achievementId) return &a;
        // The first group with that id decides: a miss there ends the search without trying later
        // groups.
        return nullptr;
    }
    return nullptr;
}
