#pragma once
#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"
#include "framework/features/CurrencyType.h"

// One configured currency; its name is its key at run time ("Gold").
class CurrencyConfig : public BaseData {
public:
    CurrencyType type = CurrencyType::Currency;
    SpriteRef icon;
    int initValue = 0;
    bool hc = true;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("type", type);
        f("icon", icon.path);
        f("initValue", initValue);
        f("hc", hc);
    }
};
