// The play placement against every shipped course: the camera stands still during a run, so from
// that one place the character must be big enough to steer wherever it runs, and the course must
// keep clear of the HUD along the top and bottom edges of a portrait screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/FOVSetter.h"
#include "game/camera/GameCameraController.h"
#include "game/config/GameConfig.h"
#include "game/map/BotRoute.h"
#include "game/map/CheckPoint.h"
#include "game/map/EndArea.h"
#include "game/map/StartPoint.h"

using eng::Vector3;

namespace {

constexpr float kMinCharacterPixels = 48.0f;  // at 720×1280 portrait
// At a height of 1280 this is 153.6 pixels, which leaves rows 153.6 to 1126.4 for the course.
constexpr float kHudBand = 0.12f;             // of the screen height, at the top and at the bottom

class FramingTest : public EngineTest {
protected:
    // Puts the camera straight into its resting place instead of playing the glide, so no frames
    // have to run. The field of view is copied from FOVSetter for the same reason, and the
    // character's height is read from its prefab without creating a character.
    void SetUp() override {
        EngineTest::SetUp();
        rig = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Camera/CameraRig"));
        auto* controller = rig->GetComponent<GameCameraController>();
        cam = controller->Camera();
        cam->fieldOfView = rig->GetComponent<FOVSetter>()->value;
        // Where SetPlayMode's glide comes to rest.
        cam->transform()->SetLocalPosition(controller->playPoint->localPosition());
        cam->transform()->LookAt(controller->cameraFocusPoint->localPosition());
        const auto* hero = eng::Resources::Load<eng::GameObject>(GameConfig::Ins()->mainCharacter);
        height = hero->GetComponent<eng::CharacterController>()->height;
    }
    // The screen size is global and the test switches it, so it goes back to portrait for whatever
    // runs next.
    void TearDown() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        EngineTest::TearDown();
    }
    // Pixels from the character's feet to the top of its head, standing at `at`.
    float CharacterPixels(const Vector3& at) const {
        const Vector3 feet = cam->WorldToScreenPoint(at), head = cam->WorldToScreenPoint(at + Vector3{0, height, 0});
        // The z of a screen point is depth and not pixels, so it is dropped. Using the length in
        // both x and y counts a character that appears tilted at its full size.
        return (Vector3{head.x, head.y, 0} - Vector3{feet.x, feet.y, 0}).magnitude();
    }
    bool ClearOfTheHud(const Vector3& at) const {
        const Vector3 s = cam->WorldToScreenPoint(at);
        const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
        // The depth test comes first because a point behind the camera can still project to
        // coordinates within the screen. The sides need no margin, only the top and bottom do.
        return s.z > 0 && s.x >= 0 && s.x <= w && s.y >= h * kHudBand && s.y <= h * (1.0f - kHudBand);
    }

    eng::GameObject* rig = nullptr;
    eng::Camera* cam = nullptr;
    float height = 0;
};

struct Spot {
    std::string name;
    Vector3 at;
};

// Collects the places where the character stands or arrives. Passing true takes in inactive
// objects as well, and the checkpoints are numbered from 1 to make the printed table and the
// failures readable.
std::vector<Spot> Landmarks(const eng::GameObject* map) {
    std::vector<Spot> spots;
    for (auto* s : map->GetComponentsInChildren<StartPoint>(true)) spots.push_back({"start", s->transform()->position()});
    int n = 0;
    for (auto* c : map->GetComponentsInChildren<CheckPoint>(true))
        spots.push_back({"checkpoint " + std::to_string(++n), c->transform()->position()});
    for (auto* e : map->GetComponentsInChildren<EndArea>(true)) spots.push_back({"end area", e->transform()->position()});
    return spots;
}

// Every metre of the route the bot follows: the character runs nowhere else.
std::vector<Vector3> AlongTheRoute(const eng::GameObject* map) {
    std::vector<Vector3> out;
    for (auto* route : map->GetComponentsInChildren<BotRoute>(true)) {
        const std::vector<Vector3> p = route->WorldPoints();
        // Written as i + 1 < size so that an empty route skips the loop; size() - 1 would wrap
        // around to a huge number.
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            // The length is cut to a whole number of steps, at least one. A leg of 7.6 m gets 7
            // steps of about 1.09 m, and a leg shorter than a metre still contributes its start.
            const int steps = std::max(1, static_cast<int>((p[i + 1] - p[i]).magnitude()));
            for (int k = 0; k < steps; ++k) out.push_back(Vector3::Lerp(p[i], p[i + 1], static_cast<float>(k) / steps));
        }
        // Each leg adds its start but not its end, which the next leg adds. The last point of the
        // route has no next leg and is added here.
        if (!p.empty()) out.push_back(p.back());
    }
    return out;
}

// The top corners of every floor and wall box of the course.
std::vector<Vector3> CourseCorners(const eng::GameObject* map) {
    std::vector<Vector3> out;
    for (const char* group : {"Ground", "Walls", "Borders"}) {
        const eng::GameObject* g = map->FindChildByPath(group);
        // A course need not have all three groups; a missing one is passed over.
        if (!g) continue;
        for (auto* box : g->GetComponentsInChildren<eng::BoxCollider>(true)) {
            const eng::Transform* t = box->transform();
            // The corners are worked out in the box's own space, half its size either way from its
            // centre and at its top. TransformPoint then applies the object's scale, turn and
            // position, so turned walls are measured correctly.
            for (float x : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) out.push_back(t->TransformPoint(box->center + Vector3{x * box->size.x, 0.5f * box->size.y, z * box->size.z}));
        }
    }
    return out;
}

TEST_F(FramingTest, TheCharacterIsBigEnoughEverywhereAndTheCourseClearsTheHud) {
    std::cout << std::left << std::setw(16) << "map" << std::setw(15) << "spot" << std::right << std::setw(10)
              << "portrait" << std::setw(11) << "landscape" << "  (pixels tall)\n";
    for (const MapConfig& config : GameConfig::Ins()->mapConfigs) {
        SCOPED_TRACE(config.name);
        // The prefab is measured as loaded, without an instance, since only positions and sizes
        // are read.
        const auto* map = eng::Resources::Load<eng::GameObject>(config.mapPrefab);
        ASSERT_NE(map, nullptr);
        const std::vector<Spot> spots = Landmarks(map);
        ASSERT_GE(spots.size(), 3u);
        for (const Spot& s : spots) {
            // The projection depends on the screen size, so it has to be set before each
            // measurement. Portrait is held to the limits; landscape is only printed for
            // comparison.
            eng::Screen::width = 720, eng::Screen::height = 1280;
            const float portrait = CharacterPixels(s.at);
            EXPECT_GE(portrait, kMinCharacterPixels) << s.name;
            EXPECT_TRUE(ClearOfTheHud(s.at)) << s.name;
            eng::Screen::width = 1280, eng::Screen::height = 720;
            const float landscape = CharacterPixels(s.at);
            std::cout << std::left << std::setw(16) << config.name << std::setw(15) << s.name << std::right
                      << std::fixed << std::setprecision(1) << std::setw(10) << portrait << std::setw(11) << landscape
                      << "\n";
        }
        // The loop above leaves the screen in landscape, and the checks below are meant for
        // portrait.
        eng::Screen::width = 720, eng::Screen::height = 1280;
        const std::vector<Vector3> route = AlongTheRoute(map);
        // Without points the smallest size would stay at 1e9 and pass, so a route with too few
        // samples fails here first.
        ASSERT_GT(route.size(), 20u);
        float smallest = 1e9f;
        // Keeping only the smallest size gives one failure for a map instead of one for every
        // metre of its route.
        for (const Vector3& p : route) smallest = std::min(smallest, CharacterPixels(p));
        EXPECT_GE(smallest, kMinCharacterPixels) << "somewhere along the route";
        for (const Vector3& corner : CourseCorners(map))
            EXPECT_TRUE(ClearOfTheHud(corner)) << "course box corner at " << corner.x << ", " << corner.z;
    }
}

}  // namespace
