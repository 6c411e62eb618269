#pragma once
#include "engine/core/EnumNames.h"

// Selects a shop catalogue, an owned list and a shop tab.
enum class TabType { SkinItems = 0, AnimationItems = 1, ModelItems = 2, VipTrailItems = 3 };

template <>
struct eng::EnumNames<TabType> {
    static constexpr const char* names[] = {"SkinItems", "AnimationItems", "ModelItems", "VipTrailItems"};
};
