/*
 * Checks the easing curves first as plain functions and then through running tweens. The function
 * tests cover what the curves share (end points, clamping, symmetry) and hand-computed values in
 * between; the fixture tests confirm that a tween scales its range by the same curve. Loops over
 * the curves take their labels from the enum's name table, so a failure names the ease.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

using eng::Ease;
using eng::EaseValue;

namespace {

// Taken from the name table, so the loop below can never index past its end.
constexpr int kEaseCount = static_cast<int>(std::size(eng::EnumNames<Ease>::names));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Ties the table to the enum: InOutBounce has to stay the last enumerator, and an ease added
    // after it needs this line updated, or the count no longer matches.
    ASSERT_EQ(kEaseCount, static_cast<int>(Ease::InOutBounce) + 1) << "a name is missing for an ease";
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << eng::EnumNames<Ease>::names[i];
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << eng::EnumNames<Ease>::names[i];
        // Outside [0, 1] the progress is clamped.
        EXPECT_NEAR(EaseValue(e, 1.5f), 1.0f, 1e-6f) << eng::EnumNames<Ease>::names[i];
        EXPECT_NEAR(EaseValue(e, -0.5f), 0.0f, 1e-6f) << eng::EnumNames<Ease>::names[i];
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25² = 0.125 and at 0.75 is 1 - 2
    // * 0.25² = 0.875; InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2; InExpo at 0.5 is 2^-5 = 0.03125.
    // InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f)
            << eng::EnumNames<Ease>::names[static_cast<int>(c.ease)] << " at " << c.t;
}

// The second half must be the first half turned about the midpoint, so the values at t and 1 - t
// add up to 1. For InOutQuad, 0.1 gives 0.02 and 0.9 gives 0.98. This catches a mistake in just
// one of the two branches.
TEST(Ease, InOutCurvesAreSymmetric) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        const char* name = eng::EnumNames<Ease>::names[static_cast<int>(e)];
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << name;
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 1e-4f) << name << " at " << t;
    }
}

// The ease shapes a running tween's value at known times.
class EasedTween : public TweenFixture {};

TEST_F(EasedTween, ValueFollowsTheEaseAtKnownTimes) {
    struct Case {
        Ease ease;
        int frames;  // of 0.1 s, over a 1 s tween from 0 to 10
        float expected;
    };
    // Expected values are the curve times 10. InOutQuad after 2 frames is at t = 0.2, so 2 * 0.04
    // * 10 = 0.8; OutBack at 0.5 passes the target of 10, so the tween must not clamp its output
    // to the range.
    const Case cases[] = {
        {Ease::Linear, 3, 3.0f},   {Ease::InQuad, 5, 2.5f},    {Ease::OutQuad, 5, 7.5f},
        {Ease::OutCubic, 5, 8.75f}, {Ease::InOutQuad, 2, 0.8f}, {Ease::OutBack, 5, 10.876975f},
        {Ease::OutBounce, 5, 7.65625f}, {Ease::InExpo, 10, 10.0f},
    };
    for (const Case& c : cases) {
        // Starts outside the values expected below, so a tween that never calls its setter fails
        // the check.
        float value = -1.0f;
        eng::Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })->SetEase(c.ease);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-3f) << eng::EnumNames<Ease>::names[static_cast<int>(c.ease)];
        // The setter refers to this iteration's value, so the tween must be gone before the next
        // case.
        eng::Tweens::KillAll();
    }
}

TEST_F(EasedTween, NewTweensUseTheDefaultEase) {
    // Has to be set before the tween is created. Five frames reach t = 0.5, where InQuad gives
    // 0.25 and a linear tween would give 0.5.
    eng::Tween::defaultEase = Ease::InQuad;
    float value = 0.0f;
    eng::Tween* t = eng::Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    EXPECT_EQ(t->GetEase(), Ease::InQuad);
    Frames(5);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    // Sequences run their timeline linearly whatever the default.
    EXPECT_EQ(eng::Tweens::NewSequence()->GetEase(), Ease::Linear);
}

}  // namespace
