/*
 * Steps, wraps, damps and rounds single floats. The angle functions rest on Repeat, which
 * DeltaAngle turns into a signed shortest difference, and the int conversions round first and then
 * pass through SaturatingInt. No state is kept between calls: SmoothDamp updates a velocity that
 * the caller owns.
 */
#include "engine/math/Mathf.h"

namespace eng {
namespace {
int SaturatingInt(float v) {
    // Casting NaN or an out-of-range float to int is undefined, and NaN would fail both
    // comparisons below.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // 2^31 is the first float above INT_MAX.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
}  // namespace

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, Repeat turns -340 into 20; from 10 to 350 it gives 340, which becomes -20
    // here.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, but the step below is not wrapped: from 350 towards 10 by 15 gives
    // 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // A tiny negative t rounds up to exactly length.
    return r >= length ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Pulling the target closer caps the speed: the spring never sees a distance above maxSpeed *
    // smoothTime.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
    const float lower = std::floor(v);
    const float frac = v - lower;
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.0f;
    // Exact halves: 2.5 has the even lower 2 and keeps it; -2.5 has the odd lower -3 and goes up
    // to -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::RoundToInt(float v) { return SaturatingInt(Round(v)); }
int Mathf::FloorToInt(float v) { return SaturatingInt(std::floor(v)); }
int Mathf::CeilToInt(float v) { return SaturatingInt(std::ceil(v)); }

}  // namespace eng
