/*
 * Tests delayed and conditional calls scheduled by LateExe::Executer on behalf of an owning
 * behaviour. The fixture creates the owner first because the executer is built around it, and the
 * tests then move game time with Step and RunFor and look at what ran. The calls live as routines
 * on the owner, so stopping its routines or deactivating its object also ends pending calls.
 */
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Time.h"
#include "framework/foundation/Executer.h"
#include "tests/support/EngineTest.h"

namespace {

// The string forms find Ping and Take through RegisterMethods, so a method left out of that table
// cannot be called by name.
class Owner : public eng::Behaviour {
public:
    int pinged = 0;
    int lastArg = 0;
    void Ping() { ++pinged; }
    void Take(int v) { lastArg = v; }
    void RegisterMethods(eng::MethodTable& t) override {
        t.Add("Ping", &Owner::Ping);
        t.Add("Take", &Owner::Take);
    }
};

class ExecuterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = eng::GameObject::Create("Owner")->AddComponent<Owner>();
        exe = std::make_unique<LateExe::Executer>(owner);
    }
    Owner* owner = nullptr;
    std::unique_ptr<LateExe::Executer> exe;
};

TEST_F(ExecuterTest, FrameDelays) {
    int ran = 0;
    exe->DelayExecuteByFrames(0, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "zero frames runs inside the call";
    exe->DelayExecuteByFrames(2, [&] { ++ran; });
    Step(1);
    EXPECT_EQ(ran, 1);
    Step(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(ExecuterTest, SecondDelaysFollowGameTime) {
    int ran = 0;
    exe->DelayExecute(0.0f, [&] { ++ran; });
    EXPECT_EQ(ran, 0) << "a zero-second delay still waits for the next frame";
    Step(1);
    EXPECT_EQ(ran, 1);

    exe->DelayExecute(1.0f, [&] { ++ran; });
    // With the time scale at zero the one-second delay makes no progress, however long the run.
    // Once it is back at one, 1.05 seconds leaves a little room beyond the full second.
    eng::Time::timeScale = 0.0f;
    RunFor(3.0f);
    EXPECT_EQ(ran, 1);
    eng::Time::timeScale = 1.0f;
    RunFor(1.05f);
    EXPECT_EQ(ran, 2);
}

TEST_F(ExecuterTest, ArrayFormRunsOneCallEveryDelay) {
    std::vector<double> at;
    auto mark = [&] { at.push_back(eng::Time::time); };
    exe->DelayExecute(0.5f, std::vector<std::function<void()>>{mark, mark, mark});
    RunFor(2.0f, 0.05f);
    ASSERT_EQ(at.size(), 3u);
    // The calls are expected near 0.5, 1.0 and 1.5 seconds. Each may land up to one frame late, so
    // the tolerance is just above the 0.05 step.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(at[i], 0.5 * static_cast<double>(i + 1), 0.051);
}

TEST_F(ExecuterTest, CancellationAndDeactivation) {
    int ran = 0;
    LateExe::InvokeId id = exe->DelayExecute(0.1f, [&] { ++ran; });
    exe->StopExecute(id);
    // Stopping an id twice, or stopping a default id that was never issued, has no effect.
    exe->StopExecute(id);
    exe->StopExecute(LateExe::InvokeId{});
    RunFor(0.5f);
    EXPECT_EQ(ran, 0);

    // StopAllExecute also ends routines the owner started itself.
    struct Local {
        static eng::Routine Tick(int* n) {
            co_await eng::WaitForSeconds{0.1f};
            ++*n;
        }
    };
    // This routine is started on the owner directly, without the executer, and StopAllExecute
    // still ends it. Do not call it on an owner whose other routines must go on.
    owner->StartCoroutine(Local::Tick(&ran));
    exe->DelayExecute(0.1f, [&] { ++ran; });
    exe->StopAllExecute();
    RunFor(0.5f);
    EXPECT_EQ(ran, 0);

    exe->DelayExecute(0.1f, [&] { ++ran; });
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    RunFor(0.5f);
    EXPECT_EQ(ran, 0) << "pending calls die with deactivation and stay dead";
}

TEST_F(ExecuterTest, ByNameFormsUseTheMethodTable) {
    // An unknown name is reported at once by a false id, not when the delay runs out.
    EXPECT_FALSE(exe->DelayExecute(0.1f, "Missing"));
    exe->DelayExecute(0.1f, "Ping");
    exe->DelayExecute(0.1f, "Take", LateExe::Parameters{7});
    bool go = false;
    // The condition captures go by reference and is polled on later frames. Ping has run once from
    // its delay by then, and runs a second time in the step after go turns true.
    exe->ConditionExecute([&] { return go; }, "Ping", {});
    RunFor(0.3f);
    EXPECT_EQ(owner->pinged, 1);
    EXPECT_EQ(owner->lastArg, 7);
    go = true;
    Step(1);
    EXPECT_EQ(owner->pinged, 2);
}

TEST_F(ExecuterTest, SequenceDelaysAddUp) {
    std::vector<double> at;
    // Each delay counts from the previous call, so the second is due at 0.2 + 0.3 = 0.5 seconds.
    exe->ExecuteSequences({{0.2f, [&] { at.push_back(eng::Time::time); }}, {0.3f, [&] { at.push_back(eng::Time::time); }}});
    RunFor(1.0f, 0.05f);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.2, 0.051);
    EXPECT_NEAR(at[1], 0.5, 0.051);
}

}  // namespace
