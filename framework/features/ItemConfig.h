#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"
#include "framework/features/ItemDefine.h"
#include "framework/features/ItemType.h"
#include "framework/features/ObjectAttribute.h"
#include "framework/features/PriceConfig.h"

// One configured item: its kind, start amount, shop cap, price and attribute values.
class ItemConfig : public BaseData {
public:
    ItemType type = ItemType::Skin;
    SpriteRef icon;
    int init = 0;
    int maxAmount = -1;
    PriceConfig price;
    bool showInShop = true;
    std::vector<ObjectAttribute> attrs;

    ItemConfig() = default;
    // Authoring: a fresh id, the type parsed from the kind's name (std::invalid_argument when it
    // names no ItemType), one empty attribute per schema entry.
    ItemConfig(std::string name, const ItemDefine& itemDefine);

    void Reflect(eng::Fields& f) override;
    void Init(const ItemDefine& itemDefine);
    // Brings attrs in line with the kind's schema (same name and type).
    void Validate(const ItemDefine& itemDefine);
    // The first attribute with that name, or null; the answer is cached, misses included.
    ObjectAttribute* GetAttribute(const std::string& name);

private:
    std::map<std::string, int> attrsMap;  // name -> index in attrs, -1 for a miss
};
