#pragma once
#include <vector>

#include "framework/features/AttributeDefine.h"
#include "framework/features/BaseData.h"
#include "framework/features/ItemCategory.h"

// An item kind; its name is a member name of ItemType.
class ItemDefine : public BaseData {
public:
    ItemCategory category = ItemCategory::Equipment;
    std::vector<AttributeDefine> attributes;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("category", category);
        f("attributes", attributes);
    }
};
