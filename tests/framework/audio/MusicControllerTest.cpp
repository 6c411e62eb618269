/*
 * Exercises the music controller from the stored switches down to the audio sources and mixer
 * levels. Tests that care about which track plays first write their own sound setting with
 * UseTracks, then create the controller, ask for race, menu or winning music, and look at what the
 * two players hold. Restart stands for closing the game: it discards objects and singletons but
 * keeps the data folder, so whatever is seen afterwards was read from disk. Race music and the
 * winning jingle share one audio source, which is why the order of stop, play and delayed calls
 * matters.
 */
#include "framework/audio/MusicController.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "framework/audio/SoundSetting.h"
#include "framework/userdata/BasicUserData.h"
#include "tests/framework/audio/SoundTestSupport.h"

namespace {

class MusicControllerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        eng::Resources::EnsureRoots();
        savedRoots_ = eng::Resources::Roots();
        fixtures_ = data_.path() / "fixture-resources";
        std::filesystem::create_directories(fixtures_);
        std::vector<std::filesystem::path> roots{fixtures_};
        // The fixture folder goes first so that its SoundSetting.json is found before the game's
        // own, while the other roots still supply the audio clips.
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        eng::Resources::SetRoots(roots);
        eng::Resources::UnloadAll();
        // A fixed seed makes the random track choices the same on each run.
        eng::Random::InitState(8);
    }
    void TearDown() override {
        SoundTest::TearDown();
        // Assets loaded from the fixture folder must leave the cache, or later tests could be
        // handed this test's sound setting.
        eng::Resources::UnloadAll();
        eng::Resources::SetRoots(savedRoots_);
    }

    // A sound setting of the given race and menu tracks (names of Audio/Music clips).
    void UseTracks(const std::vector<std::string>& ingame, const std::vector<std::string>& menu) {
        const auto list = [](const std::vector<std::string>& names) {
            nlohmann::json a = nlohmann::json::array();
            int id = 1;
            for (const auto& n : names) a.push_back({{"id", id++}, {"name", n}, {"audioClip", {{"asset", "Audio/Music/" + n}}}});
            return a;
        };
        std::ofstream(fixtures_ / "SoundSetting.json") << nlohmann::json{{"ingameMusics", list(ingame)}, {"menuMusics", list(menu)}}.dump();
        // Without this, a sound setting that is already cached would be used instead of the file
        // just written.
        eng::Resources::UnloadAll();
    }
    // Drops the controller and every record as if the game had been closed; files stay.
    void Restart() {
        for (eng::GameObject* g : eng::SceneManager::DontDestroyOnLoadScene()->GetRootGameObjects())
            eng::Object::DestroyImmediate(g);
        // The objects behind the singletons are gone, so both are reset and the next Ins() starts
        // from the stored files.
        MusicController::ResetSingleton();
        LocalData::ResetSingleton();
    }
    nlohmann::json Stored() const {
        std::ifstream in(data_ / "BasicUserData");
        return nlohmann::json::parse(in);
    }
    // Gives the resource path of the clip being played, or an empty string when the source is
    // stopped or has no clip, so comparing with "" tests for silence.
    static std::string Playing(const eng::AudioSource* s) {
        return s->isPlaying() && s->clip ? eng::Resources::PathOf(s->clip.get()) : std::string();
    }

    std::vector<std::filesystem::path> savedRoots_;
    std::filesystem::path fixtures_;
};

TEST_F(MusicControllerTest, TheMusicSwitchFadesTheMusicGroupAndIsStoredAtOnce) {
    MusicController* m = MusicController::Ins();
    m->SetMusicOn(false);
    EXPECT_FALSE(m->IsMusicOn());
    EXPECT_EQ(Stored()["musicOn"], false) << "stored when it changes, not only at quit";
    // The two reads bracket the fade: still under way after 0.1 s, finished after 0.22 s in total.
    RunFor(0.1f);
    EXPECT_GT(Db("MusicVolume"), -80.0f);
    EXPECT_LT(Db("MusicVolume"), 0.0f);
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80.0f);

    Restart();
    m = MusicController::Ins();
    EXPECT_FALSE(m->IsMusicOn()) << "the choice survives a run that ended without a save";
    m->SetMusicOn(true);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.0f);
    EXPECT_EQ(Stored()["musicOn"], true);
}

TEST_F(MusicControllerTest, TheSoundSwitchMutesAtOnceAndTheStoredOneAppliesASecondAfterStart) {
    MusicController* m = MusicController::Ins();
    m->SetSfxOn(false);
    EXPECT_FLOAT_EQ(Db("SFXVolume"), -80.0f) << "no fade for the sound switch";
    EXPECT_EQ(Stored()["soundOn"], false);
    m->SetSfxOn(true);
    EXPECT_FLOAT_EQ(Db("SFXVolume"), 0.0f);
    m->SetSfxOn(false);

    Restart();
    // The mixer is not touched by Restart and would still be at -80. Setting it back to 0 dB makes
    // sure that the later mute comes from the new controller.
    eng::AudioMixer::Main().ResetVolumes();
    MusicController::Ins();
    // Reads at 0.9 s and 1.1 s bracket the one-second delay.
    RunFor(0.9f);
    EXPECT_FLOAT_EQ(Db("SFXVolume"), 0.0f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Db("SFXVolume"), -80.0f);
}

TEST_F(MusicControllerTest, RandomRaceMusicAlternatesBetweenTwoTracks) {
    UseTracks({"ingame_01", "ingame_02"}, {"menu_01"});
    MusicController* m = MusicController::Ins();
    EXPECT_EQ(m->InGameMusicConfig(), nullptr);
    std::string last;
    for (int i = 0; i < 8; ++i) {
        // A playing race track is kept, so it must be stopped before a new choice can be made.
        m->StopIngameMusic();
        m->PlayRandomIngameMusic();
        const std::string now = Playing(m->ingameMusicPlayer.get());
        ASSERT_FALSE(now.empty());
        EXPECT_NE(now, last) << "choice " << i;
        ASSERT_NE(m->InGameMusicConfig(), nullptr);
        EXPECT_EQ("Audio/Music/" + m->InGameMusicConfig()->name, now);
        last = now;
    }
    m->PlayRandomIngameMusic();
    EXPECT_EQ(Playing(m->ingameMusicPlayer.get()), last) << "a playing race track is kept";
}

TEST_F(MusicControllerTest, OneTrackIsAlwaysChosenAndNoTrackPlaysNothing) {
    // With a single track, the rule against repeating the last choice would leave no candidate, so
    // the same track has to come back.
    UseTracks({"ingame_03"}, {});
    MusicController* m = MusicController::Ins();
    for (int i = 0; i < 3; ++i) {
        m->StopIngameMusic();
        m->PlayRandomIngameMusic();
        EXPECT_EQ(Playing(m->ingameMusicPlayer.get()), "Audio/Music/ingame_03");
    }
    m->PlayMenuMusic();
    EXPECT_FALSE(m->menuMusicPlayer->isPlaying());
    EXPECT_FALSE(m->ingameMusicPlayer->isPlaying()) << "menu music stops the race music";
}

TEST_F(MusicControllerTest, MenuMusicKeepsPlayingItsTrackAndReappliesTheSwitch) {
    UseTracks({"ingame_01"}, {"menu_01", "menu_02", "menu_03"});
    MusicController* m = MusicController::Ins();
    m->PlayRandomIngameMusic();
    // The record is written directly, bypassing SetMusicOn, so the mixer hears of it only if
    // PlayMenuMusic applies the switch again.
    BasicUserData::Ins()->musicOn = false;
    m->PlayMenuMusic();
    const std::string track = Playing(m->menuMusicPlayer.get());
    EXPECT_EQ(track.rfind("Audio/Music/menu_", 0), 0u) << track;
    EXPECT_FALSE(m->ingameMusicPlayer->isPlaying());
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80.0f);
    // With three tracks, choosing afresh on each of these calls would very likely change the
    // track.
    for (int i = 0; i < 5; ++i) m->PlayMenuMusic();
    EXPECT_EQ(Playing(m->menuMusicPlayer.get()), track);
    m->PlayRandomIngameMusic();
    EXPECT_FALSE(m->menuMusicPlayer->isPlaying());
}

TEST_F(MusicControllerTest, TheWinningJinglePlaysAfterItsDelayUnlessRaceMusicCancelsIt) {
    UseTracks({"ingame_01", "ingame_02"}, {"menu_01"});
    MusicController* m = MusicController::Ins();
    m->PlayRandomIngameMusic();
    const std::string race = Playing(m->ingameMusicPlayer.get());

    m->StopIngameMusic();
    m->PlayWinningMusic(6.0f);
    EXPECT_TRUE(static_cast<bool>(m->WinningMusicInvokeId()));
    // The jingle is due at 6.0 s: silence at 5.9 s, playing at 6.1 s.
    RunFor(5.9f);
    EXPECT_EQ(Playing(m->ingameMusicPlayer.get()), "");
    RunFor(0.2f);
    EXPECT_EQ(Playing(m->ingameMusicPlayer.get()), "Audio/Music/win_jingle");
    EXPECT_FALSE(static_cast<bool>(m->WinningMusicInvokeId())) << "cleared when it ran";
    EXPECT_FALSE(m->ingameMusicPlayer->loop) << "the jingle plays once";

    // The jingle replaced the clip and cleared the loop flag on the shared source, so starting
    // race music must restore both.
    m->PlayIngameMusic();
    EXPECT_EQ(Playing(m->ingameMusicPlayer.get()), race) << "the race track chosen last, not the jingle";
    EXPECT_TRUE(m->ingameMusicPlayer->loop);

    m->StopIngameMusic();
    m->PlayWinningMusic(6.0f);
    RunFor(3.0f);
    m->PlayIngameMusic();
    EXPECT_FALSE(static_cast<bool>(m->WinningMusicInvokeId()));
    // Thirteen seconds have now passed since the jingle was requested, well beyond its delay of
    // six.
    RunFor(10.0f);
    EXPECT_EQ(Playing(m->ingameMusicPlayer.get()), race) << "the cancelled jingle never plays";
}

}  // namespace
