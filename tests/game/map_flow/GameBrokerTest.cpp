/*
 * Runs the game flow through GameBroker with a real MapLoader and recording screens. The tests
 * call the broker or the loader, let frames pass where the flow needs time, and then read the
 * result from the save data, the loader or the `shown` list that the screens fill. The fixture
 * points saves at a temp folder and puts the shared map list back afterwards, because several
 * tests replace it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../../support/EngineTest.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"
#include "game/characters/MainCharacter.h"
#include "framework/userdata/UserCurrency.h"
#include "game/flow/CheatBtn.h"
#include "game/flow/GameBroker.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/flow/MapLoader.h"

#include "tests/support/RecordingView.h"

namespace fs = std::filesystem;

namespace {

// A main scene in small: the broker, the map loader and stand-in screens; saves in a temp folder.
class GameBrokerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's saves. A
        // folder left behind under the same id is cleared first.
        dataDir = fs::temp_directory_path() / ("od_broker_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        // Set before the broker is created, so that what the flow saves lands in the temp folder.
        eng::Application::SetPersistentDataPath(dataDir);
        // Ins() hands out one shared configuration, so the maps are copied here and restored in
        // TearDown.
        savedMaps = GameConfig::Ins()->mapConfigs;
        auto* vmGo = eng::GameObject::Create("ViewManager");
        auto* vm = vmGo->AddComponent<ViewManager>();
        for (const char* n : {"InGame", "EndGame", "EndBonusGame"}) {
            auto* v = eng::GameObject::Create(n, vmGo->transform())->AddComponent<RecordingView>();
            v->name = n;
            // The screens all write to one list, which therefore also shows the order in which
            // they came up.
            v->log = &shown;
        }
        Step();
        (void)vm;
        eng::GameObject::Create("Managers")->AddComponent<GameBroker>();
        loader = eng::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    }
    void TearDown() override {
        GameConfig::Ins()->mapConfigs = savedMaps;
        EngineTest::TearDown();
        fs::remove_all(dataDir);
    }

    // The maps share one prefab and differ in id, name and random mark, which is enough for
    // testing which one is chosen.
    static MapConfig Map(int id, bool random) {
        MapConfig m;
        m.id = id;
        m.name = "Map " + std::to_string(id);
        m.mapPrefab = "Maps/Map1";
        m.useRandom = random;
        return m;
    }

    int Count(const std::string& view) const {
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.view == view; }));
    }

    fs::path dataDir;
    std::vector<MapConfig> savedMaps;
    std::vector<Shown> shown;
    MapLoader* loader = nullptr;
};

TEST_F(GameBrokerTest, NextMapGoesInOrderThenRandomAfterTheLastUntilMapsAreAppended) {
    GameConfig* config = GameConfig::Ins();
    // Map 11 is left unmarked so that a random pick of it would show up in `picked`.
    config->mapConfigs = {Map(11, false), Map(22, true), Map(33, true)};
    GameBroker* broker = GameBroker::Ins();
    UserSaveData* save = UserSaveData::Ins();
    save->reachLastMap = false;
    broker->CurrentMapId = 11;
    // Any value but 1 would do: it makes the reset on the next map visible.
    broker->CheckPointRebornCount = 3;

    broker->UpdateNextMap();
    EXPECT_EQ(broker->CurrentMapId, 22);
    EXPECT_EQ(broker->CheckPointRebornCount, 1);  // the first reborn on the new map is free
    broker->UpdateNextMap();
    EXPECT_EQ(broker->CurrentMapId, 33);
    EXPECT_FALSE(save->reachLastMap);

    // Past the last map: random picks among the marked maps, for as long as it stays last.
    std::set<int> picked;
    // Twenty draws make it very unlikely to miss one of the two marked maps. lastMapId has to stay
    // 33 even while map 22 is being played, since the way back to ordered play depends on it.
    for (int i = 0; i < 20; ++i) {
        broker->UpdateNextMap();
        EXPECT_TRUE(save->reachLastMap);
        EXPECT_EQ(save->lastMapId, 33);
        picked.insert(broker->CurrentMapId);
        EXPECT_EQ(save->mapId, broker->CurrentMapId);
    }
    EXPECT_EQ(picked, (std::set<int>{22, 33}));

    // A configuration update appends a map: play goes on with the one after the recorded last.
    config->mapConfigs.push_back(Map(44, false));
    broker->UpdateNextMap();
    EXPECT_FALSE(save->reachLastMap);
    // 44 carries no random mark, so it can be reached by order alone. Counting goes from the
    // recorded 33, whichever map the last draw gave.
    EXPECT_EQ(broker->CurrentMapId, 44);
    // Two ordered moves, twenty random ones and this one make 23.
    EXPECT_EQ(save->totalMapPlayed, 23);
    EXPECT_FALSE(save->bonusMode);
}

TEST_F(GameBrokerTest, EveryThirdRebornNeedsAnAd) {
    GameBroker* broker = GameBroker::Ins();
    for (int count = 1; count <= 9; ++count) {
        broker->CheckPointRebornCount = count;
        // Counts 3, 6 and 9 need an ad. A new map starts at 1, so the first two counts on it are
        // free.
        EXPECT_EQ(broker->RebornNeedsAd(), count % 3 == 0) << count;
    }
}

TEST_F(GameBrokerTest, AdFailuresBecomeNotices) {
    using E = AdsEnums::AdError;
    const std::vector<std::pair<E, std::string>> cases = {
        {E::SHOW_FAIL, "No ads available, please try again later."},
        {E::NO_FILL, "No ads available, please try again later."},
        {E::NO_INTERNET, "No internet connection, please check and try again later."},
        {E::SKIP_AD, "You need to complete the ads to get reward."},
        {E::NONE, ""}};
    for (const auto& [error, text] : cases) EXPECT_EQ(GameBroker::AdFailNotice(error), text);
}

TEST_F(GameBrokerTest, ASecondEndWhileEndingIsIgnored) {
    GameBroker* broker = GameBroker::Ins();
    broker->LoadMap(0.0f);
    Step(2);
    // The end needs a loaded character, so the test stops here if loading has not produced one.
    ASSERT_TRUE(loader->MainCharacter);
    broker->PlayMap();
    loader->EndGame(true, false);
    Step(3);
    loader->EndGame(false, false);  // the debug key during the end move
    loader->EndGame(true, true);
    // The wait runs well past the configured delay, so a second end screen would have had time to
    // appear and be counted.
    RunFor(GameConfig::Ins()->gameEndDelay + 6.0f);
    ASSERT_EQ(Count("EndGame"), 1);
    // The screen's first parameter carries the result. It must be the true of the first call, not
    // the false sent three frames later.
    EXPECT_TRUE(std::any_cast<bool>(shown.back().params.at(0)));
    EXPECT_TRUE(UserSaveData::Ins()->bonusMode);

    // A new run can end again.
    broker->PlayMapBonusMode();
    loader->EndGame(false, false);
    RunFor(GameConfig::Ins()->gameEndDelay + 0.5f);
    // A bonus run ends on its own screen, here within half a second after the delay.
    EXPECT_EQ(Count("EndBonusGame"), 1);
}

TEST_F(GameBrokerTest, AnUnknownSavedMapFallsBackToTheFirstMap) {
    UserSaveData::Ins()->mapId = 987654;
    GameBroker::Ins()->LoadMap(0.0f);
    Step(2);
    ASSERT_TRUE(loader->mapObject);
    // Compares addresses: the loader points at the entry inside the configuration's list, not at a
    // copy.
    EXPECT_EQ(loader->mapConfig, &GameConfig::Ins()->mapConfigs.front());
    // The broker's id is corrected as well, so broker and loader agree on the map.
    EXPECT_EQ(GameBroker::Ins()->CurrentMapId, GameConfig::Ins()->mapConfigs.front().id);
    EXPECT_TRUE(Logged("map id 987654 is not in the game configuration"));
}

TEST_F(GameBrokerTest, AMapWithoutStartPointFailsNamingItsFile) {
    GameConfig::Ins()->mapConfigs = {Map(5, true)};
    // This prefab exists but holds no StartPoint, so it is the marker check that fails, not the
    // lookup of the file.
    GameConfig::Ins()->mapConfigs[0].mapPrefab = "Hazards/Slider";
    GameBroker::Ins()->CurrentMapId = 5;
    try {
        loader->LoadMap();
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.file(), "Hazards/Slider");
        EXPECT_NE(std::string(e.what()).find("StartPoint"), std::string::npos);
    }
    // After the error no map object is left set on the loader.
    EXPECT_FALSE(loader->mapObject);
}

TEST_F(GameBrokerTest, CheatButtonsShowOnlyWithCheatsOrDevAndMoneyAddsUpAndSaves) {
    GameConfig* config = GameConfig::Ins();
    const bool was = config->cheatEnabled;
    config->cheatEnabled = false;
    auto* hidden = eng::GameObject::Create("Cheats")->AddComponent<CheatBtn>();
    // Read straight after AddComponent, without a step, so the buttons are hidden before a frame
    // could show them.
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    config->cheatEnabled = true;
    auto* cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatBtn>();
    EXPECT_TRUE(cheats->gameObject()->activeSelf());
    config->cheatEnabled = false;
    // Init is given the same folder again, so the money saved below is still written where the
    // test reads it.
    eng::Application::Init({"--headless", "--dev", "--data-dir", dataDir.string()});
    auto* dev = eng::GameObject::Create("Cheats")->AddComponent<CheatBtn>();
    EXPECT_TRUE(dev->gameObject()->activeSelf()) << "a --dev run shows them without the switch";
    config->cheatEnabled = was;

    const double before = UserCurrency::Gold()->Value();
    cheats->CheatMoney();
    cheats->CheatMoney();
    // Each call adds 100000. Comparing with the earlier balance keeps the test independent of the
    // starting gold.
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), before + 200000);
    // Nothing here asks for a save, so CheatMoney has to have written the file before it returned.
    std::ifstream in(dataDir / "UserCurrency");
    const nlohmann::json stored = nlohmann::json::parse(in);
    EXPECT_DOUBLE_EQ(stored["list"]["Gold"]["value"].get<double>(), before + 200000);
}

}  // namespace
