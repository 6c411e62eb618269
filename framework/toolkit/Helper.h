#pragma once
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

class Helper {
public:
    // A rotation about z that turns "up" from `end` towards `start`.
    static eng::Quaternion Rotate2D(const eng::Vector2& start, const eng::Vector2& end);
    // "mm:ss" below an hour, "HH:mm:ss" (hours within the day) from an hour on.
    static std::string ToHourFormat(double seconds);
    // SHA-256 of the UTF-8 bytes of `name`, as 64 upper-case hexadecimal characters.
    static std::string GenerateSHA256(const std::string& name);
};
