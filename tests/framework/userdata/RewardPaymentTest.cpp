#include <gtest/gtest.h>

#include <limits>

#include "framework/userdata/PendingRewards.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class RewardPaymentTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseAsset("CurrencySetting", {{"currencies", {{{"id", 11}, {"name", "Gold"}, {"initValue", 50}}}}});
        UseAsset("ItemSetting", {{"items",
                                  {{{"id", 57}, {"name", "Hat"}, {"type", "Skin"}, {"init", 0},
                                    {"price", {{"currency", "Gold"}, {"value", 100}}}}}}});
        Step(1);  // the store's first frame: nothing from earlier runs to pay
    }
    static std::vector<RewardConfig> Prize() {
        RewardConfig gold;
        gold.rewardId = 11;
        gold.amount = 30;
        RewardConfig hat;
        hat.type = RewardType::Item;
        hat.rewardId = 57;
        hat.amount = 1;
        return {gold, hat};
    }
    Json StoredGold() { return ReadData("UserCurrency")["list"]["Gold"]["value"]; }
    // The next start: the boot's first record access makes the store, whose first frame pays.
    void NextStart() {
        Restart();
        LocalData::Ins();
        Step(1);
    }
};

// A prize promised while the wheel turns is on disk at once; paying it stores the balance, the
// holding and the settled promise together, exactly once.
TEST_F(RewardPaymentTest, APromisedPrizeIsStoredAtOnceAndPaidOnce) {
    const int ticket = RewardHandler::Ins()->Promise(Prize());
    EXPECT_EQ(ReadData("PendingRewards")["pending"].size(), 1u);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 50.0) << "not paid yet";
    RewardHandler::Ins()->Settle(ticket);
    RewardHandler::Ins()->Settle(ticket);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 80.0);
    EXPECT_EQ(StoredGold(), 80.0);
    EXPECT_EQ(ReadData("UserInventory")["items"]["57"]["amount"], 1.0) << "the item is stored with the balance";
    EXPECT_TRUE(ReadData("PendingRewards")["pending"].empty());
}

// The game killed while the wheel turns: the next start pays the prize, once; a prize promised by
// the new run itself waits for its own wheel.
TEST_F(RewardPaymentTest, PrizesLeftByAnEndedRunArePaidAtTheNextStart) {
    RewardHandler::Ins()->Promise(Prize());
    NextStart();
    EXPECT_EQ(UserCurrency::Gold()->Value(), 80.0);
    EXPECT_EQ(StoredGold(), 80.0);
    EXPECT_EQ(UserInventory::Ins()->Find(57)->Amount(), 1.0);
    EXPECT_TRUE(Logged("an earlier run ended before paying"));
    const int ticket = RewardHandler::Ins()->Promise(Prize());
    NextStart();
    EXPECT_EQ(UserCurrency::Gold()->Value(), 110.0) << "paid at this start, once";
    Step(3);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 110.0);
    RewardHandler::Ins()->Settle(ticket);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 110.0) << "an unknown ticket pays nothing";
    const int mine = RewardHandler::Ins()->Promise(Prize());
    Step(3);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 110.0) << "this run's promise waits for Settle";
    RewardHandler::Ins()->Settle(mine);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 140.0);
}

// A hand-edited balance at the edge of the number range stays a number: an infinity would be
// stored as null and cost the player the whole record at the next start. An item amount beyond
// the integers (a stored promise can carry one) is brought into range, not cast blindly.
TEST_F(RewardPaymentTest, BalancesAndHoldingsStayFinite) {
    WriteData("UserCurrency", R"({"list": {"Gold": {"id": 11, "name": "Gold", "value": 1.7e308}}})");
    WriteData("UserInventory", R"({"items": {"57": {"id": 57, "amount": 1.7e308}}})");
    RewardConfig lots = Prize()[0];
    lots.amount = 1e308;
    RewardConfig hats = Prize()[1];
    hats.amount = 1e308;
    RewardHandler::Ins()->Apply({lots, hats});
    EXPECT_EQ(UserCurrency::Gold()->Value(), std::numeric_limits<double>::max());
    EXPECT_EQ(UserInventory::Ins()->Find(57)->Amount(), 1.7e308 + 2147483647.0);
    Restart();
    EXPECT_EQ(UserCurrency::Gold()->Value(), std::numeric_limits<double>::max()) << "read back, not kept aside";
    EXPECT_FALSE(Logged("kept aside"));
}

}  // namespace
