/*
 * Checks the shipped character assets against the shop catalogues in GameConfig, so a missing or
 * wrongly built template shows up here rather than in play. One test instantiates the model
 * templates and inspects their parts, one reads the animator controller as data, and one loads
 * trail effects and the main character. Catalogue lists drive the loops, so a new shop entry is
 * covered without touching the tests. ASSERT guards pointers that later lines dereference, while
 * EXPECT lets the remaining checks go on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../support/EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/CharacterHUD.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/ModelHandler.h"
#include "game/characters/WeaponAttacher.h"
#include "game/config/GameConfig.h"

namespace {

class CharacterContentTest : public EngineTest {};

TEST_F(CharacterContentTest, EveryModelTemplateIsARigTheGameCanDrive) {
    std::set<std::string> silhouettes;
    for (const auto& m : GameConfig::Ins()->modelShopItemConfigs) {
        // Both paths of an entry go through the same checks; the block on m.model further down
        // adds what the in-game model needs and the UI one is not asked for.
        for (const std::string& path : {m.model, m.modelUI}) {
            SCOPED_TRACE(path);
            const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(path);
            ASSERT_NE(prefab, nullptr);
            // A substring match: the template may carry extra words around the catalogue name.
            EXPECT_NE(prefab->name().find(m.name), std::string::npos);
            eng::GameObject* model = eng::Instantiate(prefab);
            ASSERT_NE(model->GetComponent<AnimatorHandler>(), nullptr);
            ASSERT_NE(model->GetComponent<eng::Animator>(), nullptr);
            // Index 1 is read below, so fewer than two children has to end the test here. The body
            // is found by position, and moving it in the template breaks these lines.
            ASSERT_GE(model->children().size(), 2u);
            EXPECT_EQ(model->children()[1]->name(), "Body");
            EXPECT_EQ(ModelHandler::BodyRenderer(model), model->children()[1]->GetComponent<eng::MeshRenderer>());
            if (path == m.model) {
                auto* wa = model->GetComponent<WeaponAttacher>();
                ASSERT_NE(wa, nullptr);
                ASSERT_FALSE(wa->weaponNodes.empty());
                EXPECT_TRUE(wa->weaponNodes[0]);
                auto* hud = model->GetComponent<CharacterHUD>();
                ASSERT_NE(hud, nullptr);
                EXPECT_TRUE(hud->kingImage && hud->deadImage);
                const eng::Vector3 s = model->children()[1]->transform()->localScale();
                // Width and depth become whole hundredths, so a body scaled 1.0 by 0.8 gives a key
                // like "100x80". Differences under a hundredth may collapse into one key and lower
                // the count checked after the loop.
                silhouettes.insert(std::to_string(static_cast<int>(s.x * 100)) + "x" + std::to_string(static_cast<int>(s.z * 100)));
            }
            // Removed at once, so copies don't pile up in the scene while the catalogue is walked.
            eng::Object::DestroyImmediate(model);
        }
    }
    EXPECT_EQ(silhouettes.size(), 4u);  // four bodies that tell apart
}

TEST_F(CharacterContentTest, ControllerHasTheDriverParametersAndDistinctDances) {
    const auto* ctl = eng::Resources::Load<eng::AnimatorController>("Animations/Character");
    ASSERT_NE(ctl, nullptr);
    for (const char* p : {"Idle", "Move", "Dance", "DanceID", "Atk", "AtkWithMove", "Hit", "Speed", "ItemCarry",
                          "ItemIndex", "OnHitDuration"})
        EXPECT_GE(ctl->FindParameter(p), 0) << p;
    for (const char* s : {"Idle", "Run", "Attack", "Hit", "Sad", "Cheering", "Clapping", "Cup"})
        EXPECT_GE(ctl->FindState(s), 0) << s;
    // Each dance moves a different set of bones, or the same bones differently.
    std::set<std::string> signatures;
    int dances = 0;
    for (const auto& st : ctl->states) {
        // rfind with start 0 matches only at the beginning of the name, so states such as
        // "Cheering" are not counted.
        if (st.name.rfind("Dance_", 0) != 0) continue;
        ++dances;
        std::string sig;
        for (const auto& c : st.clip->curves) {
            sig += c.bone + ":" + c.property + "=";
            for (float t : {0.1f, 0.3f, 0.5f}) {
                // The sample times are fractions of the clip, so dances of different length are
                // compared at the same relative points.
                const eng::Vector3 v = c.Sample(t * st.clip->length);
                // Casting drops the fraction: 12.7 and 12.2 both write 12. Two dances therefore
                // need whole-unit differences at a sampled point, or different bones or
                // properties, to count as distinct.
                sig += std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
                       std::to_string(static_cast<int>(v.z)) + ";";
            }
        }
        signatures.insert(sig);
    }
    EXPECT_GE(dances, 6);
    // A set drops repeats, so six dances with two alike would leave five signatures and fail.
    EXPECT_EQ(static_cast<int>(signatures.size()), dances);
    EXPECT_GE(dances, static_cast<int>(GameConfig::Ins()->animationShopItemConfigs.size()));
}

TEST_F(CharacterContentTest, TrailsAndTheCharacterTemplateLoad) {
    for (const auto& t : GameConfig::Ins()->trailShopItemConfigs) {
        // An entry without an effect is a valid choice, meaning no trail, and has nothing to load.
        if (t.effectPrefab.empty()) continue;
        const eng::GameObject* fx = eng::Resources::Load<eng::GameObject>(t.effectPrefab);
        ASSERT_NE(fx, nullptr) << t.effectPrefab;
        EXPECT_NE(fx->GetComponentInChildren<eng::ParticleSystem>(true), nullptr) << t.effectPrefab;
    }
    EXPECT_NE(eng::Resources::Load<eng::GameObject>("Effects/Trails/Bubbles"), nullptr);
    const eng::GameObject* mc = eng::Resources::Load<eng::GameObject>(GameConfig::Ins()->mainCharacter);
    ASSERT_NE(mc, nullptr);
    eng::GameObject* c = eng::Instantiate(mc);
    EXPECT_NE(c->GetComponent<MainCharacter>(), nullptr);
    EXPECT_NE(c->GetComponentInChildren<ModelHandler>(true), nullptr);
    auto* m = c->GetComponentInChildren<ModelHandler>(true);
    EXPECT_TRUE(m->trailControl);
}

}  // namespace
