#pragma once
#include "engine/core/Behaviour.h"

// Slides its object along its own left axis while the run pose is shown.
class ObjectShopRunControl : public eng::Behaviour {
public:
    bool isRun = false;
    float speedRun = 2.0f;

    void Update() override;
    void Reflect(eng::Fields& f) override;
};
