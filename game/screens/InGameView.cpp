#include "game/screens/InGameView.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "framework/views/NoticeDialog.h"
#include "framework/widgets/UIFormat.h"
#include "game/flow/GameBroker.h"
#include "game/config/UserSaveData.h"
#include "game/flow/MapLoader.h"

void InGameView::Awake() {
    View::Awake();
    if (GameBroker* broker = GameBroker::Ins()) {
        broker->JoyStick = joystick.get();
        broker->OnUpdateDiamondHandle.Remove(this);
        broker->OnUpdateDiamondHandle.Add(this, [this] { UpdateDiamond(); });
    }
}

void InGameView::OnDestroy() {
    if (GameBroker* broker = GameBroker::Ins()) broker->OnUpdateDiamondHandle.Remove(this);
    View::OnDestroy();
}

void InGameView::OnWillShow(const eng::MethodArgs& params) {
    std::string mapName;
    if (!params.empty()) eng::detail::ArgCast(params[0], mapName);
    if (auto* t = mapText.get()) t->SetText(mapName);
    UserSaveData* save = UserSaveData::Ins();
    const bool bonus = save && save->bonusMode;
    if (auto* g = titleDiamond.get()) g->SetActive(bonus);
    if (auto* g = titleBonus.get()) g->SetActive(bonus);
    UpdateDiamond();
    if (save) {
        save->totalRoundPlayed += 1;
        save->Save();
    }
}

void InGameView::BackToMainMenu() {
    MapLoader* loader = GameBroker::Ins()->MapLoader();
    if (!loader || loader->IsEnding()) {
        GoBack();
        return;
    }
    // Leaving throws the run away: the run holds still while the player decides.
    const float scale = eng::Time::timeScale;
    eng::Time::timeScale = 0.0f;
    auto resume = [scale] { eng::Time::timeScale = scale; };
    if (!NoticeDialog::Confirm("Leave this run and go back to the menu?", "Leave", "Stay",
                               [this, resume] { resume(); GoBack(); }, resume)) {
        resume();
        GoBack();
    }
}

void InGameView::UpdateDiamond() {
    GameBroker* broker = GameBroker::Ins();
    if (auto* t = diamondText.get()) t->SetText(UIFormat::Grouped(broker ? broker->CollectedDiamond : 0));
}

void InGameView::Update() {
    if (!eng::Application::isDevelopmentBuild() || !eng::Input::GetKeyDown(eng::KeyCode::G)) return;
    if (GameBroker* broker = GameBroker::Ins())
        if (MapLoader* loader = broker->MapLoader()) loader->EndGame(true, true);
}

void InGameView::Reflect(eng::Fields& f) {
    View::Reflect(f);
    f("mapText", mapText);
    f("diamondText", diamondText);
    f("joystick", joystick);
    f("titleDiamond", titleDiamond);
    f("titleBonus", titleBonus);
}

void InGameView::RegisterMethods(eng::MethodTable& t) {
    View::RegisterMethods(t);
    t.Add("BackToMainMenu", &InGameView::BackToMainMenu);
}
