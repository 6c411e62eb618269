/*
 * Checks the rumble settings chosen for the haptic types, and what a request does when there is no
 * gamepad. The first test compares strengths and durations with each other, not with fixed
 * numbers, so the values can be tuned as long as their order holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Vibration.h"

namespace {

using eng::HapticTypes;
using eng::Vibration;

TEST(Vibration, LightIsShortAndWeakMediumLongerAndStronger) {
    const Vibration::Rumble light = Vibration::RumbleFor(HapticTypes::LightImpact);
    const Vibration::Rumble medium = Vibration::RumbleFor(HapticTypes::MediumImpact);
    const Vibration::Rumble heavy = Vibration::RumbleFor(HapticTypes::HeavyImpact);
    EXPECT_GT(light.milliseconds, 0u);
    EXPECT_GT(light.highFrequency, 0.0f);
    EXPECT_LT(light.milliseconds, medium.milliseconds);
    EXPECT_LT(light.lowFrequency, medium.lowFrequency);
    EXPECT_LT(light.highFrequency, medium.highFrequency);
    EXPECT_LT(medium.milliseconds, heavy.milliseconds);
}

// Tests run without a window, so no gamepad is ever opened: requests are heard but nothing vibrates.
TEST(Vibration, WithoutAGamepadNothingVibrates) {
    std::vector<HapticTypes> heard;
    // The handler holds a reference to the local vector, so it has to be removed before the test
    // returns.
    const auto id = Vibration::requested += [&](HapticTypes t) { heard.push_back(t); };
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_FALSE(Vibration::Haptic(HapticTypes::LightImpact));
    EXPECT_FALSE(Vibration::Haptic(HapticTypes::MediumImpact));
    EXPECT_FALSE(Vibration::Vibrate());
    Vibration::requested -= id;
    // Both haptic requests arrive in order even though they returned false, while Vibrate() adds
    // no entry.
    EXPECT_EQ(heard, (std::vector<HapticTypes>{HapticTypes::LightImpact, HapticTypes::MediumImpact}));
}

}  // namespace
