/*
 * Plays the game from the boot scene to the start of the second map inside the real engine loop,
 * with recording views in place of the screens. Bots steer through the virtual joystick axes, and
 * the test calls the broker where a player would press a button. Results are read from three
 * places: the log of shown views, the live map objects and the save file on disk. Each stage
 * starts from the state the one before it left, so the steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"
#include "game/characters/MainCharacter.h"
#include "game/flow/GameBroker.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/map/BorderController.h"
#include "game/map/CheckPoint.h"
#include "game/map/Diamond.h"
#include "game/map/HideInRewardMode.h"
#include "game/map/HideOnEndGame.h"
#include "game/flow/MapLoader.h"
#include "game/map/StartPoint.h"
#include "game/map/EndArea.h"
#include "game/autopilot/Autopilot.h"
#include "game/devtools/HazardSeeker.h"
#include "game/camera/GameCameraController.h"

#include "tests/support/RecordingView.h"

namespace fs = std::filesystem;
using eng::Vector3;

namespace {

class PlayThroughTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps parallel runs apart. The folder is emptied first so that an old
        // save cannot change which map the boot picks, and the path is set before any scene loads.
        dataDir = fs::temp_directory_path() / ("od_e2e_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        eng::Application::SetPersistentDataPath(dataDir);
        // Screens are registered as the main scene arrives, before the boot shows the first one.
        eng::SceneManager::sceneLoaded += [this](eng::Scene* s, eng::LoadSceneMode) {
            if (s->name() == "Main") RegisterScreens();
        };
    }
    void TearDown() override {
        eng::Input::ClearVirtualAxes();
        EngineTest::TearDown();
        // Removed after the base teardown, so that a save written during it would go too.
        fs::remove_all(dataDir);
    }

    void RegisterScreens() {
        ViewManager* vm = ViewManager::Ins();
        for (const char* n : {"Mainmenu", "InGame", "EndGame", "EndBonusGame", "Loading"}) {
            auto* go = eng::GameObject::Create(n, vm->transform());
            auto* v = go->AddComponent<RecordingView>();
            v->name = n;
            // The views log into a member of the fixture, which outlives them through TearDown.
            v->log = &shown;
            vm->RegisterView(v);
        }
    }

    static GameBroker* Broker() { return GameBroker::Ins(); }
    static MapLoader* Loader() { return GameBroker::Ins()->MapLoader(); }
    static MainCharacter* Player() { return Loader()->MainCharacter.get(); }
    static Vector3 PlayerAt() { return Player()->transform()->position(); }

    // The record as stored on disk.
    nlohmann::json Saved() const {
        // A missing file is reported here first; the parse below then throws on the empty input
        // and ends the test.
        std::ifstream in(dataDir / "UserSaveData");
        EXPECT_TRUE(in.good());
        nlohmann::json j;
        in >> j;
        return j;
    }

    // The pointer goes into a vector that grows with each view shown, so fetch it again after any
    // step that may show one.
    const Shown* LastShown() const { return shown.empty() ? nullptr : &shown.back(); }
    template <class T>
    static T Arg(const Shown& s, size_t i) {
        // T must be exactly the stored type: any_cast throws on a mismatch and does not convert,
        // and at() throws when the argument is absent.
        return std::any_cast<T>(s.params.at(i));
    }

    // Frames until `done` holds; false after `seconds` of game time.
    template <class F>
    bool RunUntil(F done, float seconds) {
        // The condition is tested before the clock, so one that already holds costs no frame, and
        // one met by the last step still counts. The wait can overrun the limit by one frame.
        const double until = eng::Time::time + seconds;
        while (!done()) {
            if (eng::Time::time > until) return false;
            Step();
        }
        return true;
    }

    // The bot steers (through the joystick axes, as a player would) until `done` holds or the run ends.
    template <class F>
    bool Autoplay(F done, float seconds) {
        auto* bot = eng::GameObject::Create("Bot")->AddComponent<Autopilot>();
        // Stopping at the end of a run as well keeps a bot that was hit from idling until the time
        // limit.
        const bool ok = RunUntil([&] { return done() || Loader()->IsEnding(); }, seconds);
        eng::Object::DestroyImmediate(bot->gameObject());
        // The axes keep their last value, so they are zeroed once the bot is gone; otherwise the
        // character would walk on with nobody steering.
        Release();
        // RunUntil also succeeds when the run ended early, so the caller's own condition is asked
        // again: a hit before the checkpoint gives false.
        return ok && done();
    }
    void Release() {
        eng::Input::SetVirtualAxis("Horizontal", 0.0f);
        eng::Input::SetVirtualAxis("Vertical", 0.0f);
    }
    // Walks at the nearest hazard until the run ends.
    bool RunIntoHazard() {
        auto* seeker = eng::GameObject::Create("Seeker")->AddComponent<HazardSeeker>();
        RunUntil([] { return Loader()->IsEnding(); }, 30.0f);
        eng::Object::DestroyImmediate(seeker->gameObject());
        Release();
        return Loader()->IsEnding();
    }

    fs::path dataDir;
    std::vector<Shown> shown;
};

TEST_F(PlayThroughTest, BootPlayLoseRebornWinBonusAndNextMap) {
    GameConfig* config = GameConfig::Ins();
    const MapConfig& first = config->mapConfigs.at(0);
    const MapConfig& second = config->mapConfigs.at(1);

    // Boot: three loading steps, the scene loader, the main scene and its first build.
    eng::SceneManager::LoadScene("Boot");
    // The loader is tested before its character because it is not there yet in the first frames of
    // the boot.
    ASSERT_TRUE(RunUntil([] { return GameBroker::Ins()->MapLoader() && GameBroker::Ins()->MapLoader()->MainCharacter; }, 10.0f));
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Main");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().view, "Mainmenu");
    EXPECT_EQ(Broker()->CurrentMapId, first.id);
    EXPECT_EQ(Saved()["mapId"], first.id);
    MapLoader* loader = Loader();
    ASSERT_NE(loader->startPoint.get(), nullptr);
    EXPECT_LT((PlayerAt() - loader->startPoint->transform()->position()).magnitude(), 0.05f);
    EXPECT_GE(loader->diamonds.size(), 20u);
    // The count is already full while the diamonds themselves are still hidden; they come up in
    // bonus play.
    EXPECT_EQ(loader->DiamondCount, static_cast<int>(loader->diamonds.size()));
    for (auto& d : loader->diamonds) EXPECT_FALSE(d->gameObject()->activeSelf());

    // Menu preview, then play.
    Broker()->SetPreviewMode();
    Step(5);
    Broker()->PlayMap();
    ASSERT_EQ(LastShown()->view, "InGame");
    EXPECT_EQ(Arg<std::string>(*LastShown(), 0), first.name);

    // The bot up to the first checkpoint, then into the hazards: a loss after gameEndDelay.
    ASSERT_TRUE(Autoplay([] { return static_cast<bool>(Broker()->LastCheckPoint); }, 60.0f));
    ASSERT_FALSE(loader->IsEnding()) << "hit before the checkpoint at " << PlayerAt().z;
    // Kept for the whole loop below, as each restart must put the player back at this same
    // checkpoint.
    CheckPoint* checkpoint = Broker()->LastCheckPoint.get();

    // Three reborns: free, free, then the one that needs an ad.
    for (int reborn = 1; reborn <= 3; ++reborn) {
        ASSERT_TRUE(RunIntoHazard()) << "reborn " << reborn;
        const double hitAt = eng::Time::time;
        // The end screen is recognised by the log growing, not by its name, so any view shown too
        // early would fail the time check below.
        const size_t before = shown.size();
        ASSERT_TRUE(RunUntil([&] { return shown.size() > before; }, 10.0f));
        EXPECT_NEAR(eng::Time::time - hitAt, config->gameEndDelay, 0.05);
        ASSERT_EQ(LastShown()->view, "EndGame");
        EXPECT_FALSE(Arg<bool>(*LastShown(), 0));
        EXPECT_TRUE(Arg<bool>(*LastShown(), 1));
        // Asked before the restart, which raises the reborn count: the count reads 2, 3 and 4
        // after the three restarts, and only the third asks for an ad.
        EXPECT_EQ(Broker()->RebornNeedsAd(), reborn == 3) << "reborn " << reborn;
        EXPECT_FALSE(Saved()["bonusMode"].get<bool>());

        Broker()->RestartFromCheckPoint();
        EXPECT_EQ(LastShown()->view, "InGame");
        Step(2);
        const Vector3 at = PlayerAt();
        // Only x and z are compared, so the height at which the character stands does not matter.
        EXPECT_LT(std::abs(at.x - checkpoint->transform()->position().x), 0.05f);
        EXPECT_LT(std::abs(at.z - checkpoint->transform()->position().z), 0.05f);
        EXPECT_EQ(Broker()->CheckPointRebornCount, reborn + 1);
    }

    // From the checkpoint the bot plays on into the end area: a win.
    ASSERT_TRUE(Autoplay([&] { return loader->IsEnding(); }, 90.0f));
    // The condition above holds for a loss too. What proves the win is the true in the EndGame
    // arguments and the saved bonusMode.
    const double wonAt = eng::Time::time;
    const size_t beforeWin = shown.size();
    ASSERT_TRUE(RunUntil([&] { return shown.size() > beforeWin; }, 20.0f));
    // 0.2 s, the camera's end move, then gameEndDelay; the character danced in the goal meanwhile.
    EXPECT_GT(eng::Time::time - wonAt, 0.2 + config->gameEndDelay + 0.5);
    EXPECT_LT((PlayerAt() - loader->endArea->transform()->position()).magnitude(), 1.0f);
    ASSERT_EQ(LastShown()->view, "EndGame");
    EXPECT_TRUE(Arg<bool>(*LastShown(), 0));
    EXPECT_TRUE(Saved()["bonusMode"].get<bool>());
    EXPECT_TRUE(Broker()->BonusMode);
    for (auto& h : loader->hideOnEndGames) EXPECT_FALSE(h->gameObject()->activeSelf());
    for (auto& b : loader->borders) EXPECT_NEAR(b->transform()->position().y, b->endPoint.y, 0.01f);

    // Bonus play: reward-mode obstacles gone, diamonds up; collect a few and finish.
    Broker()->PlayMapBonusMode();
    EXPECT_EQ(LastShown()->view, "InGame");
    // The true argument takes in inactive children, the very ones this loop expects to find.
    for (auto* h : loader->mapObject->GetComponentsInChildren<HideInRewardMode>(true))
        EXPECT_FALSE(h->gameObject()->activeSelf());
    // The diamonds are given 0.4 s to come up before they are checked.
    RunFor(0.4f);
    for (auto& d : loader->diamonds) EXPECT_TRUE(d->gameObject()->activeSelf());
    int counted = 0;
    // Subscribed before the bot starts, so that the handler must be called exactly once for each
    // diamond collected.
    Broker()->OnUpdateDiamondHandle += [&counted] { ++counted; };
    ASSERT_TRUE(Autoplay([&] { return loader->IsEnding(); }, 90.0f));
    const int collected = Broker()->CollectedDiamond;
    EXPECT_GE(collected, 2);
    EXPECT_EQ(counted, collected);
    // DiamondCount holds what is left, so 20 diamonds with 3 collected would read 17.
    EXPECT_EQ(loader->DiamondCount, static_cast<int>(loader->diamonds.size()) - collected);
    const size_t beforeBonus = shown.size();
    ASSERT_TRUE(RunUntil([&] { return shown.size() > beforeBonus; }, 20.0f));
    ASSERT_EQ(LastShown()->view, "EndBonusGame");
    EXPECT_EQ(Arg<int>(*LastShown(), 0), collected);
    EXPECT_FALSE(Arg<bool>(*LastShown(), 1));

    // Continue: the next map is saved, then the slide to it.
    Broker()->UpdateNextMap();
    // The save already names the second map here, before the transition that loads it, and the
    // reborn count is back at 1 for the new map.
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved["mapId"], second.id);
    EXPECT_FALSE(saved["bonusMode"].get<bool>());
    EXPECT_EQ(saved["totalMapPlayed"], 1);
    EXPECT_EQ(Broker()->CheckPointRebornCount, 1);
    bool slidIn = false;
    // The loader and this camera are used again after the slide, so both must survive the change
    // of map.
    eng::Transform* cam = loader->cameraController->transform();
    const float camX = cam->position().x;
    Broker()->DoTransitionLoadMap(3.0f, [&slidIn] { slidIn = true; });
    EXPECT_FALSE(Player()->gameObject()->activeSelf());
    RunFor(3.5f);
    EXPECT_GT(cam->position().x, camX + 5.0f);  // sliding out
    // The callback marks the end of the slide. By then the camera is back at its starting x,
    // although it had moved more than 5 units away.
    ASSERT_TRUE(RunUntil([&] { return slidIn; }, 5.0f));
    EXPECT_NEAR(cam->position().x, camX, 0.05f);
    EXPECT_EQ(Broker()->CurrentMapId, second.id);
    // Compares pointers: the loader must refer to the entry inside the game config, not to a copy.
    EXPECT_EQ(loader->mapConfig, config->FindMap(second.id));
    EXPECT_FALSE(Broker()->BonusMode);
}

}  // namespace
