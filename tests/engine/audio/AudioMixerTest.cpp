/*
 * Checks the mixer from the decibel formula up to the mixed samples: gain conversion, group lookup
 * and exposed volumes, gains multiplied along the group chain, and errors for bad mixer
 * descriptions. The tests that change volumes work on the shared AudioMixer::Main() and the static
 * listener settings, so they use the AudioTest fixture, which resets both before and after. The
 * last test calls Mix() directly and reads the result from a buffer, so no sound device is
 * involved.
 */
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using eng::AudioMixer;
using eng::AudioMixerGroup;

// The gain is 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB gives about 0.5. By that formula +40 dB
// would be 100, but the cap at +20 dB holds it to 10.
TEST(AudioMixerDb, DecibelsMapToGain) {
    struct Case {
        float db;
        float gain;
    } cases[] = {
        {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f},
        {-80.0f, 0.0f},   // the silent floor
        {-200.0f, 0.0f},  // below it
        {-79.0f, std::pow(10.0f, -79.0f / 20.0f)},
        {40.0f, 10.0f},  // capped at +20 dB
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioMixerGroup::DbToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
}

TEST_F(AudioTest, MainMixerExposesTheGroupVolumesByName) {
    AudioMixer& m = AudioMixer::Main();
    ASSERT_NE(m.master(), nullptr);
    EXPECT_EQ(m.master()->name(), "Master");
    ASSERT_NE(m.FindGroup("InGameSFX"), nullptr);
    EXPECT_EQ(m.FindGroup("InGameSFX")->path(), "Master/SFX/InGameSFX");
    EXPECT_EQ(m.FindGroup("Master/Music"), m.FindGroup("Music"));
    // Unlike FindGroup, which returns a single group, this search can return several for one text.
    EXPECT_EQ(m.FindMatchingGroups("SFX").size(), 2u);

    // 123 lies outside the allowed volume range, so a read that failed to write the out value
    // would show.
    float v = 123.0f;
    EXPECT_TRUE(m.SetFloat("SFXVolume", -12.0f));
    EXPECT_TRUE(m.GetFloat("SFXVolume", v));
    EXPECT_FLOAT_EQ(v, -12.0f);
    EXPECT_FLOAT_EQ(m.FindGroup("SFX")->volumeDb(), -12.0f);

    v = 123.0f;
    EXPECT_FALSE(m.SetFloat("NoSuchVolume", -3.0f));
    EXPECT_FALSE(m.GetFloat("NoSuchVolume", v));
    EXPECT_FLOAT_EQ(v, 123.0f) << "an unknown name leaves the out value alone";

    EXPECT_TRUE(m.SetFloat("MusicVolume", -500.0f));
    m.GetFloat("MusicVolume", v);
    EXPECT_FLOAT_EQ(v, -80.0f) << "volumes are held in [-80, 20] dB";
    // ClearFloat drops the value that was set, and the volume reads 0 dB again.
    EXPECT_TRUE(m.ClearFloat("MusicVolume"));
    m.GetFloat("MusicVolume", v);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(AudioTest, NestedGroupsMultiplyTheirGains) {
    AudioMixer& m = AudioMixer::Main();
    m.SetFloat("SFXVolume", -6.0206f);
    m.SetFloat("InGameSFXVolume", -6.0206f);
    // Two groups at half gain under a master at 1 give 0.5 * 0.5 * 1 = 0.25.
    EXPECT_NEAR(m.FindGroup("InGameSFX")->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_NEAR(m.FindGroup("Music")->EffectiveGain(), 1.0f, 1e-6f) << "siblings are untouched";
    m.SetFloat("MasterVolume", -80.0f);
    // An exact comparison works because the floor gives a true 0, and a zero anywhere in the chain
    // makes the product 0.
    EXPECT_EQ(m.FindGroup("InGameSFX")->EffectiveGain(), 0.0f);
}

// Each description breaks one rule: missing groups, an unknown parent, a parent on the first
// group, a repeated name, a repeated exposed name, and an unknown key. The error has to carry the
// JSON path of the offending entry, with the group index counted from 0.
TEST(AudioMixerFile, BadDescriptionsNameTheProblem) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({})", "groups"},
        {R"({"groups": [{"name": "Master"}, {"name": "A", "parent": "Nope"}]})", "groups[1].parent"},
        {R"({"groups": [{"name": "Master", "parent": "X"}]})", "groups[0].parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})", "groups[1].name"},
        {R"({"groups": [{"name": "Master", "exposed": "V"}, {"name": "A", "parent": "Master", "exposed": "V"}]})", "groups[1].exposed"},
        {R"({"groups": [{"name": "Master", "volum": 3}]})", "groups[0].volum"},
    };
    for (const Case& c : cases) {
        try {
            AudioMixer::FromJson(nlohmann::json::parse(c.json), "Mixer.json");
            // Reached just when FromJson did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.jsonPath(), c.path) << c.json;
        }
    }
}

// The mixing itself: what comes out is the clip scaled by the source volume, its group chain
// and the listener volume; a group at -80 dB is silent.
TEST_F(AudioTest, MixAppliesSourceGroupAndListenerVolumes) {
    auto clip = Constant(1.0f, 0.5f);
    auto* go = eng::GameObject::Create("Sfx");
    auto* src = go->AddComponent<eng::AudioSource>();
    src->clip = clip.get();
    src->output = "InGameSFX";
    src->volume = 0.5f;
    src->Play();

    std::vector<float> out(256 * 2);
    // Mixes the next 256 frames and returns the left sample of the last one, at index 510. Each
    // call moves playback on; the seven calls use 1792 frames, far less than the 48000 in the
    // clip, so the clip does not run out.
    auto level = [&] {
        eng::AudioSystem::Get().Mix(out.data(), 256);
        return out[2 * 255];  // past the first block's gain ramp
    };
    EXPECT_NEAR(level(), 0.25f, 1e-5f);

    AudioMixer::Main().SetFloat("SFXVolume", -6.0206f);
    // The result is thrown away because the gain is still moving in this block; the next call
    // reads the settled level.
    level();  // ramps to the new gain over one block
    EXPECT_NEAR(level(), 0.125f, 1e-4f);

    eng::AudioListener::volume = 0.5f;
    level();
    // 0.5 clip * 0.5 source * 0.5 group * 0.5 listener = 0.0625.
    EXPECT_NEAR(level(), 0.0625f, 1e-4f);

    AudioMixer::Main().SetFloat("InGameSFXVolume", -80.0f);
    level();
    EXPECT_EQ(level(), 0.0f);
}

}  // namespace
