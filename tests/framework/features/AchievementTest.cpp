/*
 * Runs the achievement records on a small set of four goals and checks how progress arrives, what
 * a claim sets off and what survives a restart. Balance and item progress reaches the records
 * through an AchievementHandler placed in the scene, while action counts go straight in through
 * DoAchieve. DoClaim then pays the reward and activates the goals that were waiting for the
 * claimed one. Goals that depend on another must be unlocked in that order, so several tests start
 * by earning gold and claiming 101.
 */
#include <gtest/gtest.h>

#include "framework/userdata/AchievementHandler.h"
#include "framework/features/AchievementSetting.h"
#include "framework/userdata/GameActionPeformer.h"
#include "engine/core/MethodTable.h"
#include "framework/userdata/UserAchievement.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserInventory.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {


// Group 10: 101 (500 Gold) unlocks 102 (3 taps) and 103 (2 of item 57); 104 needs 103.
class AchievementTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The goals below refer to these entries by id: currencies 11 and 12, and item 57.
        UseAsset("CurrencySetting", {{"currencies", {{{"id", 11}, {"name", "Gold"}}, {{"id", 12}, {"name", "Stars"}}}}});
        UseAsset("ItemSetting", {{"items",
                                  {{{"id", 57}, {"name", "Hat"}, {"type", "Skin"},
                                    {"price", {{"currency", "Gold"}, {"value", 10}}}}}}});
        // An unlocking id of -1 means that no other goal has to be claimed first. The requirements
        // cover three sources: a balance, an item amount and counted actions.
        UseAsset("AchievementSetting",
                 {{"groups",
                   {{{"id", 10},
                     {"name", "Goals"},
                     {"achievements",
                      {Goal(101, -1, false, {{"type", "UserCurrency"}, {"requireId", 11}, {"require", 500}},
                            {{{"type", "Item"}, {"rewardId", 57}, {"amount", 1}}}),
                       Goal(102, 101, true, {{"type", "Action"}, {"action", "LeftClick"}, {"require", 3}},
                            {{{"type", "Currency"}, {"rewardId", 12}, {"amount", 5}}}),
                       Goal(103, 101, false, {{"type", "UserItem"}, {"requireId", 57}, {"require", 2}}, Json::array()),
                       Goal(104, 103, true, {{"type", "Action"}, {"action", "RightClick"}, {"require", 1}}, Json::array())}}}}}});
    }
    // Builds one configuration entry in group 10. rewards is a list even when there are none,
    // hence Json::array() in the calls above.
    static Json Goal(int id, int unlockBy, bool hideOnClaimed, Json require, Json rewards) {
        return {{"id", id},          {"name", "goal " + std::to_string(id)}, {"groupId", 10},
                {"unlockById", unlockBy}, {"hideOnClaimed", hideOnClaimed},      {"require", require},
                {"rewards", rewards}};
    }
    // Looks the goal up anew on each call, so a test holds no pointer across Restart or a claim.
    // The result is mostly used unchecked, so the id should exist.
    Achievement* A(int id) { return UserAchievement::Ins()->FindById(id); }
    void Reach(int id) { A(id)->progress = A(id)->Require(); }
    // A handler placed in the scene, as the game does.
    AchievementHandler* PlaceHandler() {
        return eng::GameObject::Create("Achievements")->AddComponent<AchievementHandler>();
    }
};

TEST_F(AchievementTest, BalanceProgressFollowsTheBalanceAndNeverGoesDown) {
    // Earned before the handler exists, so the 300 below shows that a new handler picks up the
    // current balance: 300 of 500 is 0.6.
    UserCurrency::Gold()->AddValue(300, false);
    PlaceHandler();
    EXPECT_EQ(A(101)->Progress(), 300.0);
    EXPECT_FALSE(A(101)->CanClaim());
    EXPECT_FLOAT_EQ(A(101)->ProgressPercent(), 0.6f);

    Recorder r;
    UserAchievement::Ins()->Subcribe(&r, {"101"});
    // Drops whatever subscribing itself may have recorded, leaving just the calls caused by the
    // next change.
    r.calls.clear();
    // 300 + 250 = 550: progress passes the required 500 and is not capped there.
    UserCurrency::Gold()->AddValue(250, true);
    EXPECT_EQ(A(101)->Progress(), 550.0);
    EXPECT_TRUE(A(101)->CanClaim());
    EXPECT_EQ(r.calls, (std::vector<std::vector<std::string>>{{"101"}}));

    // The balance falls to 150, but the goal keeps its highest value and can still be claimed.
    UserCurrency::Gold()->AddValue(-400, true);
    EXPECT_EQ(A(101)->Progress(), 550.0);
    UserCurrency::Ins()->Get("Stars")->AddValue(9999, true);
    EXPECT_EQ(A(101)->Progress(), 550.0) << "another currency does not count";
    EXPECT_FALSE(UserAchievement::Ins()->dirty) << "balance progress is recomputed at start, not saved";
    // The recorder is a local variable, so it has to leave the records before it goes out of
    // scope.
    UserAchievement::Ins()->Unsubcribe(&r);
}

TEST_F(AchievementTest, ClaimPaysUnlocksFollowersAndRaisesRemovedEvenWhenStayingActive) {
    PlaceHandler();
    EXPECT_FALSE(A(102)->Active());
    EXPECT_FALSE(A(103)->Active());
    std::vector<int> added, removed;
    UserAchievement::Ins()->onAchievementAdded += [&](Achievement* a) { added.push_back(a->Id()); };
    UserAchievement::Ins()->onAchievementRemoved += [&](Achievement* a) { removed.push_back(a->Id()); };

    UserAchievement::Ins()->DoClaim(101);  // not reached yet: ignored
    EXPECT_FALSE(A(101)->Claimed());
    // 600 passes the 500 needed, so the same call that was ignored above now goes through.
    UserCurrency::Gold()->AddValue(600, true);
    UserAchievement::Ins()->DoClaim(101);
    EXPECT_TRUE(A(101)->Claimed());
    EXPECT_TRUE(A(101)->Active()) << "hideOnClaimed is clear";
    EXPECT_EQ(removed, std::vector<int>{101});
    // Both goals waiting for 101 are added, in the order of the configuration. 104 waits for 103,
    // which is still unclaimed.
    EXPECT_EQ(added, (std::vector<int>{102, 103}));
    EXPECT_TRUE(A(102)->Active());
    EXPECT_FALSE(A(104)->Active());
    EXPECT_EQ(UserInventory::Ins()->Find(57)->Amount(), 1.0) << "the reward was paid";
    // The reward of 101 is one piece of item 57, and 103 asks for two, so the payout alone brings
    // it to 1 of 2.
    EXPECT_EQ(A(103)->Progress(), 1.0) << "the paid item counts for the item goal";
    // A claim has to be saved, unlike the balance progress, which leaves the flag clear.
    EXPECT_TRUE(UserAchievement::Ins()->dirty);
    UserAchievement::Ins()->DoClaim(999);  // unknown ids are ignored
}

TEST_F(AchievementTest, ActionCountsAddUpUntilClaimedAndHideOnClaimedDeactivates) {
    UserCurrency::Gold()->AddValue(600, true);
    PlaceHandler();
    // 102 counts taps only once it is active, so 101 is claimed first.
    UserAchievement::Ins()->DoClaim(101);
    Recorder all;
    // Without a list of ids the recorder hears about changes to any goal.
    UserAchievement::Ins()->Subcribe(&all);
    all.calls.clear();
    // Three taps with two calls each make the six calls expected below.
    for (int i = 0; i < 3; ++i) UserAchievement::Ins()->DoAchieve(GameAction::LeftClick, 1);
    EXPECT_TRUE(A(102)->CanClaim());
    ASSERT_EQ(all.calls.size(), 6u) << "per tap: the goal's id, then an empty scope list";
    EXPECT_EQ(all.calls[0], std::vector<std::string>{"102"});
    EXPECT_TRUE(all.calls[1].empty());
    // The amount is added in full even past the requirement: 3 + 2 = 5 of 3.
    UserAchievement::Ins()->DoAchieve(GameAction::LeftClick, 2);
    EXPECT_EQ(A(102)->Progress(), 5.0);

    std::vector<int> removed;
    UserAchievement::Ins()->onAchievementRemoved += [&](Achievement* a) { removed.push_back(a->Id()); };
    UserAchievement::Ins()->DoClaim(102);
    // 102 has hideOnClaimed set, so unlike 101 it goes inactive when claimed.
    EXPECT_FALSE(A(102)->Active());
    EXPECT_EQ(removed, std::vector<int>{102});
    EXPECT_EQ(UserCurrency::Ins()->Get("Stars")->Value(), 5.0);
    UserAchievement::Ins()->DoAchieve(GameAction::LeftClick, 1);
    EXPECT_EQ(A(102)->Progress(), 5.0) << "a claimed goal counts no more";

    all.calls.clear();
    UserAchievement::Ins()->DoAchieve(GameAction::RightClick, 1);  // 104 waits, but is not active
    EXPECT_EQ(A(104)->Progress(), 0.0);
    // No goal took the action, so one call is recorded instead of the two that a counted tap
    // brings.
    EXPECT_EQ(all.calls.size(), 1u);
    UserAchievement::Ins()->Unsubcribe(&all);
}

TEST_F(AchievementTest, RestartRecomputesActivityFromClaims) {
    UserCurrency::Gold()->AddValue(600, true);
    PlaceHandler();
    UserAchievement::Ins()->DoClaim(101);
    for (int i = 0; i < 3; ++i) UserAchievement::Ins()->DoAchieve(GameAction::LeftClick, 1);
    UserAchievement::Ins()->DoClaim(102);
    // Runs the quit callbacks first, so that whatever the components store on quitting is written
    // before the restart.
    eng::PlayerLoop::ForEachEnabled([](eng::Component* c) { c->OnApplicationQuit(); });
    Restart();

    EXPECT_TRUE(A(101)->Claimed());
    EXPECT_TRUE(A(101)->Active());
    EXPECT_TRUE(A(103)->Active()) << "its prerequisite was claimed";
    EXPECT_FALSE(A(102)->Active()) << "claimed with hideOnClaimed";
    EXPECT_FALSE(A(104)->Active());
    // Action counts cannot be worked out again from a balance, so they have to come back from the
    // stored data.
    EXPECT_EQ(A(102)->Progress(), 3.0);
    // The plain group lookup includes inactive goals, hence four; the active one leaves out 102
    // and 104. An unknown group gives an empty list.
    EXPECT_EQ(UserAchievement::Ins()->FindByGroup(10).size(), 4u);
    EXPECT_TRUE(UserAchievement::Ins()->FindByGroup(77).empty());
    EXPECT_EQ(UserAchievement::Ins()->FindActiveByGroup(10).size(), 2u);
}

TEST_F(AchievementTest, HandlerLeavesTheRecordsWhenDestroyed) {
    AchievementHandler* h = PlaceHandler();
    // Destroys the handler at once and not at the end of the frame, so it is already gone when the
    // next line changes the balance.
    eng::Object::DestroyImmediate(h->gameObject());
    UserCurrency::Gold()->AddValue(10, true);  // would reach a dead observer otherwise
    UserInventory::Ins()->AddItem(57, 1);
    // With a handler in place this would be 10. Zero shows that the balance has no other way into
    // the goal.
    EXPECT_EQ(A(101)->Progress(), 0.0);
}

TEST_F(AchievementTest, ButtonWiredPerformerCountsOneActionPerCall) {
    UserCurrency::Gold()->AddValue(600, true);
    PlaceHandler();
    UserAchievement::Ins()->DoClaim(101);
    auto* performer = eng::GameObject::Create("TapButton")->AddComponent<GameActionPeformer>();
    performer->gameAction = GameAction::LeftClick;
    // Looks the method up by its name in text, as a button wired up in a scene would, so renaming
    // it in the table breaks such buttons.
    const eng::MethodTable::Invoker* byName = performer->Methods().Find("PerformAction");
    ASSERT_NE(byName, nullptr);
    (*byName)(*performer, eng::MethodArgs{});
    performer->PerformAction();
    // One count from the call by name and one from the direct call; both must have the same
    // effect.
    EXPECT_EQ(A(102)->Progress(), 2.0);
    EXPECT_TRUE(UserAchievement::Ins()->dirty);
}

TEST_F(AchievementTest, StoredGoalsMissingFromTheConfigurationStayInactive) {
    // Stored before the records are first used in this test, so that loading them meets an id the
    // configuration lacks.
    WriteData("UserAchievement",
              R"({"achievements": {"555": {"id": 555, "groupId": 10, "progress": 3, "active": true,
                                           "hide": false, "claimed": false}}})");
    Achievement* stale = A(555);
    ASSERT_NE(stale, nullptr) << "kept as stored";
    // It was stored as active, but activity is worked out again on loading, and a goal without
    // configuration cannot be active.
    EXPECT_FALSE(stale->Active());
    EXPECT_EQ(stale->Config(), nullptr);
    EXPECT_TRUE(Logged("achievement 555 is no longer configured"));
    // The four configured goals and the stored one: loading adds to the stored entries and does
    // not drop the unknown one.
    EXPECT_EQ(UserAchievement::Ins()->achievements.size(), 5u);
}

}  // namespace
