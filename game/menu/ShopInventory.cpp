/*
 * Keeps shop ownership and the player's inventory in step, in both directions. OwnHeldItems walks
 * the catalogues and unlocks entries whose item is held; RecordPurchase adds the item of a bought
 * entry.
 */
#include "game/menu/ShopInventory.h"

#include "framework/userdata/UserInventory.h"
#include "game/config/UserSaveData.h"
#include "game/menu/GameUtils.h"

namespace {
constexpr TabType kKinds[] = {TabType::SkinItems, TabType::AnimationItems, TabType::ModelItems, TabType::VipTrailItems};
}  // namespace

bool ShopInventory::OwnHeldItems() {
    UserSaveData* save = UserSaveData::Ins();
    UserInventory* inventory = UserInventory::Ins();
    if (!save || !inventory) return false;
    bool changed = false;
    for (TabType type : kKinds)
        for (int ip = 0, n = GameUtils::CatalogueSize(type); ip < n; ++ip) {
            const int id = GameUtils::GetItemIdFromConfig(ip, type);
            const Item* held = id != 0 ? inventory->Find(id) : nullptr;
            // An entry already owned is skipped, so `changed` reports new unlocks only.
            if (!held || held->Amount() < 1 || save->IsItemOwned(ip, type)) continue;
            save->UnlockItem(ip, type);
            changed = true;
        }
    return changed;
}

void ShopInventory::RecordPurchase(int position, TabType type) {
    const int id = GameUtils::GetItemIdFromConfig(position, type);
    UserInventory* inventory = UserInventory::Ins();
    // An item id of 0 means the entry has no inventory counterpart, so there is nothing to add.
    if (id == 0 || !inventory) return;
    inventory->AddItem(id, 1);
    inventory->Save();
}
