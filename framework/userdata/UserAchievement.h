#pragma once
#include <map>
#include <vector>

#include "engine/core/Action.h"
#include "framework/features/AchievementGroup.h"
#include "framework/userdata/Achievement.h"
#include "framework/userdata/UserData.h"

// The player's achievements by id, with run-time indexes by action and by group.
class UserAchievement : public UserData {
public:
    static constexpr const char* kIdentifier = "UserAchievement";
    const char* Identifier() const override { return kIdentifier; }
    static UserAchievement* Ins();

    std::map<int, Achievement> achievements;
    // Raised when an unlock makes an achievement active, and when one is claimed.
    eng::Action<Achievement*> onAchievementAdded;
    eng::Action<Achievement*> onAchievementRemoved;

    void Reflect(eng::Fields& f) override { f("achievements", achievements); }
    void OnLoad() override;
    void RegisterRequire(const RequireConfig& require, Achievement* achievement);

    std::vector<AchievementGroup> Groups() const;
    Achievement* FindById(int achievementId);
    std::vector<Achievement*> FindByGroup(int groupId) const;
    std::vector<Achievement*> FindActiveByGroup(int groupId) const;
    std::vector<Achievement*> FindAllActive();
    std::vector<Achievement*> FindAllActiveByRequire(RequireType requireType, int id);
    std::vector<Achievement*> FindAllActiveByAction(GameAction action) const;
    std::vector<Achievement*> GetAchievementsUnlockedBy(const Achievement& achievement) const;

    // Counts `value` occurrences of an action for every active, unclaimed goal waiting for it.
    void DoAchieve(GameAction action, int64_t value);
    // Claims a reached goal: unlocks its followers and pays its rewards; the claim and the paid
    // records are written as one commit.
    void DoClaim(int achievementId);

private:
    std::map<GameAction, std::vector<Achievement*>> actionAchievementMap;
    std::map<int, std::vector<Achievement*>> groupAchievementMap;
};
