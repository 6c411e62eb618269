#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/autopilot/MapChecker.h"
#include "game/config/GameConfig.h"
#include "game/map/BotRoute.h"
#include "game/map/Diamond.h"
#include "game/map/MovablePathConfig.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Vector3;

// The play camera stands still during a run: every map is built to be seen whole from it.
class MapViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* rig = eng::Resources::Load<eng::GameObject>("Camera/CameraRig");
        ASSERT_NE(rig, nullptr);
        eye = rig->FindChildByPath("PlayPoint")->transform()->position();
        const Vector3 look = rig->FindChildByPath("LookAtPoint")->transform()->position();
        fov = rig->FindChildByPath("Main Camera")->GetComponent<eng::Camera>()->fieldOfView;
        forward = (look - eye).normalized();
        right = Vector3::Cross(Vector3::up(), forward).normalized();
        up = Vector3::Cross(forward, right);
    }

    // Viewport position (0..1 from the bottom left) in the portrait window.
    eng::Vector2 View(const Vector3& p) const {
        const Vector3 d = p - eye;
        const float depth = Vector3::Dot(d, forward);
        const float t = std::tan(0.5f * fov * 3.14159265f / 180.0f);
        const float aspect = 720.0f / 1280.0f;
        return {0.5f + 0.5f * Vector3::Dot(d, right) / (depth * t * aspect), 0.5f + 0.5f * Vector3::Dot(d, up) / (depth * t)};
    }

    Vector3 eye, forward, right, up;
    float fov = 45.0f;
};

TEST_F(MapViewTest, EveryMapFitsThePlayViewAndPassesItsLayoutCheck) {
    // The top bar of the HUD covers the upper eighth. The route, the diamonds and the hazards'
    // paths stay on screen (the end area at the origin sits on its bottom edge); the board under
    // the end area may run a little beyond it, and an outer wall's outside edge may touch a side.
    constexpr float kTop = 0.88f, kSide = 0.0f, kBoardSide = -0.04f, kBottom = -0.05f, kBoardBottom = -0.15f;
    for (const MapConfig& config : GameConfig::Ins()->mapConfigs) {
        SCOPED_TRACE(config.mapPrefab);
        auto* prefab = eng::Resources::Load<eng::GameObject>(config.mapPrefab);
        ASSERT_NE(prefab, nullptr);
        eng::GameObject* map = eng::Instantiate(prefab);
        for (const std::string& fault : MapChecker::CheckLayout(map)) ADD_FAILURE() << fault;

        struct Point {
            std::string name;
            Vector3 p;
            bool board = false;
        };
        std::vector<Point> points;
        // The standing pieces: ground and walls (solid boxes), by the corners of their tops.
        for (auto* box : map->GetComponentsInChildren<eng::BoxCollider>()) {
            if (box->isTrigger) continue;
            const eng::Bounds b = box->bounds();
            for (float x : {b.min().x, b.max().x})
                for (float z : {b.min().z, b.max().z}) points.push_back({box->gameObject()->name(), {x, b.max().y, z}, true});
        }
        for (const Vector3& p : map->GetComponentInChildren<BotRoute>(true)->WorldPoints()) points.push_back({"BotRoute", p});
        for (auto* d : map->GetComponentsInChildren<Diamond>(true)) points.push_back({d->gameObject()->name(), d->transform()->position()});
        for (auto* path : map->GetComponentsInChildren<MovablePathConfig>(true))
            for (auto& node : path->points)
                if (node) points.push_back({path->transform()->parent()->gameObject()->name(), node->position()});
        int outside = 0;
        for (const auto& [name, p, board] : points) {
            const eng::Vector2 v = View(p);
            const float side = board ? kBoardSide : kSide;
            if (v.x < side || v.x > 1.0f - side || v.y < (board ? kBoardBottom : kBottom) || v.y > kTop) {
                if (++outside <= 3)
                    ADD_FAILURE() << name << " at (" << p.x << ", " << p.z << ") is out of the play view (" << v.x << ", " << v.y << ")";
            }
        }
        EXPECT_EQ(outside, 0);
        eng::Object::DestroyImmediate(map);
    }
}

}  // namespace
