/*
 * Makes the audio components known to the registry by name, then enrols reset callbacks for state
 * that belongs to no single component instance: the event system's and the static map of SfxPlayer
 * locks. A new sound component needs its own line here, and new static state its own callback.
 */
#include "framework/audio/RegisterFrameworkAudio.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "framework/audio/AudioChannelManager.h"
#include "framework/audio/AudioMixerController.h"
#include "framework/audio/GameEventSystem.h"
#include "framework/audio/GameEventTrigger.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/MusicController.h"
#include "framework/audio/SfxPlayer.h"
#include "framework/audio/SfxSingleChannelPlayer.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/audio/UIHapticToggle.h"
#include "framework/audio/UIMusicToggle.h"
#include "framework/audio/UISoundToggle.h"

void RegisterFrameworkAudio(eng::Registry& registry) {
    registry.Component<AudioChannelManager>("AudioChannelManager");
    registry.Component<AudioMixerController>("AudioMixerController");
    registry.Component<GameEventTrigger>("GameEventTrigger");
    registry.Component<HapticManager>("HapticManager");
    registry.Component<MusicController>("MusicController");
    registry.Component<SfxPlayer>("SfxPlayer");
    registry.Component<SfxSingleChannelPlayer>("SfxSingleChannelPlayer");
    registry.Component<SoundPlayer>("SoundPlayer");
    registry.Component<UIHapticToggle>("UIHapticToggle");
    registry.Component<UIMusicToggle>("UIMusicToggle");
    registry.Component<UISoundToggle>("UISoundToggle");
    eng::GlobalState::Enrol("GameEventSystem", &GameEventSystem::Reset, eng::GlobalState::Framework);
    // An entry left true in this map would make single-channel players of that sound refuse to
    // play, so leftover locks are dropped with the other global state.
    eng::GlobalState::Enrol("SfxPlayer", [] { SfxPlayer::playings.clear(); }, eng::GlobalState::Framework);
}
