#pragma once
#include "engine/math/Vector3.h"

class Vector3Ext {
public:
    static float SqrDistance(const eng::Vector3& from, const eng::Vector3& to);
    static float Distance(const eng::Vector3& from, const eng::Vector3& to);
    // Heading about the vertical axis from `from` to `to`: 0 along +z, +90 along +x.
    static float AngleY(const eng::Vector3& from, const eng::Vector3& to);
};
