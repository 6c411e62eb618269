/*
 * Pays out lists of rewards through RewardHandler and checks the balances, the inventory and the
 * data files that change. Setup loads both user records and then deletes their files, so a file
 * found later was written after setup. The tests also pin how the handler's write flags carry over
 * between lists and how a registered applier takes the place of the normal payout.
 */
#include <gtest/gtest.h>

#include "framework/features/CurrencySetting.h"
#include "framework/userdata/RewardHandler.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {


class RewardTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseAsset("CurrencySetting", {{"currencies", {{{"id", 11}, {"name", "Gold"}, {"initValue", 5}}}}});
        UseAsset("ItemSetting", {{"items",
                                  {{{"id", 57}, {"name", "Hat"}, {"type", "Skin"},
                                    {"price", {{"currency", "Gold"}, {"value", 10}}}}}}});
        // The assets above must be in place before these calls, because Gold takes its starting
        // balance of 5 from initValue.
        UserCurrency::Ins();
        UserInventory::Ins();
        // Loading a new record writes its file, and those files would look like reward writes.
        Forget("UserCurrency");
        Forget("UserInventory");
    }
    static RewardConfig Reward(RewardType type, int id, double amount) {
        RewardConfig r;
        r.type = type;
        r.rewardId = id;
        r.amount = amount;
        return r;
    }
    void Forget(const std::string& id) { std::filesystem::remove(DataFile(id)); }
    // Deletes the file it has just looked for, so the next call reports writes made since this
    // one.
    bool Written(const std::string& id) {
        const bool there = std::filesystem::exists(DataFile(id));
        Forget(id);
        return there;
    }
};

TEST_F(RewardTest, CurrencyRewardAddsNotifiesOnceAndWritesTheBalances) {
    Recorder r;
    UserCurrency::Gold()->Subscibe(&r);
    // Drops whatever subscribing itself delivered, leaving just the calls caused by the reward.
    r.calls.clear();
    RewardHandler::Ins()->Apply({Reward(RewardType::Currency, 11, 100)});
    EXPECT_EQ(UserCurrency::Gold()->Value(), 105.0);
    EXPECT_EQ(r.calls, (std::vector<std::vector<std::string>>{{"Gold"}}));
    EXPECT_EQ(ReadData("UserCurrency")["list"]["Gold"]["value"], 105.0);
    EXPECT_FALSE(Written("UserInventory"));
    // The recorder is a local variable, so it has to leave the observer list before the test
    // returns.
    UserCurrency::Ins()->Unsubcribe(&r);
}

TEST_F(RewardTest, MixedListWritesBothAndItemAmountsAreCutToWholeNumbers) {
    // 1.9 is cut to 1; rounding would have given 2.
    RewardHandler::Ins()->Apply({Reward(RewardType::Currency, 11, 1), Reward(RewardType::Item, 57, 1.9)});
    EXPECT_EQ(UserInventory::Ins()->Find(57)->Amount(), 1.0);
    EXPECT_TRUE(Written("UserCurrency"));
    EXPECT_TRUE(Written("UserInventory"));
}

TEST_F(RewardTest, OnceSetTheWriteFlagsStaySetForLaterLists) {
    RewardHandler::Ins()->Apply({Reward(RewardType::Currency, 11, 1)});
    // With the first list's file gone, a currency file found below must come from the item list.
    Forget("UserCurrency");
    RewardHandler::Ins()->Apply({Reward(RewardType::Item, 57, 1)});
    EXPECT_TRUE(Written("UserCurrency")) << "written again although this list paid no currency";
    EXPECT_TRUE(Written("UserInventory"));
    RewardHandler::Ins()->Apply({});
    EXPECT_TRUE(Written("UserCurrency"));
    EXPECT_TRUE(Written("UserInventory"));
}

TEST_F(RewardTest, CurrencyWithoutABalancePaysNothing) {
    // Configured after the balances were made: no balance exists for it.
    CurrencySetting::Ins()->currencies.push_back(CurrencyConfig("Late"));
    // The config was built from a name alone, so its id is read back from the list.
    const int lateId = CurrencySetting::Ins()->currencies.back().id;
    Recorder r;
    UserCurrency::Ins()->Subcribe(&r);
    r.calls.clear();
    RewardHandler::Ins()->Apply({Reward(RewardType::Currency, lateId, 10)});
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FALSE(RewardHandler::Ins()->currencyUpdated);
    EXPECT_FALSE(Written("UserCurrency"));
    UserCurrency::Ins()->Unsubcribe(&r);
}

TEST_F(RewardTest, RegisteredApplierReplacesTheDefaultPayout) {
    struct Counter : RewardHandler::IRewardApplier {
        double total = 0;
        void Apply(const RewardConfig& reward) override { total += reward.amount; }
    };
    auto counter = std::make_shared<Counter>();
    RewardHandler::Ins()->RegisterApplier(RewardType::Currency, counter);
    RewardHandler::Ins()->Apply({Reward(RewardType::Currency, 11, 7), Reward(RewardType::Currency, 11, 3)});
    // 7 + 3 reaches the counter while Gold keeps its initial 5, so the default payout did not run
    // beside it.
    EXPECT_EQ(counter->total, 10.0);
    EXPECT_EQ(UserCurrency::Gold()->Value(), 5.0);
}

}  // namespace
