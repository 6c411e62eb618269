/*
 * Checks the sound list once it is loaded and looks sounds up by name. The first bad entry stops
 * the load with an error giving the file and position, such as sounds[2].clip for the third entry.
 */
#include "framework/audio/SoundLibrary.h"

#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/core/ContentError.h"

void SoundLibrary::OnLoaded() {
    const std::string file = name() + ".json";
    std::set<std::string> seen;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const SoundEntry& s = sounds[i];
        const std::string at = "sounds[" + std::to_string(i) + "]";
        if (s.name.empty()) throw eng::ContentError(file, at + ".name", "expected a sound name");
        // The set's insert reports false for a name it already holds, which exposes the duplicate.
        if (!seen.insert(s.name).second) throw eng::ContentError(file, at + ".name", "\"" + s.name + "\" is named twice");
        if (!s.clip) throw eng::ContentError(file, at + ".clip", "expected {\"asset\": clip path}");
        if (s.volume < 0.0f || s.volume > 1.0f) throw eng::ContentError(file, at + ".volume", "expected a value in 0..1");
        if (!eng::AudioMixer::Main().FindGroup(s.output))
            throw eng::ContentError(file, at + ".output", "\"" + s.output + "\" is not a group of the main mixer");
    }
}

const SoundEntry* SoundLibrary::GetSound(const std::string& name) const {
    // Loading rejects repeated names, so the first match is the only one. The returned pointer is
    // valid only while the list is unchanged.
    for (const SoundEntry& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}
