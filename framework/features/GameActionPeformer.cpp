/*
 * Lets content trigger a game action by method name: RegisterMethods publishes PerformAction,
 * which passes the configured action with a count of 1 to UserAchievement, or does nothing when
 * that record is absent.
 */
#include "framework/features/GameActionPeformer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodTable.h"
#include "framework/userdata/UserAchievement.h"

REGISTER_COMPONENT(GameActionPeformer)

void GameActionPeformer::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("gameAction", gameAction);
}

void GameActionPeformer::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.Add("PerformAction", &GameActionPeformer::PerformAction);
}

void GameActionPeformer::PerformAction() {
    if (UserAchievement* a = UserAchievement::Ins()) a->DoAchieve(gameAction, 1);
}
