#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The attach points of a model where weapons go.
class WeaponAttacher : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Transform>> weaponNodes;
    void Reflect(eng::Fields& f) override;
};
