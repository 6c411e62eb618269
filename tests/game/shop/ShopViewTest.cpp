// The shop view from its layout: opening, the tabs, buying, the celebration and leaving.
#include <gtest/gtest.h>

#include "framework/widgets/UITab.h"
#include "game/config/GameConfig.h"
#include "tests/game/shop/ShopViewFixture.h"

namespace {

class ShopViewTest : public ShopViewFixture {};

TEST_F(ShopViewTest, LayoutLoadsWithFourTabsInCatalogueOrder) {
    ASSERT_NE(OpenShop(false), nullptr);
    EXPECT_FALSE(Logged("could not")) << "every asset of the layout loads";
    ASSERT_EQ(view->listShop.size(), 4u);
    const char* names[] = {"SkinItems", "AnimationItems", "ModelItems", "VipTrailItems"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(view->listShop[i]->gameObject()->name(), names[i]);
    EXPECT_EQ(Tab(TabType::ModelItems)->listShopItem.size(), GameConfig::Ins()->modelShopItemConfigs.size());
    EXPECT_TRUE(view->cameraShop->activeSelf());
    EXPECT_EQ(stage->gameObject()->name(), "Stage");
    EXPECT_EQ(stage->listModel.size(), GameConfig::Ins()->modelShopItemConfigs.size());
    EXPECT_EQ(TabControl()->SelectedLabel.get(), view->normalShop.get());
}

TEST_F(ShopViewTest, OpeningWithTrueLandsOnTheTrailTab) {
    OpenShop(true);
    Step(2);
    EXPECT_EQ(TabControl()->SelectedLabel.get(), view->vipShop.get());
    EXPECT_TRUE(Tab(TabType::VipTrailItems)->gameObject()->activeSelf());
    EXPECT_FALSE(Tab(TabType::SkinItems)->gameObject()->activeSelf());
    EXPECT_TRUE(stage->objMove->isRun) << "run pose on the trail tab";
}

TEST_F(ShopViewTest, BuyingSpendsSelectsCelebratesOnceAndRegroups) {
    SetGold(2000);
    OpenShop(false);
    view->normalShop.get();
    ShopItem* thin = Item(TabType::ModelItems, 3);
    ASSERT_EQ(thin->price, 1500);
    thin->ChooseItem();
    EXPECT_TRUE(BuyShown());
    view->OnBuy();
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 500.0);
    EXPECT_TRUE(Save()->IsItemOwned(3, TabType::ModelItems));
    EXPECT_EQ(Save()->modelIdShop, 3);
    EXPECT_EQ(Save()->modelId, GameConfig::Ins()->modelShopItemConfigs[3].id);
    EXPECT_EQ(ReadData("UserSaveData")["modelOwn"], (Json{0, 3})) << "saved at once";
    EXPECT_EQ(PriceText(thin), "Selected");
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(ScreenOrder(TabType::ModelItems).at(1), 3) << "front group";
    EXPECT_TRUE(view->buyEffect->gameObject()->activeSelf());
    view->OnBuy();  // an owned item: the balance stays, the effect is not restarted
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 500.0);
    RunFor(view->buyEffect->duration + 0.2f);
    EXPECT_FALSE(view->buyEffect->gameObject()->activeSelf()) << "hidden after its duration";
}

TEST_F(ShopViewTest, BuyingWithoutEnoughMoneyChangesNothing) {
    SetGold(100);
    OpenShop(false);
    Item(TabType::SkinItems, 4)->ChooseItem();
    EXPECT_FALSE(BuyShown());
    view->OnBuy();
    EXPECT_TRUE(Logged("Not Enough Money!"));
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 100.0);
    EXPECT_FALSE(Save()->IsItemOwned(4, TabType::SkinItems));
    EXPECT_FALSE(view->buyEffect->gameObject()->activeSelf());
}

// The map's character after leaving: ShopLeaveTest.
TEST_F(ShopViewTest, LeavingSwitchesTheStageOffAndBringsBackTheSavedSkin) {
    OpenShop(false);
    Item(TabType::SkinItems, 5)->ChooseItem();
    EXPECT_EQ(Save()->skinIdShop, 0) << "previewed, not chosen";
    view->Hide(true);
    EXPECT_FALSE(view->cameraShop->activeSelf());
    OpenShop(false);
    EXPECT_EQ(stage->playerMesh->material.texture, GameConfig::Ins()->skinShopItemConfigs[0].skin.path)
        << "the saved skin comes back on the stage";
}

TEST_F(ShopViewTest, MissingParameterIsReportedAndOpensTheDefaultTab) {
    OpenShop(false);
    view->Hide(true);
    view->Show({});
    EXPECT_TRUE(Logged("expected one bool parameter"));
    EXPECT_EQ(TabControl()->SelectedLabel.get(), view->normalShop.get());
}

}  // namespace
