#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/audio/AudioMixerController.h"
#include "framework/audio/MusicConfig.h"
#include "framework/foundation/Executer.h"
#include "framework/foundation/SingletonMono.h"

// Plays one menu track and one race track at a time, the winning jingle after a delay, and
// applies the player's music and sound switches (kept in BasicUserData).
// Parts not set in content are made on Awake: the three group volumes, two looping music
// sources into the "Music" group and the jingle "Audio/Music/win_jingle".
class MusicController : public SingletonMono<MusicController> {
public:
    static constexpr float kMusicFade = 0.2f;
    static constexpr float kSfxSwitchDelay = 1.0f;

    eng::Ref<AudioMixerController> musicGroupMixer;
    eng::Ref<AudioMixerController> sfxGroupMixer;
    eng::Ref<AudioMixerController> ingameSfxMixer;
    eng::Ref<eng::AudioSource> menuMusicPlayer;
    eng::Ref<eng::AudioSource> ingameMusicPlayer;
    eng::Ref<eng::AudioClip> winningAudio;

    void Reflect(eng::Fields& f) override;
    void Awake() override;

    void PlayMenuMusic();
    void StopMenuMusic();
    void PlayIngameMusic();
    void PlayRandomIngameMusic();
    void StopIngameMusic();
    void PlayWinningMusic(float delay);

    bool IsMusicOn() const;
    void SetMusicOn(bool isOn);
    bool IsSfxOn() const;
    void SetSfxOn(bool isOn);

    // The pending jingle; empty when none.
    const LateExe::InvokeId& WinningMusicInvokeId() const { return winningMusicInvokeId_; }
    // The race track chosen last; null until the first choice.
    const MusicConfig* InGameMusicConfig() const;

private:
    void EnsureParts();
    void CancelWinningMusic();

    std::unique_ptr<LateExe::Executer> executer;
    LateExe::InvokeId winningMusicInvokeId_;
    int ingameIndex_ = -1;
};
