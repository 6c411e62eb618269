/*
 * Links a holding to its configuration and changes its amount.
 */
#include "framework/userdata/Item.h"

#include <algorithm>

#include "framework/features/ItemSetting.h"

Item::Item(const ItemConfig& item) : id(item.id), amount(item.init) {}

ItemConfig* Item::Config() const {
    ItemSetting* s = ItemSetting::Ins();
    return s ? s->Find(id) : nullptr;
}

// Removing more than is held leaves 0: 3 plus -5 gives 0.
void Item::AddAmount(double value) { amount = std::max(0.0, amount + value); }
