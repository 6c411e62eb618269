#pragma once
#include "engine/core/Behaviour.h"

// Rolls its object like a ball about its heading while a path mover carries it, and
// turns it towards desiredRot.
class RollingController : public eng::Behaviour {
public:
    float rollSpeed = 720.0f;
    float dampingRot = 10.0f;
    float desiredRot = 0.0f;
    bool Inversing = false;

    void Update() override;
    void Reflect(eng::Fields& f) override;
};
