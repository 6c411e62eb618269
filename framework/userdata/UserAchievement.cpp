/*
 * Tracks progress towards configured goals and pays for those reached. OnLoad merges the stored
 * achievements with the configuration, rebuilds both indexes and works out which goals are active.
 * DoAchieve then uses the action index to add progress, and DoClaim marks a goal claimed,
 * activates its followers and passes its rewards to RewardHandler. The indexes point into the
 * achievements map, so they are usable only after OnLoad and as long as the entries they point to
 * stay in the map.
 */
#include "framework/userdata/UserAchievement.h"

#include "engine/core/Debug.h"
#include "framework/features/AchievementSetting.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/userdata/LocalData.h"

UserAchievement* UserAchievement::Ins() { return LocalData::Get<UserAchievement>(); }

void UserAchievement::OnLoad() {
    actionAchievementMap.clear();
    groupAchievementMap.clear();
    AchievementSetting* setting = AchievementSetting::Ins();
    if (!setting) return;
    for (const AchievementGroup& group : setting->groups) {
        auto& list = groupAchievementMap[group.id];
        for (const AchievementConfig& goal : group.achievements) {
            auto it = achievements.find(goal.id);
            // Only goals without a stored entry are created; the others keep their progress. The
            // addresses taken below stay good while more goals are added, since a std::map does
            // not move its elements on insertion.
            if (it == achievements.end()) it = achievements.emplace(goal.id, Achievement(goal)).first;
            RegisterRequire(goal.require, &it->second);
            list.push_back(&it->second);
        }
    }
    // A second pass, because a goal's state depends on its predecessor, which the first pass may
    // add later. If goal 2 has unlockById 1, it is active only once goal 1 is claimed; an
    // unlockById that matches no entry counts as unlocked.
    for (auto& [id, a] : achievements) {
        const AchievementConfig* c = a.Config();
        if (!c) {
            // A goal removed from the configuration can't be evaluated; it stays stored but inactive.
            eng::Debug::LogWarning("UserAchievement: achievement " + std::to_string(id) +
                                   " is no longer configured; it stays inactive");
            a.active = false;
            continue;
        }
        auto pre = achievements.find(c->unlockById);
        const bool unlocked = pre == achievements.end() || pre->second.claimed;
        // A claimed goal stays active unless its configuration hides it on claim.
        a.active = unlocked && !(a.claimed && c->hideOnClaimed);
    }
}

void UserAchievement::RegisterRequire(const RequireConfig& require, Achievement* achievement) {
    // Goals with other requirement types are left out of this index; FindAllActiveByRequire finds
    // them by going through the whole map.
    if (require.type == RequireType::Action) actionAchievementMap[require.action].push_back(achievement);
}

std::vector<AchievementGroup> UserAchievement::Groups() const {
    AchievementSetting* s = AchievementSetting::Ins();
    return s ? s->groups : std::vector<AchievementGroup>{};
}

Achievement* UserAchievement::FindById(int achievementId) {
    auto it = achievements.find(achievementId);
    return it == achievements.end() ? nullptr : &it->second;
}

std::vector<Achievement*> UserAchievement::FindByGroup(int groupId) const {
    auto it = groupAchievementMap.find(groupId);
    return it == groupAchievementMap.end() ? std::vector<Achievement*>{} : it->second;
}

std::vector<Achievement*> UserAchievement::FindActiveByGroup(int groupId) const {
    std::vector<Achievement*> out;
    for (Achievement* a : FindByGroup(groupId))
        if (a->active) out.push_back(a);
    return out;
}

std::vector<Achievement*> UserAchievement::FindAllActive() {
    std::vector<Achievement*> out;
    for (auto& [id, a] : achievements)
        if (a.active) out.push_back(&a);
    return out;
}

std::vector<Achievement*> UserAchievement::FindAllActiveByRequire(RequireType requireType, int id) {
    std::vector<Achievement*> out;
    for (auto& [key, a] : achievements)
        if (a.active && a.MatchRequire(requireType, id)) out.push_back(&a);
    return out;
}

std::vector<Achievement*> UserAchievement::FindAllActiveByAction(GameAction action) const {
    std::vector<Achievement*> out;
    auto it = actionAchievementMap.find(action);
    if (it == actionAchievementMap.end()) return out;
    for (Achievement* a : it->second)
        if (a->active) out.push_back(a);
    return out;
}

std::vector<Achievement*> UserAchievement::GetAchievementsUnlockedBy(const Achievement& achievement) const {
    std::vector<Achievement*> out;
    // Followers are looked for only within the same group, so an unlockById that names a goal of
    // another group is not matched here.
    for (Achievement* a : FindByGroup(achievement.groupId)) {
        const AchievementConfig* c = a->Config();
        if (c && c->unlockById == achievement.id) out.push_back(a);
    }
    return out;
}

void UserAchievement::DoAchieve(GameAction action, int64_t value) {
    auto it = actionAchievementMap.find(action);
    if (it == actionAchievementMap.end() || it->second.empty()) return;
    for (Achievement* a : it->second) {
        // Both tests are needed: a claimed goal can still be active when hideOnClaimed is false.
        if (!a->active || a->claimed) continue;
        a->AddProgress(static_cast<double>(value));
        a->Notify();
    }
    Notify({});
    // Progress is only marked as changed, not written at once, so frequent actions don't each
    // cause a write; the store's next save of dirty records picks it up.
    dirty = true;
}

void UserAchievement::DoClaim(int achievementId) {
    Achievement* a = FindById(achievementId);
    if (!a) return;
    const AchievementConfig* c = a->Config();
    if (!c || a->progress < c->require.require) return;
    // The claim and its rewards reach storage together: never paid twice, never claimed unpaid.
    LocalData::Transaction commit;
    a->SetClaimed();
    a->active = !c->hideOnClaimed;
    // The handlers run after the flags are set, so they see the goal as claimed. The action is
    // raised even if the goal stays active.
    onAchievementRemoved.Invoke(a);
    for (Achievement* next : GetAchievementsUnlockedBy(*a)) {
        next->SetActive(true);
        onAchievementAdded.Invoke(next);
    }
    // The saves made inside Apply join the transaction opened above, together with this record's
    // own Save below.
    if (RewardHandler* handler = RewardHandler::Ins()) handler->Apply(c->rewards);
    dirty = true;
    Save();
    Notify({std::to_string(achievementId)});
}
