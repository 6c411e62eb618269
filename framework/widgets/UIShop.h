#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/features/ItemType.h"

class UIShopItem;

// Lists the configured items of one kind for sale; a row's buy button buys one unit.
class UIShop : public eng::Behaviour {
public:
    ItemType itemType = ItemType::Skin;
    eng::Ref<eng::GameObject> itemPrefab;

    void Awake() override;
    void Reflect(eng::Fields& f) override;
    void OnItemBuy(UIShopItem* shopItem, int amount);
};
