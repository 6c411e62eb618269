/*
 * Turns a source's settings and calls into changes on voices owned by the AudioSystem. The source
 * keeps the id of one main voice, taken on first need and reused; one-shots get voices of their
 * own, reached later only through the source's instance id. Voices are touched only inside
 * callbacks given to With and ForOwned. SyncVoice carries changed settings over to voices already
 * in use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"

namespace eng {

AudioSource::AudioSource() { AudioSystem::Get().AddSource(this); }

// Uses Existing() because the system may already be gone, in which case there is nothing left to
// release.
AudioSource::~AudioSource() {
    if (AudioSystem* s = AudioSystem::Existing()) {
        s->ReleaseOwned(GetInstanceID());
        s->RemoveSource(this);
    }
}

// The strings are the keys used in prefabs, so renaming one breaks the prefabs that set it.
void AudioSource::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("clip", clip);
    f("output", output);
    f("loop", loop);
    f("volume", volume);
    f("pitch", pitch);
    f("mute", mute);
    f("playOnAwake", playOnAwake);
    f("ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Forgets the id along with the voices, so later calls do not act on a voice this source no longer
// owns.
void AudioSource::OnDestroy() {
    AudioSystem::Get().ReleaseOwned(GetInstanceID());
    voice_ = -1;
}

AudioMixerGroup* AudioSource::outputAudioMixerGroup() const {
    if (output.empty()) return nullptr;
    // Looks the group up only when the name changes. SyncVoice comes through here regularly, so a
    // wrong name warns once and then quietly keeps giving null until output changes.
    if (output != resolvedName_) {
        resolvedName_ = output;
        resolved_ = AudioMixer::Main().FindGroup(output);
        if (!resolved_) Debug::LogWarning("AudioSource " + name() + ": no mixer group \"" + output + "\", playing to the master");
    }
    return resolved_;
}

// Stores the name, not the pointer; the next outputAudioMixerGroup() call looks it up in the main
// mixer. Null clears the name, which means the master.
void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) { output = group ? group->name() : std::string(); }

void AudioSource::ApplySettings(AudioVoice& v, float volumeScale) const {
    // The isfinite test is needed because clamp passes NaN through. Only the source's own volume
    // is capped at 1: volume 1.5 with scale 0.5 gives 0.5, but volume 0.8 with scale 2 gives 1.6.
    // A negative scale gives silence.
    v.volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
    // A pitch that is not finite falls back to normal speed, while such a volume above falls back
    // to silence.
    v.pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.0f, 3.0f);
    v.mute = mute;
    v.group = outputAudioMixerGroup();
    v.ignoreListenerPause = ignoreListenerPause;
}

// Returns the main voice, or a negative id when none is free; callers must check before using it.
// A failed attempt leaves voice_ negative, so the next call tries again.
int AudioSource::EnsureVoice() {
    AudioSystem& sys = AudioSystem::Get();
    sys.EnsureInLoop();
    if (voice_ < 0) {
        voice_ = sys.Allocate(GetInstanceID(), false);
        if (voice_ < 0) Debug::LogWarning("AudioSource " + name() + ": every voice is busy");
    }
    return voice_;
}

// A disabled source would never hear its OnDisable stop: it does not start.
bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source (" + name() + ")");
    return false;
}

void AudioSource::Play() {
    AudioClip* c = clip.get();
    if (!c || !CanPlay()) return;
    if (EnsureVoice() < 0) return;
    AudioSystem::Get().Prepare(c);
    AudioSystem::Get().With(voice_, [&](AudioVoice& v) {
        ApplySettings(v, 1.0f);
        v.clip = c;
        v.loop = loop;
        // Starts over even when the voice was paused or had been moved by SetTime; a seek must
        // therefore come after Play.
        v.position = 0.0;
        v.appliedGain = -1.0f;
        v.state = AudioVoice::State::Playing;
    });
}

void AudioSource::Stop() {
    AudioSystem* sys = AudioSystem::Existing();
    if (!sys) return;
    // Goes by owner and does not look at voice_, since a source that has only played one-shots has
    // no main voice but still has sounds to end. The main voice's id is kept for the next Play.
    sys->ForOwned(GetInstanceID(), [](AudioVoice& v) { v.Stop(); });
}

void AudioSource::Pause() {
    if (voice_ < 0) return;
    AudioSystem::Get().ForOwned(GetInstanceID(), [](AudioVoice& v) {
        // Leaves stopped voices alone; marking them paused would make UnPause start them.
        if (v.state == AudioVoice::State::Playing) v.state = AudioVoice::State::Paused;
    });
}

void AudioSource::UnPause() {
    if (voice_ < 0) return;
    AudioSystem::Get().ForOwned(GetInstanceID(), [](AudioVoice& v) {
        if (v.state == AudioVoice::State::Paused) v.state = AudioVoice::State::Playing;
    });
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    AudioSystem& sys = AudioSystem::Get();
    sys.EnsureInLoop();
    // Takes a new voice per call, so one-shots overlap each other and the main clip. The id is not
    // stored, and Stop finds the voice through its owner.
    const int id = sys.Allocate(GetInstanceID(), true);
    if (id < 0) {
        Debug::LogWarning("AudioSource " + name() + ": every voice is busy, one-shot dropped");
        return;
    }
    sys.Prepare(oneShot);
    sys.With(id, [&](AudioVoice& v) {
        ApplySettings(v, volumeScale);
        v.clip = oneShot;
        v.state = AudioVoice::State::Playing;
    });
}

// Looks only at the main voice and is false while it is paused.
bool AudioSource::isPlaying() const {
    if (voice_ < 0) return false;
    return AudioSystem::Get().With(voice_, [](AudioVoice& v) { return v.state == AudioVoice::State::Playing; });
}

float AudioSource::time() const {
    if (voice_ < 0) return 0.0f;
    return AudioSystem::Get().With(voice_, [](AudioVoice& v) {
        // The voice counts its position in frames: 24000 at 48 kHz is 0.5 s.
        return static_cast<float>(v.position / AudioClip::kFrequency);
    });
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = clip.get();
    if (!c || EnsureVoice() < 0) return;
    const double frames = static_cast<double>(c->samples());
    // Keeps the position on an existing frame: in a clip of 96000 frames, 5 s asks for 240000 and
    // gets 95999. A clip whose length is still 0 gives 0, as does a time that is not finite.
    const double at = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.0f) * AudioClip::kFrequency,
                                 0.0, std::max(0.0, frames - 1.0));
    AudioSystem::Get().With(voice_, [&](AudioVoice& v) {
        // The voice may still hold another clip, or none. It takes this one but is left stopped,
        // so seeking alone does not start a sound.
        if (v.clip != c) {
            v.clip = c;
            v.state = AudioVoice::State::Stopped;
        }
        v.position = at;
    });
}

// Does not copy the clip: a new one assigned during playback is heard only after Play, or put in
// place by SetTime.
void AudioSource::SyncVoice() {
    if (voice_ < 0) return;
    AudioSystem::Get().ForOwned(GetInstanceID(), [&](AudioVoice& v) {
        if (v.oneShot) {
            // Calling ApplySettings here would overwrite the volumeScale given to PlayOneShot,
            // which is kept nowhere else.
            v.mute = mute;  // a one-shot keeps the volume it started with
            return;
        }
        ApplySettings(v, 1.0f);
        v.loop = loop;
    });
}

}  // namespace eng
