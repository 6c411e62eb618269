#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Tween;
}

// Sets, mutes and fades one exposed volume (in dB) of the main mixer.
// A new fade or a direct set stops a running fade of the same volume, whichever controller started it.
class AudioMixerController : public eng::Behaviour {
public:
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kFullDb = 0.0f;

    std::string volumeParam;

    void Reflect(eng::Fields& f) override;

    void SetVolume(float val);
    // False (val untouched) when the parameter is not exposed by the mixer.
    bool GetVolume(float& val) const;
    void Mute();
    void Unmute();
    void ToMute(float duration);
    void ToUnmute(float duration);

    // The tween of a fade in progress, or null.
    eng::Tween* Fade() const;

private:
    void FadeTo(float db, float duration);
    void Write(float db) const;
    std::string FadeId() const { return "AudioMixer." + volumeParam; }

    eng::Ref<eng::Tween> fade_;
};
