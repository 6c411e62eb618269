/*
 * Exercises characters on a flat ground in small fixed time steps: steering, model swapping, the
 * animation driver, the attack kit, weapon skins and contact detection. CharacterTest supplies the
 * camera and the floor, and ModelTest adds an empty model holder on top. Input enters through a
 * replaceable Joystick function or virtual axes. Movement and contacts are observed after stepping
 * frames, while the animator and attack-kit checks mostly call methods or raise events directly,
 * so they need no collisions or clip events.
 */
#include <gtest/gtest.h>

#include "SceneCamera.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/AttackableCharacter.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/CollideDetector.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/ModelHandler.h"
#include "game/characters/TrailControl.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponSkins.h"

using eng::Vector2;
using eng::Vector3;

namespace {

// Tests that walk call Player(); the attack and weapon tests build bare objects of their own on
// the same scene.
class CharacterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = MakeMainCamera();
        auto* ground = eng::GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0. At 200 across
        // it reaches 100 units each way, far beyond any walk here.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->size = {200, 1, 200};
    }
    // A capsule character with an input handler and no model.
    CharacterInputHandler* Player() {
        // The player starts 0.1 above the floor, so tests that compare exact positions step a few
        // frames first to let it settle.
        auto* go = eng::GameObject::Create("Player");
        go->transform()->SetPosition({0, 0.1f, 0});
        go->AddComponent<eng::CharacterController>()->center = {0, 1, 0};
        auto* h = go->AddComponent<CharacterInputHandler>();
        // Expected distances and durations in these tests are worked out from this speed of 5
        // units a second.
        h->Speed = 5.0f;
        return h;
    }
    eng::Camera* cam = nullptr;
};

// Heading is the stick's angle, measured clockwise from forward, plus the camera's yaw. LastInput
// is the stick scaled so that its two magnitudes add up to 1: {1, 1} becomes {0.5, 0.5} and {0.3,
// 0} becomes {1, 0}.
TEST_F(CharacterTest, JoystickGivesHeadingNotSpeed) {
    struct Case {
        Vector2 stick;
        float cameraYaw;
        float heading;  // expected desiredRot (mod 360)
        Vector2 last;   // expected LastInput
    };
    const Case cases[] = {
        {{0.3f, 0}, 0, 90, {1, 0}},        {{1, 0}, 0, 90, {1, 0}},
        {{1, 1}, 0, 45, {0.5f, 0.5f}},     {{0.5f, 0.5f}, 0, 45, {0.5f, 0.5f}},
        {{0, 1}, 90, 90, {0, 1}},          {{-1, 0}, 0, -90, {-1, 0}},
        {{0, -0.2f}, 0, 180, {0, -1}},     {{0, 1}, 30, 30, {0, 1}},
    };
    for (const auto& c : cases) {
        // A fresh player per case, so neither position nor heading carries over from the one
        // before.
        auto* h = Player();
        cam->transform()->SetEulerAngles({0, c.cameraYaw, 0});
        Vector2 stick = c.stick;
        h->Joystick = [&stick] { return stick; };
        const Vector3 start = h->transform()->position();
        RunFor(0.5f, 0.02f);
        const Vector3 moved = h->transform()->position() - start;
        // DeltaAngle compares around the circle, so 270 and -90 count as the same heading.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(h->desiredRot, c.heading), 0.0f, 1e-3f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(h->LastInput.x, c.last.x, 1e-5f);
        EXPECT_NEAR(h->LastInput.y, c.last.y, 1e-5f);
        // Full speed along the heading, whatever the deflection.
        const float r = c.heading * eng::Mathf::Deg2Rad;
        // Half a second at speed 5 is 2.5 units; at heading 45 that is about 1.77 on each axis.
        // The tolerance of 0.1 equals one 0.02 s frame of travel.
        EXPECT_NEAR(moved.x, std::sin(r) * 5.0f * 0.5f, 0.1f);
        EXPECT_NEAR(moved.z, std::cos(r) * 5.0f * 0.5f, 0.1f);
        // The Joystick lambda holds a reference to this iteration's `stick`, so the player has to
        // go before that variable does. Immediate removal also clears the start point for the next
        // player.
        eng::Object::DestroyImmediate(h->gameObject());
    }
}

TEST_F(CharacterTest, ReleasedJoystickStopsAtOnceAndKeyboardOnlyWhileCentred) {
    auto* h = Player();
    Vector2 stick{0, 1};
    h->Joystick = [&stick] { return stick; };
    RunFor(0.2f, 0.02f);
    stick = {0, 0};
    Step(1, 0.02f);
    // Taken one frame after the release, so "at once" means within that frame. The ten frames that
    // follow must add no coasting.
    const Vector3 held = h->transform()->position();
    RunFor(0.2f, 0.02f);
    EXPECT_NEAR((h->transform()->position() - held).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(h->LastInput, Vector2::zero());

    // Keyboard axes steer while the stick is centred; a pushed stick wins over them.
    eng::Input::SetVirtualAxis("Horizontal", 1.0f);
    Step(2, 0.02f);
    EXPECT_NEAR(h->desiredRot, 90.0f, 1e-3f);
    stick = {0, -1};
    Step(2, 0.02f);
    // Straight back may come out as 180 or -180, hence the absolute value. The virtual axis is
    // still at 1, so a heading of 90 here would mean that the keyboard had won.
    EXPECT_NEAR(std::abs(h->desiredRot), 180.0f, 1e-3f);
}

TEST_F(CharacterTest, ZeroInputWithInstantMoveMovesNothing) {
    auto* h = Player();
    // Lets the drop from the start height finish, since the position is compared exactly further
    // down.
    Step(5, 0.02f);
    // A leftover input is planted so the check can tell "set to zero" from "never touched".
    h->LastInput = {1, 0};
    const Vector3 p = h->transform()->position();
    h->SetInput({0, 0}, true);
    EXPECT_EQ(h->transform()->position(), p);
    EXPECT_EQ(h->LastInput, Vector2::zero());
    EXPECT_EQ(h->velocity, Vector3::zero());
}

TEST_F(CharacterTest, ControlOffZeroesVelocityAndMoveToWalksDespiteTheStick) {
    auto* h = Player();
    auto* mc = h->gameObject()->AddComponent<MainCharacter>();
    Step(2, 0.02f);
    // Switching control off goes through MainCharacter and reaches both the input handler and the
    // physics controller, as the next three checks show.
    mc->SetActive(false);
    EXPECT_EQ(h->velocity, Vector3::zero());
    EXPECT_FALSE(h->ActiveController());
    EXPECT_FALSE(h->GetComponent<eng::CharacterController>()->enabled());

    Vector2 stick{1, 0};  // the player pushes sideways during the walk
    h->Joystick = [&stick] { return stick; };
    const Vector3 start = h->transform()->position();
    // The walk is started while control is still off. MoveTo returns how long it will take, so a
    // caller can schedule what comes after.
    const float seconds = mc->MoveTo(start + Vector3{0, 0, 10});
    EXPECT_NEAR(seconds, 2.0f, 1e-3f);  // 10 units at speed 5
    RunFor(1.0f, 0.02f);
    const Vector3 p = h->transform()->position();
    // The stick has been pushing towards +x for the whole second. No sideways drift means the walk
    // ignores it.
    EXPECT_NEAR(p.x, start.x, 1e-3f);
    // One of the two seconds has passed, so half of the 10 units is covered; 0.3 allows for about
    // three frames.
    EXPECT_NEAR(p.z - start.z, 5.0f, 0.3f);
    // Toggled in the middle of the walk, when there is still velocity to lose.
    mc->SetActive(false);
    mc->SetActive(true);
    EXPECT_EQ(h->velocity, Vector3::zero());  // no stored momentum
}

// --- model, animation driver ------------------------------------------------------

class ModelTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        character = eng::GameObject::Create("Character");
        holderGo = eng::GameObject::Create("ModelHolder", character->transform());
        holder = holderGo->AddComponent<ModelHandler>();
        // The yaw of 30 gives the rotation check something to find: under an unrotated holder, a
        // model that ignored its parent would pass as well.
        holderGo->transform()->SetLocalEulerAngles({0, 30, 0});
    }
    eng::GameObject* character = nullptr;
    eng::GameObject* holderGo = nullptr;
    ModelHandler* holder = nullptr;
};

TEST_F(ModelTest, SetModelReplacesTheModelAtTheHolderOriginWithSkin) {
    eng::Material m;
    m.color = eng::Color::red();
    // The skin travels apart from the material. The body ends up with the colour of `m` and the
    // texture named by the third argument.
    holder->SetModel("Models/Normal", m, "Sprites/Skins/skin_02");
    eng::GameObject* first = holder->Model();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->name().find("Normal"), std::string::npos);
    ASSERT_NE(holder->AnimatorHandler.get(), nullptr);
    EXPECT_NE(holder->WeaponAttacher.get(), nullptr);
    eng::MeshRenderer* body = ModelHandler::BodyRenderer(first);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material.texture, "Sprites/Skins/skin_02");
    EXPECT_EQ(body->material.color, eng::Color::red());

    holder->SetModel("Models/Fat", m, "Sprites/Skins/skin_03");
    // One frame passes so that the replaced model is out of the child list before the children are
    // counted.
    Step(1);
    eng::GameObject* second = holder->Model();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->name().find("Fat"), std::string::npos);
    int models = 0;
    // Models are recognised by their Animator, so other children of the holder don't disturb the
    // count.
    for (const auto& ch : holderGo->children()) models += ch->GetComponent<eng::Animator>() ? 1 : 0;
    EXPECT_EQ(models, 1);  // the old one is gone
    EXPECT_EQ(second->transform()->localPosition(), Vector3::zero());
    EXPECT_TRUE(second->transform()->rotation() == holderGo->transform()->rotation());
    // The cached handler has to move to the new model. Left on the old one, it would refer to an
    // object that has been removed.
    EXPECT_EQ(holder->AnimatorHandler->gameObject(), second);
}

TEST_F(ModelTest, RunAndStopAreIdempotentAndHitWritesRate) {
    holder->SetModel("Models/Normal", eng::Material{}, "");
    AnimatorHandler* h = holder->AnimatorHandler.get();
    ASSERT_NE(h, nullptr);
    eng::Animator* a = h->animator.get();
    ASSERT_NE(a, nullptr);
    h->Stop();  // without a Run first: nothing
    EXPECT_FALSE(a->GetBool("Idle"));
    h->Run();
    EXPECT_TRUE(a->GetBool("Move"));
    // Triggers stay set until consumed and no frame runs here, so it is cleared by hand. Otherwise
    // the second Run could not be told from the first.
    a->ResetTrigger("Move");
    h->Run();  // second call: no new trigger
    EXPECT_FALSE(a->GetBool("Move"));
    EXPECT_FLOAT_EQ(h->Speed(), 1.0f);
    h->Stop();
    EXPECT_TRUE(a->GetBool("Idle"));
    EXPECT_FLOAT_EQ(h->Speed(), 0.0f);
    // A pending dance survives Dance(false).
    h->Dance(true);
    h->Dance(false);
    EXPECT_TRUE(a->GetBool("Dance"));
    h->OnHit(0.5f);
    // The parameter is a rate, one over the duration: 1 / 0.5 = 2, which plays the hit twice as
    // fast.
    EXPECT_FLOAT_EQ(a->GetFloat("OnHitDuration"), 2.0f);
    // Attacking refuses Stop until the attack-done event.
    h->Run();
    h->DoAttack();
    h->Stop();
    // `moving` staying true is the visible sign that Stop was turned down during the attack.
    EXPECT_TRUE(h->moving);
    // Called directly in place of the clip's event. It ends the attack and leaves the character
    // stopped as well, so the refused Stop needs no second call.
    h->AnimAttackDone("Atk");
    EXPECT_FALSE(h->moving || h->attacking);
}

TEST_F(ModelTest, DanceIdPicksTheDanceState) {
    holder->SetModel("Models/Normal", eng::Material{}, "");
    AnimatorHandler* h = holder->AnimatorHandler.get();
    eng::Animator* a = h->animator.get();
    std::vector<std::string> dances;
    for (int id = 0; id < 6; ++id) {
        // Returning to Idle first makes each id start from the same state, not from the dance
        // before it.
        a->Play("Idle");
        h->IDDance(id);
        h->Dance(true);
        // Two frames of 0.05 s give the trigger time to be consumed and the state to change before
        // its name is read.
        Step(2, 0.05f);
        dances.push_back(a->GetCurrentAnimatorStateInfo().name);
    }
    // Compares each pair once: six dances make 15 comparisons, so any two ids sharing a state
    // fail.
    for (size_t i = 0; i < dances.size(); ++i)
        for (size_t j = i + 1; j < dances.size(); ++j) EXPECT_NE(dances[i], dances[j]);
}

// --- attack kit --------------------------------------------------------------------

TEST_F(CharacterTest, AttackRangeListsCharactersAndAttackableObjects) {
    auto* me = eng::GameObject::Create("Me");
    auto* kit = me->AddComponent<AttackableCharacter>();
    auto* mine = me->AddComponent<BaseCharacter>();
    auto* rangeGo = eng::GameObject::Create("Range", me->transform());
    auto* range = rangeGo->AddComponent<CollideDetector>();
    // The detector and the weapon are assigned before OnInit, which is where the kit reports a
    // missing detector and gets linked to its character.
    kit->attackRangeDetector = range;
    auto* weaponGo = eng::GameObject::Create("Fist", me->transform());
    kit->Weapon = weaponGo->AddComponent<Weapon>();
    mine->OnInit();
    EXPECT_EQ(kit->Character.get(), mine);

    auto* other = eng::GameObject::Create("Other");
    auto* otherChar = other->AddComponent<BaseCharacter>();
    auto* crate = eng::GameObject::Create("Crate");
    // The layer is what makes the crate count as an object; the rock differs from it by name and
    // layer only and is ignored.
    crate->layer = eng::LayerMask::NameToLayer("Attackable");
    auto* rock = eng::GameObject::Create("Rock");

    int inRange = 0;
    kit->onCharacterInRange = [&inRange](BaseCharacter*) { ++inRange; };
    range->onObjectInCollider.Invoke(other);
    range->onObjectInCollider.Invoke(other);  // twice without leaving: listed twice
    range->onObjectInCollider.Invoke(crate);
    range->onObjectInCollider.Invoke(crate);  // objects are listed once
    range->onObjectInCollider.Invoke(rock);   // neither a character nor attackable
    range->onObjectInCollider.Invoke(me);     // its own object
    // Two entries for `other`, none for the owner. The callback count on the next line follows the
    // entries, so it is 2 too.
    EXPECT_EQ(kit->inRangeCharacters.size(), 2u);
    EXPECT_EQ(inRange, 2);
    EXPECT_EQ(kit->inRangeObjects.size(), 1u);
    EXPECT_TRUE(kit->IsCharacterInRange(otherChar));
    range->onObjectOutCollider.Invoke(other);
    // Leaving removes one entry per event, 2 - 1 = 1, so enter and leave events have to balance
    // before a character drops off the list.
    EXPECT_EQ(kit->inRangeCharacters.size(), 1u);
    EXPECT_EQ(kit->GetInRangeObjects<eng::Transform>().size(), 1u);
    EXPECT_FALSE(kit->CanAttack());  // attack time is "now"
    // Time has to move past the stored attack time before an attack is allowed.
    Step(2);
    EXPECT_TRUE(kit->CanAttack());

    // Weapon contacts: the owner, an immortal character and a plain object raise nothing.
    std::vector<BaseCharacter*> hits;
    kit->onHitCharacter = [&hits](BaseCharacter* c) { hits.push_back(c); };
    kit->OnWeaponHitObject(kit->Weapon.get(), me);
    kit->OnWeaponHitObject(kit->Weapon.get(), rock);
    otherChar->Immortal = true;
    kit->OnWeaponHitObject(kit->Weapon.get(), other);
    EXPECT_TRUE(hits.empty());
    otherChar->Immortal = false;
    // The same contact that was ignored a moment ago now counts, so immortality is checked at each
    // hit and not remembered.
    kit->OnWeaponHitObject(kit->Weapon.get(), other);
    EXPECT_EQ(hits, (std::vector<BaseCharacter*>{otherChar}));
}

TEST_F(CharacterTest, MissingRangeDetectorIsReported) {
    auto* me = eng::GameObject::Create("Me");
    auto* kit = me->AddComponent<AttackableCharacter>();
    kit->OnInit();
    EXPECT_TRUE(Logged("Attack Range Detector is NULL!!"));
}

TEST_F(CharacterTest, UniqueWeaponSkinsAreHandedOutOnceThenTheFirst) {
    // A fixed seed makes the random picks repeat from run to run.
    eng::Random::InitState(11);
    const std::vector<std::string> skins{"Sprites/a", "Sprites/b", "Sprites/c"};
    std::vector<std::string> given;
    std::vector<eng::GameObject*> weapons;
    for (int i = 0; i < 4; ++i) {
        // Built detached so that the skin settings are complete before the object enters the
        // scene. Ownership is released here and handed back through the unique_ptr given to Adopt.
        auto* go = eng::GameObject::CreateDetached("Blade").release();
        auto* blade = eng::GameObject::Create("Mesh", go->transform());
        blade->AddComponent<eng::MeshRenderer>();
        auto* w = go->AddComponent<Weapon>();
        auto* s = go->AddComponent<WeaponSkins>();
        s->uniqueSkin = true;
        s->weapon = w;
        s->skins = skins;
        eng::GameObject* placed = eng::GameObject::Adopt(std::unique_ptr<eng::GameObject>(go));
        weapons.push_back(placed);
        given.push_back(placed->GetComponent<WeaponSkins>()->chosen());
        // The renderer sits on a child object, so the chosen texture has to reach down from the
        // weapon's root.
        EXPECT_EQ(placed->GetComponentInChildren<eng::MeshRenderer>()->material.texture, given.back());
    }
    std::vector<std::string> firstThree(given.begin(), given.begin() + 3);
    // The order of the picks is random, so they are sorted; equality with the sorted `skins` then
    // proves that each was given once.
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree, skins);
    // With three skins taken, the fourth weapon falls back to the first in the list instead of
    // going without.
    EXPECT_EQ(given[3], skins[0]);
    // Any of them going away frees every skin again.
    eng::Object::DestroyImmediate(weapons[0]);
    // The used list is static and shared by all weapons. Two other weapons are still alive at this
    // point, yet it is empty.
    EXPECT_TRUE(WeaponSkins::usedSkins().empty());
}

TEST_F(CharacterTest, CollideDetectorReportsTriggerAndSolidContactsAlike) {
    auto* cc = Player();
    // Puts the player at rest before a hazard appears beside it.
    Step(3, 0.02f);
    for (bool trigger : {true, false}) {
        auto* hazard = eng::GameObject::Create(trigger ? "Spikes" : "Block");
        hazard->transform()->SetPosition({0, 1, 0.9f});
        auto* box = hazard->AddComponent<eng::BoxCollider>();
        box->isTrigger = trigger;
        auto* d = hazard->AddComponent<CollideDetector>();
        std::vector<std::string> seen;
        d->onObjectInCollider.Add(this, [&seen](eng::GameObject* g) { seen.push_back(g->name()); });
        Step(2, 0.02f);
        // Two frames of contact yield a single entry, so the event marks the start of a contact
        // and does not repeat while it lasts. The ground is not reported either.
        EXPECT_EQ(seen, (std::vector<std::string>{"Player"})) << trigger;
        d->SetActive(false);
        EXPECT_FALSE(d->Active());
        // Gone before the next round so that only one hazard touches the player, and before
        // `seen`, which the listener captured by reference.
        eng::Object::DestroyImmediate(hazard);
    }
    (void)cc;
}

}  // namespace
