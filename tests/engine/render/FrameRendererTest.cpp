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
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "tests/support/EngineTest.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
    // Integer brightness with weights that add up to 1000, so the result stays within 0 to 255.
    // Pure red gives 255 * 299 / 1000 = 76, the value the greyscale check expects.
    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// The mesh name doubles as the object's name. The object is returned so that a test can move it or
// change its material afterwards.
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
        UiDrawList::SetBuilder(nullptr);
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Full-size 3D view: pixel checks see exactly what was drawn.
        LaunchOptions o = LaunchOptions::Parse({"--headless", "--window", "360x640", "--no-vsync", "--render-scale", "1"});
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
        Screen::width = 720;
        Screen::height = 1280;
        EngineTest::TearDown();
    }

    void BuildScene() {
        sun_ = GameObject::Create("Sun");
        // Pitched 50 degrees down and turned 30 degrees. The 4-unit pillar therefore casts a
        // shadow of about 4 / tan(50°) = 3.4 units on the ground, long enough to cover the points
        // sampled 2 units from its foot.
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
        // Centred at y = 2 with a height of 4, so it stands exactly on the plane.
        Shape("Cube", {2, 2, 2}, {0.6f, 4, 0.6f}, Color{0.9f, 0.9f, 0.9f});
        UiDrawList::SetBuilder([](UiDrawList& ui) {
            const Color32 m{255, 0, 255, 255};
            // Corners run bottom-left, top-left, top-right, bottom-right, in window pixels with y
            // upwards. This quad fills columns and rows 10 to 49.
            const UiVertex q[4] = {{{10, 10}, {0, 0}, m}, {{10, 50}, {0, 1}, m}, {{50, 50}, {1, 1}, m}, {{50, 10}, {1, 0}, m}};
            ui.AddQuad(nullptr, UiShader::Default, nullptr, q);
            // Yellow, clipped to its left half.
            const Color32 y{255, 255, 0, 255};
            // The quad below is 100 pixels wide and the clip 50, so columns 100 to 149 survive.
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
        // Stepping the player loop renders through the registered backend, so the pixels can be
        // read only after it.
        Step(1);
        pixels_ = ScreenshotWriter::ReadPixels(Screen::width, Screen::height);
        // Saves the frame for viewing when the variable is set. The file is named after the test,
        // so each further frame of one test goes to the same name and the last one remains.
        if (const char* dir = std::getenv("OD_SHOT_DIR"))
            ScreenshotWriter::WritePng(std::filesystem::path(dir) / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"),
                                       Screen::width, Screen::height, pixels_);
    }
    Rgb At(int x, int y) const {
        // Four bytes per pixel, with row 0 at the bottom. At width 360, At(30, 30) starts at byte
        // (30 * 360 + 30) * 4 = 43320.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Screen::width) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    Rgb AtWorld(Vector3 p) const {
        // Lets the checks name a place in the scene instead of a pixel. The point must project
        // inside the window, since At does not check its bounds.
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
    // Takes every 97th pixel, about 2400 of the 230400, and packs its channels into one int for
    // the set. As 97 does not divide the width, the samples move across the columns instead of
    // falling in a few.
    for (size_t i = 0; i < pixels_.size(); i += 4 * 97) colours.insert(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    // The UI quad, exactly, and its edges.
    const Rgb ui = At(30, 30);
    EXPECT_EQ(ui.r, 255);
    EXPECT_EQ(ui.g, 0);
    EXPECT_EQ(ui.b, 255);
    // Five pixels past the right edge, then past the top edge. Magenta has no green, so any green
    // means the scene shows there.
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
    // The light's direction without its vertical part is the way shadows run along the ground.
    Vector3 flat = Vector3{d.x, 0, d.z}.normalized();
    const Rgb shadowed = AtWorld(Vector3{2, 0, 2} + flat * 2.0f);
    const Rgb lit = AtWorld(Vector3{2, 0, 2} - flat * 2.0f);
    // A relative limit: with lit ground at 200, the shadowed point must stay below 170.
    EXPECT_LT(shadowed.luma(), lit.luma() * 85 / 100) << "shadowed " << shadowed.luma() << " lit " << lit.luma();
}

TEST_F(FrameRendererTest, ShadowsFollowTheLightSwitches) {
    BuildScene();
    Vector3 d = sun_->transform()->forward();
    const Vector3 inShadow = Vector3{2, 0, 2} + Vector3{d.x, 0, d.z}.normalized() * 2.0f;
    Frame();
    const int with = AtWorld(inShadow).luma();
    // Scene and sample point stay the same between the two frames, so the gain in brightness comes
    // from the shadow switch alone.
    light_->shadows = LightShadows::None;
    Frame();
    const int without = AtWorld(inShadow).luma();
    EXPECT_GT(without, with + 20);
    // Light intensity scales the lit ground.
    light_->intensity = 0.2f;
    // Shadows are still off here, so this drop is due to the intensity and not to the shadow
    // returning.
    Frame();
    EXPECT_LT(AtWorld(inShadow).luma(), without - 20);
}

TEST_F(FrameRendererTest, InstancesRepeatedMeshesAndSortsTransparent) {
    BuildScene();
    // Eight columns by five rows: the last sphere, i = 39, stands at x = 3, z = 4. They share one
    // mesh and one colour, which lets them be drawn together.
    for (int i = 0; i < 40; ++i) Shape("Sphere", {static_cast<float>(i % 8) - 4.0f, 0.5f, static_cast<float>(i / 8)}, {0.5f, 0.5f, 0.5f},
                                       Color{0.2f, 0.4f, 1.0f});
    Frame();
    const FrameRenderer::Stats& s = backend_->renderer().stats();
    // Plane, cubes, spheres: a handful of draws for 43 objects (plus the shadow pass, sky, UI).
    EXPECT_LT(s.drawCalls, 12);
    // 40 spheres plus the plane, the cube and the pillar from BuildScene.
    EXPECT_GE(s.instances, 43);

    // A half-transparent blue pane in front of the red cube tints it instead of hiding it.
    GameObject* pane = Shape("Cube", {-3, 0.5f, -1.5f}, {2, 2, 0.1f}, Color{0.0f, 0.0f, 1.0f, 0.5f});
    pane->GetComponent<MeshRenderer>()->material.transparent = true;
    Frame();
    // A point on the pane's near face, -1.5 - 0.05 = -1.55. Red has to come through from the cube
    // and blue from the pane, so losing either one fails the test.
    const Rgb tinted = AtWorld({-3, 0.6f, -1.55f});
    EXPECT_GT(tinted.r, 40);
    EXPECT_GT(tinted.b, 60);
}

TEST_F(FrameRendererTest, ScreenshotFileMatchesTheFrame) {
    BuildScene();
    Frame();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "od_render_test" / "shot.png";
    // A file left by an earlier run must not pass for this one. The folder itself goes at the end
    // of the test, so Capture also has to cope with its absence.
    std::filesystem::remove(file);
    ASSERT_TRUE(ScreenshotWriter::Capture(file, Screen::width, Screen::height));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<Texture> t = Texture::Decode(bytes, "shot");
    ASSERT_EQ(t->width(), kW);
    ASSERT_EQ(t->height(), kH);
    // Same orientation as the frame: the UI quad is at the bottom left.
    EXPECT_EQ(t->GetPixel(30, 30), (Color32{255, 0, 255, 255}));
    // The mirror image of the point above; a file written upside down would have its magenta here.
    EXPECT_NE(t->GetPixel(30, kH - 30), (Color32{255, 0, 255, 255}));
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(FrameRendererTest, ReducedRenderScaleStretchesTheViewAndKeepsTheUiSharp) {
    BuildScene();
    Frame();
    // A copy, since the next Frame replaces pixels_.
    const std::vector<uint8_t> full = pixels_;
    FrameRenderer& r = backend_->renderer();
    EXPECT_EQ(r.sceneWidth(), kW);
    r.renderScale = 0.5f;
    Frame();
    EXPECT_EQ(r.sceneWidth(), kW / 2);
    EXPECT_EQ(r.sceneHeight(), kH / 2);

    // The stretched view covers the window in place: close to the full-size frame almost
    // everywhere (edges blur a little), not shifted, flipped or in one corner.
    double diff = 0.0;
    int far = 0;
    for (size_t i = 0; i < full.size(); i += 4) {
        // The difference summed over three channels, from 0 to 765. The bytes are promoted to int,
        // so the subtraction can go negative before abs.
        const int d = std::abs(full[i] - pixels_[i]) + std::abs(full[i + 1] - pixels_[i + 1]) + std::abs(full[i + 2] - pixels_[i + 2]);
        diff += d;
        far += d > 90;
    }
    const double pixels = static_cast<double>(full.size() / 4);
    // The average allows for slight blur everywhere, and the second limit for strong changes at
    // edges: at most 5 percent, or 11520 of 230400 pixels. A shifted or flipped picture would move
    // too many pixels to pass both.
    EXPECT_LT(diff / pixels, 12.0);
    EXPECT_LT(far / pixels, 0.05);
    EXPECT_GT(AtWorld({-3, 1.0f, 0}).r, AtWorld({-3, 1.0f, 0}).g + 60);

    // The UI is drawn after, at full size: exact colour and edges to the pixel.
    EXPECT_EQ(At(10, 30).r, 255);
    EXPECT_EQ(At(10, 30).g, 0);
    EXPECT_EQ(At(49, 49).b, 255);
    EXPECT_NE(At(9, 30).g, 0);
    EXPECT_NE(At(50, 30).g, 0);
    EXPECT_EQ(At(149, 30).g, 255);
    EXPECT_FALSE(At(150, 30).r == 255 && At(150, 30).g == 255 && At(150, 30).b == 0);

    // The shadow map follows the view's density of pixels.
    EXPECT_EQ(r.shadowMapSize(), 512);

    // Out-of-range scales are held to the supported range.
    r.renderScale = 0.01f;
    Frame();
    EXPECT_EQ(r.sceneWidth(), static_cast<int>(kW * FrameRenderer::kMinRenderScale));
    r.renderScale = 3.0f;
    Frame();
    EXPECT_EQ(r.sceneWidth(), kW);
    EXPECT_EQ(r.shadowMapSize(), 1024);
    // Back at full scale every byte matches the first frame. This needs a scene that does not
    // change with time, as several steps have passed.
    EXPECT_EQ(pixels_, full);
}

TEST_F(FrameRendererTest, TexturedUiIsTheSamePixelForPixelAtAnyRenderScale) {
    BuildScene();
    // A one-pixel checker drawn 1:1 over the 3D view: any resampling of the UI smears it.
    static Texture checker(32, 32);
    checker.filterMode = FilterMode::Point;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{20, 120, 40, 255});
    // Replaces the builder from BuildScene, so the checker is the only UI drawn.
    UiDrawList::SetBuilder([](UiDrawList& ui) {
        const Color32 w{255, 255, 255, 255};
        const UiVertex q[4] = {{{100, 300}, {0, 0}, w}, {{100, 332}, {0, 1}, w}, {{132, 332}, {1, 1}, w}, {{132, 300}, {1, 0}, w}};
        ui.AddQuad(&checker, UiShader::Default, nullptr, q);
    });
    std::vector<std::vector<uint8_t>> shots;
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        backend_->renderer().renderScale = scale;
        Frame();
        std::vector<uint8_t> patch;
        for (int y = 300; y < 332; ++y)
            for (int x = 100; x < 132; ++x) {
                const Rgb c = At(x, y);
                // Three bytes per pixel, so in a patch index 0 is the red of the first pixel and
                // index 3 the red of its right-hand neighbour.
                patch.insert(patch.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)});
            }
        shots.push_back(patch);
    }
    EXPECT_EQ(shots[0][0], 20);  // the checker's first texel, bottom left
    EXPECT_EQ(shots[0][3], 255);
    EXPECT_EQ(shots[1], shots[0]);
    EXPECT_EQ(shots[2], shots[0]);
}

TEST_F(FrameRendererTest, SmallRoundMeshesDrawTheirCoarseVersion) {
    // No light: no shadow pass, so the counts are the camera's alone.
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    camera_ = cam->AddComponent<Camera>();
    GameObject* ball = Shape("Sphere", {0, 0, 3}, {1, 1, 1}, Color{1.0f, 0.2f, 0.2f});
    // Without a light a shaded ball could be too dark for the red check below.
    ball->GetComponent<MeshRenderer>()->material.shader = "Unlit";
    const Mesh* fine = MeshFactory::Get("Sphere");
    ASSERT_NE(fine->coarse, nullptr);
    // Three indices make a triangle, the unit the renderer's counter uses.
    const int fineTris = static_cast<int>(fine->indices.size() / 3), coarseTris = static_cast<int>(fine->coarse->indices.size() / 3);
    FrameRenderer& r = backend_->renderer();

    // The two cases at distance 9 differ only in render scale: at 0.25 the ball covers a quarter
    // as many pixels across and turns coarse. The choice thus follows the size in drawn pixels,
    // not distance alone.
    struct Case {
        float distance;
        float scale;
        bool coarse;
    } cases[] = {{3, 1.0f, false}, {60, 1.0f, true}, {9, 1.0f, false}, {9, 0.25f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", render scale " << c.scale);
        ball->transform()->SetPosition({0, 0, c.distance});
        r.renderScale = c.scale;
        Frame();
        EXPECT_EQ(r.stats().triangles, c.coarse ? coarseTris : fineTris);
        EXPECT_GT(AtWorld({0, 0, c.distance}).r, 200);  // still there, either way
    }
}

TEST_F(FrameRendererTest, IdleParticleSystemsLeaveNoTrace) {
    BuildScene();
    Frame();
    const std::vector<uint8_t> without = pixels_;
    // Waiting for its moment (as effects do): nothing to draw yet, but it is prepared.
    GameObject* fx = GameObject::Create("Burst");
    fx->transform()->SetPosition({0, 1, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the first frame has no particles.
    ps->playOnAwake = false;
    ps->additive = true;
    ps->startSize = {50, 50};  // would cover the view if one were drawn
    Frame();
    EXPECT_EQ(backend_->renderer().stats().particles, 0);
    EXPECT_EQ(pixels_, without);
    // Emit works on a system that was never started, and the count is exact.
    ps->Emit(5);
    Frame();
    EXPECT_EQ(backend_->renderer().stats().particles, 5);
    EXPECT_NE(pixels_, without);
}

// One quad of the UI whose place, colour and picture the test moves between frames.
struct MovableQuad {
    Rect at{40, 40, 60, 60};
    Color32 color{255, 0, 255, 255};
    const Texture* picture = nullptr;
    void Install() {
        UiDrawList::SetBuilder([this](UiDrawList& ui) {
            const float x0 = at.x, y0 = at.y, x1 = at.x + at.width, y1 = at.y + at.height;
            const UiVertex q[4] = {{{x0, y0}, {0, 0}, color}, {{x0, y1}, {0, 1}, color}, {{x1, y1}, {1, 1}, color}, {{x1, y0}, {1, 0}, color}};
            ui.AddQuad(picture, UiShader::Default, nullptr, q);
        });
    }
};

TEST_F(FrameRendererTest, UiLayerIsDrawnAgainOnlyWhereTheUiChanged) {
    BuildScene();
    UiDrawList::SetBuilder(nullptr);
    Frame();
    const std::vector<uint8_t> bare = pixels_;  // the 3D alone
    const FrameRenderer::Stats& s = backend_->renderer().stats();
    auto inside = [](const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
    // Everything outside the quad is the bare 3D, to the bit (nothing left where it was);
    // everything inside is its colour.
    auto expectOnly = [&](const MovableQuad& q) {
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
                const Rgb c = At(x, y);
                const bool ok = inside(q.at, x, y) ? c.r == q.color.r && c.g == q.color.g && c.b == q.color.b
                                                  : c.r == bare[i] && c.g == bare[i + 1] && c.b == bare[i + 2];
                wrong += !ok;
            }
        EXPECT_EQ(wrong, 0);
    };

    MovableQuad quad;
    quad.Install();
    Frame();
    EXPECT_TRUE(s.uiRedrawn);
    expectOnly(quad);
    // Only the tiles under the quad are blended over the frame: 40–100 touches three of 32.
    EXPECT_EQ(s.uiPixels, 96 * 96);
    const std::vector<uint8_t> first = pixels_;

    // An unchanged UI is not drawn again, and looks the same.
    Frame();
    EXPECT_FALSE(s.uiRedrawn);
    EXPECT_EQ(s.uiBatches, 0);
    EXPECT_EQ(pixels_, first);

    struct Step {
        const char* what;
        void (*change)(MovableQuad&);
        bool wholePixels;  // the quad's edges on pixel edges: checked pixel by pixel
    } steps[] = {
        {"moved", [](MovableQuad& q) { q.at = Rect{200, 300, 50, 80}; }, true},
        {"recoloured", [](MovableQuad& q) { q.color = Color32{0, 255, 0, 255}; }, true},
        {"moved a fraction of a pixel", [](MovableQuad& q) { q.at.x += 0.5f; }, false},
        {"moved back", [](MovableQuad& q) { q.at.x -= 0.5f; }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Rect was = quad.at;
        step.change(quad);
        Frame();
        EXPECT_TRUE(s.uiRedrawn);
        // Drawn again where it is and where it was, not everywhere.
        const Rect& d = backend_->renderer().uiDamage();
        EXPECT_LE(d.xMin(), std::min(was.xMin(), quad.at.xMin()));
        EXPECT_GE(d.xMax(), std::max(was.xMax(), quad.at.xMax()));
        EXPECT_LE(d.yMin(), std::min(was.yMin(), quad.at.yMin()));
        EXPECT_GE(d.yMax(), std::max(was.yMax(), quad.at.yMax()));
        EXPECT_LT(d.width * d.height, kW * kH / 2);
        if (step.wholePixels) expectOnly(quad);
    }

    // A picture changed in place shows though the list is the same.
    static Texture picture(1, 1);
    picture.SetPixel(0, 0, Color32{255, 255, 255, 255});
    quad.color = Color32{255, 255, 255, 255};
    quad.picture = &picture;
    Frame();
    EXPECT_EQ(At(220, 340).g, 255);
    picture.SetPixel(0, 0, Color32{0, 0, 255, 255});
    Frame();
    EXPECT_TRUE(s.uiRedrawn);
    EXPECT_EQ(At(220, 340).r, 0);
    EXPECT_EQ(At(220, 340).b, 255);
}

TEST_F(FrameRendererTest, TranslucentUiBlendsOverTheViewAsIfDrawnStraightOnIt) {
    BuildScene();
    UiDrawList::SetBuilder(nullptr);
    Frame();
    const std::vector<uint8_t> bare = pixels_;
    MovableQuad quad;
    quad.at = Rect{0, 0, kW, kH};
    quad.color = Color32{255, 40, 0, 96};
    quad.Install();
    Frame();
    int worst = 0;
    for (size_t i = 0; i < bare.size(); i += 4 * 31) {
        const uint8_t src[3] = {255, 40, 0};
        for (int c = 0; c < 3; ++c) {
            const double want = (src[c] * 96 + bare[i + c] * (255 - 96)) / 255.0;
            worst = std::max(worst, static_cast<int>(std::lround(std::abs(want - pixels_[i + c]))));
        }
    }
    EXPECT_LE(worst, 2);
}

TEST(RenderScaleTest, SoftwareRasterisersDrawFewerPixelsAndBadScalesAreRefused) {
    EXPECT_LT(FrameRenderer::DefaultRenderScale("llvmpipe (LLVM 15.0.6, 256 bits)"), 1.0f);
    EXPECT_LT(FrameRenderer::DefaultRenderScale("softpipe"), 1.0f);
    EXPECT_LT(FrameRenderer::DefaultRenderScale("Google SwiftShader"), 1.0f);
    EXPECT_EQ(FrameRenderer::DefaultRenderScale("Mesa Intel(R) UHD Graphics 620"), 1.0f);
    EXPECT_EQ(FrameRenderer::DefaultRenderScale(nullptr), 1.0f);
    EXPECT_GE(FrameRenderer::DefaultRenderScale("llvmpipe"), FrameRenderer::kMinRenderScale);
    // Refused with the command line, before any window opens.
    for (const char* bad : {"0", "0.1", "1.5", "-1"})
        EXPECT_THROW(LaunchOptions::Parse({"--headless", "--render-scale", bad}), std::invalid_argument) << bad;
}

TEST_F(FrameRendererTest, RenderScaleIsChosenForTheRasteriserUnlessGiven) {
    // Must be read while the fixture's GL context exists; the lines below destroy it to make room
    // for the new windows.
    const float automatic = FrameRenderer::DefaultRenderScale(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    PlayerLoop::RemoveSubsystem(backend_.get());
    backend_.reset();  // one window at a time
    for (const char* flag : {"", "auto", "0.75"}) {
        SCOPED_TRACE(flag);
        std::vector<std::string> args = {"--headless", "--window", "360x640", "--no-vsync"};
        // The empty entry stands for leaving the option out, which has to give the same scale as
        // "auto".
        if (*flag) args.insert(args.end(), {"--render-scale", flag});
        RenderBackend b(LaunchOptions::Parse(args));
        EXPECT_FLOAT_EQ(b.renderer().renderScale, std::string(flag) == "0.75" ? 0.75f : automatic);
    }
}

TEST(ScreenshotWriterTest, RefusesMissingPixelsAndBadPaths) {
    // 4 x 4 pixels need 64 bytes and get 8. The second call has enough pixels, but a folder that
    // cannot be created under /proc.
    EXPECT_FALSE(ScreenshotWriter::WritePng("/tmp/od_never.png", 4, 4, std::vector<uint8_t>(8)));
    EXPECT_FALSE(ScreenshotWriter::WritePng("/proc/od_no_such_dir/x.png", 1, 1, std::vector<uint8_t>(4, 255)));
}

}  // namespace

namespace {

// The window backend turns SDL's window events into pause, focus and quit, and F12 into a
// screenshot in the data folder.
class RenderBackendEventsTest : public FrameRendererTest {
protected:
    // The event is only queued here; it takes effect in the next Step, so each push is followed by
    // one. SDL returns 1 when the event was really added.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    void TearDown() override {
        // The test ends with the application quitting and a changed data path, both static state
        // that later tests must not inherit.
        Application::Reset();
        FrameRendererTest::TearDown();
    }
};

TEST_F(RenderBackendEventsTest, FocusMinimiseQuitAndF12) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "od_render_events";
    std::filesystem::remove_all(data);
    // Has to precede the F12 press, which saves into this folder. It was emptied first, so the
    // count below starts from zero.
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

    // Checked just before the close event, so the change afterwards can be put down to that event.
    EXPECT_FALSE(Application::isQuitting());
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    Step(1);
    EXPECT_TRUE(Application::isQuitting());
    std::filesystem::remove_all(data);
}

// A window someone watches shows each frame at the start of the next; the frame a
// screenshot is taken of is shown as soon as it is drawn, so the picture is of that frame.
TEST_F(RenderBackendEventsTest, WatchedWindowShowsFramesOneLateButScreenshotsTheirOwnFrame) {
    PlayerLoop::RemoveSubsystem(backend_.get());
    backend_.reset();
    backend_ = std::make_unique<RenderBackend>(LaunchOptions::Parse({"--window", "360x640", "--no-vsync", "--render-scale", "0.5"}));
    PlayerLoop::AddSubsystem(backend_.get());
    BuildScene();
    MovableQuad quad;
    quad.Install();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "od_render_pipelined" / "shot.png";
    std::filesystem::remove_all(file.parent_path());
    Step(3);
    EXPECT_TRUE(backend_->renderer().drewOffscreen());
    quad.color = Color32{0, 255, 0, 255};
    backend_->RequestScreenshot(file);
    Step(1);
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<Texture> t = Texture::Decode(bytes, "shot");
    EXPECT_EQ(t->GetPixel(60, 60), (Color32{0, 255, 0, 255}));
    Step(2);  // and the frames after it go on one late again
    EXPECT_EQ(backend_->framesRendered(), 6);
    EXPECT_TRUE(backend_->renderer().drewOffscreen());
    std::filesystem::remove_all(file.parent_path());
}

TEST(RenderWindowTest, ParsesWindowSizes) {
    // Either case of the letter x is accepted. A missing number, a stray letter, a negative value,
    // and sizes too small or too large are refused.
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"720x1280", true, 720, 1280}, {"1920X1080", true, 1920, 1080}, {"x720", false, 0, 0}, {"720x", false, 0, 0},
                 {"72ox1280", false, 0, 0},     {"8x8", false, 0, 0},            {"-720x1280", false, 0, 0}, {"99999x100", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(RenderWindow::ParseSize(c.text, w, h), c.ok) << c.text;
        // The outputs are compared only on success; nothing here relies on what they hold after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

}  // namespace
