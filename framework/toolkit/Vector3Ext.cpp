/*
 * Measures distances and headings between two points.
 */
#include "framework/toolkit/Vector3Ext.h"

#include <cmath>

float Vector3Ext::SqrDistance(const eng::Vector3& from, const eng::Vector3& to) { return (from - to).sqrMagnitude(); }

float Vector3Ext::Distance(const eng::Vector3& from, const eng::Vector3& to) { return (from - to).magnitude(); }

float Vector3Ext::AngleY(const eng::Vector3& from, const eng::Vector3& to) {
    const eng::Vector3 d = (to - from).normalized();
    // Passing x before z puts zero on +z; 57.29578 turns radians into degrees, so equal positive x
    // and z give 45.
    return std::atan2(d.x, d.z) * 57.29578f;
}
