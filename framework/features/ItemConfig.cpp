/*
 * Builds an item's attribute list from its kind's schema, keeps the two in line and answers
 * lookups by name. GetAttribute remembers list positions in attrsMap, so the methods here that
 * change attrs also clear that map.
 */
#include "framework/features/ItemConfig.h"

#include <algorithm>
#include <stdexcept>

ItemConfig::ItemConfig(std::string n, const ItemDefine& itemDefine) : BaseData(std::move(n)) {
    int i = 0;
    bool found = false;
    // The position in names doubles as the enum value: "Model" is found at i = 1 and becomes
    // ItemType::Model.
    for (const char* member : eng::EnumNames<ItemType>::names) {
        if (itemDefine.name == member) {
            type = static_cast<ItemType>(i);
            found = true;
            break;
        }
        ++i;
    }
    if (!found) throw std::invalid_argument("item kind \"" + itemDefine.name + "\" is not an ItemType");
    Init(itemDefine);
}

void ItemConfig::Reflect(eng::Fields& f) {
    BaseData::Reflect(f);
    f("type", type);
    f("icon", icon.path);
    f("init", init);
    f("maxAmount", maxAmount);
    f("price", price);
    f("showInShop", showInShop);
    f("attrs", attrs);
    if (f.reading()) attrsMap.clear();
}

void ItemConfig::Init(const ItemDefine& itemDefine) {
    // Appends to whatever attrs already holds; Validate is the call that adds only what is
    // missing.
    for (const auto& a : itemDefine.attributes) attrs.emplace_back(a.name, a.type);
    attrsMap.clear();
}

void ItemConfig::Validate(const ItemDefine& itemDefine) {
    auto inSchema = [&](const ObjectAttribute& a) {
        return std::any_of(itemDefine.attributes.begin(), itemDefine.attributes.end(),
                           [&](const AttributeDefine& d) { return d.name == a.name && d.type == a.type; });
    };
    // Removing comes first: an attribute whose type changed in the schema is dropped here and
    // added again below with an empty value.
    std::erase_if(attrs, [&](const ObjectAttribute& a) { return !inSchema(a); });
    for (const auto& d : itemDefine.attributes) {
        const bool present = std::any_of(attrs.begin(), attrs.end(),
                                         [&](const ObjectAttribute& a) { return a.name == d.name && a.type == d.type; });
        if (!present) attrs.emplace_back(d.name, d.type);
    }
    attrsMap.clear();
}

ObjectAttribute* ItemConfig::GetAttribute(const std::string& n) {
    auto it = attrsMap.find(n);
    if (it == attrsMap.end()) {
        int found = -1;
        for (size_t i = 0; i < attrs.size(); ++i)
            if (attrs[i].name == n) {
                found = static_cast<int>(i);
                break;
            }
        it = attrsMap.emplace(n, found).first;
    }
    // A position past the end counts as a miss, so a remembered index cannot reach outside a list
    // that has shrunk.
    return it->second < 0 || it->second >= static_cast<int>(attrs.size()) ? nullptr : &attrs[it->second];
}
