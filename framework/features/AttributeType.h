/*
 * Pairs each attribute kind with its text name; the names follow the enumerator values 0 to 8, so
 * keep both in step.
 */
#pragma once
#include "engine/core/EnumNames.h"

enum class AttributeType {
    String = 0,
    Int = 1,
    Float = 2,
    Long = 3,
    Double = 4,
    Sprite = 5,
    GameObject = 6,
    Animation = 7,
    Material = 8
};

template <>
struct eng::EnumNames<AttributeType> {
    static constexpr const char* names[] = {"String", "Int", "Float", "Long", "Double", "Sprite", "GameObject", "Animation", "Material"};
};
