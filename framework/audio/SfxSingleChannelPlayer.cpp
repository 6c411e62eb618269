/*
 * Enters its source into a named channel of AudioChannelManager while enabled, and asks that
 * manager before playing whether the channel is busy. Keep channel and audioSource unchanged while
 * enabled, because OnDisable unregisters with whatever values they hold then.
 */
#include "framework/audio/SfxSingleChannelPlayer.h"

#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "framework/audio/AudioChannelManager.h"

void SfxSingleChannelPlayer::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("channel", channel);
    f("audioSource", audioSource);
}

void SfxSingleChannelPlayer::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.AddRaw("Play", [](eng::Component& self, const eng::MethodArgs&) { static_cast<SfxSingleChannelPlayer&>(self).Play(); });
}

void SfxSingleChannelPlayer::OnEnable() {
    if (AudioChannelManager* m = AudioChannelManager::Ins()) m->RegisterChannel(channel, audioSource.get());
}

void SfxSingleChannelPlayer::OnDisable() {
    if (AudioChannelManager* m = AudioChannelManager::Existing()) m->UnregisterChannel(channel, audioSource.get());
}

// A busy channel refuses the request rather than queueing it, and so does an unset source.
bool SfxSingleChannelPlayer::Play() {
    AudioChannelManager* m = AudioChannelManager::Ins();
    if (!audioSource || !m || m->IsChannelPlaying(channel)) return false;
    audioSource->Play();
    return true;
}
