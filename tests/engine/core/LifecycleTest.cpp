/*
 * Checks the order of behaviour callbacks, delayed destruction, handles to destroyed objects,
 * fixed time steps and the transform hierarchy. Recorder components append their tag and the
 * callback name to the global g_calls, and the tests compare that list after activating, stepping
 * or destroying objects. The list is shared by the tests, so the fixture empties it before each
 * one, and a test clears it again where earlier calls would get in the way.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

std::vector<std::string> g_calls;

class Recorder : public eng::Behaviour {
public:
    // Read when a callback runs, so calls made before the tag is set are logged without a name, as
    // ".Awake".
    std::string tag_;
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void FixedUpdate() override { g_calls.push_back(tag_ + ".FixedUpdate"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
};

Recorder* Add(eng::GameObject* go, const std::string& tag) {
    auto* r = go->AddComponent<Recorder>();
    r->tag_ = tag;
    return r;
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInTheEngineOrder) {
    auto* go = eng::GameObject::Create("A");
    // AddComponent on an active object wakes it at once: the tag is set after Awake/OnEnable.
    auto* r = go->AddComponent<Recorder>();
    r->tag_ = "A";
    // Drops the untagged Awake and OnEnable entries that AddComponent has just caused.
    g_calls.clear();
    // A frame of 0.02 s is as long as one fixed step, so FixedUpdate runs exactly once.
    Step(1, 0.02f);
    const std::vector<std::string> firstFrame = {"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"};
    EXPECT_EQ(g_calls, firstFrame);

    g_calls.clear();
    go->SetActive(false);
    EXPECT_EQ(g_calls, std::vector<std::string>{"A.OnDisable"});
    Step(1);
    EXPECT_EQ(g_calls.size(), 1u) << "an inactive object gets no updates";

    go->SetActive(true);
    g_calls.clear();
    eng::Object::Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    Step(1, 0.0f);
    // Counted from the back, because the object still gets its normal callbacks in this frame
    // before it is destroyed.
    EXPECT_EQ(g_calls.back(), "A.OnDestroy");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "A.OnDisable");
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    auto* parent = eng::GameObject::Create("P");
    parent->SetActive(false);
    auto* child = eng::GameObject::Create("C", parent->transform());
    // Under an inactive parent Awake has not run when Add sets the tag, so the later entries carry
    // the name C.
    Add(child, "C");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays true; it is inactive just because its parent is.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    // A frame of zero length has no fixed step, so Update follows directly after Start in the
    // list.
    Step(1, 0.0f);
    EXPECT_EQ(g_calls[2], "C.Start");
    EXPECT_EQ(g_calls[3], "C.Update");
}

TEST_F(LifecycleTest, RefReadsEmptyOnceTheObjectIsDestroyed) {
    auto* go = eng::GameObject::Create("A");
    auto* comp = Add(go, "A");
    eng::Ref<eng::GameObject> goRef = go;
    eng::Ref<Recorder> compRef = comp;
    eng::Object::Destroy(go);
    EXPECT_TRUE(goRef) << "still usable until the end of the frame";
    Step(1, 0.0f);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    // A new object in the recycled slot must not revive the old handle.
    auto* other = eng::GameObject::Create("B");
    EXPECT_FALSE(goRef);
    // The handle keeps its old pointer; it reads as empty because the object is no longer alive,
    // not because the pointer was cleared. The raw pointer must not be followed.
    EXPECT_NE(goRef.raw(), nullptr);
    EXPECT_TRUE(eng::IsAlive(other));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedFrameTime) {
    auto* go = eng::GameObject::Create("A");
    Add(go, "A");
    struct Case {
        float dt;
        int steps;
    };
    // fixedDeltaTime 0.02: 0.05 s frames give 2, 3, 2, 3... steps; 0.01 s frames give one every other frame.
    const Case cases[] = {{0.05f, 2}, {0.05f, 3}, {0.01f, 0}, {0.01f, 1}, {0.5f, 16}};
    for (const Case& c : cases) {
        Step(1, c.dt);
        EXPECT_EQ(eng::PlayerLoop::lastFixedSteps(), c.steps) << "frame of " << c.dt << " s";
    }
}

TEST_F(LifecycleTest, HierarchyQueriesAndWorldPlacement) {
    auto* root = eng::GameObject::Create("Root");
    auto* body = eng::GameObject::Create("Body", root->transform());
    auto* head = eng::GameObject::Create("Head", body->transform());
    root->transform()->SetPosition({1, 0, 0});
    root->transform()->SetEulerAngles({0, 90, 0});
    body->transform()->SetLocalPosition({0, 0, 2});
    head->transform()->SetLocalPosition({0, 1, 0});

    EXPECT_EQ(root->FindChildByPath("Body/Head"), head);
    EXPECT_EQ(head->FindChildByPath("../.."), root);
    EXPECT_EQ(eng::GameObject::Find("/Root/Body/Head"), head);
    EXPECT_EQ(eng::GameObject::Find("Head"), head);

    // Yaw +90 turns local +z into world +x.
    const eng::Vector3 p = head->transform()->position();
    // The root stands at x = 1, and the body's local z of 2 becomes world x, so x = 1 + 2 = 3. The
    // head adds 1 to y.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    // Re-parenting with world position kept, then without.
    head->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(head->transform()->position().x, 3.0f, 1e-4f);
    // Without a parent the head's local position equals its world position, (3, 1, 0). Passing
    // false keeps those local numbers under the new parent, so the head moves in the world.
    head->transform()->SetParent(body->transform(), false);
    EXPECT_NEAR(head->transform()->localPosition().x, 3.0f, 1e-4f);

    body->SetActive(false);
    // The search starts with the object itself, so the root's own transform is found first.
    EXPECT_EQ(root->GetComponentInChildren<eng::Transform>(), root->transform());
    EXPECT_EQ(eng::GameObject::Find("Head"), nullptr) << "Find skips inactive objects";
}

}  // namespace
