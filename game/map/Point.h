#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

// A route marker; the editor shows it as a small sphere.
class Point : public eng::Behaviour {
public:
    static constexpr float kGuideRadius = 0.15f;
    bool GizmoShowNodes = true;
    eng::Color color = eng::Color::white();

    void Reflect(eng::Fields& f) override;
};
