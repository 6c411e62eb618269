/*
 * Registers the audio components, the device backend and the clip loader, and enrols a reset of
 * the listener's pause flag.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

void RegisterAudio(Registry& registry) {
    registry.Component<AudioListener>("AudioListener");
    registry.Component<AudioSource>("AudioSource");
    // Handed over as a function: the device is not opened until the factory is called.
    registry.Backend("audio", &AudioSystem::CreateBackend);
    registry.Loader(typeid(AudioClip), &AudioClipLoader::LoadAsset);
    GlobalState::Enrol("AudioListener", [] { AudioListener::pause = false; }, GlobalState::Engine);
}

}  // namespace eng
