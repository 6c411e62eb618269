#pragma once
#include <string>

#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"

// A character model: the template used in play and the one shown in menus (prefab paths).
class ModelShopItemConfig : public BaseData {
public:
    SpriteRef icon;
    std::string model;
    std::string modelUI;
    int price = 0;
    // The inventory item (ItemSetting id) this entry stands for; 0 for none.
    int itemId = 0;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("icon", icon.path);
        f("model", model);
        f("modelUI", modelUI);
        f("price", price);
        f("itemId", itemId);
    }
};
