/*
 * Drives the screen of a running map: its name, the diamond count, the steering hint and the way
 * back to the menu. Awake hands the joystick to the broker and listens for diamond changes until
 * OnDestroy. Showing and hiding the view also switch the marker layer, and Update waits for the
 * first steering input to retire the hint.
 */
#include "game/screens/InGameView.h"

#include "engine/core/Fields.h"
#include "engine/core/FindObjectsOfType.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "framework/views/NoticeDialog.h"
#include "framework/widgets/UIFormat.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/MainCharacter.h"
#include "game/flow/GameBroker.h"
#include "game/config/UserSaveData.h"
#include "game/flow/MapLoader.h"
#include "game/screens/HUDControl.h"

void InGameView::Awake() {
    View::Awake();
    if (GameBroker* broker = GameBroker::Ins()) {
        broker->JoyStick = joystick.get();
        // Removed before adding, so a repeated Awake still leaves a single listener for this view.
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
    // With no argument mapName stays empty and the label is cleared, so it does not keep the last
    // map's name.
    if (!params.empty()) eng::detail::ArgCast(params[0], mapName);
    if (auto* t = mapText.get()) t->SetText(mapName);
    UserSaveData* save = UserSaveData::Ins();
    const bool bonus = save && save->bonusMode;
    if (auto* g = titleDiamond.get()) g->SetActive(bonus);
    if (auto* g = titleBonus.get()) g->SetActive(bonus);
    // Read once here, so the count is right before the first change is announced.
    UpdateDiamond();
    if (save) {
        // Counts showings of this view and saves at once; showing it twice within one run would
        // count two rounds.
        save->totalRoundPlayed += 1;
        save->Save();
    }
    ShowSteerHint();
    // The markers belong to the run: not over the menu, the shop's stage or the end screens.
    if (auto* hud = eng::FindObjectOfType<HUDControl>()) hud->SetShown(true);
}

void InGameView::OnWillHide() {
    View::OnWillHide();
    if (auto* hud = eng::FindObjectOfType<HUDControl>()) hud->SetShown(false);
}

// Until the player has moved once: a player who quits before that sees it again.
void InGameView::ShowSteerHint() {
    eng::UIElement* hint = steerHint.get();
    if (!hint) return;
    // Only the presence of the key matters, not its value; FadeSteerHintOnFirstMove writes it.
    _steerHintUp = !eng::PlayerPrefs::HasKey(kSteerHintSeen);
    if (!_steerHintUp) {
        hint->Hide(true);
        return;
    }
    if (auto* t = steerHintText.get())
        t->SetText(CharacterInputHandler::OnPhone() ? "Drag to steer" : "Drag or use the arrow keys to steer");
    hint->Show();
}

void InGameView::FadeSteerHintOnFirstMove() {
    if (!_steerHintUp) return;
    GameBroker* broker = GameBroker::Ins();
    // Each link may still be null, for instance before a character exists; the hint then stays up
    // and the next frame tries again.
    MapLoader* loader = broker ? broker->MapLoader() : nullptr;
    MainCharacter* character = loader ? loader->MainCharacter.get() : nullptr;
    CharacterInputHandler* input = character ? character->InputHandler() : nullptr;
    if (!input || (input->LastInput.x == 0.0f && input->LastInput.y == 0.0f)) return;
    // Lowered at the first movement, so hiding the hint and saving the key happen once and later
    // frames return at the top.
    _steerHintUp = false;
    if (eng::UIElement* hint = steerHint.get()) hint->Hide();
    eng::PlayerPrefs::SetInt(kSteerHintSeen, 1);
    eng::PlayerPrefs::Save();
}

void InGameView::BackToMainMenu() {
    MapLoader* loader = GameBroker::Ins()->MapLoader();
    // With no loader, or a run already ending, there is nothing to lose and no question is asked.
    if (!loader || loader->IsEnding()) {
        GoBack();
        return;
    }
    // Leaving throws the run away: the run holds still while the player decides.
    const float scale = eng::Time::timeScale;
    eng::Time::timeScale = 0.0f;
    // Restores the scale found on entry, not a fixed 1: a run at 0.5 goes to 0 during the question
    // and back to 0.5.
    auto resume = [scale] { eng::Time::timeScale = scale; };
    // Both answers resume time, and Leave does so before going back, so the menu does not inherit
    // a scale of 0.
    if (!NoticeDialog::Confirm("Leave this run and go back to the menu?", "Leave", "Stay",
                               [this, resume] { resume(); GoBack(); }, resume)) {
        // A false result from Confirm is treated as leaving; time is resumed here too, or it would
        // stay at 0.
        resume();
        GoBack();
    }
}

void InGameView::UpdateDiamond() {
    GameBroker* broker = GameBroker::Ins();
    if (auto* t = diamondText.get()) t->SetText(UIFormat::Grouped(broker ? broker->CollectedDiamond : 0));
}

void InGameView::Update() {
    // Comes before the return below, which ends the method in builds that are not for development.
    // There G ends the run through EndGame.
    FadeSteerHintOnFirstMove();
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
    f("steerHint", steerHint);
    f("steerHintText", steerHintText);
}

void InGameView::RegisterMethods(eng::MethodTable& t) {
    View::RegisterMethods(t);
    t.Add("BackToMainMenu", &InGameView::BackToMainMenu);
}
