// The character on the map follows the shop's choices when the shop is left, not while items
// are previewed or bought; in the shipped main scene after a boot.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/AnimatorHandler.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/ModelHandler.h"
#include "game/characters/TrailControl.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/menu/ShopItem.h"
#include "game/menu/ShopView.h"
#include "game/menu/TabsItem.h"
#include "tests/game/screens/MainSceneFixture.h"

namespace {

// Compares what the map character wears with what the catalogues say it should, before, during and
// after a visit to the shop.
class ShopLeaveTest : public MainSceneFixture {
protected:
    // What the character on the map wears now.
    struct Look {
        // Plain strings, so a Look taken earlier keeps its values while the character changes.
        std::string model, skin, trail;
    };
    // Walks from the map's character to its model, body material and trail. A part that is not
    // found leaves its string empty, which shows up as a mismatch instead of a crash.
    static Look MapCharacter() {
        MainCharacter* c = GameBroker::Ins()->MapLoader()->MainCharacter.get();
        Look look;
        ModelHandler* holder = c->GetComponentInChildren<ModelHandler>(true);
        eng::GameObject* model = holder ? holder->Model() : nullptr;
        if (model) look.model = model->name();
        if (eng::MeshRenderer* body = ModelHandler::BodyRenderer(model)) look.skin = body->material.texture;
        if (AnimatorHandler* a = c->AnimatorHandler())
            if (TrailControl* t = a->trailControl.get()) look.trail = t->effectTrail;
        return look;
    }
    // The arguments are catalogue positions in the order model, skin, trail. A position outside
    // its catalogue throws.
    static Look Configured(int model, int skin, int trail) {
        const GameConfig* config = GameConfig::Ins();
        Look look;
        // The model on the map is an instance and carries "(Clone)" after the name of the loaded
        // template, so the expected name needs it too.
        look.model = eng::Resources::Load<eng::GameObject>(config->modelShopItemConfigs.at(static_cast<size_t>(model)).model)->name() + "(Clone)";
        look.skin = config->skinShopItemConfigs.at(static_cast<size_t>(skin)).skin.path;
        look.trail = config->trailShopItemConfigs.at(static_cast<size_t>(trail)).effectPrefab;
        return look;
    }
    static void ExpectLook(const Look& got, const Look& want, const char* when) {
        EXPECT_EQ(got.model, want.model) << when;
        EXPECT_EQ(got.skin, want.skin) << when;
        EXPECT_EQ(got.trail, want.trail) << when;
    }
    // Choosing comes first, as OnBuy() takes no item and acts on the current choice.
    static void Buy(ShopView* shop, TabType t, int ip) {
        Item(shop, t, ip)->ChooseItem();
        shop->OnBuy();
        // A failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(UserSaveData::Ins()->IsItemOwned(ip, t));
    }
};

TEST_F(ShopLeaveTest, MapCharacterTakesTheChoicesWhenTheShopIsLeft) {
    ASSERT_TRUE(Boot());
    // Kept for the check while the shop is open, where three purchases must not have changed the
    // map yet.
    const Look start = MapCharacter();
    ExpectLook(start, Configured(0, 0, 0), "a new player");
    SetGold(10000);

    ShopView* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Buy(shop, TabType::SkinItems, 3);
    Buy(shop, TabType::ModelItems, 1);
    Buy(shop, TabType::VipTrailItems, 2);
    Step(5);
    ExpectLook(MapCharacter(), start, "while the shop is open");

    Call(shop, "GoBack");
    Step(5);
    EXPECT_EQ(Current()->name, "Mainmenu");
    // Model 1, skin 3 and trail 2 are the three purchases above, in the order Configured() takes
    // them.
    ExpectLook(MapCharacter(), Configured(1, 3, 2), "after leaving");

    // Previewing items that are not owned changes nothing on the map.
    shop = OpenShop();
    // With no gold, the two items tapped next, neither bought earlier, can only be previewed. The
    // look must stay at 1, 3, 2.
    SetGold(0);
    Item(shop, TabType::SkinItems, 5)->ChooseItem();
    Item(shop, TabType::ModelItems, 2)->ChooseItem();
    Call(shop, "GoBack");
    Step(5);
    ExpectLook(MapCharacter(), Configured(1, 3, 2), "after previewing only");
}

}  // namespace
