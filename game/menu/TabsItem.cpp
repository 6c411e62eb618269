/*
 * Fills a tab with one button per catalogue index and keeps the buttons matched to saved ownership
 * and selection. Build does its work once, and CheckStatusTap returns early until built_ is set.
 * Ownership changes enter through RefreshOwnership, which updates the flags before anything drawn
 * from them. listShopItem stays in catalogue order; sorting moves only the objects on screen.
 */
#include "game/menu/TabsItem.h"

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "game/config/UserSaveData.h"
#include "game/menu/GameUtils.h"
#include "game/menu/Obj3DController.h"
#include "game/menu/ShopAction.h"

void TabsItem::Build() {
    if (built_) return;
    // The counts come from the catalogue, so values loaded through Reflect are overwritten here.
    numOfSkinItem = GameUtils::CatalogueSize(TabType::SkinItems);
    numOfAnimationItem = GameUtils::CatalogueSize(TabType::AnimationItems);
    numOfModelItem = GameUtils::CatalogueSize(TabType::ModelItems);
    numOfTrailItem = GameUtils::CatalogueSize(TabType::VipTrailItems);
    SetupElement(gameObject()->name());
}

void TabsItem::SetupElement(const std::string& type) {
    const std::optional<TabType> kind = GameUtils::ParseTabType(type);
    if (!kind) {
        eng::Debug::LogError("TabsItem - " + type + " is not a shop tab");
        // Marked as built with an empty list, so the error is logged once and not again on the
        // next Build.
        built_ = true;
        return;
    }
    switch (*kind) {
        case TabType::SkinItems: CreateElement(*kind, numOfSkinItem); break;
        case TabType::AnimationItems: CreateElement(*kind, numOfAnimationItem); break;
        case TabType::ModelItems: CreateElement(*kind, numOfModelItem); break;
        case TabType::VipTrailItems: CreateElement(*kind, numOfTrailItem); break;
    }
}

void TabsItem::CreateElement(TabType type, int maxItem) {
    // Without a prefab built_ stays false: a later Build can try again, and CheckStatusTap does
    // nothing until then.
    if (!shopItemPrefab) return;
    for (int ip = 0; ip < maxItem; ++ip) {
        eng::GameObject* go = eng::Instantiate(shopItemPrefab.get(), elementParent.get());
        item = go->GetComponent<ShopItem>();
        if (!item) continue;
        item->parent = this;
        item->Setup(ip, type);
        listShopItem.push_back(item);
    }
    built_ = true;
    SortItem();
}

void TabsItem::SortItem() {
    // Each owned item jumps to the front, so walking backwards keeps their order. With 1 and 3
    // owned out of 0 to 4, 3 moves first and 1 then lands before it: 1, 3, 0, 2, 4.
    for (auto it = listShopItem.rbegin(); it != listShopItem.rend(); ++it)
        if (*it && (*it)->isBought) (*it)->transform()->SetAsFirstSibling();
}

void TabsItem::CheckStatusTap(bool isOn) {
    if (!built_ || !UserSaveData::Ins()) return;
    if (isOn)
        if (Obj3DController* stage = Obj3DController::Ins()) stage->CheckTabToSetAnimation(gameObject()->name());
    for (const auto& ref : listShopItem) {
        ShopItem* it = ref.get();
        if (!it) continue;
        // Unless the tab is being switched on, animation items keep their highlight and none is
        // chosen; the other kinds still choose their saved item.
        if (it->type == TabType::AnimationItems && !isOn) continue;
        if (it->ipShop == GameUtils::SelectedPosition(it->type)) {
            it->ChangeBGItem(true);
            it->ChooseItem();
        } else {
            it->ChangeBGItem(false);
        }
    }
    for (const auto& ref : listShopItem)
        if (ref) ref->CheckCanBuy();
}

void TabsItem::RefreshOwnership() {
    bool gained = false;
    for (const auto& ref : listShopItem)
        if (ShopItem* it = ref.get()) {
            const bool owned = UserSaveData::Ins()->IsItemOwned(it->ipShop, it->type);
            // True only when an item turns from not owned to owned, so a mere balance change
            // leaves the order on screen alone.
            gained = gained || (owned && !it->isBought);
            it->isBought = owned;
        }
    // Has to follow the loop above, because overlays and price texts depend on isBought.
    CheckCanBuy();
    if (gained) SortItem();
    // The buy button belongs to the item last tapped; it may have become affordable or owned.
    for (const auto& ref : listShopItem)
        if (ref && ref->ipShop == ShopAction::ipShopCurrentSelect && ref->type == ShopAction::typeShopCurrentSelect)
            ref->CheckBuy();
}

void TabsItem::ResetSelected() {
    for (const auto& ref : listShopItem)
        if (ref) ref->ChangeBGItem(false);
}

void TabsItem::CheckCanBuy() {
    for (const auto& ref : listShopItem)
        if (ref) {
            ref->CheckCanBuy();
            ref->UpdatePriceText();
        }
}

void TabsItem::ChangeTextItems() {
    for (const auto& ref : listShopItem)
        if (ref) ref->UpdatePriceText();
}

void TabsItem::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("shopItemPrefab", shopItemPrefab);
    f("elementParent", elementParent);
    f("numOfSkinItem", numOfSkinItem);
    f("numOfAnimationItem", numOfAnimationItem);
    f("numOfModelItem", numOfModelItem);
    f("numOfTrailItem", numOfTrailItem);
}
