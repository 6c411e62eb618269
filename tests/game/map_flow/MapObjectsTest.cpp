/*
 * Moves a character body into diamonds, checkpoints, end areas and hazards and counts what they
 * report. The contacts come from stepping the physics, not from calling handlers directly. Most
 * tests follow one pattern: touch twice and expect one report, bring the piece back as a map reset
 * would, then touch again and expect another.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/PoolSystem.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CollideDetector.h"
#include "game/map/CheckPoint.h"
#include "game/map/CheckPointFlag.h"
#include "game/map/Diamond.h"
#include "game/map/EffectsControl.h"
#include "game/map/EndArea.h"
#include "game/map/MapObject.h"

using eng::Vector3;

namespace {

// Map pieces met by a character body that the test moves in and out, through real contacts.
class MapObjectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = eng::GameObject::Create("Player");
        // The parking place, well away from the pieces, which stand at z 0 or 5.
        player->transform()->SetPosition({0, 0, -10});
        player->AddComponent<eng::Rigidbody>();
        player->AddComponent<eng::SphereCollider>()->radius = 0.4f;
        character = player->AddComponent<BaseCharacter>();
        character->onGetDiamond = [this](BaseCharacter*, Diamond*) { ++diamonds; };
        character->onHitObject = [this](BaseCharacter*, MapObject*) { ++hits; };
    }
    // One full visit: in for three physics steps, then out for three. The way out matters, because
    // without it the next Touch would continue the old contact instead of starting a new one.
    void Touch(const Vector3& at) {
        player->transform()->SetPosition(at);
        Step(3, 0.02f);
        player->transform()->SetPosition({0, 0, -10});
        Step(3, 0.02f);
    }
    // Makes a trigger box that reaches 1 unit to each side of the given place. T is added last, so
    // it finds the collider already there and set up.
    template <class T>
    static T* Trigger(const char* name, const Vector3& at) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        return go->AddComponent<T>();
    }

    eng::GameObject* player = nullptr;
    BaseCharacter* character = nullptr;
    int diamonds = 0, hits = 0;
};

TEST_F(MapObjectsTest, ADiamondIsCollectedOnceUntilItAppearsAgain) {
    auto* d = Trigger<Diamond>("Diamond", {3, 0, 0});
    Touch({3, 0, 0});
    // Without this second visit a diamond that counts on each contact would pass as well.
    Touch({3, 0, 0});
    EXPECT_EQ(diamonds, 1);
    d->DoAppear();
    Touch({3, 0, 0});
    EXPECT_EQ(diamonds, 2);
}

TEST_F(MapObjectsTest, ACheckpointReportsOncePerRunAndAgainAfterTheReset) {
    auto* go = eng::GameObject::Create("CheckPoint");
    // The box, the detector and the checkpoint share one object here, so switching that object off
    // takes the volume away too.
    go->transform()->SetPosition({0, 0, 5});
    go->AddComponent<eng::BoxCollider>()->isTrigger = true;
    auto* detector = go->AddComponent<CollideDetector>();
    auto* cp = go->AddComponent<CheckPoint>();
    cp->collideDetector = detector;
    cp->Awake();  // wires the detector, as loading does after the fields are read
    int reached = 0;
    cp->onCharacterReached = [&](BaseCharacter* c, CheckPoint* p) {
        EXPECT_EQ(c, character);
        EXPECT_EQ(p, cp);
        ++reached;
    };
    Touch({0, 0, 5});
    Touch({0, 0, 5});
    EXPECT_EQ(reached, 1);
    // The checkpoint switches its own object off when reached. This keeps the second visit silent,
    // and switching it on again is all the reset needs.
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);  // the map reset
    Touch({0, 0, 5});
    EXPECT_EQ(reached, 2);
}

// The shipped gate: seen on the course before it is reached, lit once reached, dark again after
// the map reset switches the checkpoint back on.
TEST_F(MapObjectsTest, ACheckpointGateStaysInSightAndLightsWhenReached) {
    const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>("Hazards/CheckPoint");
    ASSERT_NE(prefab, nullptr);
    eng::GameObject* gate = eng::Instantiate(prefab);
    gate->transform()->SetPosition({0, 0, 5});
    auto* cp = gate->GetComponentInChildren<CheckPoint>();
    auto* flag = gate->GetComponentInChildren<CheckPointFlag>();
    ASSERT_NE(cp, nullptr);
    ASSERT_NE(flag, nullptr);
    ASSERT_FALSE(flag->renderers.empty());
    // The first renderer stands in for the whole flag when colours are compared.
    eng::MeshRenderer* banner = flag->renderers.front().get();
    ASSERT_NE(banner, nullptr);
    // A copy, taken before the first touch, because lighting the flag changes the material itself.
    const eng::Color dark = banner->material.color;
    int reached = 0;
    cp->onCharacterReached = [&](BaseCharacter*, CheckPoint*) { ++reached; };

    EXPECT_FALSE(flag->IsLit());
    Touch({0, 0, 5});
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(cp->gameObject()->activeSelf()) << "the trigger fires once per run";
    // The trigger's object is off by now, so the banner may not hang below it in the hierarchy.
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy()) << "the gate stays on the course";
    EXPECT_TRUE(flag->IsLit());
    EXPECT_TRUE(banner->material.color == flag->litColor);

    cp->gameObject()->SetActive(true);  // the map reset
    // Read without a step: the flag has to go dark as soon as the checkpoint is switched on.
    EXPECT_FALSE(flag->IsLit());
    EXPECT_TRUE(banner->material.color == dark);
    Touch({0, 0, 5});
    EXPECT_EQ(reached, 2);
    EXPECT_TRUE(flag->IsLit());
}

TEST_F(MapObjectsTest, TheEndAreaFiresOnceUntilItsVolumeIsBack) {
    auto* area = Trigger<EndArea>("EndArea", {-3, 0, 0});
    int inside = 0;
    area->onCharacterIn = [&](BaseCharacter*) { ++inside; };
    Touch({-3, 0, 0});
    Touch({-3, 0, 0});
    EXPECT_EQ(inside, 1);
    // The area is armed through its collider, so enabling that is enough, while the object itself
    // stays active throughout.
    area->BoxCollider()->SetEnabled(true);
    Touch({-3, 0, 0});
    EXPECT_EQ(inside, 2);
}

TEST_F(MapObjectsTest, AHazardHitsOnlyAnActiveCharacter) {
    auto* go = eng::GameObject::Create("Hazard");
    go->transform()->SetPosition({6, 0, 0});
    go->AddComponent<eng::BoxCollider>()->isTrigger = true;
    auto* detector = go->AddComponent<CollideDetector>();
    auto* hazard = go->AddComponent<MapObject>();
    hazard->collideDetector = detector;
    go->SetActive(false);  // re-enable so the detector subscription is made with the field set
    go->SetActive(true);
    Touch({6, 0, 0});
    EXPECT_EQ(hits, 1);
    // The contact still takes place, but the character's state must keep it from counting as a
    // hit.
    character->IsActive = false;  // during an ending or in the menu preview
    Touch({6, 0, 0});
    EXPECT_EQ(hits, 1);
    // Active again, so that the next missing hit can come from the hazard alone.
    character->IsActive = true;
    hazard->SetActive(false);  // its volume is off
    Touch({6, 0, 0});
    EXPECT_EQ(hits, 1);
    // Has a body and a collider like the player but no BaseCharacter.
    auto* stranger = eng::GameObject::Create("Crate");
    stranger->AddComponent<eng::Rigidbody>();
    stranger->AddComponent<eng::SphereCollider>();
    // Back on before the crate arrives, so a volume that is off cannot be the reason for the
    // unchanged count.
    hazard->SetActive(true);
    stranger->transform()->SetPosition({6, 0, 0});
    Step(3, 0.02f);
    EXPECT_EQ(hits, 1);
}

}  // namespace
