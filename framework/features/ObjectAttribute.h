/*
 * Holds one named attribute whose type selects the field that carries its value. In SetValue the
 * switch picks that field at run time, while if constexpr settles at compile time whether the
 * argument's C++ type can be stored there. An argument that does not fit resets the field to its
 * empty value instead of failing, and the attribute's type stays as it was.
 */
#pragma once
#include <any>
#include <string>
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/features/AssetRef.h"
#include "framework/features/AttributeType.h"

// One typed attribute value of an item. The four number kinds are all held as a double.
class ObjectAttribute {
public:
    std::string name;
    AttributeType type = AttributeType::String;
    double numberValue = 0.0;
    std::string stringValue;
    SpriteRef spriteValue;
    eng::Ref<eng::GameObject> gameObjectValue;
    AnimationClipRef animationValue;

    ObjectAttribute() = default;
    ObjectAttribute(std::string n, AttributeType t) : name(std::move(n)), type(t) {}

    void Reflect(eng::Fields& f);

    template <class T>
    void SetValue(const T& value);
    // std::string, double, SpriteRef, eng::GameObject* or AnimationClipRef by kind; empty for Material.
    std::any GetValue() const;

private:
    void SetNumberFromText(const std::string& text);
};

template <class T>
void ObjectAttribute::SetValue(const T& value) {
    using V = std::decay_t<T>;
    // Every case is compiled for every T, since type is known only at run time; a plain if would
    // not compile where, say, a number is assigned to a SpriteRef.
    switch (type) {
        case AttributeType::String:
            // A number does not convert to std::string, so SetValue(5) on a String attribute
            // clears the text.
            if constexpr (std::is_convertible_v<const T&, std::string>)
                stringValue = value;
            else
                stringValue.clear();
            break;
        case AttributeType::Int:
        case AttributeType::Float:
        case AttributeType::Long:
        case AttributeType::Double:
            // Numbers and strings meet in the same text parse; the string "abc" is logged there
            // and stored as 0.
            if constexpr (std::is_arithmetic_v<V>)
                SetNumberFromText(eng::ToText(value));
            else if constexpr (std::is_convertible_v<const T&, std::string>)
                SetNumberFromText(std::string(value));
            else
                numberValue = 0.0;
            break;
        case AttributeType::Sprite:
            if constexpr (std::is_same_v<V, SpriteRef>)
                spriteValue = value;
            else
                spriteValue = {};
            break;
        case AttributeType::GameObject:
            // Tests for convertibility, not the same type, so nullptr and pointers to derived
            // classes are taken too.
            if constexpr (std::is_convertible_v<const T&, eng::GameObject*>)
                gameObjectValue = static_cast<eng::GameObject*>(value);
            else
                gameObjectValue = nullptr;
            break;
        case AttributeType::Animation:
            if constexpr (std::is_same_v<V, AnimationClipRef>)
                animationValue = value;
            else
                animationValue = {};
            break;
        case AttributeType::Material: break;
    }
}
