/*
 * Covers the start of the game and its scene changes. The boot tests build one object holding
 * recording steps, a SceneLoader and a BootLoader, then compare the frame numbers the steps wrote
 * into `ran` with the frame in which the load began. SceneLoader is also driven alone for its
 * delay and percent text. The switch tests at the end go through LoadScenceManager and watch the
 * loading bar and the callbacks.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/boot/BootLoader.h"
#include "game/boot/LoadScenceManager.h"
#include "game/boot/LoadingStep.h"
#include "game/boot/LoadingView.h"
#include "engine/ui/Image.h"
#include "framework/views/ViewManager.h"
#include "game/boot/SceneLoader.h"

namespace {

// Records the frame it ran in.
struct RecordingStep : LoadingStep {
    std::vector<std::pair<std::string, int64_t>>* log = nullptr;
    std::string tag;
    void DoLoad(std::function<void()> onDone) override {
        log->emplace_back(tag, eng::Time::frameCount);
        // Finishing within the call means that a frame gap between two steps comes from
        // BootLoader, not from the step.
        onDone();
    }
};

class BootTest : public EngineTest {
protected:
    // The log switch is global and one test turns it off, so it goes back on for whatever runs
    // next.
    void TearDown() override {
        EngineTest::TearDown();
        eng::Debug::SetLogEnabled(true);
    }

    // A boot object as the boot scene holds it: steps, then the scene loader (load-on-start off).
    BootLoader* MakeBoot(const std::vector<std::string>& steps, bool showLog = true) {
        // The object stays detached until its fields are set, so it enters the scene fully
        // configured. release() leaves it without an owner until Adopt takes it over at the end.
        auto* go = eng::GameObject::CreateDetached("Boot").release();
        for (const auto& s : steps) {
            auto* st = go->AddComponent<RecordingStep>();
            st->tag = s;
            // The steps write into the fixture's own vector through this pointer.
            st->log = &ran;
        }
        loader = go->AddComponent<SceneLoader>();
        loader->sceneName = "Main";
        loader->delay = 0.0f;
        loader->loadOnStart = false;
        auto* boot = go->AddComponent<BootLoader>();
        boot->showDebugLog = showLog;
        eng::GameObject::Adopt(std::unique_ptr<eng::GameObject>(go));
        return boot;
    }

    // Frames until the scene loader starts its load.
    int64_t FrameOfLoadStart() {
        for (int i = 0; i < 20; ++i) {
            if (loader->asyncLoad) return eng::Time::frameCount;
            Step();
        }
        return -1;
    }

    std::vector<std::pair<std::string, int64_t>> ran;
    SceneLoader* loader = nullptr;
};

TEST_F(BootTest, StepsRunInComponentOrderOneFrameApartThenTheSceneLoads) {
    // Read before the object exists. If this is frame 10, Start runs in 11, the steps in 14, 15
    // and 16, and the load begins in 17.
    const int64_t created = eng::Time::frameCount;
    MakeBoot({"save", "ads", "tracking"});
    const int64_t loadFrame = FrameOfLoadStart();
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0].first, "save");
    EXPECT_EQ(ran[1].first, "ads");
    EXPECT_EQ(ran[2].first, "tracking");
    EXPECT_EQ(ran[1].second, ran[0].second + 1);
    EXPECT_EQ(ran[2].second, ran[1].second + 1);
    EXPECT_EQ(loadFrame, ran[2].second + 1);
    EXPECT_EQ(ran[0].second - (created + 1), 3);  // Start runs in the first frame
    EXPECT_EQ(eng::Application::targetFrameRate, 60);
}

TEST_F(BootTest, WithoutStepsTheSceneLoadsThreeFramesAfterStart) {
    const int64_t created = eng::Time::frameCount;
    MakeBoot({});
    // With no steps the load takes the frame the first step would have had: created in 10, loading
    // in 14.
    EXPECT_EQ(FrameOfLoadStart() - (created + 1), 3);  // Start runs in the first frame
}

TEST_F(BootTest, LogOutputFollowsTheSwitch) {
    MakeBoot({}, false);
    // No frame has been stepped, so the switch has to apply as soon as the object enters the
    // scene.
    EXPECT_FALSE(eng::Debug::logEnabled());
}

TEST_F(BootTest, TheBootObjectGoesOnceTheMainSceneIsThere) {
    MakeBoot({"save"});
    int fired = 0;
    loader->onSceneLoaded.AddListener([&fired] { ++fired; });
    // The Ref turns empty when the object is destroyed, which ends the loop below without touching
    // a dead pointer. The limit of 30 frames stops a boot object that stays.
    eng::Ref<eng::GameObject> boot(loader->gameObject());
    for (int i = 0; i < 30 && boot; ++i) Step();
    EXPECT_FALSE(boot);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(BootTest, ProgressReadsAsWholePercentWithTwoDigits) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "00%"}, {0.05f, "05%"}, {0.9f, "90%"}, {1.0f, "100%"}};
    for (const auto& [p, text] : cases) EXPECT_EQ(SceneLoader::FormatProgress(p), text) << p;
}

TEST_F(BootTest, SceneLoaderStartsAtOnceWithoutDelay) {
    auto* l = eng::GameObject::Create("Loader")->AddComponent<SceneLoader>();
    l->sceneName = "Main";
    l->delay = 0.0f;
    l->LoadScene();
    // Checked without a step in between: with zero delay the load begins inside LoadScene itself.
    EXPECT_TRUE(l->asyncLoad);
}

TEST_F(BootTest, SceneLoaderWaitsItsDelayBeforeLoading) {
    auto* l = eng::GameObject::Create("Loader")->AddComponent<SceneLoader>();
    l->sceneName = "Main";
    l->delay = 0.5f;
    l->LoadScene();
    const float t0 = eng::Time::time;
    // The scene change can destroy the loader, so the loop tests this Ref before it reads
    // asyncLoad. Two seconds is the limit if no load begins.
    eng::Ref<SceneLoader> alive(l);
    while (alive && !l->asyncLoad && eng::Time::time - t0 < 2.0f) Step();
    ASSERT_TRUE(alive);
    EXPECT_NEAR(eng::Time::time - t0, 0.5f, 0.02f);
}

}  // namespace

namespace {

class SceneSwitchTest : public EngineTest {};

TEST_F(SceneSwitchTest, AsyncSwitchHoldsTheBarUntilHalfwayThenFollowsAndEndsFull) {
    // The view manager and its loading view survive the switch, as they do in the game.
    auto* vmGo = eng::GameObject::Create("ViewManager");
    vmGo->AddComponent<ViewManager>();
    auto* viewGo = eng::GameObject::Create("Loading", vmGo->transform());
    auto* bar = viewGo->AddComponent<eng::Image>();
    // A leftover fill, so that the later check for zero proves a reset.
    bar->SetFillAmount(0.7f);
    auto* view = viewGo->AddComponent<LoadingView>();
    view->name = "Loading";
    view->forground = bar;
    eng::Object::DontDestroyOnLoad(vmGo);
    Step();

    bool called = false;
    LoadScenceManager::Ins()->LoadAsynScene("Main", [&called] { called = true; });
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);  // shown with an empty bar
    std::vector<float> seen;
    for (int i = 0; i < 200 && !called; ++i) {
        Step();
        seen.push_back(bar->fillAmount);
    }
    ASSERT_TRUE(called);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    // The bar may stand at 0 or be past one half: 0.3 would fail here, 0.6 passes.
    for (float f : seen) EXPECT_TRUE(f == 0.0f || f > 0.5f) << f;
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(SceneSwitchTest, PlainSwitchCallsBackOnEveryLoadOfTheAskedScene) {
    int calls = 0;
    LoadScenceManager::Ins()->LoadScene("Main", [&calls] { ++calls; });
    Step(2);
    EXPECT_EQ(calls, 1);
    eng::SceneManager::LoadScene("Boot");
    Step(2);
    // The callback belongs to "Main", so loading another scene leaves the count alone.
    EXPECT_EQ(calls, 1);
    eng::SceneManager::LoadScene("Main");
    Step(2);
    EXPECT_EQ(calls, 2);  // the subscription stays
}

}  // namespace
