/*
 * Runs small coroutines on a host component and steps the engine's clock by hand to see when they
 * resume. Each routine leaves its mark in a counter or a log owned by the test, so the value after
 * a step shows how far it got. Starting, stopping, deactivating and destroying all go through the
 * host, which the routines depend on.
 */
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

class Host : public eng::Behaviour {};

// Reads 1 once started and 2 after the wait. The counter is held by pointer across the suspension,
// so it must outlive the routine.
eng::Routine Count(int* counter, float wait) {
    ++*counter;
    co_await eng::WaitForSeconds{wait};
    ++*counter;
}

eng::Routine Inner(std::vector<int>* log) {
    log->push_back(1);
    co_await eng::NextFrame{};
    log->push_back(2);
}

eng::Routine Outer(std::vector<int>* log) {
    log->push_back(0);
    co_await Inner(log);
    log->push_back(3);
}

using RoutineTest = EngineTest;

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsUseScaledTime) {
    auto* host = eng::GameObject::Create("H")->AddComponent<Host>();
    int counter = 0;
    host->StartCoroutine(Count(&counter, 1.0f));
    EXPECT_EQ(counter, 1);

    eng::Time::timeScale = 0.0f;
    RunFor(5.0f);
    EXPECT_EQ(counter, 1) << "nothing advances while the time scale is 0";

    eng::Time::timeScale = 0.5f;
    // 1.5 s at half speed is 0.75 s of game time, short of the 1 s wait; the next 0.6 s adds 0.3
    // and passes it at 1.05.
    RunFor(1.5f);
    EXPECT_EQ(counter, 1) << "1 s of game time is 2 s of real time at half speed";
    RunFor(0.6f);
    EXPECT_EQ(counter, 2);
}

TEST_F(RoutineTest, ZeroSecondWaitLastsUntilTheNextFrame) {
    auto* host = eng::GameObject::Create("H")->AddComponent<Host>();
    int counter = 0;
    host->StartCoroutine(Count(&counter, 0.0f));
    EXPECT_EQ(counter, 1);
    Step(1);
    EXPECT_EQ(counter, 2);
}

TEST_F(RoutineTest, DeactivationDropsRoutinesForGood) {
    auto* go = eng::GameObject::Create("H");
    auto* host = go->AddComponent<Host>();
    int counter = 0;
    host->StartCoroutine(Count(&counter, 0.1f));
    go->SetActive(false);
    go->SetActive(true);
    RunFor(1.0f);
    EXPECT_EQ(counter, 1);

    go->SetActive(false);
    // An inactive host refuses the start: the returned handle tests false and the reason is
    // logged.
    EXPECT_FALSE(host->StartCoroutine(Count(&counter, 0.1f)));
    EXPECT_TRUE(Logged("inactive"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto* host = eng::GameObject::Create("H")->AddComponent<Host>();
    std::vector<int> log;
    host->StartCoroutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Step(1);
    // Both 2 and 3 come from one step, so the outer routine resumes in the frame in which the
    // inner one ends.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    auto* host = eng::GameObject::Create("H")->AddComponent<Host>();
    int a = 0, b = 0;
    auto id = host->StartCoroutine(Count(&a, 0.1f));
    // The second routine is the control: stopping by id must leave it running on the same host.
    host->StartCoroutine(Count(&b, 0.1f));
    host->StopCoroutine(id);
    RunFor(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
    auto* go = eng::GameObject::Create("H");
    auto* host = go->AddComponent<Host>();
    int counter = 0;
    host->StartCoroutine(Count(&counter, 0.1f));
    eng::Object::Destroy(go);
    RunFor(0.5f);
    EXPECT_EQ(counter, 1);
    // Nothing may stay behind in the scheduler, even though the wait was never completed.
    EXPECT_EQ(eng::RoutineScheduler::Count(), 0u);
}

}  // namespace
