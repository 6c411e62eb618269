#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/TabType.h"
#include "game/menu/ShopItem.h"

// One shop tab: builds its grid of item buttons from its kind's catalogue (the kind is the
// object's name), owned items first on screen, and keeps highlight and prices in step.
class TabsItem : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> shopItemPrefab;
    eng::Ref<eng::Transform> elementParent;
    int numOfSkinItem = 0;
    int numOfAnimationItem = 0;
    int numOfModelItem = 0;
    int numOfTrailItem = 0;
    eng::Ref<ShopItem> item;
    std::vector<eng::Ref<ShopItem>> listShopItem;

    void Awake() override { Build(); }
    // Builds the grid once; the shop view calls it for tabs that start hidden.
    void Build();
    void OnEnable() override { CheckStatusTap(true); }
    void OnDisable() override { CheckStatusTap(false); }
    void Reflect(eng::Fields& f) override;

    void CheckStatusTap(bool isOn);
    void SetupElement(const std::string& type);
    void CreateElement(TabType type, int maxItem);
    void ResetSelected();
    void CheckCanBuy();
    void ChangeTextItems();
    void SortItem();
    // Reads ownership again and follows the balance: grey overlays, price texts, the order
    // on screen and the buy button of the tapped item.
    void RefreshOwnership();

private:
    bool built_ = false;
};
