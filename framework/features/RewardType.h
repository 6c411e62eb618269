/*
 * Pairs two enumerators with names in value order: 1 gives "Item".
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class RewardType {
    Currency = 0,
    Item = 1
};

template <>
struct eng::EnumNames<RewardType> {
    static constexpr const char* names[] = {"Currency", "Item"};
};
