#pragma once
#include <vector>

#include "framework/features/BaseData.h"
#include "framework/features/PriceConfig.h"
#include "framework/features/SpinItemConfig.h"

// A prize wheel and how a turn is paid for.
class SpinConfig : public BaseData {
public:
    bool watchAd = false;  // a turn costs an advertisement instead of the price
    PriceConfig cost;
    float multiplyValue = 3.0f;
    PriceConfig premiumCost;
    int goldenSpinTimer = -1;
    std::vector<SpinItemConfig> spinItems;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("watchAd", watchAd);
        f("cost", cost);
        f("multiplyValue", multiplyValue);
        f("premiumCost", premiumCost);
        f("goldenSpinTimer", goldenSpinTimer);
        f("spinItems", spinItems);
    }

    SpinItemConfig* Find(int id);
    // Whether `id` is the top prize: the earliest prize with the largest positive amount.
    bool IsBigReward(int id) const;
};
