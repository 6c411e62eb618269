#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Test buttons, present only while cheats are on (the configuration, or a --dev run).
class CheatBtn : public eng::Behaviour {
public:
    // The buttons, folded away behind the group's own button until it is tapped.
    eng::Ref<eng::GameObject> panel;

    void TogglePanel();
    void ResetGameData();
    void CheatMoney();
    void CheatLevelUp();
    void DoWin();

    void Awake() override;
    void Reflect(eng::Fields& f) override;
    void RegisterMethods(eng::MethodTable& t) override;
};
