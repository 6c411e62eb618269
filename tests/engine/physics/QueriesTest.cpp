/*
 * Compares raycasts and collider bounds with numbers worked out by hand, and covers broken meshes
 * and the loaded project settings. Apart from one test, which steps to make a stale position
 * possible, nothing here calls Step(): queries and bounds have to reflect the transforms and
 * collider fields as they are at the moment of the call.
 */
#include "PhysicsFixture.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace eng;

namespace {

// Three boxes stand in a row along +z: the trigger Ghost at 2, Near on layer 9 at 5 and Far at 10.
// Each filter removes a different one, so the name of the hit tells which filter worked.
TEST_F(PhysicsTest, RaycastHonoursDistanceLayersAndTriggers) {
    auto* near = Box("Near", {0, 0, 5}, {1, 1, 1});
    Box("Far", {0, 0, 10}, {1, 1, 1});
    Box("Ghost", {0, 0, 2}, {1, 1, 1}, true);
    near->layer = 9;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Near");
    // Near is 1 deep around z = 5, so its front face is at 4.5, and the normal points back along
    // the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    struct Case {
        float distance;
        int mask;
        QueryTriggerInteraction q;
        const char* expected;  // nullptr: no hit
    };
    // UseGlobal finds Ghost because triggers are hit by default. The mask ~(1 << 9) leaves out
    // Near's layer, distance 4 ends short of its face at 4.5, and 1 << 9 skips Ghost even with
    // Collide, since Ghost is on another layer. No box is on layer 30.
    const Case cases[] = {
        {100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide, "Ghost"},
        {100.0f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "Ghost"},
        {100.0f, ~(1 << 9), QueryTriggerInteraction::Ignore, "Far"},
        {4.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore, nullptr},
        {100.0f, 1 << 9, QueryTriggerInteraction::Collide, "Near"},
        {100.0f, 1 << 30, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const auto& c : cases) {
        RaycastHit h;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, h, c.distance, c.mask, c.q);
        EXPECT_EQ(got, c.expected != nullptr) << c.distance << " " << c.mask;
        // In a case without a hit there is neither a collider to read nor a name to compare with.
        if (got && c.expected) {
            EXPECT_EQ(h.collider->name(), c.expected);
        }
    }
    // The short overload takes no trigger argument, so this static flag decides, and Ghost is
    // passed over.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    Physics::queriesHitTriggers = true;

    const auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
    // Ghost comes first and Far last, so hits are ordered by distance.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "Ghost");
    EXPECT_EQ(all[2].collider->name(), "Far");
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedThisFrame) {
    auto* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    // Lets the world see the box at z = 5 first. If a query used that old position, the distance
    // would be 4.5 instead of 19.5.
    Step();
    box->transform()->SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // A size change counts too.
    box->GetComponent<BoxCollider>()->size = {1, 1, 3};
    // 3 deep around z = 20, the box now starts at 18.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
}

TEST_F(PhysicsTest, WorldBoundsFollowCentreSizeRotationAndScale) {
    auto* a = Box("A", {1, 2, 3}, {2, 4, 6});
    // A quarter turn about y swaps the x and z extents, so 2 x 4 x 6 becomes 6 x 4 x 2. The centre
    // offset lies along y and is not affected by the turn: 2 + 1 = 3.
    a->transform()->SetEulerAngles({0, 90, 0});
    a->GetComponent<BoxCollider>()->center = {0, 1, 0};
    const Bounds ba = a->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(ba.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(ba.size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(ba.size().z, 2.0f, 1e-4f);

    auto* s = GameObject::Create("S");
    s->transform()->SetLocalScale({1, 3, 2});
    auto* sphere = s->AddComponent<SphereCollider>();
    sphere->radius = 1.0f;
    // 1 * 3 * 2 = 6, although z itself is scaled by 2 only, which would give 4.
    EXPECT_NEAR(sphere->bounds().size().z, 6.0f, 1e-4f);  // the largest axis scales the radius

    auto* c = GameObject::Create("C");
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 3.0f;
    // 2 selects the z axis. The height includes the round ends: the length stays 3 and does not
    // grow to 4, while the width is twice the radius.
    cap->direction = 2;
    EXPECT_NEAR(cap->bounds().size().z, 3.0f, 1e-4f);
    EXPECT_NEAR(cap->bounds().size().x, 1.0f, 1e-4f);

    auto* m = GameObject::Create("M");
    m->transform()->SetPosition({0, 1, 0});
    auto* mesh = m->AddComponent<MeshCollider>();
    mesh->mesh = "Plane";
    EXPECT_NEAR(mesh->bounds().size().x, 10.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().center.y, 1.0f, 1e-4f);
    RaycastHit hit;
    // The plane is 10 wide, so x = z = 3 is well within it, and from y = 5 down to y = 1 is 4. The
    // ray starts on the top face of A, which spans y = 1 to 5, and the mesh is still the expected
    // hit.
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, BadMeshIsReportedAndCollidesAsNothing) {
    auto* m = GameObject::Create("M");
    auto* mesh = m->AddComponent<MeshCollider>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 5 points past the two vertices.
    mesh->triangles = {0, 1, 5};
    std::vector<Vector3> v;
    std::vector<int> t;
    EXPECT_THROW(mesh->Geometry(v, t), std::invalid_argument);
    mesh->mesh = "Teapot";
    EXPECT_THROW(mesh->Geometry(v, t), std::invalid_argument);
    // Geometry() throws for such a mesh, but a query must not: the collider simply gives no hit.
    EXPECT_FALSE(Physics::Raycast({0.5f, 5, 0}, Vector3::down(), 10.0f));
}

// The test sets nothing itself, so these are the values in force after SetUp() has reset time and
// physics.
TEST_F(PhysicsTest, SettingsComeFromTheProjectFile) {
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-4f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Attackable"), 9);
    const int obstacle = LayerMask::NameToLayer("Obstacle");
    // A negative index would mean an unknown name, and the matrix checks below need a real layer.
    ASSERT_GE(obstacle, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(obstacle, obstacle));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(obstacle, LayerMask::NameToLayer("Player")));
}

}  // namespace
