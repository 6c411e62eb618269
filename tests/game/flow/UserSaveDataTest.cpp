/*
 * Checks how player progress starts, unlocks, saves, reloads and resets, measured against the
 * GameConfig catalogues. A selection exists twice: as a shop position such as skinIdShop, and as a
 * catalogue id such as skinId, which ConvertID derives from the position. Tests therefore call
 * ConvertID after changing a position. The stored JSON is read or written directly where a test
 * must control or see what is in storage.
 */
#include "game/config/UserSaveData.h"

#include <gtest/gtest.h>

#include "game/config/GameConfig.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class UserSaveDataTest : public ProgressionTest {};

constexpr TabType kTabs[] = {TabType::SkinItems, TabType::AnimationItems, TabType::ModelItems, TabType::VipTrailItems};

TEST_F(UserSaveDataTest, FirstRunStartsOnTheFirstMapOwningPositionZeroEverywhere) {
    UserSaveData* s = UserSaveData::Ins();
    GameConfig* c = GameConfig::Ins();
    EXPECT_EQ(s->mapId, c->mapConfigs.front().id);
    for (TabType t : kTabs) EXPECT_TRUE(s->IsItemOwned(0, t));
    EXPECT_FALSE(s->IsItemOwned(1, TabType::SkinItems));
    // A value outside kTabs owns nothing, not even position 0.
    EXPECT_FALSE(s->IsItemOwned(0, static_cast<TabType>(9)));
    EXPECT_EQ(s->skinId, c->skinShopItemConfigs[0].id);
    EXPECT_EQ(s->animtionId, c->animationShopItemConfigs[0].id);
    EXPECT_EQ(s->modelId, c->modelShopItemConfigs[0].id);
    EXPECT_EQ(s->trailId, c->trailShopItemConfigs[0].id);
    EXPECT_FALSE(s->bonusMode);
    const Json stored = ReadData("UserSaveData");
    EXPECT_EQ(stored["mapId"], c->mapConfigs.front().id);
    EXPECT_EQ(stored["trailOwn"], Json::array({0}));
    // An exact count, so adding or dropping a persisted field means changing this number.
    EXPECT_EQ(stored.size(), 18u) << "every persisted field, under its own name";
}

TEST_F(UserSaveDataTest, UnlockingTwiceListsTwiceAndSaves) {
    UserSaveData* s = UserSaveData::Ins();
    s->UnlockItem(3, TabType::ModelItems);
    s->UnlockItem(3, TabType::ModelItems);
    EXPECT_EQ(s->modelOwn, (std::vector<int>{0, 3, 3}));
    EXPECT_TRUE(s->IsItemOwned(3, TabType::ModelItems));
    EXPECT_EQ(s->skinOwn, std::vector<int>{0});
    // The test never calls Save, so the unlock itself must have written the list.
    EXPECT_EQ(ReadData("UserSaveData")["modelOwn"], Json::array({0, 3, 3}));
}

TEST_F(UserSaveDataTest, ARestartRestoresTheSavedProgressIncludingAPendingBonus) {
    UserSaveData* s = UserSaveData::Ins();
    GameConfig* c = GameConfig::Ins();
    s->mapId = c->mapConfigs[1].id;
    s->bonusMode = true;
    s->skinIdShop = 2;
    s->ConvertID();
    s->totalRoundPlayed = 12;
    s->Save();
    Restart();
    // Fetched again after the restart, as GameConfig is below, so nothing is read through the
    // earlier pointers.
    UserSaveData* back = UserSaveData::Ins();
    EXPECT_EQ(back->mapId, GameConfig::Ins()->mapConfigs[1].id);
    EXPECT_TRUE(back->bonusMode);
    EXPECT_EQ(back->skinId, GameConfig::Ins()->skinShopItemConfigs[2].id);
    EXPECT_EQ(back->totalRoundPlayed, 12);
}

TEST_F(UserSaveDataTest, ResetDataClearsSelectionsAndOwnershipButKeepsTrailAndCounters) {
    UserSaveData* s = UserSaveData::Ins();
    s->mapId = 12345;
    s->skinIdShop = 2;
    s->trailIdShop = 1;
    s->bonusMode = true;
    s->totalMapPlayed = 4;
    s->ConvertID();
    // Taken after ConvertID, so it is the id for position 1 that ResetData has to leave alone.
    const int trailId = s->trailId;
    s->ResetData();
    EXPECT_EQ(s->mapId, GameConfig::Ins()->mapConfigs.front().id);
    EXPECT_EQ(s->skinIdShop, 0);
    EXPECT_EQ(s->skinId, 0);
    // A reset leaves the lists without even the position 0 that a first run owns.
    EXPECT_TRUE(s->skinOwn.empty());
    EXPECT_TRUE(s->trailOwn.empty());
    EXPECT_EQ(s->trailIdShop, 1);
    EXPECT_EQ(s->trailId, trailId);
    EXPECT_TRUE(s->bonusMode);
    EXPECT_EQ(s->totalMapPlayed, 4);
}

// A stored selection outside its catalogue (a hand-edited file) would leave the character without
// a model at every launch: it falls back to the first item. At run time such a position is
// reported and not read.
TEST_F(UserSaveDataTest, PositionsOutsideTheCatalogueAreReportedNotRead) {
    // Written before the first Ins() call so that loading meets the bad positions.
    WriteData("UserSaveData", R"({"mapId": 1, "skinIdShop": 400, "modelIdShop": -3})");
    UserSaveData* s = UserSaveData::Ins();
    EXPECT_EQ(s->skinIdShop, 0);
    EXPECT_EQ(s->modelIdShop, 0);
    EXPECT_EQ(s->skinId, GameConfig::Ins()->skinShopItemConfigs[0].id);
    EXPECT_EQ(s->modelId, GameConfig::Ins()->modelShopItemConfigs[0].id);
    EXPECT_TRUE(Logged("selected skin position 400 is outside the catalogue; using 0"));
    EXPECT_TRUE(Logged("selected model position -3 is outside the catalogue; using 0"));
    // On a live object ConvertID answers the same position with id 0 and a different message; the
    // fallback above belongs to loading.
    s->skinIdShop = 400;
    s->ConvertID();
    EXPECT_EQ(s->skinId, 0);
    EXPECT_TRUE(Logged("UserSaveData: skin position 400 is outside the catalogue"));
}

}  // namespace
