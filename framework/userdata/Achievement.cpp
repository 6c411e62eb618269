/*
 * Answers questions about a goal by looking up its configuration by group and id. When the setting
 * or the entry is absent, the target is 0 and both match tests are false.
 */
#include "framework/userdata/Achievement.h"

#include "framework/features/AchievementSetting.h"
#include "framework/userdata/UserAchievement.h"

Achievement::Achievement(const AchievementConfig& data) : id(data.id), groupId(data.groupId) {}

AchievementConfig* Achievement::Config() const {
    AchievementSetting* s = AchievementSetting::Ins();
    return s ? s->FindAchievement(groupId, id) : nullptr;
}

double Achievement::Require() const {
    AchievementConfig* c = Config();
    return c ? c->require.require : 0.0;
}

bool Achievement::MatchRequire(RequireType requireType, int requireId) const {
    AchievementConfig* c = Config();
    return c && c->require.type == requireType && c->require.requireId == requireId;
}

bool Achievement::MatchAction(GameAction action) const {
    AchievementConfig* c = Config();
    // The action counts only for goals of type Action.
    return c && c->require.type == RequireType::Action && c->require.action == action;
}

void Achievement::Notify() const {
    // Observers are addressed by the id as text, "12" for 12; the group isn't part of it.
    if (UserAchievement* u = UserAchievement::Ins()) u->Notify({std::to_string(id)});
}
