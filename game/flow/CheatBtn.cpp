#include "game/flow/CheatBtn.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/platform/Application.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/ViewManager.h"
#include "game/flow/GameBroker.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/flow/MapLoader.h"

namespace {
// Loading, then the menu 2 s later; the delay runs on the view manager so it outlives the button.
void ShowLoadingThenMenu() {
    ViewManager* views = ViewManager::Ins();
    views->Show("Loading");
    if (LateExe::Executer* ex = views->Executer())
        ex->DelayExecute(2.0f, [] { ViewManager::Ins()->Show("Mainmenu"); });
}
}  // namespace

// Shown with the configuration's cheats, or in a development run (--dev).
void CheatBtn::Awake() {
    const GameConfig* config = GameConfig::Ins();  // none when the configuration failed to load
    gameObject()->SetActive((config && config->cheatEnabled) || eng::Application::isDevelopmentBuild());
}

void CheatBtn::Reflect(eng::Fields& f) {
    Behaviour::Reflect(f);
    f("panel", panel);
}

void CheatBtn::RegisterMethods(eng::MethodTable& t) {
    Behaviour::RegisterMethods(t);
    t.Add("TogglePanel", &CheatBtn::TogglePanel);
    t.Add("ResetGameData", &CheatBtn::ResetGameData);
    t.Add("CheatMoney", &CheatBtn::CheatMoney);
    t.Add("CheatLevelUp", &CheatBtn::CheatLevelUp);
    t.Add("DoWin", &CheatBtn::DoWin);
}

void CheatBtn::TogglePanel() {
    if (eng::GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

void CheatBtn::ResetGameData() {
    UserSaveData::Ins()->ResetData();
    ShowLoadingThenMenu();
}

void CheatBtn::CheatMoney() {
    UserCurrency* currency = UserCurrency::Ins();
    // Gold belongs to UserCurrency and is not part of UserSaveData, so it needs its own Save call.
    currency->Gold()->AddValue(100000, true);
    currency->Save();
}

void CheatBtn::CheatLevelUp() { ShowLoadingThenMenu(); }

void CheatBtn::DoWin() {
    // Ends the run through the loader instead of calling GameBroker::OnGameEnd directly; with no
    // loader in the scene nothing happens.
    if (auto* loader = GameBroker::Ins()->MapLoader()) loader->EndGame(true, true);
}
