/*
 * Observes the inventory while enabled and turns its holdings into child rows. A notification
 * copies the holdings and compares their count with the last list shown; a different count clears
 * the children, sorts the copy and creates a row for each item. Changes of amount alone are left
 * to the rows.
 */
#include "framework/widgets/UIInventory.h"

#include <algorithm>
#include <map>

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "framework/toolkit/ObjectExtension.h"
#include "framework/features/ItemSetting.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/UIInventoryItem.h"

namespace {
// Holdings are kept by id; the player reads them in the order the items were authored
// (kind by kind, cheapest first), not in the order of their random ids.
void SortAsAuthored(std::vector<Item>& items) {
    ItemSetting* setting = ItemSetting::Ins();
    if (!setting) return;
    std::map<int, size_t> order;
    // emplace keeps the first position if an id occurs twice.
    for (size_t i = 0; i < setting->items.size(); ++i) order.emplace(setting->items[i].id, i);
    const auto rank = [&order](const Item& item) {
        auto it = order.find(item.Id());
        // Ids missing from the setting share one rank: with three authored items at 0 to 2 they
        // get 3 and come last.
        return it == order.end() ? order.size() : it->second;
    };
    // Stable, so items of equal rank keep their stored order.
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return rank(a) < rank(b); });
}
}  // namespace

void UIInventory::OnEnable() {
    if (UserInventory* inv = UserInventory::Ins()) inv->Subcribe(this, {});
}

void UIInventory::OnDisable() {
    if (UserInventory* inv = UserInventory::Ins()) inv->Unsubcribe(this);
}

void UIInventory::OnNotify(IObservable*, const std::vector<std::string>&) {
    UserInventory* inv = UserInventory::Ins();
    if (!inv) return;
    // A copy, so sorting leaves the inventory's own order alone.
    std::vector<Item> now = inv->Items();
    if (now.size() == items.size()) return;
    ObjectExtension::RemoveAllChildren(this);
    SortAsAuthored(now);
    items = std::move(now);
    if (!itemPrefab) return;
    for (const Item& item : items)
        if (auto* row = eng::Instantiate(itemPrefab.get(), transform())->GetComponent<UIInventoryItem>()) row->SetData(item);
}

void UIInventory::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("itemPrefab", itemPrefab);
}
