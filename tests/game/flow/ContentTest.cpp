// The shipped configuration assets load and hold what the code relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/features/AchievementSetting.h"
#include "framework/features/ConstantDefine.h"
#include "framework/features/CurrencySetting.h"
#include "framework/features/ItemSetting.h"
#include "framework/features/SpinSetting.h"
#include "framework/features/TimerSetting.h"
#include "framework/userdata/LocalDataSettings.h"
#include "game/config/GameConfig.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class ContentTest : public ProgressionTest {};

// Checks that position 0 costs nothing and that each later price is strictly higher than the one
// before, so 0, 250, 250 fails at index 2. The ASSERT leaves only this helper, so the calling test
// still goes on to its other lists.
template <class T>
void ExpectFreeFirstAndRisingPrices(const std::vector<T>& list, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].price, 0) << "position 0 is owned by everybody";
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i].price, list[i - 1].price) << list[i].name;
}

TEST_F(ContentTest, EveryAssetLoadsWithoutErrors) {
    EXPECT_NE(CurrencySetting::Ins(), nullptr);
    EXPECT_NE(ItemSetting::Ins(), nullptr);
    EXPECT_NE(TimerSetting::Ins(), nullptr);
    EXPECT_NE(SpinSetting::Ins(), nullptr);
    EXPECT_NE(AchievementSetting::Ins(), nullptr);
    EXPECT_NE(ConstantDefine::Ins(), nullptr);
    EXPECT_NE(GameConfig::Ins(), nullptr);
    EXPECT_NE(eng::Resources::Load<LocalDataSettings>("LocalDataSettings"), nullptr);
    // Read last so that it covers the loads above; a non-null pointer alone says nothing about
    // errors logged on the way.
    EXPECT_EQ(LoggedCount(eng::LogType::Error), 0);
}

TEST_F(ContentTest, CurrenciesTimersAndItemKinds) {
    CurrencyConfig* gold = CurrencySetting::Ins()->Find("Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->initValue, 0);
    TimerConfig* spin = TimerSetting::Ins()->FindByName("Free Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->expandable);
    EXPECT_GE(spin->duration, 3600);
    for (const auto& t : TimerSetting::Ins()->timers) {
        if (t.expandable) {
            EXPECT_GT(t.maxDuration, t.duration) << t.name << ": room for one extension";
        }
    }

    // kindIndex walks in step with the names, which relies on the ItemType values running from 0
    // in the order of that name list. The loop below depends on the same rule when it indexes the
    // names with int(t).
    int kindIndex = 0;
    for (const char* kind : eng::EnumNames<ItemType>::names) {
        ASSERT_NE(ConstantDefine::Ins()->FindItemByName(kind), nullptr) << kind;
        EXPECT_GE(ItemSetting::Ins()->FindAll(static_cast<ItemType>(kindIndex++)).size(), 2u) << kind;
    }
    for (ItemType t : {ItemType::Skin, ItemType::Model, ItemType::Animation})
        for (ItemConfig* item : ItemSetting::Ins()->FindAll(t)) {
            EXPECT_EQ(item->price.currency, "Gold") << item->name;
            const ItemDefine* kind = ConstantDefine::Ins()->FindItemByName(eng::EnumNames<ItemType>::names[int(t)]);
            // Validate runs on a copy, so the loaded asset keeps its own attributes for the
            // comparison. A different count afterwards means the item and its kind's schema
            // disagree.
            ItemConfig copy = *item;
            copy.Validate(*kind);
            EXPECT_EQ(copy.attrs.size(), item->attrs.size()) << item->name << " follows its kind's schema";
        }
}

TEST_F(ContentTest, TheLuckyWheelHasEightPrizesAndOneClearTopPrize) {
    ASSERT_FALSE(SpinSetting::Ins()->spins.empty());
    const SpinConfig& wheel = SpinSetting::Ins()->spins.front();
    EXPECT_TRUE(wheel.watchAd);
    ASSERT_EQ(wheel.spinItems.size(), 8u);
    double shown = 0;
    int tops = 0;
    for (const auto& p : wheel.spinItems) {
        // ratioPercent is a fraction despite its name: eight equal prizes would each hold 0.125
        // and sum to 1. The tolerance below absorbs rounding in the sum.
        shown += p.ratioPercent;
        EXPECT_GT(p.ratio, 0);
        EXPECT_FALSE(p.unitName.empty());
        EXPECT_FALSE(p.description.empty());
        tops += wheel.IsBigReward(p.id);
    }
    EXPECT_NEAR(shown, 1.0, 1e-6) << "shown chances add up to 100 %";
    EXPECT_EQ(tops, 1);
}

TEST_F(ContentTest, AchievementGroupsChainTheirGoals) {
    const auto& groups = AchievementSetting::Ins()->groups;
    ASSERT_GE(groups.size(), 2u);
    std::set<RequireType> kinds;
    for (const auto& g : groups) {
        // Counted afresh for each group, while kinds gathers over all of them: a group needs its
        // own root but not every kind of goal.
        int roots = 0;
        for (const auto& a : g.achievements) {
            // An unlockById of -1 marks a goal that waits for no other. Three goals with -1, 1 and
            // 2 give one root; a second -1 would start a separate chain.
            roots += a.unlockById == -1;
            kinds.insert(a.require.type);
            EXPECT_FALSE(a.rewards.empty()) << a.name;
        }
        EXPECT_EQ(roots, 1) << g.name << ": one starting goal, the others unlocked by a claim";
    }
    EXPECT_EQ(kinds.size(), 3u) << "balance, item amount and game action goals";
}

TEST_F(ContentTest, GameConfigCataloguesAndMaps) {
    GameConfig* c = GameConfig::Ins();
    ASSERT_GE(c->mapConfigs.size(), 12u);
    int random = 0;
    // A set drops repeats, so it ends up smaller than the list when two maps share an id.
    std::set<int> ids;
    for (size_t i = 0; i < c->mapConfigs.size(); ++i) {
        // Prefab names count from 1 and the list from 0, so index 0 must hold Maps/Map1. Inserting
        // a map in the middle means renumbering those after it.
        EXPECT_EQ(c->mapConfigs[i].mapPrefab, "Maps/Map" + std::to_string(i + 1));
        random += c->mapConfigs[i].useRandom;
        ids.insert(c->mapConfigs[i].id);
    }
    EXPECT_GE(random, 2);
    EXPECT_EQ(ids.size(), c->mapConfigs.size()) << "map ids are unique";
    EXPECT_GE(c->skinShopItemConfigs.size(), 8u);
    ASSERT_EQ(c->modelShopItemConfigs.size(), 4u);
    const char* models[] = {"Normal", "Fat", "Muscle", "Thin"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c->modelShopItemConfigs[i].name, models[i]);
    EXPECT_EQ(c->animationShopItemConfigs.size(), 6u);
    ASSERT_EQ(c->trailShopItemConfigs.size(), 6u);
    EXPECT_EQ(c->trailShopItemConfigs[0].name, "No Trail");
    EXPECT_TRUE(c->trailShopItemConfigs[0].effectPrefab.empty());
    ExpectFreeFirstAndRisingPrices(c->skinShopItemConfigs, "skins");
    ExpectFreeFirstAndRisingPrices(c->modelShopItemConfigs, "models");
    ExpectFreeFirstAndRisingPrices(c->animationShopItemConfigs, "dances");
    ExpectFreeFirstAndRisingPrices(c->trailShopItemConfigs, "trails");
    EXPECT_GT(c->characterSpeed, 0);
    EXPECT_GT(c->gameEndDelay, 0);
}

TEST_F(ContentTest, EveryPictureTheAssetsNameIsDrawn) {
    // Paths from the catalogues are gathered first and checked in one loop at the end, so a new
    // picture field needs only another push_back here.
    std::vector<std::string> paths;
    for (const auto& c : CurrencySetting::Ins()->currencies) paths.push_back(c.icon.path);
    for (const auto& i : ItemSetting::Ins()->items) {
        paths.push_back(i.icon.path);
        for (const auto& a : i.attrs)
            if (a.type == AttributeType::Sprite) paths.push_back(a.spriteValue.path);
    }
    for (const auto& s : SpinSetting::Ins()->spins)
        for (const auto& p : s.spinItems) paths.push_back(p.icon.path);
    for (const auto& g : AchievementSetting::Ins()->groups)
        for (const auto& a : g.achievements) paths.push_back(a.icon.path);
    GameConfig* c = GameConfig::Ins();
    for (const auto& s : c->skinShopItemConfigs) {
        paths.push_back(s.icon.path);
        paths.push_back(s.skin.path);
    }
    for (const auto& m : c->modelShopItemConfigs) paths.push_back(m.icon.path);
    for (const auto& a : c->animationShopItemConfigs) paths.push_back(a.icon.path);
    for (const auto& t : c->trailShopItemConfigs) paths.push_back(t.icon.path);
    for (const std::string& p : paths) {
        // An empty path ends the test at once, while a picture that is not found is only recorded,
        // so one run can list several missing ones.
        ASSERT_FALSE(p.empty());
        // The assets store paths without the extension, so it is added for the lookup.
        EXPECT_TRUE(eng::Resources::Find(p + ".png").has_value()) << p;
    }
}

}  // namespace
