#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/foundation/SingletonMono.h"

namespace eng {
class AudioMixer;
class AudioClip;
}  // namespace eng

struct SoundEntry;

// Plays the sound library's sounds by name into their mixer groups, on a small pool of sources.
// When every source is busy the one that started first is taken over.
class SoundPlayer : public SingletonMono<SoundPlayer> {
public:
    static constexpr size_t kMaxSources = 16;

    // The clip's length in seconds; 0 (and a warning) for a name the library lacks.
    float PlaySound(const std::string& soundName);
    // A library entry; null for none.
    eng::AudioSource* Play(const SoundEntry& sound);
    // True while a playback of that sound goes on.
    bool IsPlaying(const std::string& soundName) const;
    void StopAll();

    // The mixer the sounds play into.
    static eng::AudioMixer& Mixer();

private:
    struct Slot {
        eng::Ref<eng::AudioSource> source;
        std::string sound;
        uint64_t started = 0;
    };
    eng::AudioSource* FreeSource();

    std::vector<Slot> slots_;
    uint64_t plays_ = 0;
};
