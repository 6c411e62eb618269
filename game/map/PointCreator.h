#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {
template <class E>
struct EnumNames;
}

// An editor aid for scattering route markers in a box or a circle.
class PointCreator : public eng::Behaviour {
public:
    enum class Shape { Rect = 0, Circle = 1 };
    // Which axes stay fixed when scattering.
    struct Axes {
        bool x = false, y = false, z = false;
        void Reflect(eng::Fields& f);
    };

    int amount = 0;
    eng::Color pointColor = eng::Color::white();
    Shape shape = Shape::Rect;
    eng::Vector3 bound;
    float radius = 2.0f;
    Axes lockAxises;
    eng::Color gizmosColor = eng::Color::blue();
    eng::Vector3 gridSize;

    void Reflect(eng::Fields& f) override;
};

template <>
struct eng::EnumNames<PointCreator::Shape> {
    static constexpr const char* names[] = {"Rect", "Circle"};
};
