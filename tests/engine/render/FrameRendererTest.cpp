#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "tests/support/EngineTest.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

GameObject* Shape(const char* mesh, Vector3 pos, Vector3 scale, Color color) {
    GameObject* go = GameObject::Create(mesh);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshRenderer>()->material.color = color;
    return go;
}

// A small scene drawn offscreen: a lit plane, a red cube, a tall pillar casting a shadow,
// the sky behind, and one magenta UI quad in the bottom-left corner.
class FrameRendererTest : public EngineTest {
protected:
    static constexpr int kW = 360, kH = 640;

    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        UiDrawList::SetBuilder(nullptr);
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LaunchOptions o = LaunchOptions::Parse({"--headless", "--window", "360x640", "--no-vsync"});
        try {
            backend_ = std::make_unique<RenderBackend>(o);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        PlayerLoop::AddSubsystem(backend_.get());
    }
    void TearDown() override {
        if (backend_) PlayerLoop::RemoveSubsystem(backend_.get());
        backend_.reset();
        UiDrawList::SetBuilder(nullptr);
        RenderSettings::Reset();
        Screen::width = 720;
        Screen::height = 1280;
        EngineTest::TearDown();
    }

    void BuildScene() {
        sun_ = GameObject::Create("Sun");
        sun_->transform()->SetEulerAngles({50, 30, 0});
        light_ = sun_->AddComponent<Light>();
        light_->shadowStrength = 0.8f;
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 9, -12});
        cam->transform()->SetEulerAngles({35, 0, 0});
        camera_ = cam->AddComponent<Camera>();
        Shape("Plane", {0, 0, 0}, {2, 1, 2}, Color{0.6f, 0.8f, 0.6f});
        Shape("Cube", {-3, 0.5f, 0}, {1, 1, 1}, Color{0.9f, 0.15f, 0.15f});
        Shape("Cube", {2, 2, 2}, {0.6f, 4, 0.6f}, Color{0.9f, 0.9f, 0.9f});
        UiDrawList::SetBuilder([](UiDrawList& ui) {
            const Color32 m{255, 0, 255, 255};
            const UiVertex q[4] = {{{10, 10}, {0, 0}, m}, {{10, 50}, {0, 1}, m}, {{50, 50}, {1, 1}, m}, {{50, 10}, {1, 0}, m}};
            ui.AddQuad(nullptr, UiShader::Default, nullptr, q);
            // Yellow, clipped to its left half.
            const Color32 y{255, 255, 0, 255};
            const Rect clip(100, 10, 50, 40);
            const UiVertex c[4] = {{{100, 10}, {0, 0}, y}, {{100, 50}, {0, 1}, y}, {{200, 50}, {1, 1}, y}, {{200, 10}, {1, 0}, y}};
            ui.AddQuad(nullptr, UiShader::Default, &clip, c);
            // Red through the greyscale shader.
            const Color32 r{255, 0, 0, 255};
            const UiVertex g[4] = {{{250, 10}, {0, 0}, r}, {{250, 50}, {0, 1}, r}, {{300, 50}, {1, 1}, r}, {{300, 10}, {1, 0}, r}};
            ui.AddQuad(nullptr, UiShader::Grayscale, nullptr, g);
        });
    }

    void Frame() {
        Step(1);
        pixels_ = ScreenshotWriter::ReadPixels(Screen::width, Screen::height);
        if (const char* dir = std::getenv("OD_SHOT_DIR"))
            ScreenshotWriter::WritePng(std::filesystem::path(dir) / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"),
                                       Screen::width, Screen::height, pixels_);
    }
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Screen::width) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    Rgb AtWorld(Vector3 p) const {
        const Vector3 s = camera_->WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<RenderBackend> backend_;
    std::vector<uint8_t> pixels_;
    GameObject* sun_ = nullptr;
    Light* light_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(FrameRendererTest, DrawsSkySceneAndUiWhereExpected) {
    BuildScene();
    Frame();
    ASSERT_EQ(Screen::width, kW);
    ASSERT_EQ(Screen::height, kH);

    // Not blank: many distinct colours.
    std::set<int> colours;
    for (size_t i = 0; i < pixels_.size(); i += 4 * 97) colours.insert(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    // The UI quad, exactly, and its edges.
    const Rgb ui = At(30, 30);
    EXPECT_EQ(ui.r, 255);
    EXPECT_EQ(ui.g, 0);
    EXPECT_EQ(ui.b, 255);
    EXPECT_NE(At(55, 30).g, 0);
    EXPECT_NE(At(30, 55).g, 0);
    // The clip keeps the left half of the yellow quad only.
    const Rgb inside = At(125, 30), outside = At(175, 30);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.b, 0);
    EXPECT_FALSE(outside.r == 255 && outside.g == 255 && outside.b == 0);
    // Greyscale: equal channels, at red's brightness.
    const Rgb grey = At(275, 30);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, 76, 2);

    // Sky at the top: blue above, lighter towards the horizon.
    const Rgb top = At(kW / 2, kH - 2);
    EXPECT_GT(top.b, top.r + 40);
    EXPECT_GT(top.b, 150);

    // The red cube lands where the camera projects it.
    const Rgb cube = AtWorld({-3, 1.0f, 0});
    EXPECT_GT(cube.r, cube.g + 60);
    EXPECT_GT(cube.r, cube.b + 60);

    // The pillar's shadow falls away from the sun: ground behind it (along the light) is
    // darker than the ground on the sun's side.
    Vector3 d = sun_->transform()->forward();
    Vector3 flat = Vector3{d.x, 0, d.z}.normalized();
    const Rgb shadowed = AtWorld(Vector3{2, 0, 2} + flat * 2.0f);
    const Rgb lit = AtWorld(Vector3{2, 0, 2} - flat * 2.0f);
    EXPECT_LT(shadowed.luma(), lit.luma() * 85 / 100) << "shadowed " << shadowed.luma() << " lit " << lit.luma();
}

TEST_F(FrameRendererTest, ShadowsFollowTheLightSwitches) {
    BuildScene();
    Vector3 d = sun_->transform()->forward();
    const Vector3 inShadow = Vector3{2, 0, 2} + Vector3{d.x, 0, d.z}.normalized() * 2.0f;
    Frame();
    const int with = AtWorld(inShadow).luma();
    light_->shadows = LightShadows::None;
    Frame();
    const int without = AtWorld(inShadow).luma();
    EXPECT_GT(without, with + 20);
    // Light intensity scales the lit ground.
    light_->intensity = 0.2f;
    Frame();
    EXPECT_LT(AtWorld(inShadow).luma(), without - 20);
}

TEST_F(FrameRendererTest, InstancesRepeatedMeshesAndSortsTransparent) {
    BuildScene();
    for (int i = 0; i < 40; ++i) Shape("Sphere", {static_cast<float>(i % 8) - 4.0f, 0.5f, static_cast<float>(i / 8)}, {0.5f, 0.5f, 0.5f},
                                       Color{0.2f, 0.4f, 1.0f});
    Frame();
    const FrameRenderer::Stats& s = backend_->renderer().stats();
    // Plane, cubes, spheres: a handful of draws for 43 objects (plus the shadow pass, sky, UI).
    EXPECT_LT(s.drawCalls, 12);
    EXPECT_GE(s.instances, 43);

    // A half-transparent blue pane in front of the red cube tints it instead of hiding it.
    GameObject* pane = Shape("Cube", {-3, 0.5f, -1.5f}, {2, 2, 0.1f}, Color{0.0f, 0.0f, 1.0f, 0.5f});
    pane->GetComponent<MeshRenderer>()->material.transparent = true;
    Frame();
    const Rgb tinted = AtWorld({-3, 0.6f, -1.55f});
    EXPECT_GT(tinted.r, 40);
    EXPECT_GT(tinted.b, 60);
}

TEST_F(FrameRendererTest, ScreenshotFileMatchesTheFrame) {
    BuildScene();
    Frame();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "od_render_test" / "shot.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(ScreenshotWriter::Capture(file, Screen::width, Screen::height));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<Texture> t = Texture::Decode(bytes, "shot");
    ASSERT_EQ(t->width(), kW);
    ASSERT_EQ(t->height(), kH);
    // Same orientation as the frame: the UI quad is at the bottom left.
    EXPECT_EQ(t->GetPixel(30, 30), (Color32{255, 0, 255, 255}));
    EXPECT_NE(t->GetPixel(30, kH - 30), (Color32{255, 0, 255, 255}));
    std::filesystem::remove_all(file.parent_path());
}

TEST(ScreenshotWriterTest, RefusesMissingPixelsAndBadPaths) {
    EXPECT_FALSE(ScreenshotWriter::WritePng("/tmp/od_never.png", 4, 4, std::vector<uint8_t>(8)));
    EXPECT_FALSE(ScreenshotWriter::WritePng("/proc/od_no_such_dir/x.png", 1, 1, std::vector<uint8_t>(4, 255)));
}

}  // namespace

namespace {

// The window backend turns SDL's window events into pause, focus and quit, and F12 into a
// screenshot in the data folder.
class RenderBackendEventsTest : public FrameRendererTest {
protected:
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    void TearDown() override {
        Application::Reset();
        FrameRendererTest::TearDown();
    }
};

TEST_F(RenderBackendEventsTest, FocusMinimiseQuitAndF12) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "od_render_events";
    std::filesystem::remove_all(data);
    Application::SetPersistentDataPath(data);
    BuildScene();

    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Step(1);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Step(1);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Step(1);
    EXPECT_TRUE(Application::isPaused());
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Step(1);
    EXPECT_FALSE(Application::isPaused());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    Push(key);
    Step(1);
    int pngs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) pngs += entry.path().extension() == ".png";
    EXPECT_EQ(pngs, 1);

    EXPECT_FALSE(Application::isQuitting());
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    Step(1);
    EXPECT_TRUE(Application::isQuitting());
    std::filesystem::remove_all(data);
}

TEST(RenderWindowTest, ParsesWindowSizes) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"720x1280", true, 720, 1280}, {"1920X1080", true, 1920, 1080}, {"x720", false, 0, 0}, {"720x", false, 0, 0},
                 {"72ox1280", false, 0, 0},     {"8x8", false, 0, 0},            {"-720x1280", false, 0, 0}, {"99999x100", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(RenderWindow::ParseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

}  // namespace
