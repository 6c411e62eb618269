// The shipped main scene as a run meets it: the marker layer, the first map's stick, the first-run
// hint, trails across map changes, Play in the menu's first frame, the boot's progress and map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FindObjectsOfType.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "framework/views/NoticeDialog.h"
#include "framework/widgets/UIProgressBar.h"
#include "game/boot/SceneLoader.h"
#include "game/characters/CharacterHUD.h"
#include "game/characters/CharacterInputHandler.h"
#include "game/characters/HUDImage.h"
#include "game/characters/MainCharacter.h"
#include "game/characters/TrailControl.h"
#include "game/config/GameConfig.h"
#include "game/config/UserSaveData.h"
#include "game/flow/MapInMainControl.h"
#include "game/screens/HUDControl.h"
#include "game/screens/InGameView.h"
#include "tests/game/screens/MainSceneFixture.h"

namespace {

// Boots the shipped game and plays it through the same named methods, buttons and input that a
// player reaches. Most tests call Boot(), then Play(), and read the live objects through the
// broker, since a map change replaces the map they belong to. Waiting is done with RunUntil, which
// has a time limit, so a state that never comes fails the test instead of hanging it. Tests about
// the moments before the first map is ready load the boot scene themselves, because Boot() returns
// only after that point.
class PlayInMainSceneTest : public MainSceneFixture {
protected:
    static ::MapLoader* Loader() { return Broker()->MapLoader(); }
    // Looked up anew at each call, so it gives the current character after a map change. It is
    // valid only once the loader has built a map.
    static MainCharacter* Character() { return Loader()->MainCharacter.get(); }
    static InGameView* InGame() { return FindView<InGameView>("InGame"); }
    // Call finds the method on whichever view is current, so the main menu must be showing when
    // this starts.
    void Play() {
        Call(Current(), "PlayButton");
        ASSERT_TRUE(RunUntil([] { return Current() && Current()->name == "InGame"; }, 2.0f));
    }
    // Goes through the roots of all loaded scenes, not just the active one, and returns the first
    // with that name, or null.
    static eng::GameObject* Root(const std::string& name) {
        for (eng::Scene* s : eng::SceneManager::LoadedScenes())
            for (eng::GameObject* r : s->GetRootGameObjects())
                if (r->name() == name) return r;
        return nullptr;
    }
};

TEST_F(PlayInMainSceneTest, MarkerLayerSurvivesSceneLoadsAndTheKingMarkerFollowsTheRunner) {
    ASSERT_TRUE(Boot());
    HUDControl* layer = HUDControl::Ins();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gameObject()->scene(), eng::SceneManager::DontDestroyOnLoadScene());
    // The layer is hidden by its group's alpha and not by switching objects off, which is why a
    // marker can keep its element while the menu is up.
    eng::CanvasGroup* group = layer->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f) << "no markers over the menu";
    Play();
    EXPECT_EQ(group->alpha, 1.0f);
    CharacterHUD* markers = Character()->HUD.get();
    ASSERT_NE(markers, nullptr);
    HUDImage* king = markers->kingImage.get();
    HUDImage* dead = markers->deadImage.get();
    ASSERT_TRUE(king->uiHUD && dead->uiHUD);
    // The element hangs under the shared layer and not under the character, so its position has to
    // be converted from the world on the way.
    EXPECT_EQ(king->uiHUD->parent(), layer->transform());
    EXPECT_TRUE(king->uiHUD->gameObject()->activeSelf());
    EXPECT_FALSE(dead->uiHUD->gameObject()->activeSelf()) << "the dead marker waits to be switched on";

    // Moves the runner away from the start, so a marker that was placed once and never updated
    // would be caught below.
    eng::Input::SetVirtualAxis("Horizontal", 1.0f);
    // A condition that never holds turns RunUntil into a plain wait of half a second; its false
    // result is expected and ignored.
    RunUntil([] { return false; }, 0.5f);
    eng::Input::ClearVirtualAxes();
    // Works out the expected place separately: world to screen through the main camera, then
    // screen to the layer's own coordinates. The marker may be off by one unit per axis.
    const eng::Vector3 screen = eng::Camera::main()->WorldToScreenPoint(king->transform()->position());
    const eng::Vector2 expected = layer->ConvertUIPosition({screen.x, screen.y});
    const eng::Vector2 at = static_cast<eng::RectTransform*>(king->uiHUD.get())->anchoredPosition();
    EXPECT_NEAR(at.x, expected.x, 1.0f);
    EXPECT_NEAR(at.y, expected.y, 1.0f);

    Call(InGame(), "BackToMainMenu");
    NoticeDialog* leave = Dialogs()->FindDialog<NoticeDialog>("Notice");
    ASSERT_TRUE(leave && leave->IsConfirmation()) << "leaving a run asks first";
    leave->confirmButton->Press();
    ASSERT_TRUE(RunUntil([] { return Current()->name == "Mainmenu"; }, 2.0f));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(king->uiHUD) << "hidden, the marker keeps its element";
}

TEST_F(PlayInMainSceneTest, PlayInTheMenusFirstFrameStartsTheRunOnceTheMapIsBuilt) {
    // Boot() would wait for the built map and so skip the very frames this test is about.
    eng::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil([] { return InMainScene() && Current() && Current()->name == "Mainmenu"; }, 20.0f));
    ASSERT_FALSE(Loader()->mapObject) << "the menu is up before the first build";
    Call(Current(), "PlayButton");
    EXPECT_NE(Current()->name, "InGame") << "no run without its map";

    // No second press follows, so the run can only come from the first one, kept until the map was
    // there.
    ASSERT_TRUE(RunUntil([] { return Current()->name == "InGame"; }, 1.0f));
    ASSERT_TRUE(Loader()->mapObject);
    const MapConfig* map = GameConfig::Ins()->FindMap(Broker()->CurrentMapId);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(InGame()->mapText->text(), map->name);
    EXPECT_TRUE(Character()->IsActive);
    EXPECT_TRUE(Character()->AllowControl());
}

TEST_F(PlayInMainSceneTest, TheFirstMapSteersByTheOnScreenStickAlone) {
    // Raw touches are fed below, so the UI system has to take part in the frames.
    eng::UISystem::Get().EnsureInLoop();
    ASSERT_TRUE(Boot());
    Play();
    eng::Joystick* stick = InGame()->joystick.get();
    ASSERT_NE(stick, nullptr);
    stick->writeInputAxes = false;  // keeps the keyboard-axis fallback out of it
    eng::Input::ClearVirtualAxes();
    eng::Input::FeedTouch(0, {360.0f, 260.0f}, eng::TouchPhase::Began);
    Step(1);
    // The finger goes from y 260 to 420 with x unchanged, a pull straight up, so only the vertical
    // axis is checked.
    eng::Input::FeedTouch(0, {360.0f, 420.0f}, eng::TouchPhase::Moved);
    Step(3);
    EXPECT_GT(stick->Vertical(), 0.5f);
    EXPECT_GT(Character()->InputHandler()->LastInput.y, 0.5f) << "the stick reaches the first map's character";
    // Lifts the finger, so that no touch stays down in the shared input state.
    eng::Input::FeedTouch(0, {360.0f, 420.0f}, eng::TouchPhase::Ended);
    Step(1);
}

TEST_F(PlayInMainSceneTest, SteeringHintShowsUntilTheFirstMoveAndNeverAgain) {
    ASSERT_TRUE(Boot());
    Play();
    eng::UIElement* hint = InGame()->steerHint.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    EXPECT_EQ(InGame()->steerHintText->text(), "Drag or use the arrow keys to steer");
    // A full second without input shows that time alone neither hides the hint nor marks it as
    // seen.
    RunUntil([] { return false; }, 1.0f);
    EXPECT_TRUE(hint->gameObject()->activeSelf()) << "stays while the player has not moved";
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(InGameView::kSteerHintSeen));

    eng::Input::SetVirtualAxis("Vertical", 1.0f);
    EXPECT_TRUE(RunUntil([hint] { return !hint->gameObject()->activeSelf(); }, 2.0f)) << "fades on the first move";
    eng::Input::ClearVirtualAxes();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(InGameView::kSteerHintSeen), 1);

    Broker()->RestartMap();
    Step(1);
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "the next run goes without it";
}

TEST_F(PlayInMainSceneTest, MapChangesLeaveExactlyOneTrail) {
    UserSaveData* save = UserSaveData::Ins();
    // Saved before the boot, so that a trail is already chosen when the first character appears.
    save->trailIdShop = 1;
    save->Save();
    ASSERT_TRUE(Boot());
    for (int change = 0; change < 3; ++change) {
        // The reference turns empty once the old map is destroyed. Waiting for mapObject alone
        // could succeed at once on the old map.
        const eng::Ref<eng::GameObject> old = Loader()->mapObject;
        Broker()->UpdateNextMap();
        Broker()->DoTransitionLoadMap();
        ASSERT_TRUE(RunUntil([&old] { return !old && Loader()->mapObject; }, 5.0f)) << "change " << change;
        Step(2);
    }
    // With three changes, a trail left behind each time would make four here instead of one.
    const std::vector<TrailControl*> trails = eng::FindObjectsOfType<TrailControl>();
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_TRUE(trails[0]->trailEffect) << "and it is the current character's";
}

TEST_F(PlayInMainSceneTest, CheatsStayHiddenWithoutTheSwitch) {
    // Guards the premise: with the switch on in the config, the check below would say nothing.
    ASSERT_FALSE(GameConfig::Ins()->cheatEnabled);
    ASSERT_TRUE(Boot());
    eng::GameObject* cheats = Root("Cheats");
    ASSERT_NE(cheats, nullptr);
    EXPECT_FALSE(cheats->activeSelf());
}

TEST_F(PlayInMainSceneTest, BootShowsTheSavedMapAndTheLoadsProgress) {
    UserSaveData* save = UserSaveData::Ins();
    // The second map is used because showing the first could also be a default and would prove
    // nothing about the save.
    const MapConfig& second = GameConfig::Ins()->mapConfigs.at(1);
    save->mapId = second.id;
    save->bonusMode = true;
    eng::SceneManager::LoadScene("Boot");
    // Only two frames, so the boot scene is still up and its label can be caught at the starting
    // value.
    Step(2);
    MapInMainControl* menuMap = eng::FindObjectOfType<MapInMainControl>();
    ASSERT_NE(menuMap, nullptr);
    eng::Transform* location = menuMap->mapLocation.get();
    ASSERT_EQ(location->childCount(), 1);
    eng::GameObject* shown = location->GetChild(0)->gameObject();
    EXPECT_EQ(shown->name(), eng::Resources::Load<eng::GameObject>(second.mapPrefab)->name() + "(Clone)");
    ASSERT_NE(shown->transform()->Find("DIAMONDS"), nullptr);
    EXPECT_TRUE(shown->transform()->Find("DIAMONDS")->gameObject()->activeSelf()) << "a bonus play is pending";

    SceneLoader* loader = eng::FindObjectOfType<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    UIProgressBar* bar = loader->progressBar.get();
    eng::Text* text = loader->progressText.get();
    ASSERT_TRUE(bar && text);
    EXPECT_EQ(text->text(), "00%");
    // What the bar and the label showed, each time they changed, until the boot object went.
    std::vector<float> seen;
    std::string lastText;
    // The bar and label are raw pointers into the boot scene, so the loop may read them only while
    // this reference still holds. The frame limit ends the loop if the loader never goes away.
    const eng::Ref<SceneLoader> alive(loader);
    for (int frame = 0; alive && frame < 2000; ++frame) {
        // Sampling comes before the step, so the last entry is what was shown just before the
        // loader went. Repeats are dropped: 0, 0, 0.4, 1 is stored as three values.
        if (seen.empty() || seen.back() != bar->percent) seen.push_back(bar->percent);
        lastText = text->text();
        Step(1);
    }
    EXPECT_TRUE(InMainScene());
    ASSERT_GE(seen.size(), 3u) << "the bar moves while the main scene loads";
    // The entry before the last must lie strictly between 0 and 1, so a jump from empty to full
    // fails.
    EXPECT_GT(seen[seen.size() - 2], 0.0f);
    EXPECT_LT(seen[seen.size() - 2], 1.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(lastText, "100%");
}

}  // namespace
