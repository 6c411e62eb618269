/*
 * Builds one row per configured item of the chosen kind when it wakes, and handles the purchases
 * those rows report. The rows decide when buying is possible; OnItemBuy carries out the charge and
 * the delivery.
 */
#include "framework/widgets/UIShop.h"

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "framework/features/ItemConfig.h"
#include "framework/features/ItemSetting.h"
#include "framework/toolkit/ObjectExtension.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/LocalData.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/UIShopItem.h"

void UIShop::Awake() {
    ItemSetting* setting = ItemSetting::Ins();
    if (!setting) return;
    const std::vector<ItemConfig*> items = setting->FindAll(itemType);
    // Children placed in the scene beforehand are removed, so the list holds just the generated
    // rows.
    ObjectExtension::RemoveAllChildren(this);
    if (!itemPrefab) return;
    for (ItemConfig* item : items) {
        auto* row = eng::Instantiate(itemPrefab.get(), transform())->GetComponent<UIShopItem>();
        if (!row) continue;
        row->SetData(item);
        row->onBuyClick = [this](UIShopItem* r, int amount) { OnItemBuy(r, amount); };
    }
}

void UIShop::OnItemBuy(UIShopItem* shopItem, int amount) {
    ItemConfig* config = shopItem ? shopItem->Config() : nullptr;
    if (!config) return;
    // The price and the holding reach storage together.
    LocalData::Transaction commit;
    // Affordability is not tested here; the row's UpdateUI ties its button to that. A price of 50
    // and an amount of 2 adds -100.
    if (Currency* c = shopItem->Currency()) c->AddValue(-static_cast<double>(config->price.value) * amount, true);
    UserInventory::Ins()->AddItem(config->id, amount);
    // Saved while commit is still in scope, so it belongs to the same transaction as the charge.
    UserInventory::Ins()->Save();
}

void UIShop::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("itemType", itemType);
    f("itemPrefab", itemPrefab);
}
