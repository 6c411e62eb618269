/*
 * Stores a named, typed value in one field per kind of value and hands out the one that `type`
 * selects.
 */
#include "framework/features/ObjectAttribute.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"

void ObjectAttribute::Reflect(eng::Fields& f) {
    f("name", name);
    f("type", type);
    f("numberValue", numberValue);
    f("stringValue", stringValue);
    f("spriteValue", spriteValue.path);
    f("gameObjectValue", gameObjectValue);
    f("animationValue", animationValue.path);
}

void ObjectAttribute::SetNumberFromText(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12abc" is rejected here and stored as
    // 0. Empty text needs its own test, because end then equals the end of the text.
    if (text.empty() || end != text.c_str() + text.size()) {
        eng::Debug::LogError("ObjectAttribute " + name + ": \"" + text + "\" is not a number");
        numberValue = 0.0;
        return;
    }
    numberValue = v;
}

std::any ObjectAttribute::GetValue() const {
    switch (type) {
        case AttributeType::String: return stringValue;
        case AttributeType::Int:
        case AttributeType::Float:
        case AttributeType::Long:
        // The four number types share numberValue, so the std::any holds that field's type even
        // for Int, and an any_cast must ask for it.
        case AttributeType::Double: return numberValue;
        case AttributeType::Sprite: return spriteValue;
        case AttributeType::GameObject: return gameObjectValue.get();
        case AttributeType::Animation: return animationValue;
        case AttributeType::Material: break;
    }
    return {};
}
