/*
 * Composes tweens into sequences and checks that one timeline drives them all. Parts are placed by
 * Append, Join, Insert and intervals, then belong to the sequence, which advances, loops, rewinds
 * and kills them. Tests step time with Frames, 0.1 s per frame, and compare positions with values
 * worked out from each part's slot. The Note callbacks record the order of events in the log.
 */
#include "TweenFixture.h"
#include "engine/core/Debug.h"

using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::Sequence;
using eng::Tween;
using eng::Tweens;
using eng::Vector3;

namespace {

class SequenceTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        // Set after the base set-up so that nothing done there can replace it. The tests rely on
        // it: their parts name no ease, and the expected positions are straight proportions of
        // time.
        eng::Tween::defaultEase = Ease::Linear;
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
    eng::Transform* t = NewObject();
    Sequence* s = Tweens::NewSequence();
    s->Append(Tweens::MoveX(t, 4.0f, 1.0f))        // 0 .. 1
        ->Join(Tweens::Scale(t, 2.0f, 0.5f))       // 0 .. 0.5
        ->AppendInterval(0.5f)                     // 1 .. 1.5 nothing
        ->Append(Tweens::MoveX(t, 0.0f, 1.0f))     // 1.5 .. 2.5, starting from 4
        ->Insert(0.25f, Tweens::MoveY(t, 1.0f, 0.5f))  // 0.25 .. 0.75
        ->AppendCallback(Note("callback"));
    s->OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
    EXPECT_EQ(Tweens::TotalActive(), 1) << "the parts belong to the sequence";

    // At 0.5 s, x is halfway to 4 and y has run 0.25 s of its 0.5 s. At 1.2 s the timeline is in
    // the gap and x holds 4. At 2.0 s the second MoveX is halfway from 4 to 0, which shows that it
    // took its start value when it began, not when it was created.
    Frames(5);
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 0.5f, 0), 1e-4f);
    EXPECT_VEC3_NEAR(t->localScale(), Vector3(2, 2, 2), 1e-5f);
    Frames(7);
    EXPECT_VEC3_NEAR(t->position(), Vector3(4, 1, 0), 1e-4f);
    Frames(8);
    EXPECT_VEC3_NEAR(t->position(), Vector3(2, 1, 0), 1e-4f);
    EXPECT_TRUE(log.empty());
    Frames(5);
    EXPECT_VEC3_NEAR(t->position(), Vector3(0, 1, 0), 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(SequenceTest, ChildDelayShiftsItOnTheTimeline) {
    eng::Transform* t = NewObject();
    Sequence* s = Tweens::NewSequence();
    // The delay counts as part of the child's slot: 0.5 + 0.5 + 0.5 = 1.5 s. At 0.8 s the second
    // move is still waiting; at 1.2 s it has run 0.2 of 0.5 s, so x = 1 + 0.4.
    s->Append(Tweens::MoveX(t, 1.0f, 0.5f))->Append(Tweens::MoveX(t, 2.0f, 0.5f)->SetDelay(0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    Frames(8);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
    Frames(4);
    EXPECT_NEAR(t->position().x, 1.4f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryPart) {
    eng::Transform* t = NewObject();
    std::vector<float> ends;
    Tweens::NewSequence()
        ->Append(Tweens::MoveX(t, 5.0f, 1.0f))
        ->Append(Tweens::MoveX(t, 10.0f, 1.0f))
        ->AppendCallback([&] { ends.push_back(t->position().x); })
        ->SetLoops(2)
        ->OnStepComplete(Note("loop"));
    // One loop lasts 2 s, so 2.5 s is halfway through the first part again: x = 2.5. If only the
    // last part were rewound, the first would not start from 0.
    Frames(25);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-4f) << "second loop starts from the first part's start";
    Frames(15);
    EXPECT_NEAR(t->position().x, 10.0f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"loop", "loop"}));
    EXPECT_EQ(ends, (std::vector<float>{10.0f, 10.0f})) << "the callback at the end sees the last part done";
}

TEST_F(SequenceTest, YoyoPlaysThePartsBackwards) {
    eng::Transform* t = NewObject();
    Tweens::NewSequence()
        ->Append(Tweens::MoveX(t, 5.0f, 1.0f))
        ->Append(Tweens::MoveX(t, 10.0f, 1.0f))
        ->SetLoops(2, LoopType::Yoyo);
    // At 2.5 s the timeline has run back to 1.5 s, the middle of the second part, so x = 7.5; at
    // 3.5 s it is back at 0.5 s and x = 2.5.
    Frames(25);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-5f);
}

TEST_F(SequenceTest, PartWithADeadTargetDropsOutAndTheRestGoesOn) {
    eng::Transform* a = NewObject("A");
    eng::Transform* b = NewObject("B");
    Ref<Tween> partA = Tweens::MoveX(a, 10.0f, 1.0f)->OnComplete(Note("a.complete"));
    Ref<Sequence> s = Tweens::NewSequence();
    s->Append(partA)->Join(Tweens::MoveX(b, 10.0f, 1.0f))->OnComplete(Note("sequence.complete"));
    Frames(3);
    // The target dies while the sequence is running. Its part must go without a.complete, and the
    // sequence must still reach its end for b and report its own completion.
    eng::Object::DestroyImmediate(a->gameObject());
    Frames(7);
    EXPECT_FALSE(partA);
    EXPECT_NEAR(b->position().x, 10.0f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"sequence.complete"});
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackTakesThePartsWithIt) {
    eng::Transform* t = NewObject();
    Ref<Tween> first = Tweens::MoveX(t, 1.0f, 0.5f);
    Ref<Tween> second = Tweens::MoveX(t, 2.0f, 0.5f)->OnStart(Note("second.start"));
    Ref<Sequence> s = Tweens::NewSequence();
    // The callback sits at 0.5 s, between the parts. The kill has to stop the timeline within that
    // same update: second.start never appears although ten frames would cover both parts, and x
    // stays at 1.
    s->Append(first)->AppendCallback([&] { s->Kill(); })->Append(second)->OnKill(Note("kill"));
    Frames(10);
    EXPECT_FALSE(s);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParent) {
    eng::Transform* t = NewObject();
    Sequence* inner = Tweens::NewSequence();
    inner->Append(Tweens::MoveY(t, 1.0f, 0.5f))->Append(Tweens::MoveY(t, 0.0f, 0.5f));
    Tweens::NewSequence()->Append(Tweens::MoveX(t, 3.0f, 0.5f))->Append(inner)->SetLoops(2);
    // One outer loop lasts 0.5 + 1.0 s. At 1.2 s the inner sequence is 0.7 s in, 0.2 s into its
    // way down, so y = 0.6. At 1.8 s the second loop is 0.3 s in, giving x = 1.8 with the inner
    // parts rewound to y = 0.
    Frames(12);
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 0.6f, 0), 1e-4f);
    Frames(6);  // 0.3 s into the second loop
    EXPECT_VEC3_NEAR(t->position(), Vector3(1.8f, 0, 0), 1e-4f);
}

TEST_F(SequenceTest, RefusesTweensItCannotTake) {
    std::vector<std::string> errors;
    eng::Debug::SetSink([&](eng::LogType type, const std::string& m) {
        if (type == eng::LogType::Error) errors.push_back(m);
    });
    eng::Transform* t = NewObject();
    Tween* started = Tweens::MoveX(t, 1.0f, 1.0f);
    // One frame is enough to start the tween, which is what makes the sequence refuse it.
    Frames(1);
    Sequence* s = Tweens::NewSequence();
    s->Append(started);
    Tween* fresh = Tweens::MoveY(t, 1.0f, 1.0f);
    // Only the first Append here succeeds. The repeat and the sequence itself each log an error,
    // which with the started tween makes three, and the duration stays at one second.
    s->Append(fresh)->Append(fresh)->Append(s);
    // The sink refers to the local errors vector, so it is removed before that goes out of scope.
    eng::Debug::SetSink({});
    EXPECT_FALSE(started->IsNested());
    EXPECT_TRUE(fresh->IsNested());
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("already started"), std::string::npos) << errors[0];
}

}  // namespace
