#pragma once
#include "engine/core/Behaviour.h"

// A bonus-state banner that hides itself when its animation ends.
class BonusStateAnim : public eng::Behaviour {
public:
    void OnEndAnim();
    void RegisterMethods(eng::MethodTable& t) override;
};
