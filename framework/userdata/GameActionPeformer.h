#pragma once
#include "engine/core/Behaviour.h"
#include "framework/features/GameAction.h"

// Reports one occurrence of its game action to the achievements; wired to buttons in content.
class GameActionPeformer : public eng::Behaviour {
public:
    GameAction gameAction = GameAction::RightClick;

    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;
    void PerformAction();
};
