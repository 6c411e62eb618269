/*
 * Checks the autopilot from its geometry up to whole games. The first tests feed plain numbers to
 * the route and hazard-footprint helpers. The next ones build small maps by hand and look at the
 * forecast, the walls and the layout faults found in them. The last three start the real game
 * through MapChecker::Boot, which has to succeed before the config, the views or the broker are
 * used. Ground positions are 2D vectors here: x stays x, and the vector's y holds the world's z.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Button.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"
#include "game/characters/CollideDetector.h"
#include "framework/userdata/UserCurrency.h"
#include "game/flow/GameBroker.h"
#include "game/map/MapObject.h"
#include "game/autopilot/HazardForecast.h"
#include "game/autopilot/MapChecker.h"
#include "game/autopilot/MenuPilot.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/RouteLine.h"
#include "game/config/GameConfig.h"
#include "game/map/BorderController.h"
#include "game/map/BotRoute.h"
#include "game/map/CheckPoint.h"
#include "game/map/Diamond.h"
#include "game/map/EndArea.h"
#include "game/map/MovablePath.h"
#include "game/map/MovablePathConfig.h"
#include "game/map/MovablePathHandler.h"
#include "game/map/StartPoint.h"

using eng::Vector2;
using eng::Vector3;

namespace {

class AutopilotTest : public EngineTest {
protected:
    // The virtual axes belong to the input system and not to the scene, so a stick still held by a
    // pilot would steer whatever test runs next.
    void TearDown() override {
        eng::Input::ClearVirtualAxes();
        EngineTest::TearDown();
    }
};

// The route is an L: 10 units along z, then 10 along x, 20 in all. Point (1, 5) lies beside the
// first leg, 5 along and 1 off. Point (5, 12) lies beside the second, 10 + 5 = 15 along and 2 off.
// The two points are on opposite sides of the direction of travel and both offsets come out
// positive, so the lateral value has no sign.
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
    // Distances outside 0 to 20 stop at the ends: -3 gives the first point and 99 the last, with
    // no extrapolation beyond the route.
    EXPECT_NEAR(route.PointAt(-3.0f).y, 0.0f, 1e-4f);
    EXPECT_NEAR(route.PointAt(99.0f).x, 10.0f, 1e-4f);
}

// hu and hw are half sizes along the box's own axes u and w. From (3, 0) the gap is 3 - 2 = 1, and
// from (0, 1.5) it is 1.5 - 0.5 = 1. A point inside gives a negative distance, which callers can
// use to tell an overlap from a near miss.
TEST(HazardForecastTest, FootprintDistanceAndYaw) {
    HazardForecast::Shape box;
    box.c = {0, 0};
    box.hu = 2.0f;
    box.hw = 0.5f;
    EXPECT_NEAR(box.Distance({3.0f, 0.0f}), 1.0f, 1e-4f);
    EXPECT_NEAR(box.Distance({0.0f, 1.5f}), 1.0f, 1e-4f);
    EXPECT_LT(box.Distance({1.0f, 0.0f}), 0.0f);
    // Both axes must be turned by the same angle, or the box would no longer be a rectangle. A
    // positive yaw turns +z towards +x, as the last check shows: (0, 1) becomes (1, 0) at 90
    // degrees.
    box.u = HazardForecast::Yaw({1, 0}, 90.0f);
    box.w = HazardForecast::Yaw({0, 1}, 90.0f);
    // Turned a quarter, the long side lies along z.
    EXPECT_NEAR(box.Distance({0.0f, 3.0f}), 1.0f, 1e-4f);
    const Vector2 v = HazardForecast::Yaw({0, 1}, 90.0f);
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

// The character slides along walls: a disc that would overlap a footprint ends up touching it.
TEST(HazardForecastTest, PushOutLeavesTheDiscTouchingTheFootprint) {
    HazardForecast::Shape wall;  // 4 x 1, centred on the origin
    wall.hu = 2.0f;
    wall.hw = 0.5f;
    HazardForecast::Shape post;
    // A round shape takes hu as its radius. The post reaches 1 from its centre, so a disc of
    // radius 0.4 has to end up 1.4 away.
    post.round = true;
    post.hu = 1.0f;
    struct Case {
        const char* name;
        const HazardForecast::Shape* shape;
        Vector2 p, want;
    } cases[] = {
        {"clear of the wall", &wall, {0.0f, 2.0f}, {0.0f, 2.0f}},
        {"grazing the long side", &wall, {0.5f, 0.7f}, {0.5f, 0.9f}},
        {"inside, nearest the short side", &wall, {1.9f, 0.1f}, {2.4f, 0.1f}},
        {"inside, nearest the long side", &wall, {0.0f, -0.3f}, {0.0f, -0.9f}},
        {"over the post", &post, {0.5f, 0.0f}, {1.4f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The disc has radius 0.4 and leaves through the nearest side. From (1.9, 0.1) the short
        // side is 0.1 away and the long one 0.4, so x becomes 2 + 0.4 = 2.4 and z stays. From (0,
        // 2) the gap is already 1.5, so the point comes back unchanged.
        const Vector2 got = c.shape->PushOut(c.p, 0.4f);
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.name;
    }
    // Off a corner it moves along the diagonal to exactly the radius.
    const Vector2 corner = wall.PushOut({2.1f, 0.6f}, 0.4f);
    // The point is about 0.14 from the corner (2, 0.5), closer than the radius. Near a corner the
    // push has to change both coordinates, so the test checks the resulting distance and the
    // direction instead of a fixed point.
    EXPECT_NEAR(wall.Distance(corner), 0.4f, 1e-4f);
    EXPECT_GT(corner.x, 2.1f);
    EXPECT_GT(corner.y, 0.6f);
}

// Makes what the forecast takes for a hazard: an object whose MapObject is linked to a
// CollideDetector. It has no collider yet. The caller adds the one that gives the hazard its
// footprint.
eng::GameObject* Hazard(eng::GameObject* parent, const std::string& name) {
    auto* go = eng::GameObject::Create(name, parent->transform());
    auto* detector = go->AddComponent<CollideDetector>();
    go->AddComponent<MapObject>()->collideDetector = detector;
    return go;
}

// A standing post covers its radius only; tipped over, its length lies on the ground.
TEST_F(AutopilotTest, CapsuleFootprintFollowsItsLean) {
    auto* map = eng::GameObject::Create("Map");
    auto* post = Hazard(map, "Post");
    auto* capsule = post->AddComponent<eng::CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.5f;
    capsule->height = 4.0f;
    HazardForecast forecast;
    forecast.Capture(map, 0.1f, 1);
    ASSERT_EQ(forecast.size(), 1u);
    // Upright, the footprint is the radius, 0.5. Lying down, its half length is half the height, 4
    // / 2 = 2.
    EXPECT_NEAR(forecast.track(0)[0].hu, 0.5f, 1e-3f) << "upright";
    post->transform()->SetRotation(eng::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // The lean is read at capture time, so the turned post needs a new Capture before track 0
    // shows it.
    forecast.Capture(map, 0.1f, 1);
    EXPECT_NEAR(forecast.track(0)[0].hu, 2.0f, 1e-3f) << "lying down";
}

// A barrier that rises out of the floor is in the way only while it stands above the floor.
TEST_F(AutopilotTest, SunkBarrierIsClearUntilItRises) {
    auto* map = eng::GameObject::Create("Map");
    auto* barrier = Hazard(map, "Barrier");
    barrier->AddComponent<eng::BoxCollider>()->isTrigger = true;
    barrier->transform()->SetLocalScale({4, 1, 1});
    barrier->transform()->SetPosition({0, -1.0f, 0});  // its top half a unit under the floor
    auto* handler = barrier->AddComponent<MovablePathHandler>();
    // At 1 unit a second and 0.1 s a step, the barrier climbs 0.1 a step. Its top is half a unit
    // above its centre: -0.5 at step 0, -0.1 at step 4 and 0.1 at step 6. It reaches the upper end
    // of its path, 1.5 units up, at step 15.
    handler->speed = 1.0f;
    MovablePath path({{0, -1.0f, 0}, {0, 0.5f, 0}});
    path.Loop = true;
    path.Inverse = true;
    // The movement has to be started before Capture, which works out the coming positions from it.
    // No frame is run afterwards, so the later clearances come from the forecast alone.
    handler->MoveWithPath(path, nullptr, nullptr);
    HazardForecast forecast;
    forecast.Capture(map, 0.1f, 20);
    ASSERT_EQ(forecast.size(), 1u);
    const Vector2 over{0.0f, 0.0f};
    // With no hazard in the way the clearance is a very large number, hence the loose bound of
    // 100.
    EXPECT_GT(forecast.Clearance(over, 0), 100.0f) << "sunk";
    EXPECT_GT(forecast.Clearance(over, 4), 100.0f) << "still under the floor";
    EXPECT_LT(forecast.Clearance(over, 6), 0.0f) << "risen";
    // The box is 1 deep, so its edge is 0.5 from the centre and a point 2 away has 1.5 to spare.
    EXPECT_NEAR(forecast.Clearance({0.0f, 2.0f}, 15), 1.5f, 1e-3f) << "beside it, risen";
}

// Only solid boxes standing above the floor count as walls: not the ground, triggers or hazards.
TEST_F(AutopilotTest, WallsAreTheSolidBoxesAboveTheFloor) {
    auto* map = eng::GameObject::Create("Map");
    // The collider keeps its default size and the object is scaled, so `size` gives the full
    // extents of the box and `at` its centre.
    auto box = [&](const std::string& name, Vector3 at, Vector3 size, bool trigger, bool hazard) {
        auto* go = hazard ? Hazard(map, name) : eng::GameObject::Create(name, map->transform());
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        go->AddComponent<eng::BoxCollider>()->isTrigger = trigger;
    };
    // Each of the other boxes misses one condition. The ground's top is at -0.5 + 0.5 = 0, level
    // with the floor; the gate is a trigger; the block is solid and tall enough but is a hazard.
    // The wall alone qualifies, and its 10 units along z give a half size of 5.
    box("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, false);
    box("Wall", {3, 0.4f, 0}, {0.5f, 0.8f, 10}, false, false);
    box("Gate", {0, 1.5f, 2}, {4, 3, 1}, true, false);
    box("Block", {-2, 0.6f, 0}, {1, 1.2f, 1}, false, true);
    const auto walls = HazardForecast::Walls(map);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_NEAR(walls[0].c.x, 3.0f, 1e-4f);
    EXPECT_NEAR(walls[0].hw, 5.0f, 1e-4f);
}

// A map that passes, then one fault at a time.
struct LayoutCase {
    const char* name;
    // Changes a freshly built map in place. It is a plain function pointer, so the lambdas in the
    // table cannot capture anything.
    void (*spoil)(eng::GameObject* map);
    // Text that at least one reported fault must contain. Null means that no fault may be
    // reported.
    const char* fault;
};

eng::GameObject* Child(eng::GameObject* parent, const std::string& name, Vector3 at) {
    auto* go = eng::GameObject::Create(name, parent->transform());
    go->transform()->SetPosition(at);
    return go;
}

// The cases rely on these measures. The ground spans x -5 to 5 and z -5 to 25 with its top at 0,
// and the route runs down the middle from the start at z 0 to the end at z 20. That puts a
// checkpoint at x 9 off the route and a diamond at z 40 past the ground.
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
             // The path gets its own transform as its single point, one short of the two it needs.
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
        // No frame runs between the change and the check, so a case that removes a part has to
        // destroy it immediately.
        c.spoil(map);
        const auto faults = MapChecker::CheckLayout(map);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.front());
        } else {
            // One change can upset more than one rule, so a match anywhere in the list is enough
            // and further faults are accepted.
            bool found = false;
            for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
            EXPECT_TRUE(found) << c.name << " not reported";
        }
        // The next case builds its own map; this one must not be left in the scene beside it.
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
        // Diamonds are demanded of the bonus round only; the normal round may end with none.
        if (bonus) {
            EXPECT_GT(run.diamonds, 0);
        }
    }
}

// Between runs the pilot presses what a player who never watches ads would: never the
// bonus round's restart (it costs an ad), the free reborn rather than the paid one.
TEST_F(AutopilotTest, MenuPilotPicksTheButtonsThatCostNoAd) {
    ASSERT_TRUE(MapChecker::Boot());
    MenuPilot* pilot = eng::GameObject::Create("Pilot")->AddComponent<MenuPilot>();
    // The test asks for the choice itself. An enabled pilot could press the button during RunFor
    // and move on from the view being checked.
    pilot->SetEnabled(false);
    struct Case {
        const char* view;
        // For EndGame the first flag picks the Win panel; on a loss the second picks
        // LoseCheckpoint over Lose. For EndBonusGame the claim button is expected whichever way
        // the flag is set.
        eng::MethodArgs params;
        const char* want;  // the chosen button's object name and its parent's
    } cases[] = {
        {"EndGame", {true, false}, "Win/BonusButton"},
        {"EndGame", {false, false}, "Lose/RestartButton"},
        {"EndGame", {false, true}, "LoseCheckpoint/RebornFree"},
        {"EndBonusGame", {7, false}, "Main/ClaimButton"},
        {"EndBonusGame", {7, true}, "Main/ClaimButton"},
    };
    for (const Case& c : cases) {
        ViewManager::Ins()->ShowWithParams(c.view, c.params);
        RunFor(0.6f);
        eng::Button* b = pilot->Choice();
        ASSERT_NE(b, nullptr) << c.view << " " << c.want;
        // The parent's name is included because the panels of a view are told apart by it, as with
        // Win and Lose.
        const std::string got = b->transform()->parent()->gameObject()->name() + "/" + b->gameObject()->name();
        EXPECT_EQ(got, c.want) << c.view;
    }
}

// --autoplay from a cold start: the pilot leaves the menu through PLAY, wins the map, takes the
// bonus round, claims its diamonds and arrives at the next map's menu.
TEST_F(AutopilotTest, AutoplayRunsFromTheMenuToTheNextMap) {
    ASSERT_TRUE(MapChecker::Boot());
    GameBroker* broker = GameBroker::Ins();
    const int first = broker->CurrentMapId;
    const double gold = UserCurrency::Gold()->Value();
    auto* pilot = eng::GameObject::Create("Pilot");
    pilot->AddComponent<Autopilot>();
    pilot->AddComponent<MenuPilot>();
    bool bonusPlayed = false;
    // Ends as soon as the map changes. The cap of 14400 steps, four minutes at 60 a second, turns
    // a stuck pilot into a failure instead of an endless loop.
    for (int frame = 0; frame < 60 * 240 && broker->CurrentMapId == first; ++frame) {
        Step();
        // Sampled at each step, because the bonus round comes and goes before the loop ends.
        bonusPlayed = bonusPlayed || broker->BonusMode;
    }
    EXPECT_NE(broker->CurrentMapId, first) << "still on the first map";
    EXPECT_TRUE(bonusPlayed);
    EXPECT_GT(UserCurrency::Gold()->Value(), gold) << "the bonus diamonds were not claimed";
}

}  // namespace
