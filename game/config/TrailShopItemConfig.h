#pragma once
#include <string>

#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"

// A trail effect that follows the character (prefab path; empty for "no trail").
class TrailShopItemConfig : public BaseData {
public:
    std::string effectPrefab;
    SpriteRef icon;
    int price = 0;
    // The inventory item (ItemSetting id) this entry stands for; 0 for none.
    int itemId = 0;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("effectPrefab", effectPrefab);
        f("icon", icon.path);
        f("price", price);
        f("itemId", itemId);
    }
};
