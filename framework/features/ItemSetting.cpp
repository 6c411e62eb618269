/*
 * Checks item prices after loading and indexes the items by kind. The index holds pointers into
 * items, so Init has to run again whenever that vector grows or is replaced.
 */
#include "framework/features/ItemSetting.h"

#include "framework/features/RewardValidation.h"

void ItemSetting::OnLoaded() {
    for (size_t i = 0; i < items.size(); ++i)
        RewardValidation::CheckCurrencyName(items[i].price.currency, "ItemSetting.json",
                                            "items[" + std::to_string(i) + "].price.currency");
}

void ItemSetting::Init() {
    map.clear();
    for (auto& item : items) FindAll(item.type).push_back(&item);
}

std::vector<ItemConfig*>& ItemSetting::FindAll(ItemType type) { return map[type]; }

ItemConfig* ItemSetting::Find(int itemId) { return BaseData::FindById(items, itemId); }
