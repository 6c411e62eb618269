/*
 * Drives music through two looping sources and applies the player's switches to mixer groups.
 * PlayMenuMusic and PlayRandomIngameMusic stop each other's player before drawing a track from
 * SoundSetting. The race pick is remembered in ingameIndex_, because the winning jingle borrows
 * the race player and PlayIngameMusic later puts the same track back. winningMusicInvokeId_ holds
 * the one pending jingle, which starting or stopping race music cancels.
 */
#include "framework/audio/MusicController.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "framework/audio/SoundSetting.h"
#include "framework/userdata/BasicUserData.h"

namespace {

const std::vector<MusicConfig>* Tracks(bool ingame) {
    SoundSetting* s = SoundSetting::Ins();
    if (!s) return nullptr;
    return ingame ? &s->ingameMusics : &s->menuMusics;
}

// A uniform index; redrawn while it equals `avoid` (a list of one always gives that one).
int Draw(size_t count, int avoid) {
    // Callers take -1 as nothing to play.
    if (count == 0) return -1;
    const int n = static_cast<int>(count);
    // The redraw needs n > 1, or a single track equal to `avoid` would loop forever. With count 3
    // and avoid 1 the result is 0 or 2.
    int i = eng::Random::Range(0, n);
    while (n > 1 && i == avoid) i = eng::Random::Range(0, n);
    return i;
}

// Stores a switch that changed, so that a game killed in the background keeps it.
void Store(bool& field, bool value) {
    BasicUserData* data = BasicUserData::Ins();
    if (!data || field == value) return;
    field = value;
    data->dirty = true;
    data->Save();
}

}  // namespace

void MusicController::Reflect(eng::Fields& f) {
    SingletonMono<MusicController>::Reflect(f);
    f("musicGroupMixer", musicGroupMixer);
    f("sfxGroupMixer", sfxGroupMixer);
    f("ingameSfxMixer", ingameSfxMixer);
    f("menuMusicPlayer", menuMusicPlayer);
    f("ingameMusicPlayer", ingameMusicPlayer);
    f("winningAudio", winningAudio);
}

void MusicController::Awake() {
    executer = std::make_unique<LateExe::Executer>(this);
    EnsureParts();
    // The switch is read when the delay ends, not now, so a change made within that second is
    // respected.
    executer->DelayExecute(kSfxSwitchDelay, [this] { SetSfxOn(IsSfxOn()); });
    eng::Object::DontDestroyOnLoad(gameObject());
}

void MusicController::EnsureParts() {
    const auto mixer = [this](eng::Ref<AudioMixerController>& slot, const char* name, const char* param) {
        if (slot) return;
        auto* go = eng::GameObject::Create(name, transform());
        slot = go->AddComponent<AudioMixerController>();
        slot->volumeParam = param;
    };
    mixer(musicGroupMixer, "MusicGroup", "MusicVolume");
    mixer(sfxGroupMixer, "SFXGroup", "SFXVolume");
    mixer(ingameSfxMixer, "InGameSFXGroup", "InGameSFXVolume");
    const auto player = [this](eng::Ref<eng::AudioSource>& slot, const char* name) {
        if (slot) return;
        auto* go = eng::GameObject::Create(name, transform());
        // The object stays inactive until its source is set up, so playOnAwake is already false
        // when it is activated.
        go->SetActive(false);
        slot = go->AddComponent<eng::AudioSource>();
        slot->output = "Music";
        slot->loop = true;
        slot->playOnAwake = false;
        go->SetActive(true);
    };
    player(menuMusicPlayer, "MenuMusic");
    player(ingameMusicPlayer, "IngameMusic");
    if (!winningAudio) winningAudio = eng::Resources::Load<eng::AudioClip>("Audio/Music/win_jingle");
}

bool MusicController::IsMusicOn() const {
    const BasicUserData* data = BasicUserData::Ins();
    return !data || data->musicOn;
}

bool MusicController::IsSfxOn() const {
    const BasicUserData* data = BasicUserData::Ins();
    return !data || data->soundOn;
}

void MusicController::SetMusicOn(bool isOn) {
    // The choice is stored even when there is no mixer to apply it to.
    if (BasicUserData* data = BasicUserData::Ins()) Store(data->musicOn, isOn);
    if (!musicGroupMixer) return;
    if (isOn)
        musicGroupMixer->ToUnmute(kMusicFade);
    else
        musicGroupMixer->ToMute(kMusicFade);
}

void MusicController::SetSfxOn(bool isOn) {
    if (BasicUserData* data = BasicUserData::Ins()) Store(data->soundOn, isOn);
    if (!sfxGroupMixer) return;
    if (isOn)
        sfxGroupMixer->Unmute();
    else
        sfxGroupMixer->Mute();
}

void MusicController::PlayMenuMusic() {
    StopIngameMusic();
    // Reapplies the current switch to the mixer; nothing is saved, since the value does not
    // change.
    SetMusicOn(IsMusicOn());
    if (!menuMusicPlayer || menuMusicPlayer->isPlaying()) return;
    const std::vector<MusicConfig>* tracks = Tracks(false);
    // No index equals -1, so the same menu track may come up twice in a row.
    const int i = tracks ? Draw(tracks->size(), -1) : -1;
    if (i < 0) return;
    menuMusicPlayer->clip = (*tracks)[static_cast<size_t>(i)].audioClip;
    menuMusicPlayer->Play();
}

void MusicController::StopMenuMusic() {
    if (menuMusicPlayer) menuMusicPlayer->Stop();
}

// Draws a race track other than the last one when the list has at least two: with 4 tracks and
// last index 2 it gives 0, 1 or 3. If the race player is already playing, both its clip and
// ingameIndex_ stay as they are.
void MusicController::PlayRandomIngameMusic() {
    StopMenuMusic();
    if (ingameMusicPlayer && !ingameMusicPlayer->isPlaying()) {
        const std::vector<MusicConfig>* tracks = Tracks(true);
        const int i = tracks ? Draw(tracks->size(), ingameIndex_) : -1;
        if (i >= 0) {
            ingameIndex_ = i;
            ingameMusicPlayer->clip = (*tracks)[static_cast<size_t>(i)].audioClip;
            ingameMusicPlayer->loop = true;
            ingameMusicPlayer->Play();
        }
    }
    CancelWinningMusic();
}

// Plays the remembered track without checking whether the player is busy, and draws a new one only
// when InGameMusicConfig finds none.
void MusicController::PlayIngameMusic() {
    const MusicConfig* chosen = InGameMusicConfig();
    if (chosen && ingameMusicPlayer) {
        // The jingle may have taken the player over since: back to the chosen track.
        ingameMusicPlayer->clip = chosen->audioClip;
        ingameMusicPlayer->loop = true;
        ingameMusicPlayer->Play();
    } else if (!chosen) {
        PlayRandomIngameMusic();
    }
    CancelWinningMusic();
}

void MusicController::StopIngameMusic() {
    if (ingameMusicPlayer) ingameMusicPlayer->Stop();
    CancelWinningMusic();
}

// Replaces a jingle still waiting, so at most one is pending. ingameIndex_ is left alone, which
// lets PlayIngameMusic return to the race track afterwards.
void MusicController::PlayWinningMusic(float delay) {
    CancelWinningMusic();
    if (!executer) executer = std::make_unique<LateExe::Executer>(this);
    winningMusicInvokeId_ = executer->DelayExecute(delay, [this] {
        // This call is no longer pending, so the id is emptied and a later cancel has nothing to
        // stop.
        winningMusicInvokeId_ = {};
        if (!ingameMusicPlayer) return;
        ingameMusicPlayer->clip = winningAudio;
        ingameMusicPlayer->loop = false;  // a jingle plays once
        ingameMusicPlayer->Play();
    });
}

void MusicController::CancelWinningMusic() {
    if (winningMusicInvokeId_ && executer) executer->StopExecute(winningMusicInvokeId_);
    winningMusicInvokeId_ = {};
}

const MusicConfig* MusicController::InGameMusicConfig() const {
    const std::vector<MusicConfig>* tracks = Tracks(true);
    // Covers both -1, before the first choice, and an index past the end of the list.
    if (!tracks || ingameIndex_ < 0 || ingameIndex_ >= static_cast<int>(tracks->size())) return nullptr;
    return &(*tracks)[static_cast<size_t>(ingameIndex_)];
}
