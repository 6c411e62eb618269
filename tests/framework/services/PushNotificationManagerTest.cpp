/*
 * Checks which local notifications are pending after the application pauses, by id, text and hours
 * from the pause. PauseAt freezes the clock and then calls the pause handler, which fills the
 * engine's pending list; HoursById reads that list against the same frozen moment, so it has to
 * follow PauseAt. Registered reminders come first in the id order and the 08:00 and 20:00 chain
 * follows them.
 */
#include "engine/sdk/LocalNotifications.h"
#include "tests/framework/services/ServicesFrameworkTest.h"

namespace {

using eng::DateTime;
using eng::LocalNotification;

constexpr double kHour = 3600.0;

class PushNotificationManagerTest : public ServicesFrameworkTest {
protected:
    void SetUp() override {
        ServicesFrameworkTest::SetUp();
        eng::Clock::SetLocalOffset(0);  // local time = UTC, so hours read plainly
        manager = PushNotificationManager::Ins();
        manager->initNotification();
    }
    void TearDown() override {
        eng::Clock::ClearLocalOffset();
        ServicesFrameworkTest::TearDown();
    }
    // The date is fixed, so a second call goes back to the same day and does not move time on. The
    // clock is frozen before the handler runs because the fire times are measured from that
    // moment.
    void PauseAt(int hour, int minute = 0) {
        now = DateTime::FromParts(2026, 3, 2, hour, minute, 0);
        eng::Clock::Freeze(now);
        manager->OnApplicationPause(true);
    }
    // Fire time of each pending id, in hours from the pause.
    std::map<int, double> HoursById() {
        // Keyed by id, so a size of 14 means 14 different ids.
        std::map<int, double> out;
        for (const auto& n : LocalNotification::Pending()) out[n.id] = n.fireTime.SecondsSince(now) / kHour;
        return out;
    }

    PushNotificationManager* manager = nullptr;
    DateTime now;
};

TEST_F(PushNotificationManagerTest, PausedAtTenTheEveningThenTwiceADayForAWeek) {
    PauseAt(10);
    const auto at = HoursById();
    ASSERT_EQ(at.size(), 14u);
    EXPECT_DOUBLE_EQ(at.at(1), 10.0);  // 20:00 today
    // Steps of 12 hours: id 2 is 22 hours ahead, 08:00 tomorrow, and id 14 is 10 + 13 * 12 = 166.
    for (int id = 2; id <= 14; ++id) EXPECT_DOUBLE_EQ(at.at(id), 10.0 + (id - 1) * 12.0) << id;
    EXPECT_DOUBLE_EQ(at.at(14), 7 * 24.0 - 2.0);  // 08:00 seven days later
    for (const auto& n : LocalNotification::Pending()) {
        EXPECT_EQ(n.title, "Obstacle Dash");
        EXPECT_EQ(n.channel, "default");
        // The text may be whichever default was picked, so membership in the list is checked and
        // not one exact string.
        EXPECT_NE(std::find(PushNotificationManager::DEFAULT_NOTIFICATION_LIST.begin(),
                            PushNotificationManager::DEFAULT_NOTIFICATION_LIST.end(), n.text),
                  PushNotificationManager::DEFAULT_NOTIFICATION_LIST.end());
    }
}

TEST_F(PushNotificationManagerTest, PausedAtFiveMorningAndEveningThenTheChain) {
    PauseAt(5);
    const auto at = HoursById();
    ASSERT_EQ(at.size(), 14u);
    EXPECT_DOUBLE_EQ(at.at(1), 3.0);   // 08:00
    EXPECT_DOUBLE_EQ(at.at(2), 15.0);  // 20:00
    // Two 12-hour steps after id 2, not one: 39 hours from 05:00 is 20:00 the next day.
    EXPECT_DOUBLE_EQ(at.at(3), 15.0 + 2 * 12.0);
}

TEST_F(PushNotificationManagerTest, LateInTheEveningTheChainStartsNextMorning) {
    PauseAt(21);
    auto at = HoursById();
    ASSERT_EQ(at.size(), 14u);
    EXPECT_DOUBLE_EQ(at.at(1), 11.0);  // 08:00 tomorrow, not at once
    EXPECT_DOUBLE_EQ(at.at(2), 23.0);

    // Resuming empties the pending list, so the next reading comes from the second pause alone.
    manager->OnApplicationPause(false);
    manager->addScheduleNotify(1.5 * kHour, "Free Spin available. Claim it now!", "", "");  // 22:30
    PauseAt(21);
    at = HoursById();
    EXPECT_DOUBLE_EQ(at.at(1), 1.5);   // the first reminder is never moved
    EXPECT_DOUBLE_EQ(at.at(2), 11.0);  // the chain still starts at 08:00
}

// PrepareScheduleNotify is called without a pause and rewrites m_scheduleNotify in place.
// Reminders at 1 and 2 hours end up at 1 and 5, four hours apart, while one already at 5 stays
// where it is.
TEST_F(PushNotificationManagerTest, RegisteredRemindersAreSpacedAndKeptOutOfTheNight) {
    struct Case {
        const char* what;
        int hour;
        std::vector<double> hours;
        std::vector<double> expected;
    } cases[] = {
        {"spacing", 10, {1, 2}, {1, 5}},
        {"sorted first", 10, {5, 1}, {1, 5}},
        {"23:30 moves to 08:00 next day", 10, {1, 13.5}, {1, 22}},
        {"06:00 moves to 08:00 the same morning", 10, {1, 20}, {1, 22}},
        {"the first is never moved", 22, {1.5}, {1.5}},
    };
    for (const auto& c : cases) {
        // Without this the reminders of the previous case would be sorted in with the new ones.
        manager->clearScheduleNotify();
        for (double h : c.hours) manager->addScheduleNotify(h * kHour, "r", "", "");
        manager->PrepareScheduleNotify(DateTime::FromParts(2026, 3, 2, c.hour, 0, 0, false));
        std::vector<double> got;
        for (const auto& r : manager->m_scheduleNotify) got.push_back(r.time / kHour);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(PushNotificationManagerTest, NegativeTimesIdsAndTheHoldHandlers) {
    int holds = 0;
    manager->OnApplicationHold += [&] {
        ++holds;
        // The negative time is raised, not dropped: the pending entry below fires 5 seconds after
        // the pause.
        manager->addScheduleNotify(-30, "Free Spin available. Claim it now!", "", "");
    };
    for (int i = 0; i < 20; ++i) manager->addScheduleNotify((i + 1) * kHour, "gone", "", "");  // replaced by the hold
    PauseAt(10);
    EXPECT_EQ(holds, 1);
    ASSERT_EQ(manager->m_scheduleNotify.size(), 1u);
    const auto pending = LocalNotification::Pending();
    // The reminder takes id 1 and the chain fills the rest, so the total is still 14.
    ASSERT_EQ(pending.size(), 14u);
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[0].text, "Free Spin available. Claim it now!");
    EXPECT_EQ(pending[0].fireTime, now.AddSeconds(5));

    manager->scheduleNotification(15, 1000, "dropped");
    EXPECT_EQ(LocalNotification::Pending().size(), 14u);
    manager->OnApplicationPause(false);  // resuming cancels all
    EXPECT_TRUE(LocalNotification::Pending().empty());
}

TEST_F(PushNotificationManagerTest, NotificationsSwitchedOffScheduleNothingButStillCancel) {
    // Must come after the set-up, because initNotification writes 1 over a stored 0, as the end of
    // this test shows.
    eng::PlayerPrefs::SetInt("ALLOW_NOTIFICATION", 0);
    // Planted straight in the engine, so the empty list below proves that the pause cancels even
    // when it schedules nothing.
    LocalNotification::SendNotification(3, 60'000, "Obstacle Dash", "old", eng::Color32(255, 68, 68, 255));
    PauseAt(10);
    EXPECT_TRUE(LocalNotification::Pending().empty());
    manager->initNotification();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("ALLOW_NOTIFICATION"), 1);
}

}  // namespace
