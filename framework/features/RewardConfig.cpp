/*
 * Resolves a reward's id to the thing it pays. Items and currencies have separate settings, and
 * the same rewardId is searched in whichever one a getter asks. The getters don't look at type, so
 * a caller checks it first, as GetIcon does.
 */
#include "framework/features/RewardConfig.h"

#include "framework/features/CurrencySetting.h"
#include "framework/features/ItemSetting.h"

ItemConfig* RewardConfig::GetItemConfig() const {
    ItemSetting* s = ItemSetting::Ins();
    return s ? s->Find(rewardId) : nullptr;
}

CurrencyConfig* RewardConfig::GetCurrencyConfig() const {
    CurrencySetting* s = CurrencySetting::Ins();
    return s ? s->Find(rewardId) : nullptr;
}

// A failed lookup falls through to the empty icon at the end, just like an unknown type.
SpriteRef RewardConfig::GetIcon() const {
    if (type == RewardType::Item) {
        if (auto* i = GetItemConfig()) return i->icon;
    } else if (type == RewardType::Currency) {
        if (auto* c = GetCurrencyConfig()) return c->icon;
    }
    return {};
}

RewardConfig RewardConfig::Create() {
    RewardConfig r;
    r.type = RewardType::Currency;
    r.rewardId = CurrencySetting::First("RewardConfig").id;
    r.amount = 1.0;
    return r;
}
