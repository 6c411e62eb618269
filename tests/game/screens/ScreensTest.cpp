/*
 * Drives the game's screens through a ViewManager by name, then reads back the labels, switches
 * and saved data they changed. ScreensTest creates the manager; its tests add views with Add(),
 * hang bare child objects on their part pointers, and call Start() before the first Show. MenuTest
 * builds on that with a menu and a bonus result screen under one manager, which lets a test move
 * from one to the other. The last check leaves the views aside and exercises the marker layer on
 * its own canvas.
 */
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/userdata/Timer.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/userdata/UserTimer.h"
#include "framework/views/ViewManager.h"
#include "framework/widgets/DiamondMainMenuAnimControl.h"
#include "game/flow/GameBroker.h"
#include "game/config/UserSaveData.h"
#include "game/menu/MainmenuView.h"
#include "game/screens/EndBonusGameView.h"
#include "game/screens/EndGameView.h"
#include "game/screens/HUDControl.h"
#include "game/screens/InGameView.h"
#include "engine/platform/Screen.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// The game's views under one view manager, with just the parts each check looks at.
class ScreensTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        manager = eng::GameObject::Create("Views")->AddComponent<ViewManager>();
    }
    template <class T>
    T* Add(const std::string& n) {
        auto* go = eng::GameObject::Create(n, manager->transform());
        // The view stays inactive while a test fills in its part pointers; Start() switches it on
        // once the wiring is complete.
        go->SetActive(false);
        T* v = go->AddComponent<T>();
        // The same string names the object and the view, and it is the name the tests later pass
        // to Show().
        v->name = n;
        return v;
    }
    eng::GameObject* Child(eng::Component* c, const std::string& n) { return eng::GameObject::Create(n, c->transform()); }
    eng::Text* Label(eng::Component* c, const std::string& n) { return Child(c, n)->AddComponent<eng::Text>(); }
    void Start() {
        // Activates whatever is under the manager at this moment, so every Add() and its wiring
        // has to come first.
        for (auto& ch : manager->gameObject()->children()) ch->SetActive(true);
        Step(1);
    }
    ViewManager* manager = nullptr;
};

TEST_F(ScreensTest, InGameShowsMapNameGroupedDiamondsAndCountsEveryShow) {
    auto* v = Add<InGameView>("InGame");
    v->mapText = Label(v, "Map");
    v->diamondText = Label(v, "Diamonds");
    v->titleBonus = Child(v, "Bonus");
    Start();
    UserSaveData* save = UserSaveData::Ins();
    // The total is read before the first show, which keeps the check relative: two shows below
    // must give exactly two more.
    const int rounds = save->totalRoundPlayed;

    manager->Show("InGame");
    EXPECT_EQ(v->mapText->text(), "") << "no parameters: no map name";
    EXPECT_FALSE(v->titleBonus->activeSelf());
    // The new count reaches the label through the handle's Invoke on the next line; the view is
    // not shown again in between.
    GameBroker::Ins()->CollectedDiamond = 1234;
    GameBroker::Ins()->OnUpdateDiamondHandle.Invoke();
    EXPECT_EQ(v->diamondText->text(), "1,234");

    // Bonus mode is switched on before the second show, because the title is expected to follow
    // the flag as it stands when the view is shown.
    save->bonusMode = true;
    manager->ShowWithParams("InGame", {std::string("Candy Valley")});
    EXPECT_EQ(v->mapText->text(), "Candy Valley");
    EXPECT_TRUE(v->titleBonus->activeSelf());
    EXPECT_EQ(save->totalRoundPlayed, rounds + 2);
    // Reads the stored record rather than the object in memory, so a count that was raised but not
    // written would fail here.
    EXPECT_EQ(ReadData("UserSaveData")["totalRoundPlayed"], rounds + 2) << "each show is saved";
}

TEST_F(ScreensTest, EndGamePanelsAndRebornButtons) {
    auto* v = Add<EndGameView>("EndGame");
    v->winNode = Child(v, "Win");
    v->loseNode = Child(v, "Lose");
    v->loseWithCheckpointNode = Child(v, "LoseCheckpoint");
    v->rebornButtonWithAds = Child(v, "RebornAds");
    v->rebornButtonNoAds = Child(v, "RebornFree");
    Start();
    // The first two flags are the view's parameters in order, the last three the panels expected
    // to be on. Exactly one panel is on in each row, and a win hides the checkpoint panel even if
    // a checkpoint was reached.
    struct Case {
        bool won, checkpoint;
        bool win, lose, loseCp;
    };
    for (const Case& c : std::vector<Case>{{true, false, true, false, false},
                                           {true, true, true, false, false},
                                           {false, false, false, true, false},
                                           {false, true, false, false, true}}) {
        manager->ShowWithParams("EndGame", {c.won, c.checkpoint});
        // The message prints the two flags side by side: "01" is a loss with a checkpoint.
        EXPECT_EQ(v->winNode->activeSelf(), c.win) << c.won << c.checkpoint;
        EXPECT_EQ(v->loseNode->activeSelf(), c.lose) << c.won << c.checkpoint;
        EXPECT_EQ(v->loseWithCheckpointNode->activeSelf(), c.loseCp) << c.won << c.checkpoint;
    }
    for (int n : {1, 2, 3, 4, 5, 6}) {
        // The count is set before the show because the buttons are checked straight after it. A
        // loss with a checkpoint is used each time, the case that offers the reborn panel.
        GameBroker::Ins()->CheckPointRebornCount = n;
        manager->ShowWithParams("EndGame", {false, true});
        // Every third reborn costs an ad: counts 3 and 6 show the ad button, while 1, 2, 4 and 5
        // show the free one. The two buttons are never on together.
        const bool ad = n % 3 == 0;
        EXPECT_EQ(v->rebornButtonWithAds->activeSelf(), ad) << n;
        EXPECT_EQ(v->rebornButtonNoAds->activeSelf(), !ad) << n;
    }
}

class MenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        menu = Add<MainmenuView>("Mainmenu");
        menu->settingGroup = Child(menu, "Settings");
        menu->container = Child(menu, "Container");
        menu->freeSpinBtn = Child(menu, "FreeMarker");
        menu->nameMapText = Label(menu, "MapName");
        auto* animGo = Child(menu, "Diamonds");
        // The three children are in place before the control is added and its object is switched
        // back on. They are the 3 that the fly-in test expects from Flying().
        animGo->SetActive(false);
        for (int i = 0; i < 3; ++i) eng::GameObject::Create("D", animGo->transform());
        anim = animGo->AddComponent<DiamondMainMenuAnimControl>();
        animGo->SetActive(true);
        menu->diamondAnimControl = anim;
        menu->targetDiamond = Child(menu, "Counter")->transform();
        bonus = Add<EndBonusGameView>("EndBonusGame");
        bonus->mainNode = Child(bonus, "Main");
        bonus->claimNode = Child(bonus, "Claim");
        bonus->restartBtn = Child(bonus, "Restart");
        bonus->claimAllEffect = Child(bonus, "AllEffect");
        bonus->diamondText = Label(bonus, "Count");
        bonus->claimAmountText = Label(bonus, "ClaimAmount");
        bonus->doubleAmountText = Label(bonus, "DoubleAmount");
        // Comes last because it activates both views, whose parts must all be assigned by then.
        Start();
    }
    // Adds up activeSelf() as 0 or 1 over the control's list, so three diamonds on screen give 3
    // and none give 0.
    int Flying() const {
        int n = 0;
        for (auto& d : anim->listDiamond) n += d->gameObject()->activeSelf();
        return n;
    }
    MainmenuView* menu = nullptr;
    EndBonusGameView* bonus = nullptr;
    DiamondMainMenuAnimControl* anim = nullptr;
};

TEST_F(MenuTest, DiamondFlyInOnlyAfterABonusResult) {
    manager->ShowWithParams("Mainmenu", {0, false});
    RunFor(0.3f);
    EXPECT_EQ(Flying(), 0);
    // The parameters are an amount and a flag for coming from a bonus result. An amount of 25
    // still flies three diamonds, as the number in the air is that of the prepared objects. They
    // are up after 0.3 seconds and gone 3 seconds later.
    manager->ShowWithParams("Mainmenu", {25, true});
    RunFor(0.3f);
    EXPECT_EQ(Flying(), 3);
    RunFor(3.0f);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(MenuTest, SettingsToggleAndMapNameFollowsBuiltMaps) {
    manager->Show("Mainmenu");
    EXPECT_FALSE(menu->settingGroup->activeSelf());
    menu->SettingButton();
    EXPECT_TRUE(menu->settingGroup->activeSelf());
    menu->SettingButton();
    EXPECT_FALSE(menu->settingGroup->activeSelf());
    GameBroker::Ins()->OnUpdateLevelMapHandle.Invoke("Lava Run");
    EXPECT_EQ(menu->nameMapText->text(), "Lava Run");
    // Showing another view takes the menu off screen; the map name sent after that must leave the
    // old text in place.
    manager->Show("EndBonusGame");
    GameBroker::Ins()->OnUpdateLevelMapHandle.Invoke("Ice Road");
    EXPECT_EQ(menu->nameMapText->text(), "Lava Run") << "only while the menu is shown";
}

TEST_F(MenuTest, FreeSpinMarkerAndReminderFollowTheTimer) {
    manager->Show("Mainmenu");
    EXPECT_TRUE(menu->freeSpinBtn->activeSelf());
    auto* push = PushNotificationManager::Ins();
    menu->ScheduleGameNotification();
    EXPECT_TRUE(push->m_scheduleNotify.empty()) << "free spin ready: nothing to remind of";

    // Three hours are 10800 seconds. The marker is checked without a step in between, so it has to
    // go off as part of starting the timer.
    menu->timer()->Start(3 * 3600.0f);
    EXPECT_FALSE(menu->freeSpinBtn->activeSelf());
    // This time the reminder is scheduled through the hold event instead of a direct call, which
    // also proves the menu listens to it.
    push->OnApplicationHold.Invoke();
    ASSERT_EQ(push->m_scheduleNotify.size(), 1u);
    EXPECT_EQ(push->m_scheduleNotify[0].content, "Free Spin available. Claim it now!");
    // The remaining time shrinks from the moment the timer starts, hence the two seconds of
    // tolerance.
    EXPECT_NEAR(push->m_scheduleNotify[0].time, 3 * 3600.0, 2.0);
}

TEST_F(MenuTest, BonusResultClaimsOnceOrHidesRestartWhenAllCollected) {
    // The parameters are the diamonds won and whether all were collected. With 40 and true,
    // claiming pays 40, doubling 80, and there is no restart button.
    manager->ShowWithParams("EndBonusGame", {40, true});
    EXPECT_EQ(bonus->diamondText->text(), "40");
    EXPECT_EQ(bonus->claimAmountText->text(), "40") << "the reward panel says what claiming pays";
    EXPECT_EQ(bonus->doubleAmountText->text(), "80") << "and what doubling pays instead";
    EXPECT_FALSE(bonus->restartBtn->activeSelf());
    EXPECT_TRUE(bonus->claimAllEffect->activeSelf());
    bonus->OnClaimClick();
    EXPECT_FALSE(bonus->mainNode->activeSelf());
    EXPECT_TRUE(bonus->claimNode->activeSelf());

    // Taken just before the taps, so the difference is the claim alone: two taps must add 40, not
    // 80.
    const double before = UserCurrency::Gold()->Value();
    bonus->OnClaimDiamondClick();
    bonus->OnClaimDiamondClick();
    EXPECT_EQ(UserCurrency::Gold()->Value(), before + 40) << "a second tap pays nothing";
    EXPECT_EQ(manager->CurrentView(), menu);
    EXPECT_FALSE(menu->container->activeSelf()) << "reduced menu while the next map slides in";

    // Showing the same view again with 7 and false must replace the earlier 80 with 14 and turn
    // both switches round, leaving nothing over from the first result.
    manager->ShowWithParams("EndBonusGame", {7, false});
    EXPECT_EQ(bonus->doubleAmountText->text(), "14") << "each showing tells its own amounts";
    EXPECT_TRUE(bonus->restartBtn->activeSelf());
    EXPECT_FALSE(bonus->claimAllEffect->activeSelf());
}



TEST_F(ScreensTest, MarkerLayerKeepsOneElementPerMarkerAndMapsScreenPoints) {
    auto* canvas = eng::GameObject::Create("HUD");
    // The plain transform is exchanged for a RectTransform before the canvas and the marker layer
    // are added to the object.
    canvas->ReplaceTransform(std::make_unique<eng::RectTransform>());
    canvas->AddComponent<eng::Canvas>();
    auto* layer = canvas->AddComponent<HUDControl>();
    auto* markerGo = eng::GameObject::Create("Rival");
    // Kept inactive until the sprite is set, so the marker first becomes active with its picture
    // known.
    markerGo->SetActive(false);
    auto* marker = markerGo->AddComponent<HUDImage>();
    marker->sprite = "Sprites/Icons/hit_marker";
    markerGo->SetActive(true);
    Step(1);
    ASSERT_EQ(layer->hubElementMaps.size(), 1u);
    // Off and on again within one step must not leave a second entry in the map or a second
    // picture under the canvas.
    markerGo->SetActive(false);
    markerGo->SetActive(true);
    Step(1);
    EXPECT_EQ(layer->hubElementMaps.size(), 1u);
    EXPECT_EQ(canvas->children().size(), 1u) << "re-enabling replaces the picture";
    EXPECT_EQ(canvas->children()[0]->name(), "Rival");

    // The middle of the screen is the origin of the layer: on a 720 by 1280 screen, (360, 640)
    // must come out as (0, 0) to within half a unit.
    const eng::Vector2 centre = layer->ConvertUIPosition({eng::Screen::width / 2.0f, eng::Screen::height / 2.0f});
    EXPECT_NEAR(centre.x, 0.0f, 0.5f);
    EXPECT_NEAR(centre.y, 0.0f, 0.5f);
    layer->DestroyAllHUD();
    // The canvas is looked at only after a step, which gives the removed pictures a frame to leave
    // its children.
    Step(1);
    EXPECT_TRUE(layer->hubElementMaps.empty());
    EXPECT_TRUE(canvas->children().empty());
}

}  // namespace
