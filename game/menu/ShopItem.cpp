/*
 * Runs one shop tile, from its price label to selection and purchase. Setup caches ownership and
 * price, from which the label, the gray overlay and the buy notice are derived. A tap goes through
 * ChooseItem, which publishes the tile in ShopAction, previews it on the 3D stage and saves the
 * selection if the item is owned. SaveBuy selects, unlocks and records the item, then refreshes
 * the parent tab.
 */
#include "game/menu/ShopItem.h"

#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/widgets/UIFormat.h"
#include "framework/widgets/UIWidgetUtil.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/menu/GameUtils.h"
#include "game/menu/Obj3DController.h"
#include "game/menu/ShopAction.h"
#include "game/menu/ShopInventory.h"
#include "game/menu/TabsItem.h"

namespace {
double Balance() {
    Currency* gold = UserCurrency::Gold();
    // Without a gold currency the balance counts as 0, so an item with a price above 0 is not
    // affordable.
    return gold ? gold->Value() : 0.0;
}

template <class List>
SpriteRef IconAt(const List& list, int ip) {
    return ip >= 0 && ip < static_cast<int>(list.size()) ? list[static_cast<size_t>(ip)].icon : SpriteRef{};
}
}  // namespace

void ShopItem::Setup(int IP, TabType tabType) {
    ipShop = IP;
    type = tabType;
    // Ownership and price are read before the calls below, which derive the label and the gray
    // overlay from them.
    isBought = UserSaveData::Ins()->IsItemOwned(IP, tabType);
    price = GameUtils::GetPriceFromConfig(IP, tabType);
    UpdatePriceText();
    const GameConfig* cfg = GameConfig::Ins();
    SpriteRef icon;
    switch (tabType) {
        case TabType::SkinItems: icon = IconAt(cfg->skinShopItemConfigs, IP); break;
        case TabType::AnimationItems: icon = IconAt(cfg->animationShopItemConfigs, IP); break;
        case TabType::ModelItems: icon = IconAt(cfg->modelShopItemConfigs, IP); break;
        case TabType::VipTrailItems: icon = IconAt(cfg->trailShopItemConfigs, IP); break;
    }
    ShowSprite(iconImg.get(), icon, true);
    CheckCanBuy();
}

void ShopItem::UpdatePriceText() {
    if (iconDiamond) iconDiamond->SetActive(!isBought);
    if (!priceTxt) return;
    if (isBought)
        priceTxt->SetText(GameUtils::SelectedPosition(type) == ipShop ? "Selected" : "Owned");
    else
        priceTxt->SetText(UIFormat::Grouped(price));
}

// With a balance of 300, a price of 500 grays the tile and a price of 300 does not. An owned tile
// is not grayed, whatever its price.
void ShopItem::CheckCanBuy() {
    if (grayscale) grayscale->SetActive(!isBought && Balance() < price);
}

// Sends false for an owned item, which needs no buy button, and otherwise whether the balance
// covers the price.
void ShopItem::CheckBuy() { ShopAction::OnCheckBoughtHandle(isBought ? false : Balance() >= price); }

void ShopItem::ChooseItem() {
    // Set before CheckBuy raises the notice, so its handlers already see this tile as the buy
    // target.
    ShopAction::ipShopCurrentSelect = ipShop;
    ShopAction::typeShopCurrentSelect = type;
    if (parent) parent->ResetSelected();
    // Comes after the parent's reset, so this tile ends up highlighted.
    ChangeBGItem(true);
    CheckBuy();
    Preview();
    // An item not owned is previewed without touching the saved selection. The save precedes the
    // parent's text update, since UpdatePriceText compares the tile with the saved position.
    if (isBought) GameUtils::SetSelectedPosition(type, ipShop);
    if (parent) parent->ChangeTextItems();
    UserSaveData::Ins()->ConvertID();
}

void ShopItem::Preview() {
    Obj3DController* stage = Obj3DController::Ins();
    if (!stage) return;
    switch (type) {
        case TabType::SkinItems: stage->ChangePlayerMat(ipShop); break;
        case TabType::AnimationItems: stage->ChangeDanceStype(ipShop); break;
        case TabType::ModelItems: stage->ChangePlayerModel(ipShop); break;
        case TabType::VipTrailItems: stage->ChangePlayerTrail(ipShop); break;
    }
}

// The price is neither checked nor deducted here, so payment is up to the caller.
void ShopItem::SaveBuy() {
    GameUtils::SetSelectedPosition(type, ipShop);
    UserSaveData::Ins()->UnlockItem(ipShop, type);
    ShopInventory::RecordPurchase(ipShop, type);
    if (parent) {
        parent->CheckCanBuy();
        parent->SortItem();
    }
}

void ShopItem::ChangeBGItem(bool value) {
    if (!bgImg) return;
    bgImg->SetSprite(value ? selectedImg.get() : unSelectedImg.get());
    bgImg->SetColor(value ? selectedColor : unSelectedColor);
}

void ShopItem::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("parent", parent);
    f("ipShop", ipShop);
    f("type", type);
    f("isBought", isBought);
    f("price", price);
    f("selectedImg", selectedImg);
    f("unSelectedImg", unSelectedImg);
    f("bgImg", bgImg);
    f("selectedColor", selectedColor);
    f("unSelectedColor", unSelectedColor);
    f("grayscale", grayscale);
    f("iconImg", iconImg);
    f("priceTxt", priceTxt);
    f("iconDiamond", iconDiamond);
}

void ShopItem::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.Add("ChooseItem", &ShopItem::ChooseItem);
}
