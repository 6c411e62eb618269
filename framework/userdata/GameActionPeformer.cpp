/*
 * Passes the game action chosen in content to UserAchievement with a count of 1; the method table
 * lets content call PerformAction by name.
 */
#include "framework/userdata/GameActionPeformer.h"

#include "engine/core/MethodTable.h"
#include "framework/userdata/UserAchievement.h"

void GameActionPeformer::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("gameAction", gameAction);
}

void GameActionPeformer::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.Add("PerformAction", &GameActionPeformer::PerformAction);
}

void GameActionPeformer::PerformAction() {
    UserAchievement::Ins()->DoAchieve(gameAction, 1);
}
