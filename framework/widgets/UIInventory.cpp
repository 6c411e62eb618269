#include "framework/widgets/UIInventory.h"

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "framework/toolkit/ObjectExtension.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/UIInventoryItem.h"

void UIInventory::OnEnable() {
    if (UserInventory* inv = UserInventory::Ins()) inv->Subcribe(this, {});
}

void UIInventory::OnDisable() {
    if (UserInventory* inv = UserInventory::Ins()) inv->Unsubcribe(this);
}

void UIInventory::OnNotify(IObservable*, const std::vector<std::string>&) {
    UserInventory* inv = UserInventory::Ins();
    if (!inv) return;
    std::vector<Item> now = inv->Items();
    if (now.size() == items.size()) return;
    ObjectExtension::RemoveAllChildren(this);
    items = std::move(now);
    if (!itemPrefab) return;
    for (const Item& item : items)
        if (auto* row = eng::Instantiate(itemPrefab.get(), transform())->GetComponent<UIInventoryItem>()) row->SetData(item);
}

void UIInventory::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("itemPrefab", itemPrefab);
}
