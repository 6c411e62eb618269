/*
 * Drives CharacterController through small scenes and checks where it ends up and which contacts
 * are reported. A typical test builds ground and obstacles with the fixture, lets the character
 * settle, and then calls Move many times as a game loop would. Move takes a displacement for that
 * call, not a speed. Tests about contacts also call Step() after each Move and then read the text
 * lines kept by ContactLog. Position limits are derived from box faces and the controller's own
 * radius and skin width.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include "engine/physics/MeshCollider.h"

using namespace eng;

namespace {

using Lines = std::vector<std::string>;

// Falls under gravity for a while, as the player's input handler does every frame.
void Settle(CharacterController* cc, int frames = 60) {
    Vector3 v;
    for (int i = 0; i < frames; ++i) {
        // The displacement is the same each frame and does not build up, so this is a steady push
        // downwards rather than an accelerating fall.
        v = Physics::gravity() * 0.02f;
        cc->Move(v);
    }
}

TEST_F(PhysicsTest, ControllerFallsOntoGroundAndStands) {
    Ground();
    auto* cc = Character({0, 3, 0});
    EXPECT_FALSE(cc->isGrounded());
    Settle(cc, 120);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    // Feet rest on the top face, about one skin above it.
    const float y = cc->transform()->position().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, cc->skinWidth + 0.01f);
    // The slight downward part keeps the capsule pressed to the ground while it moves sideways, so
    // it can still be grounded afterwards.
    cc->Move({2, -0.1f, 0});
    EXPECT_NEAR(cc->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(cc->transform()->position().y, y, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
    // Off the edge it is no longer grounded.
    cc->Move({100, -0.1f, 0});
    // This second move starts and ends beyond the edge, so there is nothing below that could
    // ground the character.
    cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(PhysicsTest, ControllerSlidesAlongWall) {
    Ground();
    Box("Wall", {0, 1, 2}, {20, 2, 0.2f});  // face at z = 1.9
    auto* cc = Character({0, 0.1f, 0});
    Settle(cc, 10);
    // Diagonal push into the wall: the x part survives.
    for (int i = 0; i < 20; ++i) cc->Move(Vector3{1, 0, 1} * 0.25f + Vector3{0, -0.05f, 0});
    const Vector3 p = cc->transform()->position();
    // The capsule's centre must stay one radius in front of the wall face. The next check allows
    // up to 0.2 more, so stopping far away fails as well.
    EXPECT_LT(p.z, 1.9f - cc->radius + 1e-3f);
    EXPECT_GT(p.z, 1.9f - cc->radius - 0.2f);
    // Twenty pushes ask for 5 units along x, so passing 4 shows that sliding keeps most of that
    // motion.
    EXPECT_GT(p.x, 4.0f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(PhysicsTest, ControllerCannotTunnelThroughThinWall) {
    Ground();
    Box("Wall", {0, 1, 5}, {20, 2, 0.05f});
    auto* cc = Character({0, 0.1f, 0});
    Settle(cc, 10);
    // One huge step and many full-speed steps.
    cc->Move({0, 0, 200});
    EXPECT_LT(cc->transform()->position().z, 5.0f);
    // Each call moves 10 * 0.02 * 10 = 2 units, forty times the thickness of the wall. Checking
    // only the end position of a move for overlap could jump straight over it.
    for (int i = 0; i < 100; ++i) cc->Move({0, -0.05f, 10.0f * 0.02f * 10});
    EXPECT_LT(cc->transform()->position().z, 5.0f);
    // Also through a mesh wall.
    auto* m = GameObject::Create("MeshWall");
    m->transform()->SetPosition({0, 1, -5});
    // The 90 degree pitch stands the mesh upright and turns its local up axis to +z, towards the
    // character arriving from that side.
    m->transform()->SetEulerAngles({90, 0, 0});
    m->AddComponent<MeshCollider>()->mesh = "Plane";
    cc->Move({0, 0, -300});
    EXPECT_GT(cc->transform()->position().z, -5.0f);
}

TEST_F(PhysicsTest, HazardPushingIntoControllerNeverPushesItThroughWall) {
    Ground();
    Box("Wall", {0, 1, 2}, {20, 2, 0.05f});  // thin wall behind the character
    auto* cc = Character({0, 0.1f, 0});
    Settle(cc, 10);
    auto* hazard = Box("Hazard", {0, 1, -3}, {2, 2, 1});
    auto* hazardLog = hazard->AddComponent<ContactLog>();
    // The hazard slides in from the front, ending deep inside the capsule.
    for (int i = 0; i <= 25; ++i) {
        // The centre travels from z = -3 to -3 + 25 * 0.12 = 0, which is where the character
        // started. SetPosition places the hazard directly, so it can end up overlapping the
        // capsule.
        hazard->transform()->SetPosition({0, 1, -3.0f + 0.12f * static_cast<float>(i)});
        // The character asks only for downward motion, so a shift along z comes from resolving the
        // overlap with the hazard. That shift must still respect the wall behind it.
        cc->Move(Physics::gravity() * 0.02f);
        Step();
    }
    EXPECT_LT(cc->transform()->position().z, 2.0f);
    // This has to be an ASSERT, because calling front() on an empty vector is undefined.
    ASSERT_FALSE(hazardLog->lines.empty());
    EXPECT_EQ(hazardLog->lines.front(), "collision+ Character");
}

TEST_F(PhysicsTest, TriggerAndSolidHazardsBothReportTheCharacter) {
    Ground();
    auto* trigger = Box("Spikes", {0, 1, 3}, {2, 2, 1}, true);
    auto* solid = Box("Block", {6, 1, 3}, {2, 2, 1});
    auto* tLog = trigger->AddComponent<ContactLog>();
    auto* sLog = solid->AddComponent<ContactLog>();
    auto* cc = Character({0, 0.1f, 0});
    auto* ccLog = cc->gameObject()->AddComponent<ContactLog>();
    Settle(cc, 10);
    // Thirty moves of 0.2 cover 6 units, and the trigger spans z from 2.5 to 3.5, so the character
    // goes in and comes out again.
    for (int i = 0; i < 30; ++i) {
        cc->Move({0, -0.05f, 0.2f});
        Step();
    }
    // The trigger lets the capsule through; the block stops it at the skin and still counts.
    EXPECT_EQ(tLog->lines, (Lines{"trigger+ Character", "trigger- Character"}));
    // The character is placed in line with the block, whose near face is at 3 - 0.5 = 2.5.
    cc->transform()->SetPosition({6, 0.1f, 0});
    for (int i = 0; i < 30; ++i) {
        cc->Move({0, -0.05f, 0.2f});
        Step();
    }
    EXPECT_LT(cc->transform()->position().z, 2.5f - cc->radius + 1e-3f);
    // Comparing the whole log shows that pressing on for many steps gives one enter line, with no
    // repeats and no exit.
    EXPECT_EQ(sLog->lines, (Lines{"collision+ Character"}));
    // The character's own log is searched rather than compared whole, so other entries and their
    // order do not matter.
    EXPECT_NE(std::find(ccLog->lines.begin(), ccLog->lines.end(), "trigger+ Spikes"), ccLog->lines.end());
    EXPECT_NE(std::find(ccLog->lines.begin(), ccLog->lines.end(), "collision+ Block"), ccLog->lines.end());
}

TEST_F(PhysicsTest, StepOffsetAndSlopeLimitDecideWhatCanBeClimbed) {
    struct Case {
        const char* what;
        float height;      // a ledge of this height, or
        float rampAngle;   // a ramp at this angle
        bool climbs;
    };
    const Case cases[] = {
        {"low ledge", 0.2f, 0, true},
        {"high ledge", 0.6f, 0, false},
        {"gentle ramp", 0, 30, true},
        {"steep ramp", 0, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* ground = Ground();
        GameObject* obstacle = nullptr;
        if (c.height > 0) {
            // The centre is raised by half the height so the base sits at y = 0, and a depth of 10
            // around z = 9 puts the front edge at z = 4.
            obstacle = Box("Ledge", {0, c.height * 0.5f, 4.0f + 5.0f}, {10, c.height, 10});
        } else {
            obstacle = Box("Ramp", {0, 0, 6}, {10, 0.2f, 8});
            // A negative pitch lifts the far end. The ramp turns about its centre at ground level,
            // so its near half sinks below and the slope emerges just before z = 6.
            obstacle->transform()->SetEulerAngles({-c.rampAngle, 0, 0});
        }
        auto* cc = Character({0, 0.1f, 0});
        Settle(cc, 10);
        // Sixty moves ask for 6 units forward, enough to pass the ledge edge at 4 and to reach the
        // slope. The downward part keeps the character on the surface.
        for (int i = 0; i < 60; ++i) cc->Move({0, -0.1f, 0.1f});
        const Vector3 p = cc->transform()->position();
        // The limit of 0.15 lies below the low ledge's top at 0.2, so standing on that ledge
        // passes, while staying on the ground counts as not climbing.
        if (c.climbs) {
            EXPECT_GT(p.y, 0.15f) << p.z;
        } else {
            EXPECT_LT(p.y, 0.15f) << p.z;
        }
        // The cases share one fixture, so objects left behind would block the next case. Immediate
        // destruction removes them before the loop builds the next scene.
        Object::DestroyImmediate(cc->gameObject());
        Object::DestroyImmediate(obstacle);
        Object::DestroyImmediate(ground);
    }
}

TEST_F(PhysicsTest, MoveOnDisabledControllerIsRefused) {
    auto* cc = Character({0, 0, 0});
    // A disabled controller must ignore Move completely, so the position is compared exactly,
    // without a tolerance.
    cc->SetEnabled(false);
    cc->Move({5, 0, 0});
    EXPECT_EQ(cc->transform()->position().x, 0.0f);
}

}  // namespace
