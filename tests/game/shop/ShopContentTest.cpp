// The shipped catalogues, inventory items and prizes describe the same things: a prize shows the
// picture and name of what it pays, and whatever pays an item makes a shop entry owned.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "framework/features/AchievementSetting.h"
#include "framework/features/ItemSetting.h"
#include "framework/features/SpinSetting.h"
#include "game/config/GameConfig.h"
#include "game/menu/GameUtils.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// Cross-checks the content tables against each other by item id. EntriesByItem() turns the shop
// catalogues into a lookup, which the first test compares with the inventory items in both
// directions; the other two follow the ids paid by the wheel and by achievements.
class ShopContentTest : public ProgressionTest {
protected:
    // Position is the index within that tab's catalogue, and 0 is its free entry.
    struct Entry {
        TabType tab;
        int position;
    };
    // Shop entry of every inventory item that one names.
    static std::map<int, Entry> EntriesByItem() {
        std::map<int, Entry> out;
        for (TabType t : {TabType::SkinItems, TabType::AnimationItems, TabType::ModelItems, TabType::VipTrailItems})
            for (int ip = 0; ip < GameUtils::CatalogueSize(t); ++ip)
                if (const int id = GameUtils::GetItemIdFromConfig(ip, t)) {
                    // Counted before the assignment below, which would itself create the key. A
                    // duplicate is reported but does not stop the scan, and the later entry then
                    // takes the place of the earlier one. Entries with item id 0 never get this
                    // far.
                    EXPECT_EQ(out.count(id), 0u) << "item " << id << " is named by two shop entries";
                    out[id] = {t, ip};
                }
        return out;
    }
};

TEST_F(ShopContentTest, EveryItemIsOneShopEntryWithItsPictureAndPrice) {
    const GameConfig* c = GameConfig::Ins();
    const std::map<int, Entry> entries = EntriesByItem();
    const std::map<ItemType, TabType> tabOf{{ItemType::Skin, TabType::SkinItems},
                                            {ItemType::Animation, TabType::AnimationItems},
                                            {ItemType::Model, TabType::ModelItems},
                                            {ItemType::Trail, TabType::VipTrailItems}};
    for (ItemConfig& item : ItemSetting::Ins()->items) {
        SCOPED_TRACE(item.name);
        // Ends the test at the first item without an entry, since the at() on the next line would
        // throw for it.
        ASSERT_EQ(entries.count(item.id), 1u) << "a held item would be owned nowhere";
        const Entry e = entries.at(item.id);
        EXPECT_EQ(e.tab, tabOf.at(item.type));
        EXPECT_EQ(item.price.value, GameUtils::GetPriceFromConfig(e.position, e.tab));
        // Holds both ways: a free entry must be held from the start and a priced one must not. The
        // free trail has id 0 and is not in the map, so no trail item may have a start amount.
        EXPECT_EQ(item.init > 0, e.position == 0) << "exactly the free entries are held from the start";
        EXPECT_EQ(item.maxAmount, e.tab == TabType::AnimationItems ? -1 : 1) << "only dances are collected in numbers";
        const size_t at = static_cast<size_t>(e.position);
        switch (e.tab) {
            case TabType::SkinItems:
                EXPECT_EQ(item.name, c->skinShopItemConfigs[at].name);
                EXPECT_EQ(item.icon.path, c->skinShopItemConfigs[at].icon.path);
                // Must be fatal, because the next line reads through the pointer.
                ASSERT_NE(item.GetAttribute("texture"), nullptr);
                EXPECT_EQ(item.GetAttribute("texture")->spriteValue.path, c->skinShopItemConfigs[at].skin.path);
                break;
            case TabType::AnimationItems:
                EXPECT_EQ(item.name, c->animationShopItemConfigs[at].name);
                EXPECT_EQ(item.icon.path, c->animationShopItemConfigs[at].icon.path);
                break;
            // Models are compared by picture only; the other tabs compare the name as well.
            case TabType::ModelItems: EXPECT_EQ(item.icon.path, c->modelShopItemConfigs[at].icon.path); break;
            case TabType::VipTrailItems:
                EXPECT_EQ(item.name, c->trailShopItemConfigs[at].name);
                EXPECT_EQ(item.icon.path, c->trailShopItemConfigs[at].icon.path);
                ASSERT_NE(item.GetAttribute("effect"), nullptr);
                EXPECT_EQ(item.GetAttribute("effect")->stringValue, c->trailShopItemConfigs[at].effectPrefab);
                break;
        }
    }
    // The loop above went from items to entries; this goes back, and catches an entry whose id no
    // item has.
    for (const auto& [id, e] : entries) EXPECT_NE(ItemSetting::Ins()->Find(id), nullptr) << "entry names item " << id;
    // Everything the shop sells can be held, so the inventory lists it; "No Trail" is nothing to hold.
    EXPECT_EQ(GameUtils::GetItemIdFromConfig(0, TabType::VipTrailItems), 0);
    // One less than all catalogue entries together, for "No Trail". Catalogues of 3, 4, 2 and 5
    // entries must give 13 ids; a second entry without an id, or an id used twice, would make it
    // fewer.
    EXPECT_EQ(entries.size(), c->skinShopItemConfigs.size() + c->animationShopItemConfigs.size() +
                                  c->modelShopItemConfigs.size() + c->trailShopItemConfigs.size() - 1);
}

TEST_F(ShopContentTest, WheelPrizesShowWhatTheyPay) {
    for (const SpinConfig& wheel : SpinSetting::Ins()->spins)
        for (const SpinItemConfig& prize : wheel.spinItems) {
            // Only item rewards name an inventory item, so other prizes have nothing to compare
            // with.
            if (prize.reward.type != RewardType::Item) continue;
            SCOPED_TRACE(prize.name);
            const ItemConfig* item = ItemSetting::Ins()->Find(prize.reward.rewardId);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(prize.name, item->name);
            EXPECT_EQ(prize.icon.path, item->icon.path);
        }
}

TEST_F(ShopContentTest, EveryItemGoalCanBeReachedFromWhatPaysThatItem) {
    // What can raise an item's amount: its start amount or one purchase in the shop, and item
    // rewards of the wheel (any number of times) and of achievements (once each).
    std::map<int, double> reachable;
    // These items have no upper bound, as the wheel can pay them again and again, so they are kept
    // apart from the sums.
    std::set<int> onWheel;
    // An item with start amount 0 counts as 1, for the single purchase; one that starts with 2
    // counts as 2.
    for (const ItemConfig& item : ItemSetting::Ins()->items) reachable[item.id] = std::max(item.init, 1);
    for (const SpinConfig& wheel : SpinSetting::Ins()->spins)
        for (const SpinItemConfig& prize : wheel.spinItems)
            if (prize.reward.type == RewardType::Item) onWheel.insert(prize.reward.rewardId);
    // Each achievement pays once, so its amounts are simply added. An item counted as 1 with two
    // achievements paying 1 each reaches 3: a goal of 3 passes and a goal of 4 fails.
    for (const AchievementGroup& g : AchievementSetting::Ins()->groups)
        for (const AchievementConfig& a : g.achievements)
            for (const RewardConfig& r : a.rewards)
                if (r.type == RewardType::Item) reachable[r.rewardId] += r.amount;
    for (const AchievementGroup& g : AchievementSetting::Ins()->groups)
        for (const AchievementConfig& a : g.achievements) {
            if (a.require.type != RequireType::UserItem) continue;
            SCOPED_TRACE(a.name);
            ASSERT_NE(ItemSetting::Ins()->Find(a.require.requireId), nullptr);
            // No goal is too high for an item the wheel pays, so the sum is not consulted.
            if (onWheel.count(a.require.requireId)) continue;
            EXPECT_GE(reachable[a.require.requireId], a.require.require);
        }
}

}  // namespace
