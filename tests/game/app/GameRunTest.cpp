#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../../support/EngineTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"

namespace fs = std::filesystem;

namespace {

// Runs `then` once, in the first frame the main menu is the current view.
class WhenMenuShows : public eng::Behaviour {
public:
    std::function<void()> then;
    void Update() override {
        View* v = ViewManager::Ins()->CurrentView();
        if (!then || !v || v->name != "Mainmenu") return;
        std::exchange(then, nullptr)();
    }
};

// The whole game as the executable runs it (Application::Init, then Run), headless, with a data
// folder and a folder of content that overrides the shipped files.
class GameRunTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Resources::EnsureRoots();
        savedRoots_ = eng::Resources::Roots();
        base_ = fs::temp_directory_path() / ("od_run_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(overrides());
    }
    void TearDown() override {
        eng::SceneManager::sceneLoaded.Remove(this);
        EngineTest::TearDown();
        eng::Resources::UnloadAll();
        eng::Resources::SetRoots(savedRoots_);
        fs::remove_all(base_);
    }
    fs::path data() const { return base_ / "data"; }
    fs::path overrides() const { return base_ / "content"; }

    void Init(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--frames", "3000", "--data-dir", data().string()});
        eng::Application::Init(args);
        std::vector<fs::path> roots{overrides()};
        roots.insert(roots.end(), eng::Resources::Roots().begin(), eng::Resources::Roots().end());
        eng::Resources::SetRoots(roots);
        eng::Resources::UnloadAll();
        menusShown = 0;
    }
    // Once the main menu shows: `then`, or else the end of the run.
    void AtMenu(std::function<void()> then = [] { eng::Application::Quit(0); }) {
        eng::SceneManager::sceneLoaded.Remove(this);
        eng::SceneManager::sceneLoaded.Add(this, [this, then](eng::Scene* s, eng::LoadSceneMode) {
            if (s->name() != "Main") return;
            eng::GameObject::Create("Probe")->AddComponent<WhenMenuShows>()->then = [this, then] {
                ++menusShown;
                then();
            };
        });
    }
    // Every saved file of the data folder, one after the other.
    std::string SavedText() const {
        std::string all;
        for (const auto& e : fs::recursive_directory_iterator(data()))
            if (e.is_regular_file()) {
                std::ifstream in(e.path());
                all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        return all;
    }

    int menusShown = 0;

private:
    std::vector<fs::path> savedRoots_;
    fs::path base_;
};

}  // namespace

TEST_F(GameRunTest, TheGameBootsAgainInTheSameProcess) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Init({});
        AtMenu();
        EXPECT_EQ(eng::Application::Run(), 0);
        EXPECT_EQ(menusShown, 1) << "the run reached the main menu";
    }
}

TEST_F(GameRunTest, ATerminateSignalSavesAndEndsTheRunAsASuccess) {
    Init({});
    AtMenu([] {
        // Changed in memory only: the quit has to write it.
        UserSaveData::Ins()->totalRoundPlayed = 4242;
        std::raise(SIGTERM);
    });
    EXPECT_EQ(eng::Application::Run(), 0);
    EXPECT_EQ(menusShown, 1);
    EXPECT_NE(SavedText().find("4242"), std::string::npos) << "the record was saved on the way out";
}

TEST_F(GameRunTest, AHeadlessRunWhoseContentFailedEndsAsAFailure) {
    Init({});
    const MapConfig first = GameConfig::Ins()->mapConfigs.at(0);  // a copy: the config is loaded again
    // The first map, with a component no one has heard of.
    const fs::path broken = overrides() / (first.mapPrefab + ".json");
    fs::create_directories(broken.parent_path());
    std::ofstream(broken) << R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})";
    Init({"--map", std::to_string(first.id)});
    EXPECT_EQ(eng::Application::Run(), 1);
    EXPECT_GE(eng::ContentErrors::Count(), 1u);
    EXPECT_NE(eng::ContentErrors::First().find(first.mapPrefab), std::string::npos) << eng::ContentErrors::First();
    EXPECT_LT(eng::Time::frameCount, 3000) << "the run stopped at the error";
}
