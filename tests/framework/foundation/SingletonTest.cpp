/*
 * Checks how SingletonMono obtains its instance: it creates an object when the scene has none,
 * adopts a single existing one, and logs an error when there are two. A destroyed instance is not
 * replaced; later access gives null and a logged warning.
 */
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "framework/foundation/SingletonMono.h"
#include "tests/support/EngineTest.h"

namespace {

class Manager : public SingletonMono<Manager> {
public:
    // Counts Init runs, so a test can tell none, one and repeated runs apart.
    int inits = 0;
    void Init() override { ++inits; }
};
class SingletonTest : public EngineTest {
protected:
    static void SetUpTestSuite() { eng::Registry().Component<Manager>("Manager"); }
};

TEST_F(SingletonTest, FirstAccessCreatesOneSurvivingObject) {
    Manager* m = Manager::Ins();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "(singleton) Manager");
    EXPECT_EQ(m->inits, 1);
    EXPECT_EQ(Manager::Ins(), m);
    EXPECT_EQ(m->inits, 1) << "Init runs once";
    EXPECT_EQ(m->gameObject()->scene(), eng::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(SingletonTest, AdoptsTheSceneInstanceAndWarnsAfterDestruction) {
    auto* placed = eng::GameObject::Create("Managers")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins(), placed);
    // Adding the component does not run Init, as the two-instance test shows with its 0, so this
    // run came from the access through Ins.
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(placed->gameObject()->name(), "Managers");

    eng::Object::Destroy(placed->gameObject());
    // The destruction is carried out by the time this frame ends, before the next access.
    Step(1);
    EXPECT_EQ(Manager::Ins(), nullptr);
    EXPECT_TRUE(Logged("[Singleton] Instance 'Manager' already destroyed on application quit. Won't create again - returning null."));
    EXPECT_EQ(eng::GameObject::Find("(singleton) Manager"), nullptr) << "no new instance after destruction";
}

TEST_F(SingletonTest, TwoSceneInstancesLogAnErrorAndReturnOne) {
    auto* a = eng::GameObject::Create("A")->AddComponent<Manager>();
    auto* b = eng::GameObject::Create("B")->AddComponent<Manager>();
    Manager* got = Manager::Ins();
    // Which of the two is returned is left open, but it comes back without Init having run.
    EXPECT_TRUE(got == a || got == b);
    EXPECT_EQ(got->inits, 0);
    EXPECT_TRUE(Logged("there should never be more than 1 singleton!"));
}

}  // namespace
