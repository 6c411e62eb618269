/*
 * Tests the chain from sound content to playback: the library's entries and their load-time
 * checks, the music lists, the player that turns a name into a playing source, and the event
 * system that triggers sounds by name. The first tests read the game's real assets, so they fail
 * when content is removed or assigned to another group. The player tests look at the audio sources
 * on the player's own object to see how they are created, reused and taken over. The event tests
 * collect receiver names in a list, which shows both who was reached and in what order.
 */
#include "framework/audio/SoundLibrary.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "framework/audio/GameEventTrigger.h"
#include "framework/audio/SoundSetting.h"
#include "tests/framework/audio/SoundTestSupport.h"

namespace {

using SoundLibraryTest = SoundTest;

TEST_F(SoundLibraryTest, EverySoundTheGamePlaysIsThereWithItsClipAndGroup) {
    SoundLibrary* lib = SoundLibrary::Ins();
    ASSERT_NE(lib, nullptr);
    // Pairs each sound name with the mixer group its entry must name as output.
    const std::pair<const char*, const char*> expected[] = {
        {"click", "SFX"},           {"buy", "SFX"},       {"spin_tick", "SFX"},          {"big_win", "SFX"},
        {"diamond_arrive", "SFX"},  {"win", "SFX"},       {"lose", "SFX"},               {"diamond_collect", "InGameSFX"},
        {"hazard_hit", "InGameSFX"}, {"checkpoint", "InGameSFX"}, {"appear", "InGameSFX"}, {"reborn", "InGameSFX"},
        {"hazard_whoosh_01", "InGameSFX"}, {"hazard_whoosh_02", "InGameSFX"},
    };
    for (const auto& [name, group] : expected) {
        const SoundEntry* s = lib->GetSound(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_TRUE(s->clip) << name;
        EXPECT_GT(s->clip->length(), 0.0f) << name;
        EXPECT_EQ(s->output, group) << name;
    }
    EXPECT_EQ(lib->GetSound("no_such_sound"), nullptr);
}

TEST_F(SoundLibraryTest, BadEntriesFailAtLoadNamingTheField) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("od_soundlib_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::Resources::AddRoot(dir);
    const std::string click = R"({"asset": "Audio/Sfx/click"})";
    // Each case breaks one field, and the error must carry the path to it with a zero-based index.
    // In the second case both entries are called "a", and the later one is blamed, hence
    // sounds[1].name.
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"name": "", "clip": )" + click + "}]", "sounds[0].name"},
        {R"([{"name": "a", "clip": )" + click + R"(}, {"name": "a", "clip": )" + click + "}]", "sounds[1].name"},
        {R"([{"name": "a"}])", "sounds[0].clip"},
        {R"([{"name": "a", "clip": )" + click + R"(, "volume": 1.5}])", "sounds[0].volume"},
        {R"([{"name": "a", "clip": )" + click + R"(, "output": "Voices"}])", "sounds[0].output"},
    };
    int n = 0;
    for (const auto& [sounds, where] : cases) {
        SCOPED_TRACE(where);
        // A new asset name per case (BadLibrary0, BadLibrary1 and so on) keeps one case from being
        // answered by another's cached result.
        const std::string name = "BadLibrary" + std::to_string(n++);
        std::ofstream(dir / (name + ".json")) << R"({"sounds": )" << sounds << "}";
        try {
            eng::Resources::LoadChecked<SoundLibrary>(name);
            // Reached only when loading did not throw, which means the bad entry was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(e.jsonPath(), where) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SoundLibraryTest, TheGameHasThreeMenuAndFourRaceTracksOfOneToTwoMinutes) {
    SoundSetting* setting = SoundSetting::Ins();
    ASSERT_NE(setting, nullptr);
    // These are lower bounds, so adding tracks does not break the test.
    EXPECT_GE(setting->menuMusics.size(), 3u);
    EXPECT_GE(setting->ingameMusics.size(), 4u);
    // Holds clip addresses from both lists, so a clip shared between menu and race music is caught
    // as well as a repeat within one list.
    std::set<const eng::AudioClip*> clips;
    for (const auto* list : {&setting->menuMusics, &setting->ingameMusics})
        for (const MusicConfig& m : *list) {
            ASSERT_TRUE(m.audioClip) << m.name;
            EXPECT_TRUE(clips.insert(m.audioClip.get()).second) << m.name << " is used twice";
            EXPECT_GE(m.audioClip->length(), 60.0f) << m.name;
            EXPECT_LE(m.audioClip->length(), 120.0f) << m.name;
        }
}

using SoundPlayerTest = SoundTest;

TEST_F(SoundPlayerTest, PlaysANamedSoundIntoItsGroupAndGivesItsLength) {
    SoundPlayer* player = SoundPlayer::Ins();
    const float length = player->PlaySound("hazard_hit");
    EXPECT_FLOAT_EQ(length, SoundLibrary::Ins()->GetSound("hazard_hit")->clip->length());
    EXPECT_TRUE(player->IsPlaying("hazard_hit"));
    // Sources are added to the player's object on demand, so one sound leaves exactly one.
    auto sources = player->gameObject()->GetComponents<eng::AudioSource>();
    ASSERT_EQ(sources.size(), 1u);
    ASSERT_NE(sources[0]->outputAudioMixerGroup(), nullptr);
    // The library entry says just "InGameSFX"; the source must end up in the nested group with
    // this full path.
    EXPECT_EQ(sources[0]->outputAudioMixerGroup()->path(), "Master/SFX/InGameSFX");

    RunFor(length + 0.1f);
    EXPECT_FALSE(player->IsPlaying("hazard_hit"));
    player->PlaySound("click");
    EXPECT_EQ(player->gameObject()->GetComponents<eng::AudioSource>().size(), 1u) << "a finished source is used again";
}

TEST_F(SoundPlayerTest, AnUnknownNamePlaysNothing) {
    EXPECT_EQ(SoundPlayer::Ins()->PlaySound("trumpet"), 0.0f);
    EXPECT_TRUE(Logged("SoundPlayer - sound \"trumpet\" does not exist"));
    // The name is rejected before a source is created for it.
    EXPECT_TRUE(SoundPlayer::Ins()->gameObject()->GetComponents<eng::AudioSource>().empty());
}

TEST_F(SoundPlayerTest, WhenEverySourceIsBusyTheOldestIsTakenOver) {
    SoundPlayer* player = SoundPlayer::Ins();
    player->PlaySound("big_win");
    // Counting starts at 1 because "big_win" already holds one source. No time passes, so all
    // kMaxSources are still busy when "click" arrives, and "big_win" is the oldest.
    for (size_t i = 1; i < SoundPlayer::kMaxSources; ++i) player->PlaySound("lose");
    EXPECT_TRUE(player->IsPlaying("big_win"));
    player->PlaySound("click");
    EXPECT_EQ(player->gameObject()->GetComponents<eng::AudioSource>().size(), SoundPlayer::kMaxSources);
    EXPECT_FALSE(player->IsPlaying("big_win")) << "the first playback gave way";
    EXPECT_TRUE(player->IsPlaying("click"));
}

using GameEventTest = SoundTest;

TEST_F(GameEventTest, RaisingReachesActiveTriggersAndListenersOfThatNameOnly) {
    std::vector<std::string> heard;
    // The object is active before eventName is set, so the trigger is registered by hand
    // afterwards. The handler copies obj because it outlives this call, and refers to heard, which
    // lasts for the whole test.
    auto trigger = [&](const std::string& obj, const std::string& event) {
        auto* t = eng::GameObject::Create(obj)->AddComponent<GameEventTrigger>();
        t->eventName = event;
        t->handler = [&heard, obj] { heard.push_back(obj); };
        GameEventSystem::Register(t);
        return t;
    };
    trigger("win1", "WinMap");
    GameEventTrigger* hidden = trigger("win2", "WinMap");
    GameEventTrigger* gone = trigger("win3", "WinMap");
    trigger("lose", "LoseMap");
    GameEventSystem::Register(hidden);  // once only
    hidden->gameObject()->SetActive(false);
    eng::Object::DestroyImmediate(gone->gameObject());
    const uint64_t code = GameEventSystem::Listen("WinMap", [&] { heard.push_back("code"); });

    // Of three "WinMap" triggers one is inactive and one destroyed. That leaves "win1" and the
    // code listener, with the trigger called first.
    EXPECT_EQ(GameEventSystem::Raise("WinMap"), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"win1", "code"}));

    heard.clear();
    hidden->gameObject()->SetActive(true);
    GameEventSystem::Unlisten(code);
    // Again two, but different ones: "win2" is active once more and the code listener is gone.
    // Deactivating a trigger therefore does not cost it its registration.
    EXPECT_EQ(GameEventSystem::Raise("WinMap"), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"win1", "win2"}));
    EXPECT_EQ(GameEventSystem::Raise("Nothing"), 0);
}

TEST_F(GameEventTest, ATriggerFromContentRegistersItselfAndRunsItsWiredCalls) {
    auto* go = eng::GameObject::Create("Fx");
    // Unlike the hand-registered triggers above, this one has its event name before it is first
    // enabled, so enabling is enough to register it.
    go->SetActive(false);
    auto* t = go->AddComponent<GameEventTrigger>();
    t->eventName = "LoseMap";
    int runs = 0;
    t->onEvent.AddListener([&] { ++runs; });
    go->SetActive(true);
    EXPECT_TRUE(GameEventSystem::IsRegistered(t));
    GameEventSystem::Raise("LoseMap");
    EXPECT_EQ(runs, 1);
    eng::Object::DestroyImmediate(go);
    // Destroying the object must also take the trigger out of the event system, otherwise Raise
    // would call into a dead component.
    EXPECT_EQ(GameEventSystem::Raise("LoseMap"), 0);
}

}  // namespace
