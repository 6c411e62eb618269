/*
 * Builds the real main character from its template and checks what SetData does with a
 * CharacterData. The catalogue supplies the look, the save data supplies the trail, and the model
 * brings its own king and dead markers. The tests follow the path from SetData through the model
 * holder to the trail control and the HUD host. Order matters: the save choice and the HUD host
 * have to be in place before SetData, and most results are read a frame later.
 */
#include <gtest/gtest.h>

#include "SceneCamera.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/CharacterHUD.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/HUDImage.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/MainCharacterHint.h"
#include "game/characters/ModelHandler.h"
#include "game/characters/TrailControl.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/flow/GameBroker.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class CharacterDataTest : public ProgressionTest {
protected:
    // The camera is made before the character is instantiated, so the character's components find
    // a main camera from their first moment.
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeMainCamera();
        const eng::GameObject* prefab = eng::Resources::Load<eng::GameObject>(GameConfig::Ins()->mainCharacter);
        ASSERT_NE(prefab, nullptr);
        character = eng::Instantiate(prefab)->GetComponent<MainCharacter>();
        ASSERT_NE(character, nullptr);
    }
    void TearDown() override {
        // Tweens are stopped before the base class tears the rest down, so none is left running
        // into the next test.
        eng::Tweens::KillAll();
        ProgressionTest::TearDown();
    }
    // Arguments are positions in the catalogue lists, while CharacterData takes ids, so the lookup
    // happens here. An out-of-range position is not checked.
    std::shared_ptr<CharacterData> Look(int modelPos, int skinPos) {
        GameConfig* c = GameConfig::Ins();
        return std::make_shared<CharacterData>("name", c->modelShopItemConfigs[static_cast<size_t>(modelPos)].id,
                                               c->skinShopItemConfigs[static_cast<size_t>(skinPos)].id, 0, 0);
    }
    MainCharacter* character = nullptr;
};

TEST_F(CharacterDataTest, LookComesFromTheCatalogues) {
    auto d = Look(2, 3);
    EXPECT_EQ(d->userName, "name");
    EXPECT_EQ(d->modelPrefab, GameConfig::Ins()->modelShopItemConfigs[2].model);
    EXPECT_EQ(d->modelUIPrefab, GameConfig::Ins()->modelShopItemConfigs[2].modelUI);
    EXPECT_EQ(d->skin, GameConfig::Ins()->skinShopItemConfigs[3].skin.path);
}

TEST_F(CharacterDataTest, SameDataReinitialisesWithoutRebuilding) {
    // The same shared pointer goes to SetData twice below. Another object with equal contents
    // would be a different case.
    auto d = Look(0, 1);
    character->SetData(d);
    ModelHandler* holder = character->modelHandler.get();
    ASSERT_NE(holder, nullptr);
    eng::GameObject* model = holder->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(ModelHandler::BodyRenderer(model)->material.texture, d->skin);
    EXPECT_NE(character->AnimatorHandler(), nullptr);
    EXPECT_FLOAT_EQ(character->InputHandler()->Speed, GameConfig::Ins()->characterSpeed);
    EXPECT_TRUE(character->McHint()->gameObject()->activeSelf());
    // Remembered to tell the second SetData from one that returned early: the model pointer has to
    // stay while the executer changes.
    const LateExe::Executer* firstExecuter = character->executer.get();

    character->SetData(d);
    EXPECT_EQ(holder->Model(), model);                     // not rebuilt
    EXPECT_NE(character->executer.get(), firstExecuter);  // but initialised again

    character->SetData(Look(1, 1));  // a new look: a new model
    Step(1);
    ASSERT_NE(holder->Model(), nullptr);
    EXPECT_NE(holder->Model(), model);
    // Position 1 in the model catalogue is expected to be the "Fat" template, so reordering the
    // shop list breaks this line.
    EXPECT_NE(holder->Model()->name().find("Fat"), std::string::npos);
}

TEST_F(CharacterDataTest, TrailFollowsTheShopChoiceAndAnEmptyEntryRemovesIt) {
    GameBroker* broker = GameBroker::Ins();  // in the main scene before any character
    // The trail isn't part of CharacterData; SetData picks it up from the save, so the id is
    // written first each time.
    UserSaveData::Ins()->trailIdShop = 1;
    character->SetData(Look(0, 0));
    Step(1);
    TrailControl* trail = character->modelHandler->trailControl.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform()->parent(), nullptr);  // moves in world space
    eng::ParticleSystem* fx = trail->trailEffect.get();
    ASSERT_NE(fx, nullptr);
    // Running plays it, stopping stops its emission.
    character->SetActive(true);
    // Pushing the stick makes the character run through the ordinary input path, so the trail
    // reacts to movement and not to a direct call.
    character->InputHandler()->Joystick = [] { return eng::Vector2{0, 1}; };
    Step(2);
    EXPECT_TRUE(fx->isEmitting());
    character->InputHandler()->Joystick = [] { return eng::Vector2{0, 0}; };
    Step(2);
    EXPECT_FALSE(fx->isEmitting());
    // The detached trail still follows the character, held 1.5 units above its position.
    EXPECT_NEAR((trail->transform()->position() - character->transform()->position()).y, 1.5f, 1e-3f);

    UserSaveData::Ins()->trailIdShop = 0;  // "No Trail"
    character->SetData(Look(0, 0));
    Step(1);
    // Only the effect goes. The same TrailControl object lives on and can take another effect, as
    // the next choice shows.
    EXPECT_EQ(trail->trailEffect.get(), nullptr);
    EXPECT_TRUE(trail->effectTrail.empty());

    // The destroy-character notice takes the detached trail with the character.
    UserSaveData::Ins()->trailIdShop = 2;
    character->SetData(Look(0, 1));
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    const eng::Ref<TrailControl> kept(trail);
    broker->OnDestroyCharacterHandle.Invoke();
    Step(1);
    EXPECT_FALSE(kept);
}

// A heads-up canvas that counts its elements.
class FakeHud : public HUDImage::Host {
public:
    int made = 0, removed = 0;
    // Elements are plain objects named after their marker, so the tests can look at their active
    // flag and scale without a real canvas.
    eng::Transform* CreateElement(HUDImage& m) override {
        ++made;
        return eng::GameObject::Create(m.name())->transform();
    }
    // Counts and leaves the element alone, so `first` in the test below is not freed by this host.
    void RemoveElement(HUDImage&) override { ++removed; }
    eng::Vector2 ConvertUIPosition(eng::Vector2 p) override { return p; }
    void SetAnchoredPosition(eng::Transform* e, eng::Vector2 p) override { e->SetLocalPosition({p.x, p.y, 0}); }
};

TEST_F(CharacterDataTest, ModelMarkersAreLiveWithTheDeadOneHiddenUntilSwitchedOn) {
    FakeHud hud;
    // Installed before SetData because the markers ask the host for their elements while the model
    // is being built.
    HUDImage::host() = &hud;
    character->SetData(Look(0, 0));
    CharacterHUD* markers = character->HUD.get();
    ASSERT_NE(markers, nullptr);
    HUDImage* king = markers->kingImage.get();
    HUDImage* dead = markers->deadImage.get();
    EXPECT_EQ(hud.made, 2) << "both markers own an element as soon as the model is there";
    ASSERT_NE(king->uiHUD.get(), nullptr);
    ASSERT_NE(dead->uiHUD.get(), nullptr);
    EXPECT_TRUE(king->uiHUD->gameObject()->activeSelf());
    EXPECT_FALSE(dead->uiHUD->gameObject()->activeSelf());
    Step(1);
    eng::Transform* first = king->uiHUD.get();
    EXPECT_FLOAT_EQ(first->localScale().x, king->scale);

    king->SetEnabled(false);
    king->SetEnabled(true);
    // Switching off gave one element back and switching on asked for another: 2 made at the start
    // plus 1 is 3.
    EXPECT_EQ(hud.made, 3);
    EXPECT_EQ(hud.removed, 1);
    EXPECT_NE(king->uiHUD.get(), first);
    markers->ShowKing(false);
    markers->ShowDead(true);
    EXPECT_FALSE(king->uiHUD->gameObject()->activeSelf());
    EXPECT_TRUE(dead->uiHUD->gameObject()->activeSelf());
    // The host pointer is static and `hud` lives on this test's stack, so it is cleared before
    // `hud` goes away.
    HUDImage::host() = nullptr;
}

}  // namespace
