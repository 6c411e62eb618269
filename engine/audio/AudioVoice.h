#pragma once
#include <cstdint>

namespace eng {

class AudioClip;
class AudioMixerGroup;

// One playing sound in the mixer's table: a source's clip or one of its one-shots.
struct AudioVoice {
    enum class State : uint8_t { Free, Stopped, Playing, Paused };

    State state = State::Free;
    AudioClip* clip = nullptr;
    double position = 0.0;  // frames into the clip
    float volume = 1.0f;
    float pitch = 1.0f;
    float appliedGain = -1.0f;  // the gain of the last mixed block; ramps towards the new one
    AudioMixerGroup* group = nullptr;  // null: the master group
    int owner = 0;  // instance id of the source
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    bool ignoreListenerPause = false;

    // Ends playback: a one-shot frees its voice, a source's voice rewinds.
    void Stop() {
        if (oneShot) {
            *this = AudioVoice{};
        } else {
            state = State::Stopped;
            position = 0.0;
        }
    }
};

}  // namespace eng
