/*
 * Pairs three enumerators with names in value order: 2 gives "Action".
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class RequireType {
    UserCurrency = 0,
    UserItem = 1,
    Action = 2
};

template <>
struct eng::EnumNames<RequireType> {
    static constexpr const char* names[] = {"UserCurrency", "UserItem", "Action"};
};
