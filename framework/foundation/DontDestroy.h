#pragma once
#include "engine/core/Behaviour.h"

// Keeps its object alive across scene loads.
class DontDestroy : public eng::Behaviour {
public:
    void Awake() override;
};
