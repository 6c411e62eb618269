#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A hand-placed list of points for the intro fly-through.
class CameraIntroPath : public eng::Behaviour {
public:
    std::vector<eng::Vector3> lsPoint;
    std::vector<eng::Ref<eng::Transform>> listPoint;

    // Authoring: a new point object at the path's origin, or the last one removed.
    void AddPoint();
    void DeletePoint();

    void Awake() override;
    void Reflect(eng::Fields& f) override;
};
