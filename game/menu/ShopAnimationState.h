/*
 * Defines the three preview poses and their printable names, indexed by enum value.
 */
#pragma once
#include "engine/core/EnumNames.h"

// The preview stage's poses.
enum class ShopAnimationState { Idle = 0, Dance = 1, Run = 2 };

template <>
struct eng::EnumNames<ShopAnimationState> {
    static constexpr const char* names[] = {"Idle", "Dance", "Run"};
};
