#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/autopilot/HazardForecast.h"
#include "game/autopilot/MapChecker.h"
#include "game/autopilot/RouteLine.h"
#include "game/flow/GameConfig.h"
#include "game/map/BorderController.h"
#include "game/map/BotRoute.h"
#include "game/map/CheckPoint.h"
#include "game/map/Diamond.h"
#include "game/map/EndArea.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/StartPoint.h"

using eng::Vector2;
using eng::Vector3;

namespace {

class AutopilotTest : public EngineTest {
protected:
    void TearDown() override {
        eng::Input::ClearVirtualAxes();
        EngineTest::TearDown();
    }
};

TEST(RouteLineTest, MeasuresAlongTheRouteAndClampsAtItsEnds) {
    const RouteLine route({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 3.0f);
    EXPECT_FLOAT_EQ(route.length(), 20.0f);
    float lateral = 0.0f;
    EXPECT_NEAR(route.Project({1.0f, 5.0f}, lateral), 5.0f, 1e-4f);
    EXPECT_NEAR(lateral, 1.0f, 1e-4f);
    EXPECT_NEAR(route.Project({5.0f, 12.0f}, lateral), 15.0f, 1e-4f);
    EXPECT_NEAR(lateral, 2.0f, 1e-4f);
    const Vector2 mid = route.PointAt(15.0f);
    EXPECT_NEAR(mid.x, 5.0f, 1e-4f);
    EXPECT_NEAR(mid.y, 10.0f, 1e-4f);
    EXPECT_NEAR(route.PointAt(-3.0f).y, 0.0f, 1e-4f);
    EXPECT_NEAR(route.PointAt(99.0f).x, 10.0f, 1e-4f);
}

TEST(HazardForecastTest, FootprintDistanceAndYaw) {
    HazardForecast::Shape box;
    box.c = {0, 0};
    box.hu = 2.0f;
    box.hw = 0.5f;
    EXPECT_NEAR(box.Distance({3.0f, 0.0f}), 1.0f, 1e-4f);
    EXPECT_NEAR(box.Distance({0.0f, 1.5f}), 1.0f, 1e-4f);
    EXPECT_LT(box.Distance({1.0f, 0.0f}), 0.0f);
    box.u = HazardForecast::Yaw({1, 0}, 90.0f);
    box.w = HazardForecast::Yaw({0, 1}, 90.0f);
    // Turned a quarter, the long side lies along z.
    EXPECT_NEAR(box.Distance({0.0f, 3.0f}), 1.0f, 1e-4f);
    const Vector2 v = HazardForecast::Yaw({0, 1}, 90.0f);
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

// A map that passes, then one fault at a time.
struct LayoutCase {
    const char* name;
    void (*spoil)(eng::GameObject* map);
    const char* fault;
};

eng::GameObject* Child(eng::GameObject* parent, const std::string& name, Vector3 at) {
    auto* go = eng::GameObject::Create(name, parent->transform());
    go->transform()->SetPosition(at);
    return go;
}

eng::GameObject* SoundMap() {
    auto* map = eng::GameObject::Create("Map");
    auto* ground = Child(map, "Ground", {0, -0.5f, 10});
    ground->transform()->SetLocalScale({10, 1, 30});
    ground->AddComponent<eng::BoxCollider>();
    Child(map, "Start", {0, 0, 0})->AddComponent<StartPoint>();
    Child(map, "End", {0, 0, 20})->AddComponent<EndArea>();
    Child(map, "CheckPoint1", {0, 0, 10})->AddComponent<CheckPoint>();
    Child(map, "Diamond1", {1, 0, 5})->AddComponent<Diamond>();
    auto* route = Child(map, "BotRoute", {0, 0, 0})->AddComponent<BotRoute>();
    route->points = {{0, 0, 0}, {0, 0, 20}};
    route->width = 4.0f;
    return map;
}

TEST_F(AutopilotTest, LayoutChecksFindEachFault) {
    const LayoutCase cases[] = {
        {"sound", [](eng::GameObject*) {}, nullptr},
        {"second start", [](eng::GameObject* m) { Child(m, "Start2", {0, 0, 2})->AddComponent<StartPoint>(); },
         "2 start points"},
        {"no end", [](eng::GameObject* m) { eng::Object::DestroyImmediate(m->transform()->Find("End")->gameObject()); },
         "0 end areas"},
        {"short path",
         [](eng::GameObject* m) {
             auto* cfg = Child(m, "Path", {0, 0, 8})->AddComponent<MovablePathConfig>();
             cfg->points.emplace_back(cfg->transform());
         },
         "path 'Path' has fewer than two points"},
        {"checkpoint aside", [](eng::GameObject* m) { Child(m, "CheckPoint2", {9, 0, 12})->AddComponent<CheckPoint>(); },
         "checkpoint 'CheckPoint2' is off the route"},
        {"diamond over water", [](eng::GameObject* m) { Child(m, "Diamond2", {0, 0, 40})->AddComponent<Diamond>(); },
         "diamond 'Diamond2'"},
        {"route from elsewhere",
         [](eng::GameObject* m) { m->GetComponentInChildren<BotRoute>()->points.front() = {0, 0, -6}; },
         "the route does not begin at the start point"},
        {"border sliding in from the origin",
         [](eng::GameObject* m) { Child(m, "BorderL", {-5, 0.4f, 10})->AddComponent<BorderController>(); },
         "border 'BorderL' does not start where it stands"},
        {"no route", [](eng::GameObject* m) { eng::Object::DestroyImmediate(m->GetComponentInChildren<BotRoute>()); },
         "want one BotRoute"},
    };
    for (const auto& c : cases) {
        eng::GameObject* map = SoundMap();
        c.spoil(map);
        const auto faults = MapChecker::CheckLayout(map);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.front());
        } else {
            bool found = false;
            for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
            EXPECT_TRUE(found) << c.name << " not reported";
        }
        eng::Object::DestroyImmediate(map);
    }
}

// The real first map, both plays, through the same stick a player uses.
TEST_F(AutopilotTest, FinishesTheFirstMapWithoutAHit) {
    ASSERT_TRUE(MapChecker::Boot());
    const int id = GameConfig::Ins()->mapConfigs.at(0).id;
    for (bool bonus : {false, true}) {
        const MapChecker::Run run = MapChecker::Play(id, bonus, 7);
        EXPECT_TRUE(run.problem.empty()) << run.problem;
        EXPECT_TRUE(run.finished) << (bonus ? "bonus" : "normal");
        EXPECT_EQ(run.hits, 0) << (bonus ? "bonus" : "normal");
        if (bonus) {
            EXPECT_GT(run.diamonds, 0);
        }
    }
}

}  // namespace
