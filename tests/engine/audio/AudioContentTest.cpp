#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/core/Resources.h"

// The game's own sounds: every recipe loads; tracks are long enough to loop in the background,
// effects are rendered without clipping and at one loudness.
namespace {

TEST(AudioContent, MusicTracksAreLoopsOfAMinuteToTwo) {
    const std::vector<std::string> music = eng::Resources::List("Audio/Music");
    int menu = 0, ingame = 0;
    for (const std::string& path : music) {
        auto* clip = eng::Resources::LoadChecked<eng::AudioClip>(path);
        const bool track = path.find("/menu_") != std::string::npos || path.find("/ingame_") != std::string::npos;
        menu += path.find("/menu_") != std::string::npos;
        ingame += path.find("/ingame_") != std::string::npos;
        if (track) {
            EXPECT_GE(clip->length(), 60.0f) << path;
            EXPECT_LE(clip->length(), 120.0f) << path;
            EXPECT_EQ(clip->loadState(), eng::AudioDataLoadState::Unloaded) << path << " renders only when heard";
        }
    }
    EXPECT_GE(menu, 3);
    EXPECT_GE(ingame, 4);
    auto* jingle = eng::Resources::LoadChecked<eng::AudioClip>("Audio/Music/win_jingle");
    ASSERT_TRUE(jingle->LoadAudioData(false)) << "a one-shot's length is known once it is made";
    EXPECT_GT(jingle->length(), 2.0f);
    EXPECT_LT(jingle->length(), 8.0f);
}

TEST(AudioContent, EffectsDoNotClipAndShareOneLoudness) {
    const std::vector<std::string> effects = eng::Resources::List("Audio/Sfx");
    for (const char* name : {"click", "diamond_collect", "hazard_hit", "checkpoint", "appear", "reborn", "spin_tick",
                             "big_win", "buy", "diamond_arrive", "win", "lose", "hazard_whoosh_01"}) {
        EXPECT_NE(std::find(effects.begin(), effects.end(), std::string("Audio/Sfx/") + name), effects.end()) << name;
    }
    for (const std::string& path : effects) {
        auto* clip = eng::Resources::LoadChecked<eng::AudioClip>(path);
        eng::AudioBuffer b;
        b.samples = clip->GetData();
        ASSERT_FALSE(b.samples.empty()) << path;
        EXPECT_LT(eng::SynthNormaliser::PeakDb(b), -0.5) << path;
        EXPECT_NEAR(eng::SynthNormaliser::RmsDb(b), -18.0, 1.0) << path;
        EXPECT_LT(clip->length(), 3.0f) << path;
    }
}

}  // namespace
