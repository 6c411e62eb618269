/*
 * Presents one item for sale and keeps its price and buy button in step with the player's money
 * and holdings. SetData draws the fixed parts and subscribes to both stores; either one then
 * triggers UpdateUI. The purchase itself is passed out through onBuyClick.
 */
#include "framework/widgets/UIShopItem.h"

#include "engine/core/Fields.h"
#include "framework/features/ItemConfig.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "framework/widgets/UIWidgetUtil.h"

void UIShopItem::Awake() {
    if (buyButton)
        buyButton->onClick.AddListener([this] {
            // The callback is read at click time, so the shop may assign it after this listener
            // was added.
            if (onBuyClick) onBuyClick(this, 1);
        });
}

void UIShopItem::SetData(ItemConfig* config) {
    config_ = config;
    if (!config) return;
    ShowSprite(icon.get(), config->icon);
    if (nameText) nameText->SetText(config->name);
    // The price must be set before Subscribe, because UpdateUI judges affordability from it.
    if (price) price->SetPrice(config->price);
    Subscribe();
}

void UIShopItem::Subscribe() {
    if (!config_) return;
    Unsubscribe();  // subscribing twice would refresh twice per change
    if (UserCurrency* c = UserCurrency::Ins()) c->Subcribe(this, {config_->price.currency});
    // The inventory is watched without naming an id, unlike the currency, which is named by the
    // price.
    if (UserInventory* inv = UserInventory::Ins()) inv->Subcribe(this, {});
}

void UIShopItem::OnDisable() { Unsubscribe(); }

void UIShopItem::Unsubscribe() {
    // Also runs when nothing was subscribed yet, as in the first SetData.
    if (UserCurrency* c = UserCurrency::Ins()) c->Unsubcribe(this);
    if (UserInventory* inv = UserInventory::Ins()) inv->Unsubcribe(this);
}

void UIShopItem::OnNotify(IObservable*, const std::vector<std::string>&) { UpdateUI(); }

int UIShopItem::Id() const { return config_ ? config_->id : 0; }

::Currency* UIShopItem::Currency() const {
    UserCurrency* user = UserCurrency::Ins();
    return user && config_ ? user->Get(config_->price.currency) : nullptr;
}

void UIShopItem::UpdateUI() {
    if (!config_) return;
    UserInventory* inv = UserInventory::Ins();
    const Item* holding = inv ? inv->Find(config_->id) : nullptr;
    // With maxAmount 3 the item counts as owned from an amount of 3; with -1 the existence of a
    // holding is enough.
    const bool owned = holding && (config_->maxAmount == -1 || holding->Amount() >= config_->maxAmount);
    if (price) {
        if (owned) {
            if (price->priceText) {
                // The ownership label takes the place of the price in the same text, so the red or
                // white price colour is not applied.
                price->priceText->SetText("Onwed");
                price->priceText->SetColor(eng::Color::white());
            }
        } else {
            price->UpdateUI();
        }
        if (price->icon) price->icon->gameObject()->SetActive(!owned);
    }
    // Without a price widget the button stays disabled, since affordability is asked of that
    // widget.
    if (buyButton) buyButton->SetInteractable(!owned && price && price->UserCanBuy());
}

void UIShopItem::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("icon", icon);
    f("nameText", nameText);
    f("price", price);
    f("buyButton", buyButton);
}
