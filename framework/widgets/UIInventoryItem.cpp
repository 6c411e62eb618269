/*
 * Shows one holding and follows it by item id. SetData stores a copy and subscribes; each
 * notification refreshes that copy from the inventory before drawing it.
 */
#include "framework/widgets/UIInventoryItem.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "framework/features/ItemConfig.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/UIWidgetUtil.h"

void UIInventoryItem::SetData(const ::Item& item) {
    item_ = item;
    UserInventory* inv = UserInventory::Ins();
    if (!inv) return;
    // Rebinding drops the subscription for the previous item's id first.
    if (subscribed_) inv->Unsubcribe(this);
    subscribed_ = true;
    inv->Subcribe(this, {std::to_string(item.id)});
}

void UIInventoryItem::OnNotify(IObservable*, const std::vector<std::string>&) {
    // The row keeps a copy; the current amount comes from the record.
    if (UserInventory* inv = UserInventory::Ins())
        if (const ::Item* live = inv->Find(item_.id)) item_ = *live;
    // If the inventory no longer has the item, the last copy is what gets drawn. Without a config
    // the icon and name stay as they were, while the amount is still written.
    const ItemConfig* config = item_.Config();
    if (config) {
        ShowSprite(icon.get(), config->icon);
        if (nameText) nameText->SetText(config->name);
    }
    if (amountText) amountText->SetText(eng::ToText(item_.Amount()));
}

void UIInventoryItem::OnDestroy() {
    if (!subscribed_) return;
    if (UserInventory* inv = UserInventory::Ins()) inv->Unsubcribe(this);
}

void UIInventoryItem::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("icon", icon);
    f("nameText", nameText);
    f("amountText", amountText);
}
