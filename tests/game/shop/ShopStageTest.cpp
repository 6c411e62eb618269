// The shop's preview stage: which model shows, its skin, its pose per tab and the trail.
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/GameConfig.h"
#include "game/menu/GameUtils.h"
#include "tests/game/shop/ShopStageFixture.h"

namespace {

class ShopStageTest : public ShopStageFixture {};

// The loop runs on after the first hit on purpose, so a second active model fails the test; with
// two active the later one is returned, and with none active the result is null.
eng::GameObject* VisibleModel(Obj3DController* stage) {
    eng::GameObject* shown = nullptr;
    for (const auto& m : stage->listModel)
        if (m->activeSelf()) {
            EXPECT_EQ(shown, nullptr) << "more than one model is visible";
            shown = m.get();
        }
    return shown;
}

TEST_F(ShopStageTest, BuildsOneScaledUiModelPerCatalogueEntry) {
    Obj3DController* stage = MakeStage();
    EXPECT_FALSE(Logged("could not"));
    ASSERT_EQ(stage->listModel.size(), GameConfig::Ins()->modelShopItemConfigs.size());
    const int ui = eng::LayerMask::NameToLayer("UI");
    for (const auto& m : stage->listModel) {
        EXPECT_EQ(m->transform()->parent(), stage->playerLocation.get());
        EXPECT_EQ(m->transform()->localScale(), (eng::Vector3{500, 500, 500}));
        // This loop reads only the direct children of each model; the layer of the model object
        // itself is not compared.
        for (const auto& child : m->children()) EXPECT_EQ(child->layer, ui) << child->name();
    }
}

TEST_F(ShopStageTest, SavedModelIsTheOnlyOneShownAndWearsTheSavedSkin) {
    // Both positions are saved before the stage is made, so the model and the skin expected below
    // can only come from the save and not from a later call.
    Save()->modelIdShop = 2;
    Save()->skinIdShop = 1;
    Obj3DController* stage = MakeStage();
    stage->CheckCurrentPlayer();
    eng::GameObject* shown = VisibleModel(stage);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->name().find("Muscle"), std::string::npos) << shown->name();
    EXPECT_EQ(stage->currentPlayerModel.get(), shown->transform());
    ASSERT_TRUE(stage->playerMesh);
    // The mesh is expected on the model's second child (index 1), so reordering the children of a
    // model breaks this check.
    EXPECT_EQ(stage->playerMesh->gameObject(), shown->transform()->GetChild(1)->gameObject());
    EXPECT_EQ(stage->playerMesh->material.texture, GameConfig::Ins()->skinShopItemConfigs[1].skin.path);
}

TEST_F(ShopStageTest, SwitchingModelsDropsThePreviewedSkin) {
    Obj3DController* stage = MakeStage();
    stage->CheckCurrentPlayer();
    const auto& skins = GameConfig::Ins()->skinShopItemConfigs;
    stage->ChangePlayerMat(3);
    // The renderer is remembered because each model has its own: after the switch playerMesh must
    // point to another one, or skins would go on being put on the hidden model.
    eng::MeshRenderer* first = stage->playerMesh.get();
    EXPECT_EQ(first->material.texture, skins[3].skin.path);
    stage->ChangePlayerModel(1);
    EXPECT_NE(stage->playerMesh.get(), first);
    // Nothing was saved in this test, so the saved skin is position 0. Position 3 was only
    // previewed and must not follow the player to the new model.
    EXPECT_EQ(stage->playerMesh->material.texture, skins[0].skin.path) << "the saved skin, not the previewed one";
    EXPECT_NE(VisibleModel(stage)->name().find("Fat"), std::string::npos);
}

TEST_F(ShopStageTest, ModelPositionWithoutABuildNameShowsNothing) {
    Obj3DController* stage = MakeStage();
    // A position that has no model must leave all models hidden, not keep the last one or fall
    // back to the first; VisibleModel reports that as null.
    stage->ChangePlayerModel(7);
    EXPECT_EQ(VisibleModel(stage), nullptr);
}

TEST_F(ShopStageTest, EachTabSetsTurnMotionAndPose) {
    Save()->animtionIdShop = 2;
    Obj3DController* stage = MakeStage();
    stage->CheckCurrentPlayer();
    const auto& dances = GameConfig::Ins()->animationShopItemConfigs;
    struct Case {
        const char* tab;
        float yaw;
        bool running;
        const char* state;
    };
    // One stage goes through the tabs in this order, so each case also tests leaving the pose
    // before it: isRun has to drop after the first tab, and Idle is reached once from Run and once
    // from Dance.
    for (const Case& c : {Case{"VipTrailItems", 270, true, "Run"}, Case{"SkinItems", 180, false, "Idle"},
                          Case{"AnimationItems", 180, false, "Dance"}, Case{"ModelItems", 180, false, "Idle"}}) {
        SCOPED_TRACE(c.tab);
        stage->CheckTabToSetAnimation(c.tab);
        Step(2);
        // The angle between whole rotations is compared, not the yaw numbers, so 270 and -90
        // degrees count as the same turn.
        EXPECT_NEAR(eng::Quaternion::Angle(stage->objCharacter->rotation(), eng::Quaternion::Euler(0, c.yaw, 0)), 0, 0.1f);
        EXPECT_EQ(stage->objMove->isRun, c.running);
        EXPECT_EQ(StateOf(stage), c.state);
    }
    // The dance tab plays the saved dance turned by its angle.
    stage->CheckTabToSetAnimation("AnimationItems");
    // Position 2 was saved, and the animator must receive that entry's animationId, not the
    // position itself.
    EXPECT_EQ(stage->databinding->anim->GetInteger("DanceID"), dances[2].animationId);
    // The dance's turn is read from the model's own local rotation, whereas the tab's yaw was
    // checked on objCharacter above.
    EXPECT_NEAR(stage->currentPlayerModel->localEulerAngles().y, dances[2].angle, 0.1f);
    EXPECT_TRUE(stage->databinding->anim->applyRootMotion);
}

TEST_F(ShopStageTest, RunPoseSlidesTheStageSidewaysUntilAnotherTab) {
    Obj3DController* stage = MakeStage();
    stage->CheckCurrentPlayer();
    stage->objMove->speedRun = 3.0f;
    stage->CheckTabToSetAnimation("VipTrailItems");
    // The start is read after the tab change, so a shift made by the change itself would not count
    // as running.
    const eng::Vector3 start = stage->objMove->transform()->localPosition();
    RunFor(1.0f);
    const eng::Vector3 moved = stage->objMove->transform()->localPosition() - start;
    // At speed 3 for one second, local x falls by 3; the tolerance of 0.1 allows for about a
    // thirtieth of a second more or less movement.
    EXPECT_NEAR(moved.x, -3.0f, 0.1f) << "along its own left axis";
    stage->CheckTabToSetAnimation("SkinItems");
    const eng::Vector3 stopped = stage->objMove->transform()->localPosition();
    RunFor(0.5f);
    // Exact equality is meant here: after the tab change the stage may not drift at all.
    EXPECT_EQ(stage->objMove->transform()->localPosition(), stopped);
}

TEST_F(ShopStageTest, TrailPreviewReplacesTheLastAndPositionZeroClears) {
    Obj3DController* stage = MakeStage();
    eng::Transform* trails = stage->trailLocation.get();
    stage->ChangePlayerTrail(1);
    ASSERT_EQ(trails->childCount(), 1);
    eng::GameObject* fx = trails->GetChild(0)->gameObject();
    const int ui = eng::LayerMask::NameToLayer("UI");
    EXPECT_EQ(fx->layer, ui);
    EXPECT_EQ(fx->children().front()->layer, ui);
    EXPECT_TRUE(fx->GetComponent<eng::ParticleSystem>()->isPlaying());
    stage->ChangePlayerTrail(3);
    // One frame passes before the children are counted, so the old effect need not be gone within
    // the same call.
    Step();
    ASSERT_EQ(trails->childCount(), 1);
    EXPECT_NE(trails->GetChild(0)->name().find("Hearts"), std::string::npos);
    stage->ChangePlayerTrail(0);
    Step();
    EXPECT_EQ(trails->childCount(), 0);
    // Entering a tab clears the previewed trail as well.
    stage->ChangePlayerTrail(2);
    // The tab entered is the trails' own, and even there the preview has to go.
    stage->CheckTabToSetAnimation("VipTrailItems");
    Step();
    EXPECT_EQ(trails->childCount(), 0);
}

TEST_F(ShopStageTest, TriggerPropertiesFireOnlyOnTrue) {
    Obj3DController* stage = MakeStage();
    stage->CheckCurrentPlayer();
    ShopDatabinding* binding = stage->databinding.get();
    ASSERT_NE(binding, nullptr);
    binding->Run(false);
    // These frames give a trigger fired by mistake the time to show as a change of state; without
    // them the check for "Start" would prove little.
    Step(2);
    EXPECT_EQ(StateOf(stage), "Start");
    binding->Run(true);
    Step(2);
    EXPECT_EQ(StateOf(stage), "Run");
}

TEST_F(ShopStageTest, PriceComesFromTheCataloguePosition) {
    const GameConfig* cfg = GameConfig::Ins();
    EXPECT_EQ(GameUtils::GetPriceFromConfig(2, TabType::SkinItems), cfg->skinShopItemConfigs[2].price);
    EXPECT_EQ(GameUtils::GetPriceFromConfig(1, TabType::ModelItems), cfg->modelShopItemConfigs[1].price);
    EXPECT_EQ(GameUtils::GetPriceFromConfig(3, TabType::AnimationItems), cfg->animationShopItemConfigs[3].price);
    EXPECT_EQ(GameUtils::GetPriceFromConfig(4, TabType::VipTrailItems), cfg->trailShopItemConfigs[4].price);
    // A position outside the catalogue gives the price 0, so a caller can't tell it from an entry
    // that costs nothing. An unknown tab name below gives an empty optional instead of some
    // default tab.
    EXPECT_EQ(GameUtils::GetPriceFromConfig(99, TabType::SkinItems), 0);
    EXPECT_EQ(GameUtils::ParseTabType("VipTrailItems"), TabType::VipTrailItems);
    EXPECT_FALSE(GameUtils::ParseTabType("Trails").has_value());
}

}  // namespace
