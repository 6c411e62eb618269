/*
 * Resolves a name to a library entry, then plays it on a source from slots_, which grows on demand
 * up to kMaxSources. Each playback is stamped from the plays_ counter, and FreeSource uses the
 * stamps to choose which source to take over.
 */
#include "framework/audio/SoundPlayer.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "framework/audio/SoundLibrary.h"

eng::AudioMixer& SoundPlayer::Mixer() { return eng::AudioMixer::Main(); }

float SoundPlayer::PlaySound(const std::string& soundName) {
    const SoundLibrary* library = SoundLibrary::Ins();
    const SoundEntry* sound = library ? library->GetSound(soundName) : nullptr;
    if (!sound) {
        eng::Debug::LogWarning("SoundPlayer - sound \"" + soundName + "\" does not exist");
        return 0.0f;
    }
    // Play returns null for an entry without a clip, so the clip is dereferenced only when it
    // exists.
    return Play(*sound) ? sound->clip->length() : 0.0f;
}

eng::AudioSource* SoundPlayer::Play(const SoundEntry& sound) {
    if (!sound.clip) return nullptr;
    eng::AudioSource* source = FreeSource();
    if (!source) return nullptr;
    source->clip = sound.clip;
    source->output = sound.output;
    source->volume = sound.volume;
    source->loop = false;
    source->Play();
    for (Slot& s : slots_)
        if (s.source.get() == source) {
            s.sound = sound.name;
            s.started = ++plays_;
        }
    return source;
}

eng::AudioSource* SoundPlayer::FreeSource() {
    // Slots whose source is gone are removed first, because the loop below dereferences each
    // source unchecked.
    std::erase_if(slots_, [](const Slot& s) { return !s.source; });
    Slot* oldest = nullptr;
    for (Slot& s : slots_) {
        if (!s.source->isPlaying()) return s.source.get();
        if (!oldest || s.started < oldest->started) oldest = &s;
    }
    if (slots_.size() < kMaxSources) {
        auto* made = gameObject()->AddComponent<eng::AudioSource>();
        made->playOnAwake = false;
        slots_.push_back({made, "", 0});
        return made;
    }
    // With all 16 busy and stamped 5 to 20, the slot stamped 5 is stopped; Play then restamps it
    // 21, making it the newest.
    oldest->source->Stop();
    return oldest->source.get();
}

bool SoundPlayer::IsPlaying(const std::string& soundName) const {
    for (const Slot& s : slots_)
        if (s.source && s.sound == soundName && s.source->isPlaying()) return true;
    return false;
}

void SoundPlayer::StopAll() {
    for (Slot& s : slots_)
        if (s.source) s.source->Stop();
}
