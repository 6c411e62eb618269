/*
 * Measures loudness and brings a buffer to a target level under a ceiling with a soft clipper.
 * Normalise looks for the gain whose clipped result has the wanted RMS, trying each candidate
 * through MeanSquare without touching the samples, and rewrites the buffer once at the end. Limit
 * applies the same curve with no gain.
 */
#include "engine/audio/SynthNormaliser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {
constexpr double kKnee = 0.6;  // of the ceiling

double ToDb(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

float Clip(float x, float knee, float ceiling) {
    const float a = std::abs(x);
    if (a <= knee) return x;
    const float room = ceiling - knee;
    // The curve leaves the knee with slope 1, so there is no audible corner, and flattens towards
    // the ceiling. With ceiling 1 and knee 0.6, an input of 1.0 comes out at 0.6 + 0.4 * tanh(1),
    // about 0.905.
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

double MeanSquare(const std::vector<float>& samples, float gain, float knee, float ceiling) {
    double sum = 0.0;
    for (float s : samples) {
        const double y = Clip(s * gain, knee, ceiling);
        sum += y * y;
    }
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}
}  // namespace

double SynthNormaliser::RmsDb(const AudioBuffer& buffer) {
    double sum = 0.0;
    for (float s : buffer.samples) sum += static_cast<double>(s) * s;
    return buffer.samples.empty() ? ToDb(0.0) : ToDb(std::sqrt(sum / static_cast<double>(buffer.samples.size())));
}

double SynthNormaliser::PeakDb(const AudioBuffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer.samples) peak = std::max(peak, std::abs(s));
    return ToDb(peak);
}

void SynthNormaliser::Limit(AudioBuffer& buffer, double ceilingDb) {
    const auto ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
    for (float& s : buffer.samples) s = Clip(s, ceiling * static_cast<float>(kKnee), ceiling);
}

void SynthNormaliser::Normalise(AudioBuffer& buffer, double targetRmsDb, double ceilingDb) {
    const double rms = std::pow(10.0, RmsDb(buffer) / 20.0);
    // Silence measures as minus infinity dB, which turns back into 0 here; no gain could raise it,
    // and dividing by it below would fail.
    if (!(rms > 0.0)) return;
    const double target = std::pow(10.0, targetRmsDb / 20.0);
    const auto ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
    const float knee = ceiling * static_cast<float>(kKnee);
    // Limiting takes some loudness away; a few rounds of correction make up for it.
    double gain = target / rms;
    for (int round = 0; round < 8; ++round) {
        const double reached = std::sqrt(MeanSquare(buffer.samples, static_cast<float>(gain), knee, ceiling));
        if (std::abs(ToDb(reached) - targetRmsDb) < 0.02) break;
        // Scales by the shortfall: a target of 0.2 with 0.16 reached multiplies the gain by 1.25.
        // The round limit matters when the target is too near the ceiling to be reached.
        gain *= target / reached;
    }
    for (float& s : buffer.samples) s = Clip(s * static_cast<float>(gain), knee, ceiling);
}

}  // namespace eng
