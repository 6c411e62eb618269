/*
 * Funnels direct calls, enabling and game events into Play, which takes the single-channel lock if
 * asked, looks the name up in SoundLibrary and plays on its own audioSource or else through the
 * shared SoundPlayer. Awake wires each config entry to a GameEventTrigger on the same object.
 * Locks live in the static playings map, so a player that takes one must give it back, after the
 * clip's length or when disabled.
 */
#include "framework/audio/SfxPlayer.h"

#include "engine/core/Fields.h"
#include "engine/core/MethodTable.h"
#include "framework/audio/GameEventSystem.h"
#include "framework/audio/GameEventTrigger.h"
#include "framework/audio/SoundLibrary.h"
#include "framework/audio/SoundPlayer.h"

namespace {
const SoundEntry* FindSound(const std::string& name) {
    const SoundLibrary* library = SoundLibrary::Ins();
    return library ? library->GetSound(name) : nullptr;
}
}  // namespace

void SfxPlayer::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("singleChannel", singleChannel);
    f("soundName", soundName);
    f("autoPlay", autoPlay);
    f("audioSource", audioSource);
    f("sfxPlayerConfigs", sfxPlayerConfigs);
}

void SfxPlayer::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    // A missing argument, or one that does not convert to a string, falls back to soundName.
    t.AddRaw("OnSfx", [](eng::Component& self, const eng::MethodArgs& args) {
        auto& player = static_cast<SfxPlayer&>(self);
        std::string name;
        if (!args.empty() && eng::detail::ArgCast(args[0], name))
            player.OnSfx(name);
        else
            player.OnSfx();
    });
    t.AddRaw("Play", [](eng::Component& self, const eng::MethodArgs& args) {
        std::string name;
        if (!args.empty()) eng::detail::ArgCast(args[0], name);
        static_cast<SfxPlayer&>(self).Play(name);
    });
}

void SfxPlayer::Awake() {
    executer = std::make_unique<LateExe::Executer>(this);
    for (const SfxPlayerConfig& config : sfxPlayerConfigs) {
        auto* trigger = gameObject()->AddComponent<GameEventTrigger>();
        trigger->eventName = config.eventName;
        const std::string sound = config.soundName;
        trigger->handler = [self = eng::Ref<SfxPlayer>(this), sound] {
            if (SfxPlayer* p = self.get()) p->Play(sound);
        };
        // GameEventTrigger::Awake registers only a trigger that already has a name, and here the
        // name is set after AddComponent, so registration is done explicitly.
        GameEventSystem::Register(trigger);
    }
}

void SfxPlayer::OnEnable() {
    if (autoPlay) OnSfx();
}

void SfxPlayer::OnDisable() {
    if (audioSource && audioSource->loop) audioSource->Stop();
    // The scheduled release dies with the deactivation, so the lock goes now.
    ReleaseLock();
}

void SfxPlayer::ReleaseLock() {
    if (heldLock_.empty()) return;
    playings[heldLock_] = false;
    heldLock_.clear();
}

void SfxPlayer::OnSfx() { Play(soundName); }

void SfxPlayer::OnSfx(const std::string& name) { Play(name); }

float SfxPlayer::Play(const std::string& sfxName) {
    if (!EnsureSingleChannel()) return 0.0f;
    const std::string name = sfxName.empty() ? soundName : sfxName;
    const SoundEntry* sound = FindSound(name);
    if (!sound || !sound->clip) return 0.0f;
    if (audioSource) {
        // Only the clip is taken from the entry here; its volume and output are applied on the
        // SoundPlayer path.
        audioSource->clip = sound->clip;
        audioSource->Play();
    } else if (SoundPlayer* player = SoundPlayer::Ins()) {
        if (!player->Play(*sound)) return 0.0f;
    } else {
        return 0.0f;
    }
    return sound->clip->length();
}

bool SfxPlayer::EnsureSingleChannel() {
    if (!singleChannel) return true;
    // The map adds a false entry for a sound it has not seen, so the first request gets through.
    bool& playing = playings[soundName];
    if (playing) return false;
    playing = true;
    // The key is copied so that ReleaseLock frees the right entry even if soundName changes
    // meanwhile.
    heldLock_ = soundName;
    const SoundEntry* sound = FindSound(soundName);
    if ((audioSource && audioSource->loop) || !sound || !sound->clip) return true;  // held until disabled
    if (!executer) executer = std::make_unique<LateExe::Executer>(this);
    executer->DelayExecute(sound->clip->length(), [this] { ReleaseLock(); });
    return true;
}
