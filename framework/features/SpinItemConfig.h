#pragma once
#include <string>

#include "framework/features/AssetRef.h"
#include "framework/features/BaseData.h"
#include "framework/features/RewardConfig.h"

// One prize of a wheel: its weight in the draw, the chance shown and what it pays.
class SpinItemConfig : public BaseData {
public:
    SpriteRef icon;
    RewardConfig reward;
    std::string unitName;
    int ratio = 100;             // draw weight
    float ratioPercent = 100.0f;  // shown chance, as a fraction (0.05 = 5 %)
    std::string description;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("icon", icon.path);
        f("reward", reward);
        f("unitName", unitName);
        f("ratio", ratio);
        f("ratioPercent", ratioPercent);
        f("description", description);
    }
};
