#pragma once

namespace eng {

// A biquad section (transposed direct form II). Second-order low-, high- and band-pass after the
// audio-EQ cookbook; first-order (one-pole) low- and high-pass as degenerate sections.
class SynthFilter {
public:
    enum class Type { LowPass, HighPass, BandPass };

    void Set(Type type, int order, double cutoff, double q, double sampleRate);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace eng
