/*
 * Drives mixer volumes through controllers that are each bound to one exposed parameter name. The
 * tests issue a mute, unmute or fade, advance simulated time, and read the level back from the
 * shared main mixer with Db, so they see what is heard and not what a controller believes. Because
 * the mixer is shared, two controllers can name the same volume, and the later command has to win.
 */
#include "framework/audio/AudioMixerController.h"

#include "tests/framework/audio/SoundTestSupport.h"

namespace {

class AudioMixerControllerTest : public SoundTest {
protected:
    AudioMixerController* Controller(const std::string& param) {
        auto* c = eng::GameObject::Create(param)->AddComponent<AudioMixerController>();
        // The name arrives after AddComponent, so these tests rely on volumeParam being read when
        // a command is given.
        c->volumeParam = param;
        return c;
    }
};

struct FadeCase {
    const char* name;
    float from;
    bool mute;
    float duration;
    float to;
};

TEST_F(AudioMixerControllerTest, FadesReachTheirEndExactlyInTheirTime) {
    const FadeCase cases[] = {
        {"music off", 0.0f, true, 0.2f, -80.0f},
        {"music on", -80.0f, false, 0.2f, 0.0f},
        {"race effects out", 0.0f, true, 0.3f, -80.0f},
        {"half-faded back up", -40.0f, false, 1.0f, 0.0f},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixerController* mixer = Controller("MusicVolume");
        mixer->SetVolume(c.from);
        c.mute ? mixer->ToMute(c.duration) : mixer->ToUnmute(c.duration);
        Step(1, 0.001f);  // the tween starts on the next frame
        RunFor(c.duration * 0.5f, 0.01f);
        const float mid = Db("MusicVolume");
        // Half-way, a fade from 0 to -80 must lie between -79 and -1 dB. That rules out a jump at
        // either end without fixing the easing curve.
        EXPECT_GT(mid, std::min(c.from, c.to) + 1.0f) << "still on its way half-way";
        EXPECT_LT(mid, std::max(c.from, c.to) - 1.0f) << "still on its way half-way";
        // The extra 0.02 s absorbs rounding in the summed steps, so the fade has ended when the
        // exact end value is compared.
        RunFor(c.duration * 0.5f + 0.02f, 0.01f);
        EXPECT_FLOAT_EQ(Db("MusicVolume"), c.to);
        EXPECT_EQ(mixer->Fade(), nullptr) << "the fade is over";
    }
}

TEST_F(AudioMixerControllerTest, MuteAndUnmuteActAtOnceAndStopAFade) {
    AudioMixerController* sfx = Controller("SFXVolume");
    sfx->Mute();
    EXPECT_FLOAT_EQ(Db("SFXVolume"), -80.0f);
    sfx->Unmute();
    EXPECT_FLOAT_EQ(Db("SFXVolume"), 0.0f);

    sfx->ToMute(1.0f);
    RunFor(0.3f);
    sfx->Unmute();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Db("SFXVolume"), 0.0f) << "a running fade must not win over a later unmute";
}

TEST_F(AudioMixerControllerTest, ANewFadeStopsTheRunningOneOfTheSameVolume) {
    AudioMixerController* a = Controller("InGameSFXVolume");
    AudioMixerController* b = Controller("InGameSFXVolume");
    a->ToMute(1.0f);
    RunFor(0.2f);
    b->ToUnmute(0.5f);
    // The first fade had 0.8 s left and the second takes 0.5 s. If both ran on, the first would
    // finish last and leave the volume at -80.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(Db("InGameSFXVolume"), 0.0f);
    EXPECT_EQ(a->Fade(), nullptr);
}

TEST_F(AudioMixerControllerTest, AnUnknownParameterChangesNothingAndSaysSo) {
    AudioMixerController* c = Controller("NoSuchVolume");
    // An arbitrary value that shows a failed GetVolume leaves its output argument untouched.
    float v = 7.0f;
    EXPECT_FALSE(c->GetVolume(v));
    EXPECT_EQ(v, 7.0f);
    c->Mute();
    c->ToUnmute(0.2f);
    RunFor(0.5f);
    EXPECT_TRUE(Logged("\"NoSuchVolume\" is not an exposed mixer volume"));
    for (const std::string& p : eng::AudioMixer::Main().exposedParameters()) EXPECT_FLOAT_EQ(Db(p), 0.0f) << p;
}

}  // namespace
