/*
 * Moves colliders in and out of overlap and checks which contact callbacks arrive, how often and
 * in what order. A test builds objects with the fixture helpers, hangs a ContactLog on them,
 * changes transforms, layers or enabled flags directly and then calls Step(), because the changes
 * are expected to show up as callbacks once a step has run. The log is never emptied during a
 * test, so later expectations repeat the earlier entries.
 */
#include "PhysicsFixture.h"

#include <algorithm>

using namespace eng;

namespace {

using Lines = std::vector<std::string>;

// The zone covers x from -1 to 1 and the ball has radius 0.5, so at x = -1 to 1 (i = 8 to 12) they
// overlap for five steps in a row. An enter repeated per step would show up as extra lines.
TEST_F(PhysicsTest, EnterOnceWhileTouchingAndExitOnceOnBothSides) {
    struct Case {
        bool trigger;
        const char* enter;
        const char* exit;
    };
    for (const Case c : {Case{true, "trigger+", "trigger-"}, Case{false, "collision+", "collision-"}}) {
        SCOPED_TRACE(c.trigger ? "trigger" : "solid");
        auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, c.trigger);
        auto* ball = Ball("Ball", {-5, 0, 0});
        auto* zoneLog = zone->AddComponent<ContactLog>();
        auto* ballLog = ball->AddComponent<ContactLog>();
        // Through the zone in steps of 0.5 and out on the other side.
        for (int i = 0; i <= 20; ++i) {
            ball->transform()->SetPosition({-5.0f + 0.5f * static_cast<float>(i), 0, 0});
            Step();
        }
        EXPECT_EQ(zoneLog->lines, (Lines{std::string(c.enter) + " Ball", std::string(c.exit) + " Ball"}));
        EXPECT_EQ(ballLog->lines, (Lines{std::string(c.enter) + " Zone", std::string(c.exit) + " Zone"}));
        // Both cases use the same place and names, so a zone or ball left over from the trigger
        // case would add contacts to the solid one.
        Object::DestroyImmediate(zone);
        Object::DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, DisabledColliderTakesPartInNothing) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Ball("Ball", {0, 0, 0});
    auto* log = zone->AddComponent<ContactLog>();
    auto* box = zone->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(log->lines.empty());
    RaycastHit hit;
    // The ball sits at the same spot and may well be hit, so a hit alone proves nothing; only a
    // hit on the disabled box is a failure.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide)
                     && hit.collider == box);
    const auto overlapping = Physics::OverlapSphere({0, 0, 0}, 0.1f);
    EXPECT_EQ(std::count(overlapping.begin(), overlapping.end(), box), 0);

    // Switching on inside gives an enter; switching off again gives no exit.
    box->SetEnabled(true);
    Step();
    EXPECT_EQ(log->lines, (Lines{"trigger+ Ball"}));
    box->SetEnabled(false);
    Step(2);
    // Leaving while the box is off must not bring a late exit either.
    ball->transform()->SetPosition({10, 0, 0});
    Step(2);
    EXPECT_EQ(log->lines, (Lines{"trigger+ Ball"}));
    // Deactivating the object counts as disabling.
    box->SetEnabled(true);
    // The ball is back inside in the same step that sees the box enabled again. A second enter is
    // due because switching off has ended the first contact.
    ball->transform()->SetPosition({0, 0, 0});
    Step();
    ball->SetActive(false);
    Step(2);
    EXPECT_EQ(log->lines, (Lines{"trigger+ Ball", "trigger+ Ball"}));
}

// Neither box has a Rigidbody, which is what makes them static here. Moving one through its
// transform does not change that.
TEST_F(PhysicsTest, StaticCollidersNeverPairEvenWhenMoved) {
    auto* ground = Ground();
    auto* hazard = Box("Hazard", {0, 2, 0}, {1, 1, 1});
    auto* log = hazard->AddComponent<ContactLog>();
    ground->AddComponent<ContactLog>();
    for (int i = 0; i < 5; ++i) {
        // The hazard's centre goes from 0.4 down to 0 and its half height is 0.5, so its underside
        // is below the ground's top face (y = 0) from the first step on.
        hazard->transform()->SetPosition({0, 0.4f - 0.1f * static_cast<float>(i), 0});  // sinks into the ground
        Step();
    }
    EXPECT_TRUE(log->lines.empty());
    // Asks the world itself, so that a pair which formed without any callback is noticed too.
    EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 0u);
}

// The two objects overlap all the time; just the layers and the matrix change, so each logged line
// comes from one of those changes.
TEST_F(PhysicsTest, LayerMatrixKeepsIgnoredLayersApart) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = Ball("Ball", {0, 0, 0});
    zone->layer = 20;
    ball->layer = 21;
    auto* log = zone->AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(20, 21);
    Step(2);
    EXPECT_TRUE(log->lines.empty());
    // Set as (20, 21) and read as (21, 20): the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(21, 20));
    // Allowing the pair again takes effect on the next step; so does moving to another layer.
    Physics::IgnoreLayerCollision(20, 21, false);
    Step();
    EXPECT_EQ(log->lines, (Lines{"trigger+ Ball"}));
    // The pair 20/22 is ignored before the ball moves to layer 22. Unlike disabling a collider,
    // this ends the contact with an exit.
    Physics::IgnoreLayerCollision(20, 22);
    ball->layer = 22;
    Step();
    EXPECT_EQ(log->lines, (Lines{"trigger+ Ball", "trigger- Ball"}));
}

TEST_F(PhysicsTest, CallbacksMayDestroyOrDisableColliders) {
    // The zone switches itself off on entry, like a pick-up.
    class OneShot : public Component {
    public:
        int hits = 0;
        void OnTriggerEnter(Collider*) override {
            ++hits;
            // Runs while the step is still handing out callbacks. The second ball's enter must
            // arrive although the box is already off by then.
            GetComponent<BoxCollider>()->SetEnabled(false);
        }
    };
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* shot = zone->AddComponent<OneShot>();
    // The balls lie wholly inside the zone with a gap of 0.6 between their surfaces, so they never
    // touch each other and the logs hold zone contacts only.
    auto* a = Ball("A", {-0.5f, 0, 0}, 0.2f);
    auto* b = Ball("B", {0.5f, 0, 0}, 0.2f);
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    Step(3);
    // Both balls entered in the same step: the zone heard both, each ball heard its own.
    EXPECT_EQ(shot->hits, 2);
    EXPECT_EQ(logA->lines, (Lines{"trigger+ Zone"}));
    EXPECT_EQ(logB->lines, (Lines{"trigger+ Zone"}));

    class Killer : public Component {
    public:
        // Destroys the other object from inside the callback about it, while that object has a
        // listener of its own.
        void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(c.gameObject()); }
    };
    auto* wall = Box("Wall", {10, 0, 0}, {1, 1, 1});
    wall->AddComponent<Killer>();
    Ball("Victim", {10, 0, 0})->AddComponent<ContactLog>();
    // The second step shows that the world can go on after the object was destroyed in the middle
    // of the first.
    Step(2);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

// The body and the log are on the parent, the collider is on the child. The contact has to be
// passed up to the object that holds the Rigidbody.
TEST_F(PhysicsTest, BodyParentHearsContactsOfChildColliders) {
    auto* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>();
    auto* log = body->AddComponent<ContactLog>();
    auto* part = GameObject::Create("Part", body->transform());
    part->AddComponent<SphereCollider>();
    Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    Step();
    EXPECT_EQ(log->lines, (Lines{"trigger+ Zone"}));
}

}  // namespace
