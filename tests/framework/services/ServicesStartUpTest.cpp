/*
 * Runs the start-up calls, one level and the quit handlers in a single test, then checks the
 * events each service recorded and the printed notification list. Both are read back after the
 * outbox has been reset, so they do not rest on what the outbox held in memory. The clock is
 * frozen at 10:00 UTC, which makes 20:00 the same day the expected first reminder.
 */
#include <sstream>

#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/SdkServicesBackend.h"
#include "tests/framework/services/ServicesFrameworkTest.h"

namespace {

using eng::AnalyticsOutbox;

// The start-up calls of the boot sequence, a level played, then the quit hooks: what a
// later run finds in the data folder.
class ServicesStartUpTest : public ServicesFrameworkTest {
protected:
    void SetUp() override {
        ServicesFrameworkTest::SetUp();
        eng::PlayerLoop::AddSubsystem(&services);
    }
    void TearDown() override {
        // Detached before the base tear-down ends the engine, since the loop only borrows this
        // member.
        eng::PlayerLoop::RemoveSubsystem(&services);
        ServicesFrameworkTest::TearDown();
    }
    eng::SdkServicesBackend services;  // what the running game adds to the frame
};

TEST_F(ServicesStartUpTest, BootPlayAndQuitLeaveTheOutboxesAndTheReminderList) {
    eng::Clock::SetLocalOffset(0);
    eng::Clock::Freeze(eng::DateTime::FromParts(2026, 3, 2, 10, 0, 0));
    FirebaseManager::Ins()->InitializeFirebase();
    PushNotificationManager::Ins()->initNotification();
    TrackingManager::Ins()->InitTracking();
    // The services finish starting over later frames, so the level events wait until both report
    // ready.
    ASSERT_TRUE(StepUntil([] { return FirebaseManager::Ins()->hasInitFireBase && eng::FB::IsInitialized(); }));
    TrackingManager::Ins()->sendTrackingLevelStart(1);
    TrackingManager::Ins()->sendTrackingLevelComplete(1);
    Step(3);

    for (auto* c : std::vector<eng::Component*>{TrackingManager::Ins(), FBManager::Ins(), PushNotificationManager::Ins()})
        c->OnApplicationQuit();

    // A later run reads the same folder afresh.
    eng::AnalyticsOutbox::Reset();
    // Records without the field are passed over, such as the Facebook activate_app entry, which
    // has no name.
    auto names = [&](const std::string& service, const char* field) {
        std::vector<std::string> out;
        for (const auto& e : Recorded(service))
            if (e.contains(field)) out.push_back(e[field]);
        return out;
    };
    // level_1 appears twice because the start and the completion share one progression name.
    EXPECT_EQ(names(AnalyticsOutbox::GameAnalytics, "progression01"),
              (std::vector<std::string>{"game", "level_1", "level_1", "Game End"}));
    const auto fb = names(AnalyticsOutbox::Facebook, "name");
    EXPECT_EQ(fb, (std::vector<std::string>{"Start Game", "Level Start", "fb_mobile_level_achieved", "End Game"}));
    const auto fa = names(AnalyticsOutbox::Firebase, "name");
    EXPECT_EQ(fa, (std::vector<std::string>{"store", "level_start", "level_up"}));

    std::ostringstream out;
    EXPECT_EQ(eng::PrintNotificationList(out), 0);
    EXPECT_NE(out.str().find("Pending notifications: 14"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("2026-03-02 20:00:00"), std::string::npos);
    eng::Clock::ClearLocalOffset();
}

}  // namespace
