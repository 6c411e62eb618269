#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/features/AttributeType.h"

// One entry of an item kind's attribute schema.
class AttributeDefine {
public:
    std::string name;
    AttributeType type = AttributeType::String;

    void Reflect(eng::Fields& f) {
        f("name", name);
        f("type", type);
    }
};
