#pragma once
#include <vector>

#include "framework/audio/MusicConfig.h"
#include "framework/foundation/SingletonScriptObject.h"

// The music tracks of the race and of the menu (resources/SoundSetting.json).
class SoundSetting : public SingletonScriptObject<SoundSetting> {
public:
    static const char* ClassName() { return "SoundSetting"; }

    std::vector<MusicConfig> ingameMusics;
    std::vector<MusicConfig> menuMusics;

    void Reflect(eng::Fields& f) override {
        f("ingameMusics", ingameMusics);
        f("menuMusics", menuMusics);
    }
    // A track without a clip is a content error.
    void OnLoaded() override;
};
