#pragma once
#include "engine/core/EnumNames.h"

// Where a value widget puts its icon; kept for layouts, no operation reads it.
enum class CurrencyAlignment { Right = 0, Left = 1 };

template <>
struct eng::EnumNames<CurrencyAlignment> {
    static constexpr const char* names[] = {"Right", "Left"};
};
