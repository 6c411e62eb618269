/*
 * Checks when tweens start, what value they hold at a given time and which callbacks they fire.
 * Tests start tweens, advance the clock in frames of 0.1 s unless they pass another length, and
 * compare the value with one worked out by hand, mostly on a linear ease so that progress equals
 * elapsed time. Tweens held in a Ref are also queried or steered directly, and the Ref turns empty
 * once the tween is killed.
 */
#include "TweenFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::Tween;
using eng::Tweens;
using eng::Vector3;

namespace {

class TweenTiming : public TweenFixture {
protected:
    // Starts outside the 0 to 1 range, so a test can tell that the setter has not run yet.
    float value = -1.0f;
    // The setter writes to the fixture's value, so two of these running at once would overwrite
    // each other. A later SetEase replaces the linear one.
    Tween* Linear(float from, float to, float duration) {
        return Tweens::Float(from, to, duration, [this](float v) { value = v; })->SetEase(Ease::Linear);
    }
};

TEST_F(TweenTiming, MovesAndCompletesOnTime) {
    eng::Transform* t = NewObject("Mover", {1, 0, 0});
    Ref<Tween> move = Tweens::Move(t, {3, 4, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete(Note("complete"));
    Frames(5);
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 2, 0), 1e-4f);
    EXPECT_TRUE(move->IsPlaying());
    // At 0.9 s nothing may have completed; the tenth frame brings the total to the full second.
    Frames(4);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 4, 0), 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_FALSE(move) << "an auto-killed tween reads empty";
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTiming, StartsCountingOnTheFrameAfterItWasCreated) {
    // A behaviour that starts a tween in Update: that frame's time does not count.
    struct Starter : eng::Behaviour {
        float* out = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            Tweens::Float(0, 1, 1, [this](float v) { *out = v; })->SetEase(Ease::Linear);
        }
    };
    auto* s = eng::GameObject::Create("Starter")->AddComponent<Starter>();
    s->out = &value;
    // Update creates the tween inside this frame. If the frame counted, value would already be 0.1
    // here and 0.4 after the next three.
    Frames(1);
    EXPECT_EQ(value, -1.0f);
    Frames(3);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
}

TEST_F(TweenTiming, DelayHoldsTheStartValueAndCarriesOverTheRest) {
    eng::Transform* t = NewObject();
    Tweens::MoveX(t, 10.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.25f)->OnStart(Note("start"));
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t->position().x, 0.0f);
    Frames(1);  // 0.3 s: 0.05 s into the move
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
}

// Start 6, end 10, half done: 6 + 4 · 0.5 = 8. Had the start been captured at creation, the result
// would be 5.
TEST_F(TweenTiming, StartValueIsTakenWhenTheDelayEnds) {
    eng::Transform* t = NewObject();
    Tweens::MoveX(t, 10.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    Frames(2);
    t->SetPosition({6, 0, 0});  // moved by someone else during the delay
    Frames(8);                   // 0.5 s into the move
    EXPECT_NEAR(t->position().x, 8.0f, 1e-4f);
}

// Yoyo at 1.3 s is 0.3 s into the way back, so 10 − 3 = 7. Incremental at 1.5 s adds one finished
// loop to half of the next, 10 + 5 = 15. At 3 s each type must rest on the end of its last loop;
// Restart reads 10, not a wrapped 0.
TEST_F(TweenTiming, LoopTypesAtKnownTimes) {
    struct Case {
        LoopType type;
        int frames;
        float expected;
        int completedLoops;
    };
    // 0 → 10 over 1 s, 3 loops.
    const Case cases[] = {
        {LoopType::Restart, 15, 5.0f, 1},      {LoopType::Restart, 25, 5.0f, 2},
        {LoopType::Restart, 30, 10.0f, 3},     {LoopType::Yoyo, 13, 7.0f, 1},
        {LoopType::Yoyo, 25, 5.0f, 2},         {LoopType::Yoyo, 30, 10.0f, 3},
        {LoopType::Incremental, 15, 15.0f, 1}, {LoopType::Incremental, 30, 30.0f, 3},
    };
    for (const Case& c : cases) {
        // Without auto-kill the tween outlives its last loop, so CompletedLoops can still be read
        // at 30 frames.
        Ref<Tween> tw = Linear(0.0f, 10.0f, 1.0f)->SetLoops(3, c.type)->SetAutoKill(false);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-3f) << static_cast<int>(c.type) << " after " << c.frames;
        EXPECT_EQ(tw->CompletedLoops(), c.completedLoops) << static_cast<int>(c.type) << " after " << c.frames;
        // The finished tween is kept alive, so it has to be removed by hand before the next case
        // reuses value.
        Tweens::KillAll();
    }
}

TEST_F(TweenTiming, YoyoPlaysTheEaseBackwards) {
    // Going back, the value retraces the forward curve: at 0.2 s into the return
    // it equals the forward value at 0.8 s.
    Linear(0, 1, 1)->SetEase(Ease::InQuad)->SetLoops(2, LoopType::Yoyo);
    // 1.2 s in, the forward curve at 0.8 gives 0.8² = 0.64. Easing the return as a movement of its
    // own would give 1 − 0.2² = 0.96.
    Frames(12);
    EXPECT_NEAR(value, 0.64f, 1e-4f);
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
    Ref<Tween> tw = Linear(0, 1, 0.5f)->SetLoops(-1)->OnStepComplete(Note("step"))->OnComplete(Note("complete"));
    // 5 s of 0.5 s loops make 10 steps, and no completion is among the 10 log entries.
    Frames(50);
    ASSERT_TRUE(tw);
    EXPECT_EQ(tw->CompletedLoops(), 10);
    EXPECT_EQ(log.size(), 10u);
    tw->Complete();  // no end to jump to
    EXPECT_TRUE(tw->IsPlaying());
    EXPECT_TRUE(std::isinf(tw->Duration()));
}

// The first 0.3 s frame spans three 0.1 s loops and must report all of them. The second passes the
// end at 0.5 s, so it adds the two remaining steps and then the completion, six entries in total.
TEST_F(TweenTiming, LongFrameCrossingSeveralLoopsReportsEachStep) {
    Linear(0, 1, 0.1f)->SetLoops(5)->OnStepComplete(Note("step"))->OnComplete(Note("complete"));
    Frames(1, 0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step"}));
    Frames(1, 0.3f);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), "complete");
    EXPECT_NEAR(value, 1.0f, 1e-6f);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time.
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; })->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::Delay(0.2f, Note("delay"));
    Frames(2);
    eng::Time::timeScale = 0.0f;
    // Five frozen frames add 0.5 s to the unscaled tween and nothing to the scaled one. At half
    // speed the next two add 0.2 s and 0.1 s.
    Frames(5);
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"delay"});
    eng::Time::timeScale = 0.5f;
    Frames(2);
    EXPECT_NEAR(scaled, 0.3f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.9f, 1e-5f);
}

// Even a delay of zero belongs to scaled time: it may not fire until a frame with running time
// comes, so the longer unscaled delay is logged first.
TEST_F(TweenTiming, DelayCallbackWaitsWhileTimeIsFrozen) {
    eng::Time::timeScale = 0.0f;
    Tweens::Delay(0.0f, Note("zero"));
    Tweens::Delay(0.1f, Note("real"))->SetUpdate(true);
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    eng::Time::timeScale = 1.0f;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "zero"}));
}

TEST_F(TweenTiming, PauseAndPlay) {
    Ref<Tween> tw = Linear(0, 1, 1);
    Frames(2);
    tw->Pause();
    EXPECT_FALSE(tw->IsPlaying());
    // The paused half second is dropped, not caught up: after Play the tween goes on from 0.2.
    Frames(5);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    tw->Play();
    Frames(1);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    EXPECT_NEAR(tw->Elapsed(), 0.3f, 1e-5f);
}

TEST_F(TweenTiming, RestartGoesBackToTheCapturedStartAndWaitsTheDelayAgain) {
    eng::Transform* t = NewObject("Mover", {2, 0, 0});
    Ref<Tween> tw = Tweens::MoveX(t, 12.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.2f)->SetAutoKill(false)
                        ->OnStart(Note("start"))->OnComplete(Note("complete"));
    // 0.2 s of delay plus 1 s of movement. Auto-kill is off, so the finished tween stays available
    // for Restart.
    Frames(12);
    EXPECT_NEAR(t->position().x, 12.0f, 1e-5f);
    ASSERT_TRUE(tw);
    EXPECT_TRUE(tw->IsComplete());
    EXPECT_FALSE(tw->IsPlaying());

    // Restart moves the object back at once, before another frame runs.
    tw->Restart();
    EXPECT_NEAR(t->position().x, 2.0f, 1e-5f) << "rewound to the start it captured, not to where it is";
    Frames(2);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
    // Half a second after the repeated delay: 2 + 10 · 0.5 = 7.
    Frames(5);
    EXPECT_NEAR(t->position().x, 7.0f, 1e-4f);
    Frames(5);
    // The second run completes again but does not repeat the start callback.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "complete"}));
}

TEST_F(TweenTiming, GotoAndComplete) {
    Ref<Tween> tw = Linear(0, 10, 1)->SetLoops(2)->OnComplete(Note("complete"));
    // No frame runs in this test: Goto and Complete apply the value themselves. 1.25 s is one full
    // loop plus 0.25 s, hence 2.5, and Elapsed(false) reports only the part inside the current
    // loop.
    tw->Goto(1.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_EQ(tw->CompletedLoops(), 1);
    EXPECT_NEAR(tw->Elapsed(false), 0.25f, 1e-5f);
    tw->Complete();
    EXPECT_NEAR(value, 10.0f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    // Completing by hand kills the tween just as running to the end does.
    EXPECT_FALSE(tw);
}

// The end is added per component: (1, 1, 1) + (0, 2, 0) for the position and 1 + 2 = 3 for the
// scale. The default ease does not matter, as only the end is compared.
TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
    eng::Transform* t = NewObject("Mover", {1, 1, 1});
    Tweens::Move(t, {0, 2, 0}, 0.5f)->SetRelative();
    Tweens::Scale(t, 2.0f, 0.5f)->SetRelative();
    Frames(5);
    EXPECT_VEC3_NEAR(t->position(), Vector3(1, 3, 1), 1e-5f);
    EXPECT_VEC3_NEAR(t->localScale(), Vector3(3, 3, 3), 1e-5f);
}

// The jump to the end and its callback are checked after one frame.
TEST_F(TweenTiming, ZeroDurationCompletesOnTheFirstFrame) {
    eng::Transform* t = NewObject();
    Tweens::Move(t, {5, 0, 0}, 0.0f)->OnComplete(Note("complete"));
    Frames(1);
    EXPECT_VEC3_NEAR(t->position(), Vector3(5, 0, 0), 1e-6f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTiming, LegMoverIsLinearWhateverTheDefaultAndStopsWhenKilled) {
    // With this ease a quarter of the time would give 12 · 0.0625 = 0.75 instead of the linear 3.
    Tween::defaultEase = Ease::InOutCubic;
    eng::Transform* t = NewObject();
    Ref<Tween> leg = Tweens::MoveLinear(t, {12, 0, 0}, 2.0f)->OnComplete(Note("complete"));
    Frames(5);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    // Kill leaves the object where it is and fires no completion.
    leg->Kill();
    EXPECT_FALSE(leg);
    Frames(20);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
}

// Getter and setter lambdas let a tween drive plain variables. After 0.7 s the colour is halfway,
// because 0.2 s went to its delay, and green runs from 0 to 0 as it was changed before the start.
// The undelayed size is at 70 %: 10 + 7 and 10 − 7.
TEST_F(TweenTiming, ValueTweensReadTheirStartWhenTheyStart) {
    eng::Color colour = eng::Color::white();
    eng::Vector2 size{10, 10};
    Vector3 offset{0, 0, 0};
    Tweens::To([&] { return colour; }, [&](eng::Color c) { colour = c; }, eng::Color::clear(), 1.0f)
        ->SetEase(Ease::Linear)->SetDelay(0.2f);
    Tweens::To([&] { return size; }, [&](eng::Vector2 v) { size = v; }, eng::Vector2{20, 0}, 1.0f)
        ->SetEase(Ease::Linear);
    Tweens::To([&] { return offset; }, [&](Vector3 v) { offset = v; }, Vector3{0, 4, 0}, 1.0f)
        ->SetEase(Ease::Linear)->SetLoops(2, LoopType::Incremental);
    Frames(1);
    colour.g = 0.0f;  // changed before the colour tween starts
    Frames(6);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.0f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(size.x, 17.0f, 1e-4f);
    EXPECT_NEAR(size.y, 3.0f, 1e-4f);
    // 20 frames in all, so two incremental loops of 4 each add up to 8.
    Frames(13);
    EXPECT_VEC3_NEAR(offset, Vector3(0, 8, 0), 1e-5f);
}

}  // namespace
