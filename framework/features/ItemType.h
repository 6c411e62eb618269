/*
 * Pairs four enumerators with names in value order: 2 gives "Animation".
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class ItemType {
    Skin = 0,
    Model = 1,
    Animation = 2,
    Trail = 3
};

template <>
struct eng::EnumNames<ItemType> {
    static constexpr const char* names[] = {"Skin", "Model", "Animation", "Trail"};
};
