// The shop view from its layout: opening, the tabs, buying, the celebration and leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "framework/widgets/UITab.h"
#include "game/config/GameConfig.h"
#include "tests/game/shop/ShopViewFixture.h"

namespace {

class ShopViewTest : public ShopViewFixture {};

TEST_F(ShopViewTest, LayoutLoadsWithFourTabsInCatalogueOrder) {
    ASSERT_NE(OpenShop(false), nullptr);
    EXPECT_FALSE(Logged("could not")) << "every asset of the layout loads";
    ASSERT_EQ(view->listShop.size(), 4u);
    // The order matters beyond looks: OpenShop picks each tab from listShop by its TabType value,
    // so a swapped pair would give the tests the wrong tabs.
    const char* names[] = {"SkinItems", "AnimationItems", "ModelItems", "VipTrailItems"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(view->listShop[i]->gameObject()->name(), names[i]);
    EXPECT_EQ(Tab(TabType::ModelItems)->listShopItem.size(), GameConfig::Ins()->modelShopItemConfigs.size());
    EXPECT_TRUE(view->cameraShop->activeSelf());
    EXPECT_EQ(stage->gameObject()->name(), "Stage");
    EXPECT_EQ(stage->listModel.size(), GameConfig::Ins()->modelShopItemConfigs.size());
    EXPECT_EQ(TabControl()->SelectedLabel.get(), view->normalShop.get());
}

TEST_F(ShopViewTest, OpeningWithTrueLandsOnTheTrailTab) {
    OpenShop(true);
    Step(2);
    EXPECT_EQ(TabControl()->SelectedLabel.get(), view->vipShop.get());
    EXPECT_TRUE(Tab(TabType::VipTrailItems)->gameObject()->activeSelf());
    EXPECT_FALSE(Tab(TabType::SkinItems)->gameObject()->activeSelf());
    EXPECT_TRUE(stage->objMove->isRun) << "run pose on the trail tab";
}

TEST_F(ShopViewTest, BuyingSpendsSelectsCelebratesOnceAndRegroups) {
    SetGold(2000);
    OpenShop(false);
    view->normalShop.get();
    ShopItem* thin = Item(TabType::ModelItems, 3);
    // The price is asserted first because the sums below depend on it: 2000 - 1500 leaves 500.
    ASSERT_EQ(thin->price, 1500);
    thin->ChooseItem();
    EXPECT_TRUE(BuyShown());
    // OnBuy takes no argument and buys the item last tapped, so ChooseItem has to come before it.
    view->OnBuy();
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 500.0);
    EXPECT_TRUE(Save()->IsItemOwned(3, TabType::ModelItems));
    EXPECT_EQ(Save()->modelIdShop, 3);
    EXPECT_EQ(Save()->modelId, GameConfig::Ins()->modelShopItemConfigs[3].id);
    // The stored data is read here, not the save in memory, and the shop is still open, so the
    // purchase can't be waiting for the view to close.
    EXPECT_EQ(ReadData("UserSaveData")["modelOwn"], (Json{0, 3})) << "saved at once";
    EXPECT_EQ(PriceText(thin), "Selected");
    EXPECT_FALSE(BuyShown());
    // Position 0 is owned already and leads the group, so the new item 3 lands at index 1.
    EXPECT_EQ(ScreenOrder(TabType::ModelItems).at(1), 3) << "front group";
    EXPECT_TRUE(view->buyEffect->gameObject()->activeSelf());
    view->OnBuy();  // an owned item: the balance stays, the effect is not restarted
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 500.0);
    RunFor(view->buyEffect->duration + 0.2f);
    EXPECT_FALSE(view->buyEffect->gameObject()->activeSelf()) << "hidden after its duration";
}

TEST_F(ShopViewTest, BuyingWithoutEnoughMoneyChangesNothing) {
    SetGold(100);
    OpenShop(false);
    Item(TabType::SkinItems, 4)->ChooseItem();
    EXPECT_FALSE(BuyShown());
    // OnBuy is called although its button is hidden, so the refusal has to come from OnBuy's own
    // check of the balance and not from the button's state.
    view->OnBuy();
    EXPECT_TRUE(Logged("Not Enough Money!"));
    EXPECT_DOUBLE_EQ(UserCurrency::Gold()->Value(), 100.0);
    EXPECT_FALSE(Save()->IsItemOwned(4, TabType::SkinItems));
    EXPECT_FALSE(view->buyEffect->gameObject()->activeSelf());
}

// The map's character after leaving: ShopLeaveTest.
TEST_F(ShopViewTest, LeavingSwitchesTheStageOffAndBringsBackTheSavedSkin) {
    OpenShop(false);
    Item(TabType::SkinItems, 5)->ChooseItem();
    EXPECT_EQ(Save()->skinIdShop, 0) << "previewed, not chosen";
    view->Hide(true);
    EXPECT_FALSE(view->cameraShop->activeSelf());
    // This shows the same view and stage again, not new ones. The previewed texture would still be
    // on the mesh if hiding and showing did not put the saved skin back.
    OpenShop(false);
    EXPECT_EQ(stage->playerMesh->material.texture, GameConfig::Ins()->skinShopItemConfigs[0].skin.path)
        << "the saved skin comes back on the stage";
}

TEST_F(ShopViewTest, MissingParameterIsReportedAndOpensTheDefaultTab) {
    OpenShop(false);
    view->Hide(true);
    // The parameter list is empty here, where OpenShop passes one bool; the view has to log this
    // and open the same tab as for false.
    view->Show({});
    EXPECT_TRUE(Logged("expected one bool parameter"));
    EXPECT_EQ(TabControl()->SelectedLabel.get(), view->normalShop.get());
}

TEST_F(ShopViewTest, ThePreviewWearsTheSkinAllOverAndEveryDanceFacesTheCamera) {
    OpenShop(false);
    Item(TabType::SkinItems, 3)->ChooseItem();
    const std::string skin = GameConfig::Ins()->skinShopItemConfigs[3].skin.path;
    int dressed = 0;
    for (eng::MeshRenderer* r : stage->currentPlayerModel->GetComponentsInChildren<eng::MeshRenderer>()) {
        const std::string& part = r->gameObject()->name();
        // Parts are told apart by object name alone, so renaming a "Mesh" or "Body" object in a
        // model changes which renderers are expected to wear the skin.
        if (part == "Mesh" || part == "Body") {
            EXPECT_EQ(r->material.texture, skin) << part;
            ++dressed;
        } else {
            EXPECT_NE(r->material.texture, skin) << part << " keeps its own look";
        }
    }
    // The count keeps the loop from passing on nothing: with no matching renderer, the texture
    // check for dressed parts would never run.
    EXPECT_EQ(dressed, 6) << "body, head, two arms and two legs, as on the icons";

    TabControl()->GetTabLabel(static_cast<int>(TabType::AnimationItems))->Button()->Press();
    const eng::Vector3 camera = view->cameraShop->transform()->position();
    for (int ip = 0; ip < static_cast<int>(Tab(TabType::AnimationItems)->listShopItem.size()); ++ip) {
        SCOPED_TRACE(ip);
        Item(TabType::AnimationItems, ip)->ChooseItem();
        eng::Vector3 facing = stage->currentPlayerModel->forward();
        eng::Vector3 toCamera = camera - stage->currentPlayerModel->position();
        // Height is dropped from both directions, so a camera placed above or below the dancer
        // doesn't affect the result. A dot product above 0.8 then means the dancer is turned less
        // than about 37 degrees away from the camera.
        facing.y = toCamera.y = 0;
        EXPECT_GT(eng::Vector3::Dot(facing.normalized(), toCamera.normalized()), 0.8f) << "the dancer faces the player";
    }
}

TEST_F(ShopViewTest, TheStageIsFramedAlikeAtEveryScreenSize) {
    // The canvas scales the stage with the screen; the view of the character must not change.
    struct Size {
        int w, h;
    };
    std::vector<eng::Vector3> offsets;
    // The sizes come in pairs of equal shape, 16:9 and then 9:16, the second of each 1.5 times the
    // first. Only sizes within a pair are compared, as offsets 0 with 1 and 2 with 3.
    for (const Size& size : {Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}, Size{1080, 1920}}) {
        eng::Screen::width = size.w;
        eng::Screen::height = size.h;
        OpenShop(false, 0.5f);
        Step(2);
        const float scale = canvas->transform()->localScale().y;
        // The distance is divided by the canvas scale, because a stage drawn 1.5 times larger
        // needs a camera 1.5 times farther away to give the same picture.
        offsets.push_back((view->cameraShop->transform()->position() - stage->currentPlayerModel->position()) / scale);
    }
    // The screen size is global and outlives this test. It is set back before the checks, since a
    // failing ASSERT_GT returns at once and would skip anything after it.
    eng::Screen::width = 720;
    eng::Screen::height = 1280;
    for (size_t pair : {0u, 2u}) {
        SCOPED_TRACE(pair == 0 ? "landscape" : "portrait");
        // Two offsets of zero would agree as well, so the camera must first be shown to stand at
        // some depth from the character.
        ASSERT_GT(std::abs(offsets[pair].z), 1.0f);
        EXPECT_NEAR(offsets[pair].x, offsets[pair + 1].x, 0.01f);
        EXPECT_NEAR(offsets[pair].y, offsets[pair + 1].y, 0.01f);
        EXPECT_NEAR(offsets[pair].z, offsets[pair + 1].z, 0.01f);
    }
}

}  // namespace
