/*
 * Writes one named decibel volume of the main mixer, at once or through a tween. Direct sets and
 * fades first kill any tween with the same FadeId, which is built from the parameter name, so two
 * writers never compete for one volume.
 */
#include "framework/audio/AudioMixerController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"

void AudioMixerController::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("volumeParam", volumeParam);
}

void AudioMixerController::Write(float db) const {
    if (!eng::AudioMixer::Main().SetFloat(volumeParam, db))
        eng::Debug::LogWarning("AudioMixerController - \"" + volumeParam + "\" is not an exposed mixer volume");
}

void AudioMixerController::SetVolume(float val) {
    eng::Tweens::Kill(FadeId());
    Write(val);
}

bool AudioMixerController::GetVolume(float& val) const { return eng::AudioMixer::Main().GetFloat(volumeParam, val); }

void AudioMixerController::Mute() { SetVolume(kMutedDb); }

void AudioMixerController::Unmute() { SetVolume(kFullDb); }

void AudioMixerController::ToMute(float duration) { FadeTo(kMutedDb, duration); }

void AudioMixerController::ToUnmute(float duration) { FadeTo(kFullDb, duration); }

eng::Tween* AudioMixerController::Fade() const { return fade_.get(); }

void AudioMixerController::FadeTo(float db, float duration) {
    eng::Tweens::Kill(FadeId());
    // A duration of zero or less sets the volume at once without a tween.
    if (duration <= 0.0f) {
        Write(db);
        return;
    }
    float start = db;
    // The fade begins at the mixer's current level, so ToMute at -20 dB runs from -20 to -80.
    if (!GetVolume(start)) {
        Write(db);  // logs the unknown parameter
        return;
    }
    // The setter captures a copy, so the running tween needs neither this controller nor its
    // current volumeParam.
    const std::string param = volumeParam;
    fade_ = eng::Tweens::To([start] { return start; },
                            [param](float v) { eng::AudioMixer::Main().SetFloat(param, v); }, db, duration)
                ->SetEase(eng::Tween::defaultEase)
                ->SetId(FadeId())
                ->SetTarget(this);
}
