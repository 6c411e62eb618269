/*
 * Tests two separate pieces: PoolSystem, which hands out and takes back instances of a game
 * object, and ObserverProvider, which delivers notifications by scope. The pool tests follow the
 * number of idle instances and the children of the container object, since handed-out instances
 * stay under that container too. The observer test sends a series of notifications through one hub
 * and compares running call counts, so its steps depend on their order.
 */
#include "engine/core/Transform.h"
#include "framework/foundation/ObserverProvider.h"
#include "framework/foundation/PoolSystem.h"
#include "tests/support/EngineTest.h"

namespace {

class PoolSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effect = eng::GameObject::Create("Spark");
    }
    // Pools are keyed by the instance id of the original object, not of the copies.
    size_t Idle() { return PoolSystem::Ins()->GetPool(effect->GetInstanceID()).size(); }
    eng::GameObject* effect = nullptr;
};

TEST_F(PoolSystemTest, BatchesOfFiveUnderTheirContainer) {
    eng::GameObject* first = PoolSystem::RequireObject(effect, true);
    eng::GameObject* container = eng::GameObject::Find("/Pools/Sparks");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(first->parent(), container);
    EXPECT_TRUE(first->activeSelf());
    // The first request makes five instances and hands one out, which leaves four.
    EXPECT_EQ(Idle(), 4u);
    for (int i = 0; i < 4; ++i) PoolSystem::RequireObject(effect, false);
    EXPECT_EQ(Idle(), 0u);
    PoolSystem::RequireObject(effect, false);
    EXPECT_EQ(Idle(), 4u) << "a dry pool grows by another five";
    EXPECT_EQ(container->children().size(), 10u);
}

TEST_F(PoolSystemTest, ReturnedInstancesQueueAtTheBackOnce) {
    eng::GameObject* a = PoolSystem::RequireObject(effect, true);
    // Moved out of the container to show that returning it also puts it back there.
    a->transform()->SetParent(nullptr);
    PoolSystem::ReturnObject(effect, a);
    PoolSystem::ReturnObject(effect, a);
    // Four were idle and one came back, so five; a second entry for the same object would make
    // six.
    EXPECT_EQ(Idle(), 5u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent()->name(), "Sparks");
    // The four instances that stayed idle are ahead in the queue, so the returned one comes out
    // fifth.
    for (int i = 0; i < 4; ++i) EXPECT_NE(PoolSystem::RequireObject(effect, true), a);
    EXPECT_EQ(PoolSystem::RequireObject(effect, true), a) << "first in, first out";

    eng::GameObject* stranger = eng::GameObject::Create("Stranger");
    PoolSystem::ReturnObject(stranger, a);
    EXPECT_TRUE(Logged("does not have pool"));
}

TEST_F(PoolSystemTest, ClearForgetsWithoutDestroying) {
    PoolSystem::RequireObject(effect, true);
    PoolSystem::ClearPool(effect);
    EXPECT_EQ(Idle(), 0u);
    PoolSystem::RequireObject(effect, true);
    // The five forgotten instances still hang under the container beside the five new ones.
    EXPECT_EQ(eng::GameObject::Find("/Pools/Sparks")->children().size(), 10u);
}

// Being both observer and observable, a probe can also serve as the sender passed to Notify.
struct Probe : IObserver, IObservable {
    std::vector<std::vector<std::string>> calls;
    void OnNotify(IObservable*, const std::vector<std::string>& scopes) override { calls.push_back(scopes); }
};

TEST(ObserverProviderTest, ScopesAndTheCatchAll) {
    ObserverProvider hub;
    Probe all, gold, both, data;
    hub.Subcribe(&all, {});
    hub.Subcribe(&gold, {"Gold"});
    hub.Subcribe(&gold, {"Gold"});
    hub.Subcribe(&both, {"Gold", "Gem"});

    hub.Notify(&data, {"Gold", "Gem"});
    EXPECT_EQ(all.calls.size(), 1u);
    EXPECT_EQ(gold.calls.size(), 1u) << "subscribed twice, listed once";
    EXPECT_EQ(both.calls.size(), 2u) << "once per matching scope";
    EXPECT_EQ(all.calls[0], (std::vector<std::string>{"Gold", "Gem"})) << "the caller's scopes, without the added \"\"";

    // A notification without scopes reaches the catch-all subscriber but not those that named a
    // scope.
    hub.Notify(&data, {});
    EXPECT_EQ(all.calls.size(), 2u);
    EXPECT_EQ(gold.calls.size(), 1u);

    hub.Notify(&data, {"Star"});
    EXPECT_EQ(both.calls.size(), 2u);

    // One call without scopes is enough: the Gem notification that follows no longer arrives.
    hub.Unsubcribe(&both);
    hub.Notify(&data, {"Gem"});
    EXPECT_EQ(both.calls.size(), 2u);
}

}  // namespace
