/*
 * Pairs two enumerators with names in value order: 1 gives "Consumable".
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class ItemCategory {
    Equipment = 0,
    Consumable = 1
};

template <>
struct eng::EnumNames<ItemCategory> {
    static constexpr const char* names[] = {"Equipment", "Consumable"};
};
