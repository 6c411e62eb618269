#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioMixerGroup;

// Plays a clip into a mixer group. Settings changed while playing are heard from the next
// frame on; Play, Stop, Pause and UnPause act at once.
// Prefab fields: clip ({"asset": "Audio/Sfx/click"}), output (a group of the main mixer:
// "Music", "SFX", "InGameSFX"; empty is the master), loop, volume, pitch, mute, playOnAwake,
// ignoreListenerPause.
class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    std::string output;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, 0..3
    bool mute = false;
    bool playOnAwake = true;  // plays each time the component is enabled
    bool ignoreListenerPause = false;

    AudioSource();
    ~AudioSource() override;

    void Reflect(Fields& f) override;

    // Plays the clip from its start (again, if it was playing). A disabled source does not play.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays another clip over this source's one, scaled by volumeScale; Stop ends it too.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    // Playing the clip (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    // Position in the clip, seconds.
    float time() const;
    void SetTime(float seconds);

    AudioMixerGroup* outputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Copies the settings into the source's voices (the audio system, once a frame).
    void SyncVoice();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int EnsureVoice();
    bool CanPlay() const;
    void ApplySettings(struct AudioVoice& v, float volumeScale) const;

    int voice_ = -1;
    mutable std::string resolvedName_;
    mutable AudioMixerGroup* resolved_ = nullptr;
};

}  // namespace eng
