/*
 * Checks the lookups and the in-memory page switches of GameConfig against a small substitute
 * asset. SetUp installs four maps whose ids, 7, 3, 9 and 4, are out of order, so a result that
 * mixed up ids with positions or sorted them would show. C() asks for the instance anew on each
 * call, and the random test swaps in another asset halfway.
 */
#include "game/config/GameConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class GameConfigTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseAsset("GameConfig", {{"mapConfigs",
                                 {{{"id", 7}, {"name", "A"}, {"useRandom", false}},
                                  {{"id", 3}, {"name", "B"}, {"useRandom", true}},
                                  {{"id", 9}, {"name", "C"}, {"useRandom", false}},
                                  {{"id", 4}, {"name", "D"}, {"useRandom", true}}}},
                                {"skinShopItemConfigs", {{{"id", 100}, {"price", 0}}, {{"id", 101}, {"price", 250}}}}});
    }
    GameConfig* C() { return GameConfig::Ins(); }
};

TEST_F(GameConfigTest, NextMapFollowsTheListAndStopsAtTheLast) {
    EXPECT_EQ(C()->FindNextMap(7), 3);
    EXPECT_EQ(C()->FindNextMap(9), 4);
    EXPECT_EQ(C()->FindNextMap(4), 4) << "the last map's successor is itself";
    EXPECT_EQ(C()->FindNextMap(55), 55) << "an unknown id comes back unchanged";
}

TEST_F(GameConfigTest, MapLookups) {
    EXPECT_EQ(C()->FindMapIndex(9), 2);
    EXPECT_EQ(C()->FindMapIndex(55), -1);
    EXPECT_EQ(C()->FindMapIndex(nullptr), -1);
    MapConfig stranger;
    stranger.id = 7;
    EXPECT_EQ(C()->FindMapIndex(&stranger), -1) << "a record that is not in the list";
    for (int id : {7, 3, 9, 55}) EXPECT_FALSE(C()->IsLastMap(id)) << id;
    EXPECT_TRUE(C()->IsLastMap(4));
    EXPECT_EQ(C()->FindSkin(101)->price, 250);
    EXPECT_EQ(C()->FindSkin(1), nullptr);
}

TEST_F(GameConfigTest, RandomMapIsUniformOverTheMarkedMaps) {
    eng::Random::InitState(99);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[C()->GetRandomMap()];
    // Checked before the lookups below, because operator[] would insert a missing id and hide the
    // gap.
    EXPECT_EQ(seen.size(), 2u);
    // Two marked maps should get about 1000 of the 2000 draws each; 850 leaves wide room for
    // chance.
    EXPECT_GT(seen[3], 850);
    EXPECT_GT(seen[4], 850);

    UseAsset("GameConfig", {{"mapConfigs", {{{"id", 1}}}}});
    EXPECT_EQ(GameConfig::Ins()->GetRandomMap(), -1);
    EXPECT_TRUE(Logged("no map is marked useRandom"));
}

TEST_F(GameConfigTest, PageSwitchesAddMissingPagesInMemory) {
    EXPECT_EQ(C()->GetPageShow("Shop", 1), 1);
    EXPECT_EQ(C()->pageElements.size(), 1u);
    // The second argument only serves a page not yet listed, and the first call stored 1 for Shop.
    EXPECT_EQ(C()->GetPageShow("Shop", 0), 1);
    EXPECT_EQ(C()->GetPageShow("shop", 0), 0) << "case-sensitive";
    C()->SetPageShow("Shop", 5);
    C()->SetPageShow("Nowhere", 5);
    EXPECT_EQ(C()->GetPageShow("Shop", 0), 5);
    // Shop and shop are the two entries; setting Nowhere added none.
    EXPECT_EQ(C()->pageElements.size(), 2u);
}

}  // namespace
