#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

// A repeating tick in scaled game time: none while the time scale is 0, and one (not
// several) after a long frame.
class TickTimer : public eng::Behaviour {
public:
    float Interval = 1.0f;
    double NextTickTime = 0.0;
    std::function<void()> onTick;

    void Reflect(eng::Fields& f) override;
    void Restart();
    void Start() override;
    void Update() override;
};
