#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "framework/foundation/SingletonScriptObject.h"

// One named sound: its clip, the mixer group it plays into and its loudness.
struct SoundEntry {
    std::string name;
    eng::Ref<eng::AudioClip> clip;
    std::string output = "SFX";  // a group of the main mixer
    float volume = 1.0f;         // 0..1

    void Reflect(eng::Fields& f) {
        f("name", name);
        f("clip", clip);
        f("output", output);
        f("volume", volume);
    }
};

// The game's sounds by name (resources/SoundLibrary.json).
class SoundLibrary : public SingletonScriptObject<SoundLibrary> {
public:
    static const char* ClassName() { return "SoundLibrary"; }

    std::vector<SoundEntry> sounds;

    void Reflect(eng::Fields& f) override { f("sounds", sounds); }
    // Empty, repeated or clipless names, out-of-range volumes and unknown groups are content errors.
    void OnLoaded() override;

    // The sound of that name, or null.
    const SoundEntry* GetSound(const std::string& name) const;
};
