/*
 * Checks countdown timers against a frozen clock: starting, extending, stopping, saving and
 * reloading them, and the listener that ends them once they are overdue. End times are absolute
 * ticks, so the tests move the clock with Advance and compare EndTime with now plus a number of
 * seconds. Whether a timer is over depends on that clock, but the listener only notices it on
 * frames, which the tests pass with Step or RunFor.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "framework/userdata/TimerListener.h"
#include "framework/features/TimerSetting.h"
#include "framework/userdata/UserTimer.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

constexpr int64_t kSecond = eng::DateTime::TicksPerSecond;

class TimerTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        eng::Clock::Freeze(eng::DateTime::FromParts(2025, 1, 10, 8, 0, 0));
        eng::Clock::SetLocalOffset(3600);  // local time is part of the stored tick value
        // The two timers cover both kinds: Free Spin runs 20 s and cannot be extended, Boost runs
        // 10 s and can. The asset has to be written before a test first asks for UserTimer, which
        // adds the configured timers when it loads.
        UseAsset("TimerSetting", {{"timers",
                                   {{{"id", 1}, {"name", "Free Spin"}, {"duration", 20}},
                                    {{"id", 2}, {"name", "Boost"}, {"duration", 10}, {"expandable", true},
                                     {"maxDuration", 60}}}}});
    }
    Timer* Get(const char* name) { return UserTimer::Ins()->FindOrCreate(name); }

    struct Counts {
        int start = 0, ended = 0, expand = 0;
    };
    // Counts a timer's callbacks. The handlers hold the counter by shared pointer, so it outlives
    // the fixture if a timer does. OnStart is assigned and replaces an earlier handler, while the
    // other two are added. Seen(0) is the first timer watched, and an index without a matching
    // Watch call is out of range.
    void Watch(Timer* t) {
        auto counts = std::make_shared<Counts>();
        counts_.push_back(counts);
        t->OnStart = [counts] { ++counts->start; };
        t->OnEnded += [counts] { ++counts->ended; };
        t->OnExpand += [counts] { ++counts->expand; };
    }
    const Counts& Seen(size_t i) const { return *counts_[i]; }

private:
    std::vector<std::shared_ptr<Counts>> counts_;
};

TEST_F(TimerTest, NonExpandableTimerStartsOnceAndIsNotExtended) {
    Timer* t = Get("Free Spin");
    Watch(t);
    const int64_t now = eng::Clock::Now().ticks;
    t->Start();
    EXPECT_TRUE(t->Started);
    // 20 s at 10,000,000 ticks a second.
    EXPECT_EQ(t->EndTime, now + 200'000'000);
    EXPECT_EQ(Seen(0).start, 1);
    // Both later calls arrive while 15 s are left; an explicit duration of 100 s is ignored just
    // like the default one.
    eng::Clock::Advance(5);
    t->Start();
    t->Start(100);
    EXPECT_EQ(t->EndTime, now + 200'000'000);
    EXPECT_EQ(Seen(0).start, 1);
    EXPECT_EQ(Seen(0).expand, 0);
}

TEST_F(TimerTest, ExpandableTimerExtendsWhileRunningAndRestartsFromNowWhenIdle) {
    Timer* t = Get("Boost");
    Watch(t);
    t->Start();
    eng::Clock::Advance(0);
    EXPECT_EQ(t->RemainingTime(), 10 * kSecond);
    // Adds to the end already set: 10 s left plus 5 s gives 15 s. It counts as an expansion and
    // not as a second start.
    t->Start(5);
    EXPECT_EQ(t->RemainingTime(), 15 * kSecond);
    EXPECT_EQ(Seen(0).start, 1);
    EXPECT_EQ(Seen(0).expand, 1);

    t->Stop();
    EXPECT_EQ(Seen(0).ended, 1);
    EXPECT_FALSE(t->Started);
    // Stopping early pulls the end back from 15 s ahead to the present, so no time is left over
    // for the next start.
    EXPECT_EQ(t->EndTime, eng::Clock::Now().ticks);
    eng::Clock::Advance(30);  // the old end lies in the past
    // Counted from the old end, 30 s ago, this would leave -25 s; the expected 5 s show that an
    // end in the past is not used as the base.
    t->Start(5);
    EXPECT_EQ(t->RemainingTime(), 5 * kSecond);
    EXPECT_EQ(Seen(0).start, 2);
}

TEST_F(TimerTest, FractionalDurationsDropTheFraction) {
    Timer* t = Get("Boost");
    const int64_t now = eng::Clock::Now().ticks;
    // The seconds are cut to a whole number before they become ticks: 2.9 gives 20,000,000 ticks,
    // not 29,000,000.
    t->Start(2.9f);
    EXPECT_EQ(t->EndTime, now + 2 * kSecond);
}

// End times from a hostile or damaged save and absurd durations: the tick arithmetic holds
// at the ends of the 64-bit range instead of overflowing.
TEST_F(TimerTest, EndTimesAndDurationsAtTheEndsOfTheRangeDoNotOverflow) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* timer;
        int64_t storedEnd;
        float duration;
        // Zero is a marker and not an end time. The check below then expects now plus 5 s, so a
        // case that uses it must have a duration of 5.
        int64_t endAfter;  // 0: now + duration
    };
    const int64_t now = eng::Clock::Now().ticks;
    const Case cases[] = {
        {"Boost", kMax, 5.0f, kMax},       // extending an end already at the last tick
        {"Boost", kMin, 5.0f, 0},          // an end before the calendar: starts from now
        {"Boost", now, 1e30f, kMax},       // more seconds than ticks can hold
        {"Free Spin", 0, -1e30f, now + kMin},  // and fewer
    };
    for (const auto& c : cases) {
        Timer* t = Get(c.timer);
        // Each case begins with an idle timer, since Boost is still running from the case before.
        // The end is written straight into the field, past the clamping that a load applies. The
        // first case expects the last tick although the timer is idle: an expandable timer builds
        // on an end that still lies ahead.
        t->Started = false;
        t->EndTime = c.storedEnd;
        (void)t->RemainingTime();
        t->Start(c.duration);
        EXPECT_EQ(t->EndTime, c.endAfter ? c.endAfter : now + 5 * kSecond) << c.timer << " " << c.storedEnd;
        (void)t->RemainingTime();
        t->CheckEnd();
    }
    Timer* t = Get("Boost");
    t->EndTime = kMin;
    // The lowest tick minus now would fall below the 64-bit range, so the result stays at the
    // minimum. The highest tick minus now fits and is exact.
    EXPECT_EQ(t->RemainingTime(), kMin);
    t->EndTime = kMax;
    EXPECT_EQ(t->RemainingTime(), kMax - now);
}

TEST_F(TimerTest, OverdueTimerHasNegativeRemainingTimeUntilChecked) {
    Timer* t = Get("Free Spin");
    t->Start();
    eng::Clock::Advance(25);
    EXPECT_TRUE(t->Started);
    EXPECT_TRUE(t->Finished());
    EXPECT_EQ(t->RemainingTime(), -5 * kSecond);
    // The end was 5 s ago; the check stops the timer and moves the end up to the present, as an
    // explicit Stop does.
    t->CheckEnd();
    EXPECT_FALSE(t->Started);
    EXPECT_EQ(t->EndTime, eng::Clock::Now().ticks);
}

TEST_F(TimerTest, ListenerStopsAWatchedTimerWithinHalfASecondOfGameTime) {
    Timer* t = Get("Free Spin");
    Watch(t);
    t->Start();
    TimerListener::Ins()->Listen(t);
    TimerListener::Ins()->Listen(t);  // watched once
    ASSERT_EQ(TimerListener::Ins()->timers.size(), 1u);
    Step(1);

    eng::Clock::Advance(20.01);  // the end has just passed
    Step(1);                      // the tick of this frame may or may not be due yet
    int frames = 0;
    // Ten frames of 0.05 s make up the half second allowed. The cap of 60 frames turns a listener
    // that never ticks into a failed check instead of an endless loop.
    while (t->Started && frames < 60) {
        Step(1, 0.05f);
        ++frames;
    }
    EXPECT_FALSE(t->Started);
    EXPECT_LE(frames, 10) << "within 0.5 s of game time";
    EXPECT_EQ(Seen(0).ended, 1);
    EXPECT_EQ(t->EndTime, eng::Clock::Now().ticks);
    // Further frames must not end the stopped timer a second time.
    Step(30);
    EXPECT_EQ(Seen(0).ended, 1);
}

TEST_F(TimerTest, ListenerDoesNotTickWhileTimeIsStopped) {
    Timer* t = Get("Free Spin");
    t->Start();
    TimerListener::Ins()->Listen(t);
    Step(2);
    eng::Time::timeScale = 0.0f;
    eng::Clock::Advance(60);
    // The timer is 40 s overdue by the clock, yet 120 frames do not end it, because the listener's
    // ticks follow scaled game time.
    Step(120);
    EXPECT_TRUE(t->Started) << "no ticks at time scale 0";
    eng::Time::timeScale = 1.0f;
    // Slightly longer than the half second within which the listener has to notice an end.
    RunFor(0.6f);
    EXPECT_FALSE(t->Started);
}

TEST_F(TimerTest, TimerThatEndedWhileClosedStopsWhenListenedTo) {
    Get("Free Spin")->Start();
    UserTimer::Ins()->Save();
    Restart();
    eng::Clock::Advance(3600);
    // The timer has to be fetched again, because the restart dropped the record that held the
    // earlier one. Loading alone does not end it, though its 20 s ran out long ago.
    Timer* t = Get("Free Spin");
    EXPECT_TRUE(t->Started);
    Watch(t);
    // No frame is passed before the checks: Listen looks at the end itself. Watch has to come
    // first, or the ended callback would be missed.
    TimerListener::Ins()->Listen(t);
    EXPECT_FALSE(t->Started);
    EXPECT_EQ(Seen(0).ended, 1);
}

TEST_F(TimerTest, LoadKeepsStoredOrderAddsNewTimersAndKeepsStaleOnes) {
    WriteData("UserTimer", R"({"timers": [{"Id": 2, "EndTime": 638720000000000000, "Started": true},
                                          {"Id": 77, "EndTime": 0, "Started": false}]})");
    UserTimer* u = UserTimer::Ins();
    // Two stored entries plus one new: id 2 is both stored and configured and appears once, 77 has
    // no setting but stays, and id 1 is only configured and goes to the end.
    ASSERT_EQ(u->timers.size(), 3u);
    EXPECT_EQ(u->timers[0]->Id, 2);
    EXPECT_EQ(u->timers[0]->EndTime, 638720000000000000);
    EXPECT_EQ(u->timers[1]->Id, 77);
    EXPECT_EQ(u->timers[2]->Id, 1);
    // Despite its name, the lookup creates nothing for a name that the settings do not know.
    EXPECT_EQ(u->FindOrCreate("No Such Timer"), nullptr);
    EXPECT_EQ(u->FindOrCreate(1), u->timers[2].get());
}

// A game in the background is usually ended by a kill, so a timer is written the moment it
// starts, expands or stops, not only at quit.
TEST_F(TimerTest, TimersReachStorageWhenTheyStartExpandAndStop) {
    // Reads the file anew on each call, and the test never calls Save, so a value seen here was
    // written by the timer's own change. Index 0 is Free Spin and 1 is Boost, the order of the
    // settings.
    auto stored = [this](size_t i) { return ReadData("UserTimer")["timers"][i]; };
    Timer* spin = Get("Free Spin");
    Timer* boost = Get("Boost");
    spin->Start();
    EXPECT_TRUE(stored(0)["Started"].get<bool>());
    EXPECT_EQ(stored(0)["EndTime"].get<int64_t>(), spin->EndTime);
    boost->Start(5);
    boost->Start(7);
    EXPECT_EQ(stored(1)["EndTime"].get<int64_t>(), boost->EndTime) << "the expansion is stored";
    // 30 s is past the 20 s of Free Spin, so the Listen call below ends it on the spot and its new
    // end is stored too.
    eng::Clock::Advance(30);
    TimerListener::Ins()->Listen(spin);
    EXPECT_FALSE(stored(0)["Started"].get<bool>()) << "the end is stored as soon as it is noticed";
    EXPECT_EQ(stored(0)["EndTime"].get<int64_t>(), spin->EndTime);
}

// A hand-edited end far outside the calendar is brought back inside it instead of overflowing
// the countdown arithmetic.
TEST_F(TimerTest, StoredEndsOutsideTheCalendarAreClamped) {
    WriteData("UserTimer", R"({"timers":[{"Id":1,"EndTime":9223372036854775807,"Started":true},)"
                           R"({"Id":2,"EndTime":-9223372036854775807,"Started":true}]})");
    Timer* spin = Get("Free Spin");
    Timer* boost = Get("Boost");
    EXPECT_EQ(spin->EndTime, UserTimer::kLatestTicks);
    EXPECT_GT(spin->RemainingTime(), 0);
    // The negative end becomes tick 0. The remaining time is then minus now, which is still
    // overdue and well within range.
    EXPECT_EQ(boost->EndTime, 0);
    EXPECT_LT(boost->RemainingTime(), 0);
    EXPECT_TRUE(Logged("outside the calendar"));
}

}  // namespace
