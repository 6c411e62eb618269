/*
 * Sets up a shop without its surrounding view, so tests can choose and buy items and read back
 * what the tiles show. MakeShop builds the stage first and then the tabs, and has to run before
 * the lookups by tab and position, which read the lists the tabs fill when they start. The tabs'
 * messages about the buy state arrive through a static handle and are kept in buyShown, where a
 * test can read the latest one.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserCurrency.h"
#include "game/menu/GameUtils.h"
#include "game/menu/ShopAction.h"
#include "game/menu/ShopItem.h"
#include "game/menu/TabsItem.h"
#include "tests/game/shop/ShopStageFixture.h"

// The four shop tabs over the preview stage, built from an item template the way the shop
// layout holds them. The template lives under an inactive holder, so it never runs itself.
class ShopFixture : public ShopStageFixture {
protected:
    // The handle is static and the handler captures this fixture, so it is emptied before the
    // handler is added and again in TearDown; a leftover handler would write into a destroyed
    // fixture.
    void SetUp() override {
        ShopStageFixture::SetUp();
        ShopAction::OnCheckBoughtHandle = {};
        buyShown = -1;
        ShopAction::OnCheckBoughtHandle += [this](bool v) { buyShown = v ? 1 : 0; };
    }
    void TearDown() override {
        ShopAction::OnCheckBoughtHandle = {};
        ShopStageFixture::TearDown();
    }

    // The sprite pointers lead to the fixture's own two sprites, so each tile made from the
    // template shares them and the highlight can be told by address.
    eng::GameObject* MakeItemTemplate(eng::Transform* holder) {
        auto* item = eng::GameObject::Create("ShopItem", holder);
        auto* bg = item->AddComponent<eng::Image>();
        auto* shop = item->AddComponent<ShopItem>();
        shop->bgImg = bg;
        shop->selectedImg = &selected_;
        shop->unSelectedImg = &unselected_;
        shop->iconImg = eng::GameObject::Create("Icon", item->transform())->AddComponent<eng::Image>();
        shop->priceTxt = eng::GameObject::Create("Price", item->transform())->AddComponent<eng::Text>();
        shop->iconDiamond = eng::GameObject::Create("Diamond", item->transform());
        shop->grayscale = eng::GameObject::Create("Grey", item->transform());
        return item;
    }

    // Builds the tabs under `contents`; they run when `contents` becomes active.
    void MakeTabs(eng::Transform* contents, eng::Transform* templateHolder) {
        eng::GameObject* tpl = MakeItemTemplate(templateHolder);
        for (const char* kind : {"SkinItems", "AnimationItems", "ModelItems", "VipTrailItems"}) {
            auto* tab = eng::GameObject::Create(kind, contents);
            auto* grid = eng::GameObject::Create("Grid", tab->transform());
            auto* t = tab->AddComponent<TabsItem>();
            t->shopItemPrefab = tpl;
            t->elementParent = grid->transform();
            // The slot comes from the parsed name, not from the order of the list above. Each name
            // must parse, because the result is dereferenced without a check.
            tabs[static_cast<int>(*GameUtils::ParseTabType(kind))] = t;
        }
    }

    // Stage plus tabs, everything active.
    void MakeShop() {
        // The stage exists and has its current player before the tabs start. The contents stay off
        // until each tab has its template and grid, which it needs as soon as it runs.
        stage = MakeStage();
        stage->CheckCurrentPlayer();
        auto* holder = eng::GameObject::Create("Templates");
        holder->SetActive(false);
        auto* contents = eng::GameObject::Create("Contents");
        contents->SetActive(false);
        MakeTabs(contents->transform(), holder->transform());
        contents->SetActive(true);
    }

    TabsItem* Tab(TabType t) const { return tabs[static_cast<int>(t)]; }
    // Positions count from 0, and one beyond the list throws instead of returning null.
    ShopItem* Item(TabType t, int ip) const { return Tab(t)->listShopItem.at(static_cast<size_t>(ip)).get(); }
    static std::string PriceText(ShopItem* it) { return it->priceTxt->text(); }
    static bool Grey(ShopItem* it) { return it->grayscale->activeSelf(); }
    bool Highlighted(ShopItem* it) const { return it->bgImg->sprite.get() == &selected_; }
    // There is no direct setter in use here, so the difference is added: going from 650 to 300
    // adds -350.
    static void SetGold(double value) {
        Currency* gold = UserCurrency::Gold();
        gold->AddValue(value - gold->Value(), true);
    }
    // Positions in on-screen order of a tab's grid.
    std::vector<int> ScreenOrder(TabType t) const {
        std::vector<int> out;
        for (const auto& child : Tab(t)->elementParent->gameObject()->children())
            out.push_back(child->GetComponent<ShopItem>()->ipShop);
        return out;
    }

    Obj3DController* stage = nullptr;
    TabsItem* tabs[4] = {};
    // -1 means no message yet, 0 that the last one was false and 1 that it was true.
    int buyShown = -1;

private:
    // As members of the fixture they last until after TearDown, so the tiles' pointers to them
    // stay valid while the scene is taken down.
    eng::Sprite selected_, unselected_;
};
