#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

// Reports, after all per-frame updates, when its object has moved.
class PositionChangeListener : public eng::Behaviour {
public:
    float MaxDistanceChanged = 1.0f;
    std::function<void()> OnChanged;
    eng::Vector3 LastPosition{eng::Mathf::Infinity, eng::Mathf::Infinity, eng::Mathf::Infinity};

    void LateUpdate() override;
    void Reflect(eng::Fields& f) override;
};
