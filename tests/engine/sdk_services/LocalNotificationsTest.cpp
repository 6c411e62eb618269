/*
 * Checks scheduling, replacing, repeating and listing of local notifications against a frozen
 * clock. Tests schedule with delays in milliseconds, move the clock forward by seconds and then
 * read Pending and Delivered; no timer runs, so due entries move over once the clock has passed
 * them. The list is kept in a file in the data folder, and the last test writes that file itself
 * to see how damage is handled.
 */
#include "engine/sdk/LocalNotifications.h"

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

TEST_F(LocalNotificationsTest, ARepeatingNotificationComesBackEachPeriod) {
    LocalNotification::SendRepeatingNotification(3, 1'000, 3'600'000, "Obstacle Dash", "hourly", red);
    // The clock now stands at 12:00:10. The notification was due at 10:00:01, 11:00:01 and
    // 12:00:01, which makes three deliveries, and one pending entry remains for 13:00:01.
    Clock::Advance(2 * 3600 + 10);
    const auto pending = LocalNotification::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTime, DateTime::FromParts(2026, 3, 2, 13, 0, 1));
    EXPECT_EQ(LocalNotification::Delivered().size(), 3u);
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
