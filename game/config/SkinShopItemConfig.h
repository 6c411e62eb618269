#pragma once
#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"

// A character skin: the body texture and its shop picture, priced in diamonds.
class SkinShopItemConfig : public BaseData {
public:
    SpriteRef skin;
    SpriteRef icon;
    int uniqueId = 0;
    int price = 0;
    // The inventory item (ItemSetting id) this entry stands for; 0 for none.
    int itemId = 0;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("skin", skin.path);
        f("icon", icon.path);
        f("uniqueId", uniqueId);
        f("price", price);
        f("itemId", itemId);
    }
};
