/*
 * Follows item holdings from their start grants through additions, notifications and storage.
 * UserInventory builds its holdings from the stored record and the item asset when it is first
 * accessed, so each case prepares both before that. AddItem changes memory, tells observers and
 * marks the record dirty, while reaching the file takes a separate save. Holdings are matched to
 * configured items by id.
 */
#include <gtest/gtest.h>

#include "framework/features/ItemSetting.h"
#include "framework/userdata/UserInventory.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {


class InventoryTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The item prices below name Gold, so that currency is configured too.
        UseAsset("CurrencySetting", {{"currencies", {{{"id", 11}, {"name", "Gold"}}}}});
        UseItems({Item(57, "Skin", 2), Item(58, "Model", 0), Item(59, "Animation", 0)});
    }
    // Builds one item entry; `init` is the amount a new inventory is granted.
    static Json Item(int id, const char* type, int init) {
        return {{"id", id}, {"name", "item " + std::to_string(id)}, {"type", type}, {"init", init},
                {"price", {{"currency", "Gold"}, {"value", 100}}}};
    }
    void UseItems(const std::vector<Json>& items) { UseAsset("ItemSetting", {{"items", items}}); }
};

TEST_F(InventoryTest, StartAmountsAreGrantedAndAdditionsAccumulate) {
    UserInventory* inv = UserInventory::Ins();
    ASSERT_NE(inv->Find(57), nullptr);
    EXPECT_EQ(inv->Find(57)->Amount(), 2.0);
    // A start amount of 0 creates no holding at all. That differs from a holding which has dropped
    // to 0, as item 58 does below.
    EXPECT_FALSE(inv->Contains(58));
    inv->AddItem(57, 1);
    inv->AddItem(58, 1);
    EXPECT_EQ(inv->Find(57)->Amount(), 3.0);
    EXPECT_EQ(inv->Find(58)->Amount(), 1.0);
    // 1 - 5 would be -4; the amount is held at 0.
    inv->AddItem(58, -5);
    EXPECT_EQ(inv->Find(58)->Amount(), 0.0);
    EXPECT_TRUE(inv->Contains(58)) << "a holding stays at amount 0";
}

TEST_F(InventoryTest, AddItemNotifiesTheIdScopeAndCatchAllAndOnlyMarksDirty) {
    UserInventory* inv = UserInventory::Ins();
    // Taken after Ins() because the first access writes the file; reading a file that is not there
    // would throw in the JSON parser.
    const Json before = ReadData("UserInventory");
    Recorder scoped, all, other;
    inv->Subcribe(&scoped, {"57"});
    inv->Subcribe(&all);
    inv->Subcribe(&other, {"58"});
    // Subscribing calls an observer straight away, so those calls are dropped before counting.
    scoped.calls.clear();
    all.calls.clear();
    other.calls.clear();
    inv->AddItem(57, 1);
    // The scope is the item id as decimal text, which is also the form subscribers must pass.
    EXPECT_EQ(scoped.calls, (std::vector<std::vector<std::string>>{{"57"}}));
    EXPECT_EQ(all.calls.size(), 1u);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_TRUE(inv->dirty);
    EXPECT_EQ(ReadData("UserInventory"), before) << "not written at once";
    for (IObserver* o : std::initializer_list<IObserver*>{&scoped, &all, &other}) inv->Unsubcribe(o);
}

TEST_F(InventoryTest, LoadDropsRemovedItemsAndRepairsBadAmounts) {
    WriteData("UserInventory",
              R"({"items": {"57": {"id": 57, "amount": -4}, "58": {"id": 58, "amount": 6}, "99": {"id": 99, "amount": 1}}})");
    UserInventory* inv = UserInventory::Ins();
    EXPECT_FALSE(inv->Contains(99));
    // Item 57 has a start amount of 2, so a 0 here shows that the repair did not turn into a new
    // grant.
    EXPECT_EQ(inv->Find(57)->Amount(), 0.0) << "a negative stored amount becomes 0, not a fresh grant";
    EXPECT_EQ(inv->Find(58)->Amount(), 6.0);
    EXPECT_TRUE(Logged("item 99 is no longer configured"));
    EXPECT_TRUE(Logged("item 57 had a negative amount"));
}

TEST_F(InventoryTest, UnknownItemIdsAreRefusedWithAnError) {
    UserInventory* inv = UserInventory::Ins();
    EXPECT_EQ(inv->FindOrCreate(404), nullptr);
    // An unknown id leaves the inventory untouched: no holding appears and nothing is marked for
    // saving.
    inv->AddItem(404, 1);
    EXPECT_FALSE(inv->Contains(404));
    EXPECT_FALSE(inv->dirty);
    EXPECT_TRUE(Logged("no item is configured with id 404"));
}

TEST_F(InventoryTest, HoldingsSurviveARestart) {
    UserInventory::Ins()->AddItem(59, 4);
    // AddItem leaves the file alone, so without this save the four pieces would be lost in the
    // restart.
    UserInventory::Ins()->Save();
    Restart();
    EXPECT_EQ(UserInventory::Ins()->Find(59)->Amount(), 4.0);
    // The two holdings are 57, from its start grant of 2, and 59. Item 58 starts at 0 and was
    // never added.
    EXPECT_EQ(UserInventory::Ins()->Items().size(), 2u);
}

}  // namespace
