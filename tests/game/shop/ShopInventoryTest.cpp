// The shop and the inventory agree: prizes are owned and selectable in the shop, purchases are
// listed in the inventory, and the grid follows the balance while it is open.
#include <gtest/gtest.h>

#include "framework/userdata/UserInventory.h"
#include "game/config/GameConfig.h"
#include "game/menu/ShopInventory.h"
#include "tests/game/shop/ShopViewFixture.h"

namespace {

class ShopInventoryTest : public ShopViewFixture {
protected:
    static int ItemIdAt(TabType type, int ip) { return GameUtils::GetItemIdFromConfig(ip, type); }
    static void Win(TabType type, int ip) { UserInventory::Ins()->AddItem(ItemIdAt(type, ip), 1); }
};

TEST_F(ShopInventoryTest, APrizeWonWhileTheShopIsOpenIsOwnedAndSelectable) {
    SetGold(0);
    OpenShop(false);
    ShopItem* stripes = Item(TabType::SkinItems, 1);
    ASSERT_FALSE(stripes->isBought);
    ASSERT_TRUE(Grey(stripes));
    Win(TabType::SkinItems, 1);  // the wheel pays through the inventory
    EXPECT_TRUE(stripes->isBought);
    EXPECT_EQ(PriceText(stripes), "Owned");
    EXPECT_FALSE(Grey(stripes));
    EXPECT_EQ(ScreenOrder(TabType::SkinItems).at(1), 1) << "moved to the owned group";
    EXPECT_EQ(ReadData("UserSaveData")["skinOwn"], (Json{0, 1})) << "saved at once";
    stripes->ChooseItem();
    EXPECT_EQ(Save()->skinIdShop, 1) << "an owned prize is chosen with a tap";
    EXPECT_EQ(PriceText(stripes), "Selected");
    EXPECT_FALSE(BuyShown());
}

TEST_F(ShopInventoryTest, HoldingsFromAnEarlierSessionAreOwnedWhenTheShopOpens) {
    // A record written before the shop knew about the inventory: the dance is held, the game
    // record only owns the free entries.
    const int robot = ItemIdAt(TabType::AnimationItems, 1);
    WriteData("UserInventory", R"({"items":{")" + std::to_string(robot) + R"(":{"id":)" + std::to_string(robot) +
                                   R"(,"amount":1.0}}})");
    WriteData("UserSaveData", R"({"skinOwn":[0],"animationOwn":[0],"modelOwn":[0],"trailOwn":[0]})");
    Restart();
    OpenShop(false);
    EXPECT_TRUE(Item(TabType::AnimationItems, 1)->isBought);
    EXPECT_EQ(ReadData("UserSaveData")["animationOwn"], (Json{0, 1}));
    EXPECT_FALSE(Item(TabType::AnimationItems, 2)->isBought);
    EXPECT_FALSE(ShopInventory::OwnHeldItems()) << "nothing left to own";
}

TEST_F(ShopInventoryTest, BuyingPutsOneUnitInTheInventory) {
    SetGold(1000);
    OpenShop(false);
    const int camo = ItemIdAt(TabType::SkinItems, 3);
    ASSERT_FALSE(UserInventory::Ins()->Contains(camo));
    Item(TabType::SkinItems, 3)->ChooseItem();
    view->OnBuy();
    ASSERT_TRUE(UserInventory::Ins()->Contains(camo));
    EXPECT_DOUBLE_EQ(UserInventory::Ins()->Find(camo)->Amount(), 1.0);
    EXPECT_DOUBLE_EQ(ReadData("UserInventory")["items"][std::to_string(camo)]["amount"].get<double>(), 1.0)
        << "written at once";
    // The free "No Trail" stands for nothing to hold; the other trails are held like skins.
    EXPECT_EQ(ItemIdAt(TabType::VipTrailItems, 0), 0);
    Item(TabType::VipTrailItems, 1)->ChooseItem();
    view->OnBuy();
    EXPECT_TRUE(UserInventory::Ins()->Contains(ItemIdAt(TabType::VipTrailItems, 1)));
}

TEST_F(ShopInventoryTest, TheGridAndTheBuyButtonFollowTheBalanceWhileOpen) {
    SetGold(100);
    OpenShop(false);
    ShopItem* checkers = Item(TabType::SkinItems, 4);
    ASSERT_EQ(checkers->price, 300);
    checkers->ChooseItem();
    struct Case {
        double gold;
        bool grey, buy;
    };
    for (const Case& c : {Case{299, true, false}, Case{300, false, true}, Case{1200, false, true}, Case{50, true, false}}) {
        SCOPED_TRACE(c.gold);
        SetGold(c.gold);  // diamonds arriving (or spent) elsewhere while the shop is shown
        EXPECT_EQ(Grey(checkers), c.grey);
        EXPECT_EQ(BuyShown(), c.buy);
    }
    view->Hide(true);
    SetGold(1000);
    OpenShop(false);
    EXPECT_FALSE(Grey(checkers)) << "shown again, it reads the balance again";
}

}  // namespace
