/*
 * Lists the item categories with their text names; names[i] belongs to value i.
 */
#pragma once
#include "engine/core/Fields.h"

enum class ItemCategory {
    Equipment = 0,
    Consumable = 1
};

template <>
struct eng::EnumNames<ItemCategory> {
    static constexpr const char* names[] = {"Equipment", "Consumable"};
};
