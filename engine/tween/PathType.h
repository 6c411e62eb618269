#pragma once
#include "engine/core/EnumNames.h"

namespace eng {

// How a path tween joins its points: straight legs, or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

template <>
struct EnumNames<PathType> {
    static constexpr const char* names[] = {"Linear", "CatmullRom"};
};

}  // namespace eng
