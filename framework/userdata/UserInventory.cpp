/*
 * Holds the item counts by id and brings them in line with the configuration on loading. The
 * lookups return pointers into the map, which stay valid until that entry is erased. AddItem goes
 * through FindOrCreate, so a first gain creates the holding.
 */
#include "framework/userdata/UserInventory.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "framework/features/ItemSetting.h"
#include "framework/userdata/LocalData.h"

UserInventory* UserInventory::Ins() { return LocalData::Get<UserInventory>(); }

void UserInventory::OnLoad() {
    ItemSetting* setting = ItemSetting::Ins();
    for (auto it = items.begin(); it != items.end();) {
        if (!setting || !setting->Find(it->first)) {
            eng::Debug::LogWarning(eng::Format("UserInventory: item {0} is no longer configured; its holding is dropped",
                                               it->first));
            // erase returns the following entry, which is why the loop header has no increment and
            // this branch skips the one at the end.
            it = items.erase(it);
            continue;
        }
        Item& item = it->second;
        if (item.id != it->first) {
            eng::Debug::LogWarning(eng::Format("UserInventory: the holding stored under {0} said id {1}; using {0}",
                                               it->first, item.id));
            // The map key decides, since every lookup here goes by it.
            item.id = it->first;
        }
        if (item.amount < 0) {
            eng::Debug::LogWarning(eng::Format("UserInventory: item {0} had a negative amount ({1}); it is 0 now",
                                               it->first, item.amount));
            item.amount = 0;
        }
        ++it;
    }
    if (!setting) return;
    // A holding that is present, even with amount 0, gets no second grant, so used-up start items
    // don't come back on the next load.
    for (const ItemConfig& config : setting->items)
        if (config.init > 0 && !items.count(config.id)) items.emplace(config.id, Item(config));
}

// Returns copies; changing them leaves the record as it is.
std::vector<Item> UserInventory::Items() const {
    std::vector<Item> out;
    out.reserve(items.size());
    for (const auto& [id, item] : items) out.push_back(item);
    return out;
}

Item* UserInventory::Find(int itemId) {
    auto it = items.find(itemId);
    return it == items.end() ? nullptr : &it->second;
}

Item* UserInventory::FindOrCreate(int itemId) {
    if (Item* found = Find(itemId)) return found;
    ItemSetting* setting = ItemSetting::Ins();
    ItemConfig* config = setting ? setting->Find(itemId) : nullptr;
    if (!config) {
        eng::Debug::LogError(eng::Format("UserInventory: no item is configured with id {0}", itemId));
        return nullptr;
    }
    return &items.emplace(itemId, Item(*config)).first->second;
}

void UserInventory::AddItem(int id, int amount) {
    Item* item = FindOrCreate(id);
    // For an unconfigured id nothing is added, marked or notified.
    if (!item) return;
    item->AddAmount(amount);
    dirty = true;
    Notify({std::to_string(id)});
}
