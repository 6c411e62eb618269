/*
 * Works out the coefficients that Process applies to each sample. Set leaves the running state
 * alone, so the cutoff can move during a sound without restarting the filter.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

void SynthFilter::Set(Type type, int order, double cutoff, double q, double sampleRate) {
    // Keeps the cutoff below half the sample rate: at 48000 Hz the range is 10 to 21600 Hz.
    const double f = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    // A band-pass has no one-pole form, so order 1 falls through to the second-order design.
    if (order == 1 && type != Type::BandPass) {
        // The share of the remaining distance the low-pass covers per sample: 1000 Hz at 48000 Hz
        // gives about 0.123.
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * f / sampleRate);
        if (type == Type::LowPass) {
            b0_ = static_cast<float>(a);
            b1_ = 0.0f;
        } else {
            b0_ = static_cast<float>(1.0 - a);
            b1_ = -b0_;
        }
        b2_ = 0.0f;
        a1_ = static_cast<float>(-(1.0 - a));
        a2_ = 0.0f;
        return;
    }
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type) {
        case Type::LowPass:
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = b0;
            break;
        case Type::HighPass:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case Type::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Process assumes a leading feedback coefficient of 1, hence the division by a0.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * cw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

}  // namespace eng
