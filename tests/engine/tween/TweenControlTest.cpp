/*
 * Checks how tweens are controlled from outside and from inside their own callbacks: kill,
 * complete, pause, play and restart by id or target, and what happens when a target or a tween
 * disappears midway. Callbacks write to the shared log through Note, so the tests compare exact
 * event order. Ref handles turn false once their tween is gone, which is how the tests tell a dead
 * tween from a paused or finished one.
 */
#include "TweenFixture.h"

using eng::Ease;
using eng::Ref;
using eng::Tween;
using eng::Tweens;
using eng::Vector3;

namespace {

class TweenControl : public TweenFixture {
protected:
    // Moves x by 10 units in 1 s with linear easing, so each frame of 0.1 s adds 1 and a position
    // directly tells how many updates the tween received.
    Tween* Logged(eng::Transform* t, const std::string& name) {
        return Tweens::MoveX(t, 10.0f, 1.0f)
            ->SetEase(Ease::Linear)
            ->OnStart(Note(name + ".start"))
            ->OnComplete(Note(name + ".complete"))
            ->OnKill(Note(name + ".kill"));
    }
};

TEST_F(TweenControl, CallbacksRunInOrder) {
    int updates = 0;
    Tweens::Float(0, 1, 0.2f, [](float) {})
        ->SetLoops(2)
        ->OnStart(Note("start"))
        ->OnUpdate([&] {
            if (updates++ == 0) log.push_back("update");
        })
        ->OnStepComplete(Note("step"))
        ->OnComplete(Note("complete"))
        ->OnKill(Note("kill"));
    // Two loops of 0.2 s need four frames. The fifth finds the tween already gone, so updates
    // stays at 4. Start comes once for all loops, and the last step is reported before complete.
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenControl, KillByIdWithAndWithoutComplete) {
    eng::Transform* a = NewObject("A");
    eng::Transform* b = NewObject("B");
    eng::Transform* c = NewObject("C");
    Logged(a, "a")->SetId("out");
    Logged(b, "b")->SetId("out");
    Ref<Tween> other = Logged(c, "c")->SetId("in");
    Frames(3);
    // Drops the start entries so that the checks below see only what the kills produce.
    log.clear();

    EXPECT_EQ(Tweens::Kill("out"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.kill", "b.kill"}));
    EXPECT_NEAR(a->position().x, 3.0f, 1e-4f) << "killed where it stands";
    EXPECT_FALSE(Tweens::IsTweening("out"));
    EXPECT_TRUE(Tweens::IsTweening("in"));

    log.clear();
    EXPECT_EQ(Tweens::Kill("in", true), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.complete", "c.kill"}));
    EXPECT_NEAR(c->position().x, 10.0f, 1e-5f) << "completed to its end";
    EXPECT_FALSE(other);
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

TEST_F(TweenControl, KillByTargetTouchesOnlyThatTarget) {
    eng::Transform* a = NewObject("A");
    eng::Transform* b = NewObject("B");
    Logged(a, "a1");
    Tweens::Scale(a, 3.0f, 1.0f);
    Logged(b, "b");
    float v = 0.0f;
    // Targeting the game object is not the same as targeting its transform: Kill(a) leaves this
    // tween running, and it takes a kill on the game object to remove it.
    Tweens::Float(0, 1, 1, [&](float x) { v = x; })->SetTarget(a->gameObject());
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_VEC3_NEAR(a->localScale(), Vector3(3, 3, 3), 1e-5f);
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_TRUE(Tweens::IsTweening(a->gameObject()));
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 1);
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenControl, RestartByTargetAndId) {
    eng::Transform* a = NewObject("A");
    eng::Transform* b = NewObject("B");
    // Without SetAutoKill(false) the tweens would be gone after 0.5 s and there would be nothing
    // left to restart.
    Ref<Tween> ta = Tweens::MoveX(a, 4.0f, 0.5f)->SetId("jump")->SetAutoKill(false);
    Ref<Tween> tb = Tweens::MoveX(b, 4.0f, 0.5f)->SetId("jump")->SetAutoKill(false);
    Frames(6);
    EXPECT_EQ(Tweens::Restart(a, "jump"), 1);
    EXPECT_TRUE(ta->IsPlaying());
    EXPECT_FALSE(tb->IsPlaying());
    EXPECT_NEAR(a->position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(b->position().x, 4.0f, 1e-6f);
    // Counts both, including the one already playing again. The start value is written
    // immediately, since the position is checked without another frame.
    EXPECT_EQ(Tweens::Restart("jump"), 2);
    EXPECT_NEAR(b->position().x, 0.0f, 1e-6f);
}

TEST_F(TweenControl, PauseAndPlayById) {
    float v = 0.0f;
    Tweens::Float(0, 1, 1, [&](float x) { v = x; })->SetEase(Ease::Linear)->SetId("bar");
    Frames(2);
    EXPECT_EQ(Tweens::Pause("bar"), 1);
    // The three paused frames must not be made up later: one frame after Play the value is 0.3,
    // not 0.6.
    Frames(3);
    EXPECT_NEAR(v, 0.2f, 1e-5f);
    EXPECT_EQ(Tweens::Play("bar"), 1);
    Frames(1);
    EXPECT_NEAR(v, 0.3f, 1e-5f);
    EXPECT_EQ(Tweens::Complete("bar"), 1);
    EXPECT_NEAR(v, 1.0f, 1e-6f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenControl, TargetDestroyedMidTweenDiesQuietly) {
    eng::Transform* t = NewObject();
    Ref<Tween> move = Logged(t, "m");
    Ref<Tween> onObject = Tweens::Float(0, 1, 1, [](float) {})->SetTarget(t->gameObject())->OnKill(Note("f.kill"));
    Frames(3);
    log.clear();
    eng::Object::Destroy(t->gameObject());
    // Destroy takes effect only after this frame's tweens have run, so the next frame is the first
    // in which they find their target dead. Both tweens then vanish without even a kill callback.
    Frames(1);  // destroyed at the end of this frame
    Frames(1);
    EXPECT_TRUE(log.empty()) << "no callback may reach a dead object";
    EXPECT_FALSE(move);
    EXPECT_FALSE(onObject);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenControl, KillOfADeadTargetsTweenIsQuiet) {
    eng::Transform* t = NewObject();
    Ref<Tween> move = Logged(t, "m");
    Frames(1);
    eng::Object::DestroyImmediate(t->gameObject());
    // The tween still counts as killed although its target is dead, but its kill callback is
    // skipped.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_TRUE(log == std::vector<std::string>{"m.start"});
    EXPECT_FALSE(move);
}

TEST_F(TweenControl, KillingFromInsideCallbacks) {
    eng::Transform* a = NewObject("A");
    eng::Transform* b = NewObject("B");
    // Both handles are declared first because the lambda captures them by reference and tb is
    // assigned after it.
    Ref<Tween> ta;
    Ref<Tween> tb;
    ta = Logged(a, "a")->OnUpdate([&] {
        if (a->position().x >= 2.0f) {
            tb->Kill();   // another tween, updated later this frame
            ta->Kill();   // itself, while its callback runs
            ta->Kill();   // twice is harmless
        }
    });
    tb = Logged(b, "b");
    // Tween a is updated before b. In the second frame a reaches 2 and kills both, so b has moved
    // just once and stays at 1. The repeated kill adds no second a.kill.
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "b.kill", "a.kill"}));
    EXPECT_FALSE(ta);
    EXPECT_FALSE(tb);
    EXPECT_NEAR(a->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b->position().x, 1.0f, 1e-4f);
}

TEST_F(TweenControl, KillAllAndCreateFromInsideACallback) {
    eng::Transform* a = NewObject("A");
    Logged(a, "a");
    Logged(NewObject("B"), "b");
    Ref<Tween> fresh;
    // The delay passes 0.15 s in the second frame. KillAll also covers the delay tween that is
    // running this callback, so only the tween made afterwards remains.
    Tweens::Delay(0.15f, [&] {
        Tweens::KillAll();
        fresh = Tweens::MoveY(a, 5.0f, 0.1f)->OnComplete(Note("fresh.complete"));
    });
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.kill", "b.kill"}));
    EXPECT_TRUE(fresh);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    // The new tween lasts a single frame. It was not yet complete after the frame that created it,
    // so it was not advanced there; this frame is its first.
    Frames(1);
    EXPECT_EQ(log.back(), "fresh.complete");
    EXPECT_NEAR(a->position().y, 5.0f, 1e-5f);
}

TEST_F(TweenControl, ReplacingACallbackWhileItRuns) {
    int calls = 0;
    Ref<Tween> tw;
    tw = Tweens::Float(0, 1, 1, [](float) {});
    // The captured vector owns heap memory, so destroying this closure frees something real. It
    // adds 7 in the first frame, and its replacement adds 1 in each of the next two, 9 in all.
    tw->OnUpdate([&, big = std::vector<int>(64, 7)] {
        calls += big[0];
        tw->OnUpdate([&] { calls += 1; });  // destroys the running function's slot
    });
    Frames(3);
    EXPECT_EQ(calls, 7 + 1 + 1);
}

TEST_F(TweenControl, KillCompleteFromOnCompleteAndDestroyHandle) {
    Ref<Tween> tw;
    tw = Tweens::Float(0, 1, 0.1f, [](float) {})->OnComplete([&] {
        log.push_back("complete");
        // Asks for completion from within completion. It must neither call OnComplete again nor
        // kill twice, so each entry appears once.
        tw->Kill(true);
    });
    tw->OnKill(Note("kill"));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));

    Ref<Tween> other = Tweens::Float(0, 1, 1, [](float) {});
    eng::Object::Destroy(other.get());
    Frames(1);
    EXPECT_FALSE(other) << "Object::Destroy kills a tween";
}

}  // namespace
