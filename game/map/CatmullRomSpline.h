#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// An editor guide: a Catmull-Rom curve through control points.
class CatmullRomSpline : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Transform>> controlPointsList;
    bool isLooping = false;
    float resolution = 10.0f;

    // The polyline of the guide, `resolution` steps per segment, closed when looping.
    std::vector<eng::Vector3> CurvePoints() const;
    static eng::Vector3 CatmullRom(const eng::Vector3& p0, const eng::Vector3& p1, const eng::Vector3& p2,
                                   const eng::Vector3& p3, float t);

    void Reflect(eng::Fields& f) override;
};
