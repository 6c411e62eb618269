// Shop tabs and item buttons: prices and ownership texts, grey-out, selection, buying, order.
#include <gtest/gtest.h>

#include "game/config/GameConfig.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

class ShopTabsTest : public ShopFixture {};

constexpr TabType kAll[] = {TabType::SkinItems, TabType::AnimationItems, TabType::ModelItems, TabType::VipTrailItems};

TEST_F(ShopTabsTest, NewPlayerSeesFirstSelectedOthersPricedAndGreyWhenUnaffordable) {
    // The balance is set before the shop is built, since this test never asks the tabs to recheck.
    // With 150, the skin priced 100 stays clear and the model priced 1,500 is grey.
    SetGold(150);
    MakeShop();
    const GameConfig* cfg = GameConfig::Ins();
    EXPECT_EQ(Tab(TabType::SkinItems)->listShopItem.size(), cfg->skinShopItemConfigs.size());
    EXPECT_EQ(Tab(TabType::VipTrailItems)->listShopItem.size(), cfg->trailShopItemConfigs.size());
    for (TabType t : kAll) {
        SCOPED_TRACE(static_cast<int>(t));
        ShopItem* first = Item(t, 0);
        EXPECT_EQ(PriceText(first), "Selected");
        EXPECT_FALSE(first->iconDiamond->activeSelf());
        EXPECT_FALSE(Grey(first));
        // Position 0 is left out because it is the selected item, which shows a text in place of a
        // price and has no diamond.
        for (size_t ip = 1; ip < Tab(t)->listShopItem.size(); ++ip) {
            ShopItem* it = Item(t, static_cast<int>(ip));
            EXPECT_TRUE(it->iconDiamond->activeSelf());
            // The comparison is strict, so an item that costs exactly 150 would still count as
            // affordable.
            EXPECT_EQ(Grey(it), it->price > 150) << ip;
        }
    }
    EXPECT_EQ(PriceText(Item(TabType::SkinItems, 1)), "100");
    EXPECT_EQ(PriceText(Item(TabType::ModelItems, 3)), "1,500") << "group separators";
}

TEST_F(ShopTabsTest, TappingAnOwnedItemSelectsItAndAnUnownedOneOnlyPreviews) {
    SetGold(1000);
    Save()->UnlockItem(2, TabType::SkinItems);
    MakeShop();
    ShopItem* owned = Item(TabType::SkinItems, 2);
    EXPECT_EQ(PriceText(owned), "Owned");

    owned->ChooseItem();
    EXPECT_EQ(Save()->skinIdShop, 2);
    // The save holds the choice twice: skinIdShop is the catalogue position and skinId the id of
    // that entry. Choosing has to write both.
    EXPECT_EQ(Save()->skinId, GameConfig::Ins()->skinShopItemConfigs[2].id) << "ids kept in step";
    EXPECT_EQ(PriceText(owned), "Selected");
    EXPECT_EQ(PriceText(Item(TabType::SkinItems, 0)), "Owned");
    EXPECT_EQ(buyShown, 0) << "no buy button for an owned item";
    EXPECT_TRUE(Highlighted(owned));
    EXPECT_FALSE(Highlighted(Item(TabType::SkinItems, 0)));

    ShopItem* unowned = Item(TabType::SkinItems, 3);
    unowned->ChooseItem();
    EXPECT_EQ(Save()->skinIdShop, 2) << "previewing does not choose";
    EXPECT_EQ(buyShown, 1) << "affordable";
    EXPECT_EQ(ShopAction::ipShopCurrentSelect, 3);
    EXPECT_EQ(ShopAction::typeShopCurrentSelect, TabType::SkinItems);
    // The preview reaches the stage even though the saved choice stays at 2.
    EXPECT_EQ(stage->playerMesh->material.texture, GameConfig::Ins()->skinShopItemConfigs[3].skin.path);
    EXPECT_TRUE(Highlighted(unowned));
    EXPECT_FALSE(Highlighted(owned));

    SetGold(10);
    // The same item is tapped again after the balance drops, so the buy button has to be decided
    // anew on each tap.
    unowned->ChooseItem();
    EXPECT_EQ(buyShown, 0) << "unaffordable";
}

TEST_F(ShopTabsTest, EachKindPreviewsOnTheStage) {
    MakeShop();
    Item(TabType::ModelItems, 2)->ChooseItem();
    EXPECT_NE(stage->currentPlayerModel->name().find("Muscle"), std::string::npos);
    EXPECT_EQ(Save()->modelIdShop, 0) << "not owned";
    Item(TabType::VipTrailItems, 1)->ChooseItem();
    EXPECT_EQ(stage->trailLocation->childCount(), 1);
    Item(TabType::AnimationItems, 3)->ChooseItem();
    EXPECT_EQ(stage->databinding->anim->GetInteger("DanceID"), 3);
}

TEST_F(ShopTabsTest, SavingABuyOwnsSelectsAndMovesTheItemToTheOwnedGroup) {
    SetGold(5000);
    MakeShop();
    const size_t n = Tab(TabType::SkinItems)->listShopItem.size();
    ASSERT_GE(n, 5u);
    ShopItem* it = Item(TabType::SkinItems, 3);
    // The purchase is driven on the item itself, without the view's OnBuy, so isBought is set by
    // hand before SaveBuy.
    it->isBought = true;
    it->SaveBuy();
    EXPECT_TRUE(Save()->IsItemOwned(3, TabType::SkinItems));
    EXPECT_EQ(Save()->skinIdShop, 3);
    // Owned positions 0 and 3 lead, then the unowned ones follow in catalogue order: 1, 2, 4 and
    // so on.
    std::vector<int> expected{0, 3, 1, 2};
    for (size_t ip = 4; ip < n; ++ip) expected.push_back(static_cast<int>(ip));
    EXPECT_EQ(ScreenOrder(TabType::SkinItems), expected);
    // Only the order on screen changes. The list must stay indexed by catalogue position, or
    // prices and saved positions would be matched to the wrong items.
    EXPECT_EQ(Tab(TabType::SkinItems)->listShopItem[3].get(), it) << "the list keeps position order";
    EXPECT_EQ(PriceText(it), "Selected");
    EXPECT_EQ(PriceText(Item(TabType::SkinItems, 0)), "Owned");
}

TEST_F(ShopTabsTest, OwnedItemsComeFirstWhenTheGridIsBuilt) {
    Save()->UnlockItem(4, TabType::VipTrailItems);
    Save()->UnlockItem(2, TabType::VipTrailItems);
    MakeShop();
    const std::vector<int> order = ScreenOrder(TabType::VipTrailItems);
    ASSERT_GE(order.size(), 5u);
    // Position 4 was unlocked before 2, yet 2 comes first: within the owned group the catalogue
    // position decides, not the order of unlocking. Position 0 is owned from the start.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{0, 2, 4, 1, 3}));
}

TEST_F(ShopTabsTest, GreyOutFollowsTheBalanceWhenTabsRecheck) {
    SetGold(0);
    MakeShop();
    ShopItem* it = Item(TabType::ModelItems, 1);
    EXPECT_TRUE(Grey(it));
    // The balance is made exactly equal to the price, which tests the edge: equal is enough to
    // buy.
    SetGold(it->price);
    Tab(TabType::ModelItems)->CheckCanBuy();
    EXPECT_FALSE(Grey(it));
}

}  // namespace
