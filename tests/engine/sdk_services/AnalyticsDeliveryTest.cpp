// Analytics delivery against a collector that misbehaves on purpose (errors, slow answers,
// answers that never come) while the game is killed or quits now and then. Every event has to
// arrive, and a collector that drops copies by "id" must end up with each event exactly once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "engine/platform/WebRequest.h"
#include "tests/engine/platform_web/LocalServer.h"
#include "tests/engine/sdk_services/ServicesTestSupport.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

enum class Answer { Ok, ServerError, StoredThenServerError, Slow, Never };

// Counts the copies of each event id it keeps. Answers are scripted or drawn from a seeded mix.
class Collector {
public:
    explicit Collector(uint32_t seed) : rng_(seed) {
        server.server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            const Answer a = Next();
            const nlohmann::json body = nlohmann::json::parse(req.body);
            if (a == Answer::ServerError) {
                res.status = 500;
                return;
            }
            {
                std::lock_guard lock(mutex_);
                ++posts_;
                for (const auto& e : body["events"]) ++copies_[e["id"].get<std::string>()];
            }
            if (a == Answer::StoredThenServerError) {
                res.status = 500;
                return;
            }
            if (a == Answer::Slow) std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (a == Answer::Never) {
                // Holds the answer until the test lets go (after the client has given up).
                std::unique_lock lock(mutex_);
                const int release = releases_;
                cv_.wait(lock, [this, release] { return releases_ != release || stopping_; });
            }
            res.set_content("{}", "application/json");
        });
        server.Start();
    }
    ~Collector() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server.Stop();
    }
    // Answers from now on: always `a`, or the mix when nullopt.
    void Always(std::optional<Answer> a) {
        std::lock_guard lock(mutex_);
        fixed_ = a;
    }
    void ReleaseHeld() {
        {
            std::lock_guard lock(mutex_);
            ++releases_;
        }
        cv_.notify_all();
    }
    std::map<std::string, int> copies() {
        std::lock_guard lock(mutex_);
        return copies_;
    }
    size_t posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }

    testing_support::LocalServer server;

private:
    Answer Next() {
        std::lock_guard lock(mutex_);
        if (fixed_) return *fixed_;
        const int r = static_cast<int>(rng_() % 20);
        return r < 12   ? Answer::Ok
               : r < 15 ? Answer::ServerError
               : r < 17 ? Answer::StoredThenServerError
               : r < 19 ? Answer::Slow
                        : Answer::Never;
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::mt19937 rng_;
    std::optional<Answer> fixed_;
    std::map<std::string, int> copies_;
    size_t posts_ = 0;
    int releases_ = 0;
    bool stopping_ = false;
};

class AnalyticsDeliveryTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        settings.collectorUrl = collector.server.Url("/collect");
        settings.uploadIntervalSeconds = 1.0f;
        settings.uploadMaxBackoffSeconds = 2.0f;
        settings.uploadTimeoutSeconds = 0.3f;
        settings.uploadBatchMax = 5;
        Apply();
        ASSERT_TRUE(GameAnalytics::Initialize());
    }
    void TearDown() override {
        collector.ReleaseHeld();
        ServicesTest::TearDown();
    }
    // An event, and the id its outbox gave it.
    std::string Make() {
        EXPECT_TRUE(GameAnalytics::NewDesignEvent("e" + std::to_string(made.size())));
        const std::string id = AnalyticsOutbox::For(AnalyticsOutbox::GameAnalytics).Peek().back().id;
        made.insert(id);
        return id;
    }
    // The process dies: answers still to come are lost, the next run starts from the disk.
    static void Kill() {
        AnalyticsUploader::Reset();
        WebRequest::Shutdown();
        AnalyticsOutbox::Reset();
    }
    // The game quits the way the application stops its backends (uploader, then requests).
    static double Quit() {
        const auto start = Clock::now();
        AnalyticsUploader::CreateBackend()->Shutdown();
        WebRequest::Shutdown();
        AnalyticsOutbox::Reset();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    size_t Queued() { return AnalyticsOutbox::For(AnalyticsOutbox::GameAnalytics).Count(); }
    // Ticks (one upload interval apart) until the outbox is empty.
    void DeliverTheRest(double& now) {
        collector.Always(Answer::Ok);
        for (int i = 0; i < 200 && Queued() > 0; ++i) {
            now += 2.5;
            AnalyticsUploader::Tick(now);
            PumpUntil([] { return !AnalyticsUploader::anyInFlight(); });
        }
    }

    Collector collector{20270102};
    std::set<std::string> made;
};

TEST_F(AnalyticsDeliveryTest, EveryEventArrivesAndOnceByItsIdThroughErrorsHangsKillsAndQuits) {
    std::mt19937 rng(7);
    double now = 0;
    int kills = 0, quits = 0;
    for (int step = 0; step < 600; ++step) {
        for (int n = static_cast<int>(rng() % 3); n > 0; --n) Make();
        now += 0.5;
        AnalyticsUploader::Tick(now);
        MainThread::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        const int r = static_cast<int>(rng() % 50);
        if (r == 0) {
            Kill();
            ++kills;
        } else if (r == 1) {
            Quit();
            ++quits;
        }
        if (r <= 1 || step % 10 == 0) collector.ReleaseHeld();
    }
    DeliverTheRest(now);

    const auto copies = collector.copies();
    size_t lost = 0, duplicates = 0, unknown = 0;
    for (const auto& id : made)
        if (!copies.count(id)) ++lost;
    for (const auto& [id, n] : copies) {
        duplicates += static_cast<size_t>(n - 1);
        if (!made.count(id)) ++unknown;
    }
    std::cout << "analytics delivery: " << made.size() << " events, " << collector.posts() << " stored posts, "
              << duplicates << " duplicate copies (dropped by id), " << kills << " kills, " << quits << " quits, "
              << lost << " lost\n";
    RecordProperty("events", static_cast<int>(made.size()));
    RecordProperty("duplicates", static_cast<int>(duplicates));
    ASSERT_GT(made.size(), 300u);
    ASSERT_GT(kills + quits, 5);
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(unknown, 0u);
    EXPECT_EQ(Queued(), 0u);
}

// Answered while quitting: the batch leaves the outbox and is never sent again.
TEST_F(AnalyticsDeliveryTest, AQuitWaitsForTheAnswerInFlight) {
    collector.Always(Answer::Slow);
    for (int i = 0; i < 4; ++i) Make();
    AnalyticsUploader::Tick(0);
    AnalyticsUploader::Tick(1.5);
    ASSERT_TRUE(AnalyticsUploader::inFlight(AnalyticsOutbox::GameAnalytics));
    Quit();
    EXPECT_EQ(Queued(), 0u);
    double now = 100;
    DeliverTheRest(now);
    EXPECT_EQ(collector.posts(), 1u);
    for (const auto& [id, n] : collector.copies()) EXPECT_EQ(n, 1) << id;
}

// A collector that never answers holds the quit a moment, not for the request's timeout;
// the events stay for the next run.
TEST_F(AnalyticsDeliveryTest, AHangingCollectorDoesNotHoldTheQuit) {
    settings.uploadTimeoutSeconds = 60.0f;
    Apply();
    collector.Always(Answer::Never);
    for (int i = 0; i < 3; ++i) Make();
    AnalyticsUploader::Tick(0);
    AnalyticsUploader::Tick(1.5);
    ASSERT_TRUE(PumpUntil([this] { return collector.posts() == 1; }));
    const double took = Quit();
    EXPECT_LT(took, 2.5);
    EXPECT_GE(took, AnalyticsUploader::kQuitWaitSeconds - 0.1);
    collector.ReleaseHeld();
    EXPECT_EQ(Queued(), 3u);
    double now = 100;
    DeliverTheRest(now);
    EXPECT_EQ(collector.copies().size(), 3u);
}

}  // namespace
