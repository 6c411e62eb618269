/*
 * Covers the component that plays a named sound on request, on enable or on a game event. Players
 * with singleChannel set share the static map playings, keyed by sound name: a successful play
 * locks the name, further plays return 0, and the lock goes when the clip has run out or its
 * holder is disabled. Playback goes through the shared SoundPlayer unless the component has its
 * own audio source. Play returns the clip length, which the tests use to step time past the
 * release.
 */
#include "framework/audio/SfxPlayer.h"

#include "framework/audio/SoundLibrary.h"
#include "tests/framework/audio/SoundTestSupport.h"

namespace {

class SfxPlayerTest : public SoundTest {
protected:
    SfxPlayer* Player(const std::string& name, const std::string& sound, bool single = true) {
        return Make<SfxPlayer>(name, [&](SfxPlayer& p) {
            p.soundName = sound;
            p.singleChannel = single;
        });
    }
    // The sound must exist in the library, since the entry is dereferenced unchecked.
    static float Length(const std::string& sound) { return SoundLibrary::Ins()->GetSound(sound)->clip->length(); }
};

TEST_F(SfxPlayerTest, ASecondSingleChannelPlayWithinTheClipIsRefusedAndAllowedAfterIt) {
    SfxPlayer* a = Player("A", "diamond_collect");
    SfxPlayer* b = Player("B", "diamond_collect");
    const float length = Length("diamond_collect");

    // An empty name stands for the player's own soundName.
    EXPECT_FLOAT_EQ(a->Play(""), length);
    EXPECT_EQ(b->Play(""), 0.0f);
    EXPECT_EQ(a->Play("click"), 0.0f) << "the lock is on the player's own sound, whatever it is asked for";
    RunFor(length * 0.5f);
    EXPECT_EQ(b->Play(""), 0.0f);
    // Together the two waits end 0.05 s after the clip, when the scheduled release has run.
    RunFor(length * 0.5f + 0.05f);
    EXPECT_FALSE(SfxPlayer::playings["diamond_collect"]);
    EXPECT_FLOAT_EQ(b->Play(""), length);
}

TEST_F(SfxPlayerTest, WithoutSingleChannelPlaysOverlap) {
    SfxPlayer* a = Player("A", "click", false);
    SfxPlayer* b = Player("B", "click", false);
    EXPECT_GT(a->Play(""), 0.0f);
    EXPECT_GT(b->Play(""), 0.0f);
    // Uses contains because operator[] would insert the key; the name must not have been entered
    // at all.
    EXPECT_FALSE(SfxPlayer::playings.contains("click"));
}

TEST_F(SfxPlayerTest, DeactivatingThePlayerThatHoldsTheLockReleasesIt) {
    SfxPlayer* a = Player("A", "big_win");
    SfxPlayer* b = Player("B", "big_win");
    ASSERT_GT(a->Play(""), 0.0f);

    b->gameObject()->SetActive(false);  // did not take the lock: must not free it
    EXPECT_TRUE(SfxPlayer::playings["big_win"]);
    b->gameObject()->SetActive(true);

    a->gameObject()->SetActive(false);  // its scheduled release dies here
    EXPECT_FALSE(SfxPlayer::playings["big_win"]);
    EXPECT_GT(b->Play(""), 0.0f);
    // The second player now holds the lock, and its own release has to run although the first
    // player's was lost.
    RunFor(Length("big_win") + 0.1f);
    EXPECT_FALSE(SfxPlayer::playings["big_win"]);
    a->gameObject()->SetActive(true);
    EXPECT_GT(a->Play(""), 0.0f);
}

TEST_F(SfxPlayerTest, AnUnknownSoundPlaysNothingAndHoldsTheLockUntilDisabled) {
    SfxPlayer* p = Player("P", "trumpet");
    EXPECT_EQ(p->Play(""), 0.0f);
    // The lock is taken even though the sound is missing. With no clip there is no length to time
    // a release by, so it stays until the component is disabled.
    EXPECT_TRUE(SfxPlayer::playings["trumpet"]);
    RunFor(2.0f);
    EXPECT_TRUE(SfxPlayer::playings["trumpet"]);
    p->SetEnabled(false);
    EXPECT_FALSE(SfxPlayer::playings["trumpet"]);
    EXPECT_FALSE(SoundPlayer::Ins()->IsPlaying("trumpet"));
}

TEST_F(SfxPlayerTest, OwnSourcePlaysTheClipAndALoopingOneStopsWhenDisabled) {
    auto* go = eng::GameObject::Create("Loop");
    // The object stays inactive while the source and fields are wired, so the player first wakes
    // up with its own source in place.
    go->SetActive(false);
    auto* src = go->AddComponent<eng::AudioSource>();
    src->playOnAwake = false;
    src->loop = true;
    auto* p = go->AddComponent<SfxPlayer>();
    p->soundName = "hazard_whoosh_01";
    p->singleChannel = true;
    p->audioSource = src;
    go->SetActive(true);

    EXPECT_GT(p->Play(""), 0.0f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip.get(), SoundLibrary::Ins()->GetSound("hazard_whoosh_01")->clip.get());
    RunFor(Length("hazard_whoosh_01") + 0.5f);
    EXPECT_TRUE(SfxPlayer::playings["hazard_whoosh_01"]) << "a looping sound keeps its lock while enabled";
    EXPECT_FALSE(SoundPlayer::Ins()->IsPlaying("hazard_whoosh_01")) << "its own source played it";

    p->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(SfxPlayer::playings["hazard_whoosh_01"]);
}

TEST_F(SfxPlayerTest, AutoPlayOnEveryEnableAndGameEventsPlayTheirSounds) {
    SfxPlayer* p = Make<SfxPlayer>("Fx", [](SfxPlayer& s) {
        s.soundName = "appear";
        s.autoPlay = true;
        // Each pair is a sound name followed by the event that plays it.
        s.sfxPlayerConfigs = {{"win", "WinMap"}, {"lose", "LoseMap"}};
    });
    SoundPlayer* player = SoundPlayer::Ins();
    EXPECT_TRUE(player->IsPlaying("appear"));
    EXPECT_FALSE(player->IsPlaying("win"));

    // Raise returns how many receivers it reached.
    EXPECT_EQ(GameEventSystem::Raise("WinMap"), 1);
    EXPECT_TRUE(player->IsPlaying("win"));
    EXPECT_FALSE(player->IsPlaying("lose"));
    GameEventSystem::Raise("LoseMap");
    EXPECT_TRUE(player->IsPlaying("lose"));

    // Silences the first playback, so that hearing "appear" again proves the second enable started
    // it.
    player->StopAll();
    p->gameObject()->SetActive(false);
    EXPECT_EQ(GameEventSystem::Raise("WinMap"), 0) << "an inactive player hears no events";
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("appear"));
}

TEST_F(SfxPlayerTest, EditorBoundOnSfxPlaysTheDefaultOrTheNamedSound) {
    // Single channel is off so that the second call is not refused while the first sound still
    // plays.
    SfxPlayer* p = Player("P", "buy", false);
    // The method is looked up by its name, as content wiring would do. No argument plays the
    // player's own sound; a string argument names another.
    const auto* onSfx = p->Methods().Find("OnSfx");
    ASSERT_NE(onSfx, nullptr);
    (*onSfx)(*p, {});
    EXPECT_TRUE(SoundPlayer::Ins()->IsPlaying("buy"));
    (*onSfx)(*p, {std::string("spin_tick")});
    EXPECT_TRUE(SoundPlayer::Ins()->IsPlaying("spin_tick"));
}

}  // namespace
