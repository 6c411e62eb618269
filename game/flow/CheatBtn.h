#pragma once
#include "engine/core/Behaviour.h"

// Test buttons, present only while the configuration enables cheats.
class CheatBtn : public eng::Behaviour {
public:
    void ResetGameData();
    void CheatMoney();
    void CheatLevelUp();
    void DoWin();

    void Awake() override;
    void RegisterMethods(eng::MethodTable& t) override;
};
