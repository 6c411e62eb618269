/*
 * Holds the game's sounds to limits on length, peak and loudness by listing the resource folders
 * and loading what is found there. Music lengths are read from the recipes without rendering,
 * while effects are rendered in full and measured. The last test swaps the shared cache folder for
 * an empty one and starts the Application headless, and it undoes both at its end so that later
 * tests see the usual set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthNormaliser.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"

// The game's own sounds: every recipe loads; tracks are long enough to loop in the background,
// effects are rendered without clipping and at one loudness.
namespace {

TEST(AudioContent, MusicTracksAreLoopsOfAMinuteToTwo) {
    const std::vector<std::string> music = eng::Resources::List("Audio/Music");
    int menu = 0, ingame = 0;
    for (const std::string& path : music) {
        auto* clip = eng::Resources::LoadChecked<eng::AudioClip>(path);
        // Tracks are told by their file names. Other music, such as the jingle, still has to load
        // but is free of the limits.
        const bool track = path.find("/menu_") != std::string::npos || path.find("/ingame_") != std::string::npos;
        menu += path.find("/menu_") != std::string::npos;
        ingame += path.find("/ingame_") != std::string::npos;
        if (track) {
            EXPECT_GE(clip->length(), 60.0f) << path;
            EXPECT_LE(clip->length(), 120.0f) << path;
            EXPECT_EQ(clip->loadState(), eng::AudioDataLoadState::Unloaded) << path << " renders only when heard";
        }
    }
    // Also catches an empty or misplaced folder, for which the loop above would check nothing and
    // pass.
    EXPECT_GE(menu, 3);
    EXPECT_GE(ingame, 4);
    auto* jingle = eng::Resources::LoadChecked<eng::AudioClip>("Audio/Music/win_jingle");
    // With false the render is finished when the call returns, so the length can be read straight
    // away.
    ASSERT_TRUE(jingle->LoadAudioData(false)) << "a one-shot's length is known once it is made";
    EXPECT_GT(jingle->length(), 2.0f);
    EXPECT_LT(jingle->length(), 8.0f);
}

TEST(AudioContent, EffectsDoNotClipAndShareOneLoudness) {
    const std::vector<std::string> effects = eng::Resources::List("Audio/Sfx");
    // The loop below sees only files that exist, so a missing effect has to be caught by name
    // here.
    for (const char* name : {"click", "diamond_collect", "hazard_hit", "checkpoint", "appear", "reborn", "spin_tick",
                             "big_win", "buy", "diamond_arrive", "win", "lose", "hazard_whoosh_01"}) {
        EXPECT_NE(std::find(effects.begin(), effects.end(), std::string("Audio/Sfx/") + name), effects.end()) << name;
    }
    for (const std::string& path : effects) {
        auto* clip = eng::Resources::LoadChecked<eng::AudioClip>(path);
        eng::AudioBuffer b;
        b.samples = clip->GetData();
        ASSERT_FALSE(b.samples.empty()) << path;
        // -0.5 dB is about 0.94 of full scale, which leaves a little room below clipping.
        EXPECT_LT(eng::SynthNormaliser::PeakDb(b), -0.5) << path;
        EXPECT_NEAR(eng::SynthNormaliser::RmsDb(b), -18.0, 1.0) << path;
        EXPECT_LT(clip->length(), 3.0f) << path;
    }
}

// A headless run with nothing in the render cache: every effect's length is its rendered one
// as soon as it is loaded, so what the run does does not hang on the render worker.
TEST(AudioContent, HeadlessColdLoadsKnowEachEffectsLength) {
    namespace fs = std::filesystem;
    const fs::path kept = eng::AudioClipLoader::CacheFolder();
    const fs::path cold = fs::temp_directory_path() / ("od-cold-cache-" + std::to_string(::getpid()));
    fs::remove_all(cold);
    eng::AudioClipLoader::SetCacheFolder(cold);
    // Clips loaded by earlier tests would already know their lengths; dropping them makes each
    // load start cold.
    eng::Resources::UnloadAll();
    eng::Application::Init(std::vector<std::string>{"--headless"});
    const std::vector<std::string> effects = eng::Resources::List("Audio/Sfx");
    ASSERT_FALSE(effects.empty());
    for (const std::string& path : effects) {
        auto* clip = eng::Resources::LoadChecked<eng::AudioClip>(path);
        // Read before anything else touches the clip, so a length that arrives later cannot pass
        // for one known at load.
        const size_t atLoad = clip->samples();
        const auto file = eng::Resources::Find(path + ".json");
        ASSERT_TRUE(file.has_value()) << path;
        // A second render made directly from the recipe file gives the frame count to compare
        // with.
        EXPECT_EQ(atLoad, eng::Synth::RenderFile(file->string()).frames()) << path;
        EXPECT_GT(atLoad, 0u) << path;
    }
    eng::Application::Reset();
    eng::Resources::UnloadAll();
    eng::AudioClipLoader::SetCacheFolder(kept);
    fs::remove_all(cold);
}

}  // namespace
