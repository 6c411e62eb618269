/*
 * Pairs two enumerators with a name table in value order: 1 gives "BigCurrency".
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class CurrencyType {
    Currency = 0,
    BigCurrency = 1
};

template <>
struct eng::EnumNames<CurrencyType> {
    static constexpr const char* names[] = {"Currency", "BigCurrency"};
};
