#pragma once
#include <cstddef>
#include <vector>

namespace eng {

// Interleaved stereo float samples (left, right, left, ...), nominally in [-1, 1].
struct AudioBuffer {
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    int sampleRate = kSampleRate;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
    void Resize(size_t frameCount) { samples.assign(frameCount * kChannels, 0.0f); }
};

}  // namespace eng
