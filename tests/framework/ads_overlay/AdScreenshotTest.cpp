/*
 * Draws the ad screens with the real render backend and checks the colour of single pixels, then
 * runs the whole application to see which presenter it installs. For the pictures, SetUp creates
 * the backend, hooks in the UI draw list, installs the overlay presenter and builds a small scene.
 * A test puts an ad up and calls Shot, which runs frames and reads the screen back, and then
 * samples it with At or AtCentre. The backend, draw-list hook, presenter and screen size are
 * shared by the process, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/UiDrawList.h"
#include "engine/sdk/AdMobUnifiedNativeAd.h"
#include "engine/sdk/AdOverlayArt.h"
#include "engine/sdk/AdOverlayPresenter.h"
#include "engine/sdk/AdSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/ads/AdsAdmobNative.h"
#include "tests/support/EngineTest.h"

using namespace eng;

namespace {

// Channels on the 0 to 255 scale, unlike Color, whose channels run from 0 to 1.
struct Rgb {
    int r, g, b;
};

// The ad screens drawn offscreen over a small game scene; OD_SHOT_DIR keeps the pictures.
class AdScreenshotTest : public EngineTest {
protected:
    // Must match the --window option in SetUp, since the tests work out their sample points from
    // these.
    static constexpr int kW = 540, kH = 960;

    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads the variable when video starts, so it is set before the backend exists. A
        // value that is already there is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LaunchOptions o = LaunchOptions::Parse({"--headless", "--window", "540x960", "--no-vsync"});
        try {
            backend_ = std::make_unique<RenderBackend>(o);
        } catch (const std::exception& e) {
            // The skip leaves SetUp at once, so there is no presenter and no scene. TearDown still
            // runs and finds backend_ null.
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        PlayerLoop::AddSubsystem(backend_.get());
        UiDrawList::SetBuilder(&UISystem::BuildDrawList);
        auto p = std::make_unique<AdOverlayPresenter>();
        overlay_ = p.get();
        AdSimulator::SetPresenter(std::move(p));
        BuildGame();
    }
    void TearDown() override {
        // The presenter is released first, while the backend and the scene still exist. overlay_
        // must not be used after this.
        AdSimulator::Reset();
        // The player loop holds a plain pointer, so the backend is taken out of it before being
        // destroyed.
        if (backend_) PlayerLoop::RemoveSubsystem(backend_.get());
        backend_.reset();
        UiDrawList::SetBuilder(nullptr);
        Screen::width = 720;
        Screen::height = 1280;
        EngineTest::TearDown();
    }

    // The mesh name also names the object, so two cubes in the scene share the name "Cube".
    static void Shape(const char* mesh, Vector3 pos, Vector3 scale, Color color) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->mesh = mesh;
        go->AddComponent<MeshRenderer>()->material.color = color;
    }
    // A runway with a few obstacles: what the ads cover.
    void BuildGame() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        // From a height of 7 and tilted down 28 degrees, the view meets the ground about 13 units
        // ahead, near z = 2, where the first cube stands.
        cam->transform()->SetPosition({0, 7, -11});
        cam->transform()->SetEulerAngles({28, 0, 0});
        cam->AddComponent<Camera>();
        Shape("Plane", {0, 0, 10}, {0.8f, 1, 4}, Color{0.55f, 0.75f, 0.95f});
        Shape("Cube", {-1.5f, 0.5f, 2}, {1, 1, 1}, Color{0.95f, 0.35f, 0.3f});
        Shape("Cube", {1.8f, 0.75f, 6}, {1.5f, 1.5f, 0.6f}, Color{1.0f, 0.75f, 0.2f});
        Shape("Sphere", {0, 0.5f, -2}, {1, 1, 1}, Color{0.4f, 0.85f, 0.45f});
    }

    // Runs two frames so that layout and drawing are done before the read. The picture is written
    // only when OD_SHOT_DIR is set, for example as ads_banner.png; the pixel checks work without
    // it.
    void Shot(const std::string& name) {
        Step(2);
        pixels_ = ScreenshotWriter::ReadPixels(Screen::width, Screen::height);
        if (const char* dir = std::getenv("OD_SHOT_DIR"))
            ScreenshotWriter::WritePng(std::filesystem::path(dir) / ("ads_" + name + ".png"), Screen::width, Screen::height, pixels_);
    }
    // Four bytes per pixel, with row 0 at the bottom of the screen. At a width of 540, (370, 8) is
    // pixel 8 * 540 + 370 = 4690, so its red byte is at 18760. Shot must have run first, and the
    // point must lie on the screen, as nothing is checked here.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Screen::width) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The colour at the centre of a widget.
    Rgb AtCentre(const Component* c) const {
        // The corners are used directly as pixel positions, which fits a canvas laid out in screen
        // pixels.
        Vector3 w[4];
        static_cast<const RectTransform*>(c->transform())->GetWorldCorners(w);
        return At(static_cast<int>((w[0].x + w[2].x) * 0.5f), static_cast<int>((w[0].y + w[2].y) * 0.5f));
    }
    // Compares channel by channel, with the limit included. A wanted 0.98 becomes 249, so a
    // tolerance of 12 accepts 237 and above.
    static bool Near(Rgb a, Color c, int tol = 24) {
        return std::abs(a.r - static_cast<int>(c.r * 255)) <= tol && std::abs(a.g - static_cast<int>(c.g * 255)) <= tol &&
               std::abs(a.b - static_cast<int>(c.b * 255)) <= tol;
    }

    std::unique_ptr<RenderBackend> backend_;
    // Borrowed from AdSimulator, which owns it; null if SetUp skipped.
    AdOverlayPresenter* overlay_ = nullptr;
    // The screen as of the last Shot, so a test must take a new one after changing anything.
    std::vector<uint8_t> pixels_;
};

TEST_F(AdScreenshotTest, InterstitialCoversTheGameAndOffersClose) {
    ASSERT_TRUE(overlay_->Present({"AdMob", "od-admob-inter", false, false, 5.0f}, {}));
    // Runs the whole countdown down, so the picture shows the close button.
    overlay_->Tick(5.0f);
    Shot("interstitial");
    const auto& v = overlay_->overlay();
    // Close to the bottom edge, below the card, where the backdrop alone is drawn over the game.
    EXPECT_TRUE(Near(At(kW / 2, 20), Color(0.07f, 0.08f, 0.13f))) << "the backdrop hides the game";
    EXPECT_TRUE(Near(AtCentre(v.card.get()), AdOverlayArt::NetworkColor("AdMob"), 40)) << "card in the network's colour";
    const Rgb install = AtCentre(v.install.get());
    // Compares green with red instead of naming a colour, so the shade may change as long as it
    // stays clearly green.
    EXPECT_GT(install.g, install.r + 60) << "green install button";
}

TEST_F(AdScreenshotTest, RewardedVideoShowsCountdownAndSkip) {
    ASSERT_TRUE(overlay_->Present({"Vendorads", "rewardedVideo", true, true, 5.0f}, {}));
    // Three of the five seconds are left, the stage at which the skip button shows and the close
    // button does not.
    overlay_->Tick(2.0f);
    Shot("rewarded_skip");
    const auto& v = overlay_->overlay();
    EXPECT_TRUE(v.skip->gameObject()->activeInHierarchy());
    EXPECT_FALSE(v.close->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Near(AtCentre(v.card.get()), AdOverlayArt::NetworkColor("Vendorads"), 40));
}

TEST_F(AdScreenshotTest, BannerStripAlongTheBottom) {
    overlay_->ShowBanner({1, "AdMob", "od-admob-banner", false});
    Shot("banner");
    EXPECT_TRUE(Near(At(370, 8), Color(0.98f, 0.98f, 0.99f), 12)) << "the strip at the bottom";
    // The second sample shows that the strip's colour does not fill the whole screen.
    EXPECT_FALSE(Near(At(kW / 2, kH / 2), Color(0.98f, 0.98f, 0.99f), 12)) << "the game above it";
}

TEST_F(AdScreenshotTest, NativePanelOnAnEndScreen) {
    Canvas* screen = AdOverlayArt::MakeCanvas("EndScreen", 10);
    // Anchors at opposite corners and a zero size make the node cover its parent.
    RectTransform* dim = AdOverlayArt::Node("Dim", screen->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // With an alpha of 0.75, a quarter of the game's colour still comes through.
    AdOverlayArt::AddImage(dim, nullptr, Color(0.10f, 0.14f, 0.30f, 0.75f));
    // Anchor and pivot are both at the top centre, so the title's upper edge hangs 160 units below
    // the top of the canvas.
    RectTransform* title = AdOverlayArt::Node("Title", screen->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160}, {680, 100});
    AdOverlayArt::AddText(title, "LEVEL COMPLETE", 64, Color(1.0f, 0.85f, 0.25f), TextAnchor::MiddleCenter, true);
    const GameObject* prefab = Resources::Load<GameObject>("Ads/NativePanel");
    ASSERT_TRUE(prefab);
    auto* panel = Instantiate(prefab, screen->transform())->GetComponent<AdsAdmobNative>();
    panel->HideNativeAds();
    AdSimNativeCreative c;
    c.headline = "Sky Garden";
    c.body = "Grow a floating island, one cloud at a time.";
    c.advertiser = "Cloudworks";
    c.callToAction = "Install";
    c.starRating = 4.5;
    c.hasIcon = true;
    c.mainImages = 1;
    // The ad is handed to the panel directly, so this test needs no ad manager and no loading.
    panel->ShowNativeAds(std::make_shared<AdMobUnifiedNativeAd>(c, 1));
    // Lets the fade finish; a half-faded button would mix with the background and spoil the colour
    // check.
    RunFor(1.2f);
    Shot("native_panel");
    const Rgb cta = AtCentre(panel->adCallToAction.view->GetComponent<Image>());
    EXPECT_GT(cta.g, cta.r + 60) << "green call to action";

    // Without icon and rating: the main image and the body text.
    c.hasIcon = false;
    c.starRating = 0;
    c.advertiser = "";
    panel->LoadDataFromAds(std::make_shared<AdMobUnifiedNativeAd>(c, 2));
    RunFor(1.2f);
    Shot("native_panel_image");
    const Rgb image = AtCentre(panel->adImageAlt.view->GetComponent<RawImage>());
    // With a tolerance of 30 this passes once any channel is below 225, so the sampled point of
    // the picture must not be close to white.
    EXPECT_FALSE(Near(image, Color::white(), 30)) << "the main image is drawn";
}

}  // namespace

namespace {

// Which presenter a run of the program puts ads on: the overlay with a window, the headless
// one without.
class AdOverlayBackendTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        // The handler added by the test refers to its local variables, which are gone by now, so
        // it is removed before anything else is reset.
        Application::quitting.Clear();
        Application::Reset();
        AdSimulator::Reset();
        EngineTest::TearDown();
    }
};

TEST_P(AdOverlayBackendTest, WindowedRunsShowAdsOnScreen) {
    const bool headless = GetParam();
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto data = std::filesystem::temp_directory_path() / ("od_adsui_" + std::to_string(::getpid()));
    // The limit of two frames is what makes Run return.
    std::vector<std::string> args = {"--frames", "2", "--window", "90x160", "--data-dir", data.string()};
    if (headless) args.push_back("--headless");
    Application::Init(args);
    // An empty scene to run: the game's own scenes need components this suite does not register,
    // and a headless run that meets content it cannot load fails.
    const auto scenes = data / "content" / "Scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "SceneList.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(scenes / "Empty.json") << R"({"roots": []})";
    std::vector<std::filesystem::path> roots{data / "content"};
    // The temporary folder goes ahead of the existing roots, which stay in the list for the
    // remaining assets.
    roots.insert(roots.end(), eng::Resources::Roots().begin(), eng::Resources::Roots().end());
    eng::Resources::SetRoots(roots);
    bool sawOverlay = false, sawHeadless = false;
    // The presenter has to be looked at while the application is quitting: once Run has returned,
    // the headless one is back in both cases.
    Application::quitting += [&] {
        sawOverlay = dynamic_cast<AdOverlayPresenter*>(&AdSimulator::Presenter()) != nullptr;
        sawHeadless = AdSimulator::Headless() != nullptr;
    };
    EXPECT_EQ(Application::Run(), 0);
    EXPECT_EQ(sawOverlay, !headless);
    EXPECT_EQ(sawHeadless, headless);
    EXPECT_NE(AdSimulator::Headless(), nullptr) << "shutdown puts the headless presenter back";
    // The checks above do not stop the test when they fail, so the folder is removed either way.
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Runs, AdOverlayBackendTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Headless" : "Windowed"; });

}  // namespace
