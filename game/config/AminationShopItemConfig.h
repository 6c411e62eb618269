#pragma once
#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"

// A victory dance: the dance number the preview plays and the preview's turn angle.
class AminationShopItemConfig : public BaseData {
public:
    SpriteRef icon;
    int price = 0;
    // The inventory item (ItemSetting id) this entry stands for; 0 for none.
    int itemId = 0;
    int animationId = 0;
    float angle = 0.0f;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("icon", icon.path);
        f("price", price);
        f("itemId", itemId);
        f("animationId", animationId);
        f("angle", angle);
    }
};
