#pragma once
#include "engine/core/GameObject.h"
#include "game/menu/ShopItem.h"
#include "game/menu/ShopView.h"
#include "game/menu/TabsItem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/userdata/Currency.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/DialogManager.h"
#include "framework/views/View.h"
#include "framework/views/ViewManager.h"
#include "game/flow/GameBroker.h"
#include "game/flow/MapLoader.h"
#include "tests/framework/userdata/ProgressionTest.h"

// The shipped game after its boot, as a player meets it: the main scene with its views and
// dialogs, the first map built behind the main menu. Saves go to a fresh data folder.
class MainSceneFixture : public ProgressionTest {
protected:
    // Runs frames of `dt` until `done` holds; false after `seconds` of real time (a paused game
    // must not hold a test for ever).
    template <class F>
    bool RunUntil(F done, float seconds, float dt = 1.0f / 60.0f) {
        const double until = eng::Time::unscaledTime + seconds;
        while (!done()) {
            if (eng::Time::unscaledTime > until) return false;
            Step(1, dt);
        }
        return true;
    }

    static bool InMainScene() {
        eng::Scene* s = eng::SceneManager::GetActiveScene();
        return s && s->name() == "Main";
    }
    // Boots the game; true once the main menu shows over the built map.
    bool Boot(float dt = 1.0f / 60.0f) {
        eng::SceneManager::LoadScene("Boot");
        return RunUntil(
            [] {
                if (!InMainScene()) return false;
                View* current = ViewManager::Ins()->CurrentView();
                ::MapLoader* loader = GameBroker::Ins()->MapLoader();
                return current && current->name == "Mainmenu" && loader && loader->MainCharacter;
            },
            20.0f, dt);
    }

    static ViewManager* Views() { return ViewManager::Ins(); }
    static DialogManager* Dialogs() { return DialogManager::Ins(); }
    static GameBroker* Broker() { return GameBroker::Ins(); }
    static View* Current() { return ViewManager::Ins()->CurrentView(); }
    template <class T>
    static T* FindView(const std::string& name) {
        return ViewManager::Ins()->FindView<T>(name);
    }
    // Calls a method a layout can wire to a button, by name.
    static void Call(eng::Component* c, const std::string& method, const eng::MethodArgs& args = {}) {
        const auto* m = c->Methods().Find(method);
        ASSERT_NE(m, nullptr) << method;
        (*m)(*c, args);
    }
    // Opens the shop from the main menu's buttons, on the trail tab or the first.
    static ShopView* OpenShop(bool trails = false) {
        Call(Current(), trails ? "ShopVipButton" : "ShopButton");
        return FindView<ShopView>("Shop");
    }
    static ShopItem* Item(ShopView* shop, TabType t, int ip) {
        return shop->listShop.at(static_cast<size_t>(t))->listShopItem.at(static_cast<size_t>(ip)).get();
    }
    static void SetGold(double value) {
        Currency* gold = UserCurrency::Gold();
        gold->AddValue(value - gold->Value(), true);
    }
};
