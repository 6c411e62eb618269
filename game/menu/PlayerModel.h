#pragma once
#include <string>

#include "engine/core/EnumNames.h"

// The character builds, by shop position. Stage models carry the member name in their object name.
enum class PlayerModel { Normal = 0, Fat = 1, Muscle = 2, Thin = 3 };

template <>
struct eng::EnumNames<PlayerModel> {
    static constexpr const char* names[] = {"Normal", "Fat", "Muscle", "Thin"};
};

// The member name of a position, or its decimal digits when no member has that value.
inline std::string PlayerModelName(int value) {
    constexpr auto& names = eng::EnumNames<PlayerModel>::names;
    if (value >= 0 && value < static_cast<int>(std::size(names))) return names[value];
    return std::to_string(value);
}
