#include "engine/sdk/LocalNotifications.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/sdk_services/ServicesTestSupport.h"

namespace {

using namespace eng;

class LocalNotificationsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Clock::Freeze(DateTime::FromParts(2026, 3, 2, 10, 0, 0));
        // With a zero offset, local times equal UTC, so the expected printed times do not depend
        // on the machine's time zone.
        Clock::SetLocalOffset(0);
    }
    void TearDown() override {
        Clock::ClearLocalOffset();
        ServicesTest::TearDown();
    }
    const Color32 red{255, 68, 68, 255};
};

TEST_F(LocalNotificationsTest, SendReplaceCancelAndDeliver) {
    LocalNotification::SendNotification(2, 60'000, "Obstacle Dash", "later", red);
    LocalNotification::SendNotification(1, 5'000, "Obstacle Dash", "soon", red);
    // Reusing id 2 replaces the first entry, text and time alike, so two entries remain and not
    // three.
    LocalNotification::SendNotification(2, 120'000, "Obstacle Dash", "replaced", red);
    auto pending = LocalNotification::Pending();
    ASSERT_EQ(pending.size(), 2u);
    // Pending is ordered by fire time, not by the order of sending: id 1 is due after 5 seconds,
    // id 2 after 120.
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[1].text, "replaced");
    EXPECT_EQ(pending[1].fireTime, Clock::UtcNow().AddSeconds(120));
    EXPECT_EQ(pending[1].channel, "default");

    Clock::Advance(10);
    pending = LocalNotification::Pending();
    ASSERT_EQ(pending.size(), 1u);
    ASSERT_EQ(LocalNotification::Delivered().size(), 1u);
    LocalNotification::ClearNotifications();
    EXPECT_TRUE(LocalNotification::Delivered().empty());
    EXPECT_EQ(LocalNotification::Pending().size(), 1u);  // clearing the area leaves pending ones

    LocalNotification::CancelNotification(2);
    EXPECT_TRUE(LocalNotification::Pending().empty());
}

// Missed periods show once, as a device shows them: the reminder is not sent once per hour
// it missed, and it comes back at its next hour still to come.
TEST_F(LocalNotificationsTest, ARepeatingNotificationThatMissedPeriodsShowsOnceAndComesBackOnTime) {
    LocalNotification::SendRepeatingNotification(3, 1'000, 3'600'000, "Obstacle Dash", "hourly", red);
    Clock::Advance(2 * 3600 + 10);
    const auto pending = LocalNotification::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTime, DateTime::FromParts(2026, 3, 2, 13, 0, 1));
    EXPECT_EQ(LocalNotification::Delivered().size(), 1u);
    Clock::Advance(3600);
    EXPECT_EQ(LocalNotification::Delivered().size(), 2u);
    EXPECT_EQ(LocalNotification::Pending()[0].fireTime, DateTime::FromParts(2026, 3, 2, 14, 0, 1));
}

// A stored list from elsewhere: entries decades stale with a 1 ms repeat (one copy per missed
// period used to mean billions of copies and a hang), at the ends of the tick range, with
// wrongly typed fields. Each stale one shows once; nothing overflows; the list stays usable.
TEST_F(LocalNotificationsTest, AHostileStoredListIsCaughtUpInOneStep) {
    const int64_t now = Clock::UtcNow().ticks;
    std::ofstream(dataDir / "notifications.json") << R"({"pending":[
        {"id":1,"fireTicks":)" << now - 20 * 365 * DateTime::TicksPerDay << R"(,"repeatMs":1},
        {"id":2,"fireTicks":-9223372036854775808,"repeatMs":9223372036854775807},
        {"id":3,"fireTicks":9223372036854775807,"repeatMs":1},
        {"id":4,"fireTicks":0,"repeatMs":"often","title":7,"channel":[]},
        {"id":5000000000,"fireTicks":0}
      ],"delivered":[]})";
    const auto pending = LocalNotification::Pending();
    const auto delivered = LocalNotification::Delivered();
    ASSERT_EQ(delivered.size(), 3u);  // ids 1, 2 and 4, once each
    ASSERT_EQ(pending.size(), 3u);    // 1 and 2 repeat, 3 waits at the end of the calendar
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_GT(pending[0].fireTime.ticks, now);
    EXPECT_LE(pending[0].fireTime.ticks - now, 10'000);  // its next millisecond
    EXPECT_EQ(pending.back().fireTime.ticks, DateTime::MaxTicks);
    std::ostringstream out;
    EXPECT_EQ(PrintNotificationList(out), 0);
    EXPECT_NE(out.str().find("Pending notifications: 3"), std::string::npos);
}

TEST_F(LocalNotificationsTest, TheListIsPrintedFromTheDataFolderAndSurvivesADamagedEntry) {
    // 36,000,000 ms are ten hours, so the entry made at 10:00 is listed for 20:00.
    LocalNotification::SendNotification(1, 36'000'000, "Obstacle Dash", "Let's play a game.", red);
    std::ostringstream out;
    EXPECT_EQ(PrintNotificationList(out), 0);
    EXPECT_NE(out.str().find("Pending notifications: 1"), std::string::npos);
    EXPECT_NE(out.str().find("2026-03-02 20:00:00"), std::string::npos);
    EXPECT_NE(out.str().find("Obstacle Dash | Let's play a game."), std::string::npos);

    // A damaged entry beside a good one: the good one stays listed.
    std::ofstream(dataDir / "notifications.json")
        << R"({"pending":[{"id":"x"},{"id":4,"fireTicks":)" << Clock::UtcNow().AddSeconds(60).ticks
        << R"(,"title":"T","text":"ok","channel":"default"}],"delivered":[]})";
    const auto pending = LocalNotification::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 4);
    EXPECT_TRUE(Logged("skipping a damaged entry"));
}

}  // namespace

namespace {

// The shipped settings load, and give the stand-ins usable keys.
TEST(ServicesSettingsTest, TheShippedFileLoads) {
    eng::Resources::EnsureRoots();
    auto* s = eng::Resources::LoadChecked<eng::ServicesSettings>("ServicesSettings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->config.uploadIntervalSeconds, 8.0f);
    EXPECT_EQ(s->config.uploadBatchMax, 500);
    EXPECT_EQ(s->config.gameAnalyticsGameKey.size(), 32u);
    EXPECT_EQ(s->config.gameAnalyticsSecretKey.size(), 40u);
    EXPECT_FALSE(s->config.appsFlyerDevKey.empty());
    EXPECT_EQ(s->config.connectivityCheckUrl.rfind("http://", 0), 0u);
    EXPECT_FALSE(s->config.facebookTestUser.friends.empty());
}

}  // namespace
