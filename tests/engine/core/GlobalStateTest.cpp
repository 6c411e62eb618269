/*
 * Checks that eng::GlobalState::ResetAll runs the enrolled resets by order value and then by name,
 * and that scenes are torn down while the clock still holds its last reading. The enrolled resets
 * are lambdas that capture nothing, so they report through the file-level g_resets. The remaining
 * tests cover which objects a search by type returns across scenes, and what a Ref does once its
 * object is destroyed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

std::vector<std::string> g_resets;

// Records the clock it saw when its object went with the scenes.
class TimeWitness : public eng::Behaviour {
public:
    // Static, so the reading can still be checked after the component is gone. The starting -1
    // shows when OnDestroy has not run.
    static inline double seen = -1.0;
    void OnDestroy() override { seen = eng::Time::time; }
};

class Marker : public eng::Behaviour {};

using GlobalStateTest = EngineTest;

TEST_F(GlobalStateTest, ResetsRunByOrderThenNameWhateverTheEnrolmentOrder) {
    g_resets.clear();
    // Enrolled out of order: "late" has the highest value, and "b" and "a" tie at Game + 10, so
    // the name decides between them.
    eng::GlobalState::Enrol("test.late", [] { g_resets.push_back("late"); }, eng::GlobalState::Game + 50);
    eng::GlobalState::Enrol("test.b", [] { g_resets.push_back("b"); }, eng::GlobalState::Game + 10);
    eng::GlobalState::Enrol("test.a", [] { g_resets.push_back("a"); }, eng::GlobalState::Game + 10);
    // The first enrolment under a name wins. Had this one replaced it, "again" would appear in the
    // list.
    eng::GlobalState::Enrol("test.a", [] { g_resets.push_back("again"); }, 0);  // no-op
    eng::GlobalState::ResetAll();
    EXPECT_EQ(g_resets, (std::vector<std::string>{"a", "b", "late"}));

    const std::vector<std::string> names = eng::GlobalState::Names();
    // A name that is not found gives names.size(), which is past every real position.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("SceneManager"), at("Time"));
    EXPECT_LT(at("Time"), at("test.a"));
}

TEST_F(GlobalStateTest, ScenesGoBeforeTheClockIsCleared) {
    eng::GameObject::Create("Witness")->AddComponent<TimeWitness>();
    // Moves the clock off zero; otherwise its value before and after the reset would be the same.
    Step(30);
    const double now = eng::Time::time;
    ASSERT_GT(now, 0.0);
    eng::GlobalState::ResetAll();
    EXPECT_DOUBLE_EQ(TimeWitness::seen, now);
    EXPECT_EQ(eng::Time::time, 0.0);
    EXPECT_EQ(eng::SceneManager::sceneCount(), 0);
}

TEST_F(GlobalStateTest, FindObjectsOfTypeWalksEveryLoadedSceneAndSkipsInactiveUnlessAsked) {
    auto* first = eng::GameObject::Create("First")->AddComponent<Marker>();
    auto* parent = eng::GameObject::Create("Parent");
    auto* nested = eng::GameObject::Create("Nested", parent->transform())->AddComponent<Marker>();
    auto* off = eng::GameObject::Create("Off")->AddComponent<Marker>();
    off->gameObject()->SetActive(false);
    auto* survivor = eng::GameObject::Create("Survivor")->AddComponent<Marker>();
    eng::Object::DontDestroyOnLoad(survivor->gameObject());
    eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("Second"));
    auto* second = eng::GameObject::Create("InSecond")->AddComponent<Marker>();

    const std::vector<Marker*> active = eng::FindObjectsOfType<Marker>();
    const std::vector<Marker*> all = eng::FindObjectsOfType<Marker>(true);
    // first, nested, survivor and second make 4; the inactive off is the fifth.
    EXPECT_EQ(active.size(), 4u);
    EXPECT_EQ(all.size(), 5u);
    for (Marker* m : {first, nested, survivor, second}) {
        EXPECT_NE(std::find(active.begin(), active.end(), m), active.end()) << m->gameObject()->name();
    }
    EXPECT_EQ(std::find(active.begin(), active.end(), off), active.end());
    EXPECT_EQ(eng::FindObjectOfType<Marker>(), active.front());
    EXPECT_EQ(eng::FindObjectOfType<TimeWitness>(), nullptr);
}

TEST(RefDeathTest, ReachingThroughADestroyedObjectStopsDebugBuilds) {
    // This style runs the death statement in a freshly started test process rather than straight
    // after a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    eng::GlobalState::ResetAll();
    eng::SceneManager::CreateScene("Ref");
    eng::Ref<Marker> ref = eng::GameObject::Create("Doomed")->AddComponent<Marker>();
    eng::Object::DestroyImmediate(ref->gameObject());
    EXPECT_FALSE(ref);
    EXPECT_DEBUG_DEATH((void)ref->enabled(), "destroyed object");
    eng::GlobalState::ResetAll();
}

}  // namespace
