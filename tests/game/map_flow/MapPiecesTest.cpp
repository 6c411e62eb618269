/*
 * Checks the moving, lighting and effect pieces of a map by running them for a set time and
 * reading position, intensity, scale or the particle systems that play. Timed changes are read
 * once on the way and once after the end, with bounds wide enough for different easing curves. The
 * effect tests also look into PoolSystem, whose pools are found by the instance id of the effect
 * template.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "framework/foundation/PoolSystem.h"
#include "game/map/BorderController.h"
#include "game/map/EffectsControl.h"
#include "game/map/EndGameLightController.h"
#include "game/map/ObjectsEffect.h"
#include "game/map/ParticleCallBack.h"
#include "game/map/TweenAnimation.h"

using eng::Vector3;

namespace {

class MapPiecesTest : public EngineTest {
protected:
    // A short one-shot burst that reports its stop, as the hit effects are authored.
    static std::unique_ptr<eng::GameObject> BurstTemplate() {
        // The caller owns the template, while ObjectsEffect is given a plain pointer to it, so the
        // template has to outlive the effects made from it.
        auto t = eng::GameObject::CreateDetached("Burst");
        auto* ps = t->AddComponent<eng::ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.3f;
        // With a duration of 0.3 s and particles living 0.2 s the burst is over after about half a
        // second, well within the one second the pool test waits.
        ps->startLifetime = {0.2f, 0.2f};
        // No steady emission: the five particles come from the burst at time 0.
        ps->rateOverTime = 0.0f;
        ps->bursts = {eng::ParticleBurst{0.0f, 5, 1, 0.5f}};
        t->AddComponent<ParticleCallBack>();
        t->MarkAsAsset();
        return t;
    }

    // Idle pool members are not playing, so the result holds just the effects now in use.
    static std::vector<eng::ParticleSystem*> PlayingEffects() {
        std::vector<eng::ParticleSystem*> out;
        for (auto* ps : eng::FindObjectsOfType<eng::ParticleSystem>())
            if (ps->isPlaying()) out.push_back(ps);
        return out;
    }
};

TEST_F(MapPiecesTest, BorderSlidesAwayAndBackAndALateShowWins) {
    auto* go = eng::GameObject::Create("Border");
    auto* b = go->AddComponent<BorderController>();
    b->startPoint = {0, 0, 0};
    b->endPoint = {0, -3, 0};
    b->DoHide();
    RunFor(0.5f);
    // Still 0.1 clear of both ends, which shows that the border slides and does not jump.
    const float halfway = go->transform()->position().y;
    EXPECT_LT(halfway, -0.1f);
    EXPECT_GT(halfway, -2.9f);
    b->DoShow();  // the reset comes before the hide has finished
    // Long enough for the interrupted hide to have finished as well. If it were still running, the
    // border would end at -3 instead of 0.
    RunFor(1.2f);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 1e-4f);
    b->DoHide();
    RunFor(1.2f);
    EXPECT_NEAR(go->transform()->position().y, -3.0f, 1e-4f);
}

TEST_F(MapPiecesTest, EndGameLightFadesFromStartToAuthoredIntensity) {
    auto* go = eng::GameObject::Create("Lamp");
    auto* light = go->AddComponent<eng::Light>();
    // Set before the controller is added, because the controller takes the light's intensity at
    // that moment as the value to fade up to.
    light->intensity = 2.5f;
    auto* c = go->AddComponent<EndGameLightController>();
    c->startInsensity = 0.0f;
    c->duration = 2.0f;
    EXPECT_FLOAT_EQ(c->insensity, 2.5f);
    // Show has to work on a lamp that is switched off, so it must also activate the object.
    go->SetActive(false);
    c->Show();
    EXPECT_TRUE(go->activeSelf());
    // The start value applies at once, otherwise the lamp would flash at 2.5 before the fade.
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    RunFor(1.0f);
    // Half of the 2 s fade has passed. A linear fade would stand at 1.25, and the bounds leave
    // room for a curve.
    EXPECT_GT(light->intensity, 0.3f);
    EXPECT_LT(light->intensity, 2.2f);
    RunFor(1.2f);
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
}

TEST_F(MapPiecesTest, HideEffectsComeFromThePoolAndGoBackWhenStopped) {
    auto burst = BurstTemplate();
    auto* hazard = eng::GameObject::Create("Hazard");
    hazard->transform()->SetPosition({4, 1, 2});
    auto* fx = hazard->AddComponent<ObjectsEffect>();
    fx->effectHide = burst.get();

    fx->PlayEffectHide();
    fx->PlayEffectHide();  // the first is still playing: a second instance
    EXPECT_EQ(PlayingEffects().size(), 2u);
    const size_t idleWhilePlaying = PoolSystem::Ins()->GetPool(burst->GetInstanceID()).size();
    // The first play fills the pool with sizePreload instances, and the two that are playing have
    // left it.
    EXPECT_EQ(idleWhilePlaying, static_cast<size_t>(PoolSystem::sizePreload - 2));

    RunFor(1.0f);
    // Both are back after stopping. The exact size shows that none was lost, returned twice or
    // created on top.
    EXPECT_EQ(PoolSystem::Ins()->GetPool(burst->GetInstanceID()).size(), static_cast<size_t>(PoolSystem::sizePreload));
    for (auto& ref : PoolSystem::Ins()->GetPool(burst->GetInstanceID())) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->activeSelf());
    }
}

TEST_F(MapPiecesTest, HideEffectPlaysAtTheHazard) {
    auto burst = BurstTemplate();
    auto* hazard = eng::GameObject::Create("Hazard");
    hazard->transform()->SetPosition({4, 1, 2});
    auto* fx = hazard->AddComponent<ObjectsEffect>();
    fx->effectHide = burst.get();
    fx->PlayEffectShow();  // no show effect: nothing happens
    // The pool is filled on first use, so an empty one proves that the call did not reach it.
    EXPECT_TRUE(PoolSystem::Ins()->GetPool(burst->GetInstanceID()).empty());
    fx->PlayEffectHide();
    auto& idle = PoolSystem::Ins()->GetPool(burst->GetInstanceID());
    ASSERT_FALSE(idle.empty());
    const auto playing = PlayingEffects();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->transform()->position(), (Vector3{4, 1, 2}));
}

TEST_F(MapPiecesTest, SharedPlayerEffectPlaysAtThePlaceAndAMissingOneIsLogged) {
    auto* go = eng::GameObject::Create("Effects");
    auto* control = go->AddComponent<EffectsControl>();
    std::vector<eng::ParticleSystem*> systems;
    for (const char* n : {"Appear", "Reborn"}) {
        auto* e = eng::GameObject::Create(n, go->transform());
        auto* ps = e->AddComponent<eng::ParticleSystem>();
        // Kept from starting by themselves, so a playing system can only be the work of
        // PlayEffect.
        ps->playOnAwake = false;
        ps->Stop();
        systems.push_back(ps);
        control->listEffects.emplace_back(ps);
    }
    // The second entry of listEffects answers to PlayerReborn. The list holds nothing for
    // Checkpoint, which leads to the log line below.
    EffectsControl::Ins()->PlayEffect(EffectType::PlayerReborn, {1, 2, 3});
    EXPECT_TRUE(systems[1]->isPlaying());
    EXPECT_FALSE(systems[0]->isPlaying());
    EXPECT_EQ(systems[1]->transform()->position(), (Vector3{1, 2, 3}));
    EffectsControl::Ins()->PlayEffect(EffectType::Checkpoint, {0, 0, 0});
    EXPECT_TRUE(Logged("no effect for Checkpoint"));
}

TEST_F(MapPiecesTest, AuthoredTweenRestartsByIdFromItsStart) {
    auto* go = eng::GameObject::Create("Renderer");
    auto* appear = go->AddComponent<TweenAnimation>();
    appear->id = "appear";
    appear->kind = TweenAnimation::Kind::Scale;
    appear->useFrom = true;
    appear->from = {0, 0, 0};
    appear->to = {1, 1, 1};
    appear->duration = 0.5f;
    appear->autoPlay = false;
    auto* jump = go->AddComponent<TweenAnimation>();
    // A second tween on the same object with another id. It is not restarted in this test, so the
    // position at the end must be untouched.
    jump->id = "jump";
    jump->relative = true;
    jump->to = {0, 1, 0};
    jump->duration = 0.5f;
    jump->autoPlay = false;
    Step(2);
    // The from value is applied while the tween waits, which keeps the object at zero size before
    // it appears.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{0, 0, 0}));  // waits to be started
    // Restart returns how many tweens it started: one of the two has this id.
    EXPECT_EQ(TweenAnimation::Restart(go, "appear"), 1);
    RunFor(0.6f);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(TweenAnimation::Restart(go, "appear"), 1);  // completed tweens are kept for a replay
    Step(1);
    // After a single frame the scale is near zero again, so the replay began at from and not at
    // the finished size of 1.
    EXPECT_LT(go->transform()->localScale().x, 0.2f);
    // An id that no tween carries gives 0 and changes nothing.
    EXPECT_EQ(TweenAnimation::Restart(go, "spin"), 0);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, 0, 0}));
}

}  // namespace
