/*
 * Fills the active scene with a synthetic level and supplies a UI overlay to draw on top of it.
 * Build adds its content in layers and returns early for the narrower parts, so those hold the
 * first layers of the full scene. The moving obstacles carry a BenchMover, which on later frames
 * works out its pose from the game clock and the values Build stored in it. InstallHud is
 * independent of Build: it registers a callback that reads the screen size whenever it runs.
 */
#include "apps/bench/frame/BenchScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"

using namespace eng;

namespace {

// Sets a world position but a local scale, and returns the object so that callers can go on to
// change its material or add components.
GameObject* Shape(const std::string& name, const std::string& mesh, Vector3 pos, Vector3 scale, Color color,
                  const std::string& shader = "Standard") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    r->material.shader = shader;
    r->material.color = color;
    return go;
}

// The hazard and fountain loops index this with i % 6, so removing an entry would make them read
// past the end.
const Color kPalette[] = {
    {0.98f, 0.36f, 0.38f}, {1.0f, 0.72f, 0.2f}, {0.35f, 0.78f, 0.98f}, {0.6f, 0.45f, 0.95f}, {0.3f, 0.85f, 0.55f}, {1.0f, 0.5f, 0.75f},
};

void Quad(UiDrawList& ui, float x, float y, float w, float h, Color32 c, UiShader shader = UiShader::Default,
          const Rect* clip = nullptr) {
    // Corners run around the edge from (x, y), with texture coordinates to match. The HUD places
    // its top bar near the screen height, so y grows upwards here.
    const UiVertex v[4] = {{{x, y}, {0, 0}, c}, {{x, y + h}, {0, 1}, c}, {{x + w, y + h}, {1, 1}, c}, {{x + w, y}, {1, 0}, c}};
    ui.AddQuad(nullptr, shader, clip, v);
}

// A disc as a triangle fan.
void Disc(UiDrawList& ui, float cx, float cy, float r, Color32 c) {
    constexpr int kSeg = 32;
    UiVertex v[kSeg + 1];
    // One centre vertex plus 32 on the rim gives 32 triangles and 96 indices.
    uint32_t idx[kSeg * 3];
    v[0] = {{cx, cy}, {0.5f, 0.5f}, c};
    for (int i = 0; i < kSeg; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSeg;
        v[i + 1] = {{cx + std::cos(a) * r, cy + std::sin(a) * r}, {0.5f, 0.5f}, c};
        idx[i * 3] = 0;
        idx[i * 3 + 1] = static_cast<uint32_t>(i + 1);
        // The modulo closes the fan: the last segment, i = 31, gives 32 % 32 + 1 = 1, the first
        // rim vertex.
        idx[i * 3 + 2] = static_cast<uint32_t>((i + 1) % kSeg + 1);
    }
    ui.AddTriangles(nullptr, UiShader::Default, nullptr, v, kSeg + 1, idx, kSeg * 3);
}

}  // namespace

void BenchMover::Update() {
    // The pose comes from absolute time and not from the last pose, so no error builds up and a
    // long frame only skips ahead.
    const float t = static_cast<float>(Time::time) * speed + phase;
    Transform* tr = transform();
    switch (kind) {
        // 57.3 turns radians into degrees, so speed is in radians per second for all three kinds.
        case Kind::Spin: tr->SetLocalEulerAngles({0, t * 57.3f, 0}); break;
        // Slide and Bob overwrite the whole position, so origin must hold the resting place before
        // the first Update.
        case Kind::Slide: tr->SetPosition(origin + Vector3{std::sin(t) * 2.5f, 0, 0}); break;
        // The absolute value keeps the object between 0 and 1.2 above its origin, with a sharp
        // bounce at the bottom.
        case Kind::Bob: tr->SetPosition(origin + Vector3{0, std::abs(std::sin(t)) * 1.2f, 0}); break;
    }
}

void BenchScene::Build(int hazards, const std::string& part) {
    // A fixed seed gives the same hazard layout for the same count, which keeps runs comparable.
    Random::InitState(7);
    EnvironmentLook& look = RenderSettings::look;
    // The look is shared state, so it goes back to its defaults before the one change below.
    look = EnvironmentLook{};
    look.ambientIntensity = 0.8f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, -60, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.95f;
    light->color = Color{1.0f, 0.97f, 0.9f};
    light->shadowStrength = 0.65f;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // Looking down at 45 degrees from height 15, the view centre meets y = 0 at z = -13 + 15 = 2,
    // where the runner stands.
    camGo->transform()->SetPosition({0, 15, -13});
    camGo->transform()->SetEulerAngles({45, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 300;

    if (part == "clear") cam->clearFlags = CameraClearFlags::SolidColor;
    // Both parts keep the sun and the camera and differ only in the clear flags set above.
    if (part == "sky" || part == "clear") return;
    // Water all around, the track on top.
    GameObject* water = Shape("Water", "Plane", {0, -0.6f, 60}, {30, 1, 30}, Color{0.2f, 0.62f, 0.86f}, "Water");
    water->GetComponent<MeshRenderer>()->material.smoothness = 0.8f;
    water->GetComponent<MeshRenderer>()->castShadows = false;
    Shape("Track", "Cube", {0, -0.5f, 60}, {12, 1, 160}, Color{0.93f, 0.93f, 0.96f});
    for (int i = 0; i < 16; ++i) {
        const Color stripe = i % 2 ? Color{0.55f, 0.86f, 0.55f} : Color{0.62f, 0.9f, 0.6f};
        // The tile tops lie at -0.02 + 0.025 = 0.005, just above the track top at 0, so the two
        // surfaces don't flicker against each other.
        Shape("Tile", "Cube", {0, -0.02f, static_cast<float>(i) * 10.0f - 15.0f}, {11.6f, 0.05f, 4.8f}, stripe);
    }
    if (part == "ground") return;
    // Borders and trees.
    for (int i = 0; i < 40; ++i) {
        // Rails are 3.6 long and 4 apart, which leaves gaps of 0.4; z runs from -18 to 138.
        const float z = static_cast<float>(i) * 4.0f - 18.0f;
        for (float side : {-1.0f, 1.0f}) {
            Shape("Rail", "RoundedBox", {side * 6.3f, 0.25f, z}, {0.6f, 0.5f, 3.6f}, Color{1.0f, 0.82f, 0.35f});
            if (i % 3 == 0) {
                Shape("Trunk", "Cylinder", {side * 9.0f, 0.6f, z}, {0.4f, 0.6f, 0.4f}, Color{0.55f, 0.38f, 0.25f});
                Shape("Crown", "Cone", {side * 9.0f, 1.2f, z}, {2.2f, 2.6f, 2.2f}, Color{0.25f, 0.72f, 0.4f});
            }
        }
    }
    // The hazards: a few meshes repeated many times.
    const char* meshes[] = {"Cube", "Cylinder", "Sphere", "Torus", "Capsule", "RoundedBox"};
    for (int i = 0; i < hazards; ++i) {
        const int kind = i % 6;
        // Spreads any count over the same 140 units, so more hazards means denser, not longer: 300
        // of them stand about 0.47 apart. With a count of 0 the loop body, and so this division,
        // doesn't run.
        const float z = 4.0f + static_cast<float>(i) * (140.0f / static_cast<float>(hazards));
        // Position, speed and phase come from one random sequence, so an extra draw in this loop
        // shifts the values of the hazards after it.
        const float x = Random::Range(-4.5f, 4.5f);
        Vector3 scale{1, 1, 1};
        // Spheres, capsules and rounded boxes keep the unit scale.
        if (kind == 0) scale = {3.0f, 0.6f, 0.6f};
        if (kind == 1) scale = {0.8f, 0.5f, 0.8f};
        if (kind == 3) scale = {2.4f, 2.4f, 2.4f};
        GameObject* h = Shape("Hazard", meshes[kind], {x, 0.5f + (kind == 3 ? 0.2f : 0.0f), z}, scale, kPalette[i % 6]);
        auto* m = h->AddComponent<BenchMover>();
        // Spheres bob, capsules slide and the other four meshes spin.
        m->kind = kind == 2 ? BenchMover::Kind::Bob : kind == 4 ? BenchMover::Kind::Slide : BenchMover::Kind::Spin;
        m->speed = Random::Range(0.8f, 2.0f);
        m->phase = Random::Range(0.0f, 6.0f);
        m->origin = h->transform()->position();
    }
    // Diamonds glow a little; a see-through checkpoint gate.
    for (int i = 0; i < 12; ++i) {
        GameObject* d = Shape("Diamond", "Cube", {static_cast<float>(i % 3) * 3.0f - 3.0f, 1.0f, 8.0f + static_cast<float>(i) * 3.0f},
                              {0.5f, 0.5f, 0.5f}, Color{0.3f, 0.9f, 1.0f});
        d->transform()->SetEulerAngles({45, 0, 45});
        d->GetComponent<MeshRenderer>()->material.emission = Color{0.1f, 0.3f, 0.35f};
    }
    GameObject* gate = Shape("Gate", "Cube", {0, 1.5f, 20}, {11, 3, 0.3f}, Color{0.4f, 1.0f, 0.6f, 0.35f});
    // The gate's colour has an alpha of 0.35; this flag marks the material as see-through to go
    // with it.
    gate->GetComponent<MeshRenderer>()->material.transparent = true;
    // The runner.
    Shape("Runner", "Capsule", {0, 1.0f, 2}, {0.8f, 0.5f, 0.8f}, Color{1.0f, 0.55f, 0.25f});
    Shape("Head", "Sphere", {0, 1.85f, 2}, {0.6f, 0.6f, 0.6f}, Color{1.0f, 0.85f, 0.7f});

    // Particle fountains.
    for (int i = 0; i < 6; ++i) {
        GameObject* fx = GameObject::Create("Sparkles");
        fx->transform()->SetPosition({i % 2 ? 4.0f : -4.0f, 0.2f, 6.0f + static_cast<float>(i) * 6.0f});
        // Pitching by -90 turns the forward axis straight up.
        fx->transform()->SetEulerAngles({-90, 0, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->rateOverTime = 40;
        ps->startLifetime = {0.8f, 1.4f};
        ps->startSpeed = {3, 5};
        ps->startSize = {0.2f, 0.45f};
        ps->gravityModifier = 0.6f;
        ps->startColor = kPalette[i % 6];
        ps->startColorB = Color{1, 1, 1};
        ps->sizeOverLifetime = {1.0f, 0.2f};
        ps->simulationSpace = SimulationSpace::World;
        // Runs 1.5 s ahead, longer than the longest lifetime of 1.4 s, so the fountains start at a
        // steady load instead of filling up while frames are measured.
        ps->Simulate(1.5f);
    }
}

void BenchScene::InstallHud() {
    UiDrawList::SetBuilder([](UiDrawList& ui) {
        const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
        // Sizes are written for a screen 720 wide and scaled by width alone: at 360 wide, k is
        // 0.5. The top bar hangs from the screen height, the rest is measured from the bottom.
        const float k = w / 720.0f;
        // Top bar: level badge, progress and the diamond counter.
        Quad(ui, 0, h - 140 * k, w, 140 * k, Color32{20, 30, 60, 90});
        Quad(ui, 40 * k, h - 100 * k, 160 * k, 64 * k, Color32{255, 196, 64, 255});
        Quad(ui, 230 * k, h - 80 * k, 260 * k, 24 * k, Color32{255, 255, 255, 160});
        // The filled part covers 150 of the 260 units and must come after its pale background to
        // show on top.
        Quad(ui, 230 * k, h - 80 * k, 150 * k, 24 * k, Color32{90, 220, 120, 255});
        Quad(ui, 520 * k, h - 100 * k, 160 * k, 64 * k, Color32{60, 200, 255, 255});
        // A clipped list (the clip cuts the last row in half).
        const Rect clip(40 * k, 300 * k, 200 * k, 150 * k);
        for (int i = 0; i < 4; ++i)
            Quad(ui, 40 * k, 300 * k + static_cast<float>(i) * 50 * k, 200 * k, 40 * k, Color32{255, 255, 255, 120}, UiShader::Default,
                 &clip);
        // A greyed-out button.
        Quad(ui, 480 * k, 320 * k, 200 * k, 80 * k, Color32{255, 90, 90, 255}, UiShader::Grayscale);
        // Joystick.
        Disc(ui, w * 0.5f, 200 * k, 110 * k, Color32{255, 255, 255, 70});
        // The knob sits about 34 units off centre with a radius of 48, so it stays inside the 110
        // ring.
        Disc(ui, w * 0.5f + 30 * k, 215 * k, 48 * k, Color32{255, 255, 255, 200});
    });
}
