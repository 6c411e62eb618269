/*
 * Pairs two enumerators with names in value order: 0 gives "RightClick".
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class GameAction {
    RightClick = 0,
    LeftClick = 1
};

template <>
struct eng::EnumNames<GameAction> {
    static constexpr const char* names[] = {"RightClick", "LeftClick"};
};
