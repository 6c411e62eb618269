#pragma once
#include <atomic>
#include <string>

#include "engine/core/Object.h"

namespace eng {

class AudioMixer;

// One group of a mixer: a volume in decibels on top of its parent's.
// Volumes are read by the mixing thread, so they are atomics.
class AudioMixerGroup : public Object {
public:
    // At or below this a group is silent.
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent);

    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    // "Master/SFX/InGameSFX".
    std::string path() const;

    float volumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
    void SetVolumeDb(float db);
    // This group's gain times every parent's: what a source routed here is scaled by.
    float EffectiveGain() const;

    // Decibels to a gain factor: -80 dB (or less) is 0, 0 dB is 1.
    static float DbToGain(float db);

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    std::atomic<float> volumeDb_{0.0f};
};

}  // namespace eng
