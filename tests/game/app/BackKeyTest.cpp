/*
 * Drives the Escape key through the booted main scene and checks what it closes, leaves or asks.
 * The key tests open screens or dialogs, feed a key press and step frames before reading which
 * dialog is shown and which screen is current. Escape works on the topmost dialog first and on the
 * current screen when none is open. The last two tests cover calls made before the boot: notices
 * that wait for the scene, and a view manager that gives way to the scene's own.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/views/NoticeDialog.h"
#include "tests/game/screens/MainSceneFixture.h"

namespace {

class BackKeyTest : public MainSceneFixture {
protected:
    // Escape pressed for one frame, then time for the screens' animations.
    void Escape() {
        eng::Input::FeedKey(eng::KeyCode::Escape, true);
        Step(1);
        eng::Input::BeginFrame();
        // Releasing the key lets the next call count as a fresh press.
        eng::Input::FeedKey(eng::KeyCode::Escape, false);
        Step(30);
    }
    // An unregistered dialog counts as closed, so a false here does not tell the two apart.
    static bool Open(const std::string& dialog) {
        Dialog* d = Dialogs()->Registered(dialog);
        return d && d->IsShown();
    }
    static NoticeDialog* Notice() { return Dialogs()->FindDialog<NoticeDialog>("Notice"); }
};

}  // namespace

TEST_F(BackKeyTest, EscapeClosesTheTopDialogFirstThenTheNextOne) {
    ASSERT_TRUE(Boot());
    Dialogs()->Show("LuckySpin");
    Step(30);
    Dialogs()->ShowWithParams("Notice", {std::string("Over the spin")});
    Step(30);
    ASSERT_TRUE(Open("LuckySpin"));
    ASSERT_TRUE(Open("Notice"));
    Escape();
    EXPECT_FALSE(Open("Notice"));
    EXPECT_TRUE(Open("LuckySpin")) << "only the top one closes";
    Escape();
    EXPECT_FALSE(Open("LuckySpin"));
    EXPECT_EQ(Current()->name, "Mainmenu");
    Escape();  // nothing to close or leave on the main menu
    EXPECT_EQ(Current()->name, "Mainmenu");
}

TEST_F(BackKeyTest, EscapeLeavesTheShopAndAsksBeforeLeavingARun) {
    ASSERT_TRUE(Boot());
    OpenShop();
    Step(30);
    ASSERT_EQ(Current()->name, "Shop");
    Escape();
    EXPECT_EQ(Current()->name, "Mainmenu");

    Broker()->PlayMap();
    Step(30);
    ASSERT_EQ(Current()->name, "InGame");
    Escape();
    ASSERT_TRUE(Open("Notice")) << "leaving a run asks first";
    EXPECT_TRUE(Notice()->IsConfirmation());
    EXPECT_EQ(eng::Time::timeScale, 0.0f) << "the run holds still meanwhile";
    Escape();  // the back key turns the question down
    EXPECT_FALSE(Open("Notice"));
    EXPECT_EQ(Current()->name, "InGame");
    EXPECT_EQ(eng::Time::timeScale, 1.0f);

    // Asked a second time, now to take the confirm path; timeScale must return to 1 on this way
    // out as well.
    Escape();
    ASSERT_TRUE(Open("Notice"));
    Notice()->confirmButton->Press();
    Step(30);
    EXPECT_EQ(Current()->name, "Mainmenu");
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    // A plain notice afterwards has its one button again.
    Dialogs()->ShowWithParams("Notice", {std::string("Plain")});
    Step(1);
    EXPECT_FALSE(Notice()->IsConfirmation());
    EXPECT_FALSE(Notice()->confirmButton->gameObject()->activeSelf());
}

TEST_F(BackKeyTest, NoticesRaisedBeforeTheMainSceneShowOnceItIsThere) {
    NoticeDialog::Notify("Can't save");
    NoticeDialog::Notify("Can't save");  // said once
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Open("Notice"));
    EXPECT_EQ(Notice()->Message(), "Can't save");
    Escape();
    // The same text was already shown and closed, so raising it again must stay without effect.
    NoticeDialog::Notify("Can't save");
    Step(1);
    EXPECT_FALSE(Open("Notice"));
}

TEST_F(BackKeyTest, AViewManagerReachedBeforeTheMainSceneGivesWayToTheScenesOwn) {
    ViewManager* early = ViewManager::Ins();
    // The Ref turns false once its object is destroyed, whereas early would dangle after the boot
    // and is used only for comparing addresses.
    eng::Ref<eng::GameObject> earlyObject(early->gameObject());
    ASSERT_TRUE(Boot());
    EXPECT_NE(ViewManager::Ins(), early);
    EXPECT_FALSE(earlyObject) << "the made-up manager is gone";
    auto* menu = dynamic_cast<eng::RectTransform*>(Current()->transform());
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->rect().width, 100.0f) << "screens are laid out full size, not at 0x0";
    EXPECT_GT(menu->rect().height, 100.0f);
}
