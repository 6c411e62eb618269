#pragma once
#include "engine/core/Fields.h"
#include "framework/features/AssetRef.h"
#include "framework/features/RewardType.h"

class CurrencyConfig;
class ItemConfig;

// An amount of a currency or of an item, named by id.
class RewardConfig {
public:
    RewardType type = RewardType::Currency;
    int rewardId = 0;
    double amount = 1.0;

    void Reflect(eng::Fields& f) {
        f("type", type);
        f("rewardId", rewardId);
        f("amount", amount);
    }

    ItemConfig* GetItemConfig() const;
    CurrencyConfig* GetCurrencyConfig() const;
    // The icon of the item or currency; empty for other types.
    SpriteRef GetIcon() const;

    // Authoring: 1 of the first configured currency. Throws std::logic_error without currencies.
    static RewardConfig Create();
};
