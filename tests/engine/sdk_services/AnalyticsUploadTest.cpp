/*
 * Runs the analytics uploader against a local HTTP collector and checks when batches leave, what
 * they contain and what remains in the outbox. Tests queue events through GameAnalytics and pass
 * the time to the uploader by hand, so no real waiting for intervals is needed. The collector's
 * handler runs on the server's threads and shares the received bodies with the test under a mutex.
 * TickAndSettle waits until nothing is in flight, which is what lets the tests read the bodies
 * directly afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "tests/engine/platform_web/LocalServer.h"
#include "tests/engine/sdk_services/ServicesTestSupport.h"

namespace {

using namespace eng;

class AnalyticsUploadTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        server.server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // A refused upload is answered before its body is stored, so Received counts only
            // events the collector has accepted.
            if (failing) {
                res.status = 503;
                return;
            }
            bodies.push_back(nlohmann::json::parse(req.body));
            res.set_content("{}", "application/json");
        });
        server.Start();
        // The server is started first and its address applied afterwards, before any event is
        // queued.
        settings.collectorUrl = server.Url("/collect");
        Apply();
        ASSERT_TRUE(GameAnalytics::Initialize());
    }
    // One tick at `now` and the answer to whatever it sent.
    void TickAndSettle(double now) {
        // If the tick sends nothing, no service is in flight and the wait ends at once.
        AnalyticsUploader::Tick(now);
        PumpUntil([] {
            for (const auto& s : AnalyticsOutbox::Services())
                if (AnalyticsUploader::inFlight(s)) return false;
            return true;
        });
    }
    size_t Received() {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (const auto& b : bodies) n += b["events"].size();
        return n;
    }

    testing_support::LocalServer server;
    std::mutex mutex;
    std::vector<nlohmann::json> bodies;
    // Atomic because the test changes it while the server's threads may read it.
    std::atomic<bool> failing{false};
};

TEST_F(AnalyticsUploadTest, BatchesGoOutEveryIntervalAndLeaveTheOutboxOnlyOnSuccess) {
    for (int i = 0; i < 3; ++i) GameAnalytics::NewDesignEvent("e" + std::to_string(i));
    TickAndSettle(100.0);  // the first tick starts the clock
    EXPECT_EQ(Received(), 0u);
    // The interval is 8 seconds from the first tick: 107 is still one second early, 108 is due.
    TickAndSettle(107.0);
    EXPECT_EQ(Received(), 0u);
    TickAndSettle(108.0);
    ASSERT_EQ(Received(), 3u);
    EXPECT_EQ(bodies[0]["service"], "gameanalytics");
    EXPECT_EQ(bodies[0]["events"][2]["eventId"], "e2");
    EXPECT_FALSE(bodies[0]["device"].get<std::string>().empty());
    EXPECT_EQ(AnalyticsOutbox::For(AnalyticsOutbox::GameAnalytics).Count(), 0u);
}

TEST_F(AnalyticsUploadTest, AFailedUploadKeepsEverythingAndBacksOff) {
    failing = true;
    GameAnalytics::NewDesignEvent("kept");
    TickAndSettle(0.0);
    TickAndSettle(8.0);
    EXPECT_EQ(AnalyticsUploader::consecutiveFailures(AnalyticsOutbox::GameAnalytics), 1);
    EXPECT_EQ(AnalyticsOutbox::For(AnalyticsOutbox::GameAnalytics).Count(), 1u);
    // One failure doubles the wait of 8 seconds to 16, so after the failed try at 8 the next one
    // is due at 24.
    EXPECT_TRUE(Logged("they stay queued, next try in 16 s"));
    failing = false;
    TickAndSettle(16.0);  // still waiting out the back-off
    EXPECT_EQ(Received(), 0u);
    TickAndSettle(24.0);
    EXPECT_EQ(Received(), 1u);
    EXPECT_EQ(AnalyticsUploader::consecutiveFailures(AnalyticsOutbox::GameAnalytics), 0);
    EXPECT_EQ(AnalyticsOutbox::For(AnalyticsOutbox::GameAnalytics).Count(), 0u);
}

TEST_F(AnalyticsUploadTest, EventsLeftByAnEarlierRunGoOutInBatchesOfTheConfiguredSize) {
    settings.uploadBatchMax = 4;
    Apply();
    for (int i = 0; i < 10; ++i) GameAnalytics::NewDesignEvent("old" + std::to_string(i));
    // A restart: outboxes and uploader start from what is on disk.
    AnalyticsOutbox::Reset();
    AnalyticsUploader::Reset();
    TickAndSettle(0.0);
    // The ticks at 8, 16 and 24 send one batch each. Ten events with at most four to a batch make
    // 4, 4 and 2, so the last batch holds old8 and old9.
    for (double t = 8.0; t <= 24.0; t += 8.0) TickAndSettle(t);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0]["events"].size(), 4u);
    EXPECT_EQ(bodies[2]["events"].size(), 2u);
    EXPECT_EQ(bodies[2]["events"][1]["eventId"], "old9");
}

TEST_F(AnalyticsUploadTest, NoCollectorMeansNoUploadAndOnlyWebAddressesAreUsed) {
    GameAnalytics::NewDesignEvent("local");
    settings.collectorUrl = "";
    Apply();
    TickAndSettle(0.0);
    TickAndSettle(100.0);
    settings.collectorUrl = "file:///tmp/collector";
    Apply();
    // A refused address must not cost any data: nothing is sent and the event is still in the
    // outbox.
    TickAndSettle(200.0);
    EXPECT_EQ(Received(), 0u);
    EXPECT_TRUE(Logged("must be an http(s) address"));
    EXPECT_EQ(AnalyticsOutbox::For(AnalyticsOutbox::GameAnalytics).Count(), 1u);
}

}  // namespace
