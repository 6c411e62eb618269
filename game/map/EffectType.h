#pragma once
#include "engine/core/EnumNames.h"

// Index of a shared player effect in EffectsControl::listEffects.
enum class EffectType { PlayerAppear = 0, PlayerReborn = 1, Checkpoint = 2 };

template <>
struct eng::EnumNames<EffectType> {
    static constexpr const char* names[] = {"PlayerAppear", "PlayerReborn", "Checkpoint"};
};
