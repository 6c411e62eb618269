/*
 * Checks how the view manager switches screens, keeps its back stack and answers unknown names,
 * and how dialogs appear over the current view without joining that stack. The test views write
 * their show and hide hooks into a shared journal, so a test can compare the order of calls and
 * not just the final state. Views are usually added as children of the manager object before
 * Step(1), the frame in which the manager starts and registers them. The journal is global, so
 * SetUp empties it, and some tests clear it again before the calls they want to compare.
 */
#include <string>
#include <vector>

#include "framework/views/DialogManager.h"
#include "framework/views/NoticeDialog.h"
#include "framework/views/ViewManager.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

std::vector<std::string> journal;

// Writes every show (with its parameter count) and hide into the journal.
class LoggedView : public View {
public:
    // Starts at a count that no test passes, so 0 can only come from a show with an empty
    // parameter list.
    size_t lastParamCount = 99;
    void OnWillShow(const eng::MethodArgs& params) override {
        lastParamCount = params.size();
        journal.push_back("show " + name + " " + std::to_string(params.size()));
    }
    void OnWillHide() override { journal.push_back("hide " + name); }
};

// Journals shows without a parameter count, and no hides, so its entries are shorter than a
// view's: "show LuckySpin" against "show A 1".
class LoggedDialog : public Dialog {
public:
    void OnWillShow(const eng::MethodArgs&) override { journal.push_back("show " + name); }
};

// Isolated user data: the dialog manager also loads the shipped dialogs.
class ViewFrameworkTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        journal.clear();
        managerObject = eng::GameObject::Create("Views");
        manager = managerObject->AddComponent<ViewManager>();
    }
    // Call it before the frame that starts the manager, which picks the view to show by its flags
    // at that point. The lookup name is the view's own field, set here to the same text as the
    // object's name.
    LoggedView* AddView(const std::string& n, bool showOnLoad = false, bool showAlways = false) {
        auto* v = eng::GameObject::Create(n, managerObject->transform())->AddComponent<LoggedView>();
        v->name = n;
        v->showOnLoad = showOnLoad;
        v->showAlways = showAlways;
        return v;
    }
    // Runs from the oldest entry to the newest, so the view shown last is at the end.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (View* v : manager->ViewStacks()) out.push_back(v->name);
        return out;
    }
    eng::GameObject* managerObject = nullptr;
    ViewManager* manager = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ViewFrameworkTest, StartRegistersChildrenAndShowsTheShowOnLoadView) {
    LoggedView* menu = AddView("Mainmenu", true);
    LoggedView* game = AddView("InGame");
    Step(1);
    EXPECT_EQ(ViewManager::Ins(), manager);
    EXPECT_EQ(manager->CurrentView(), menu);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(game->gameObject()->activeSelf()) << "views without showOnLoad start hidden";
    // A view shown on load goes on the stack like one shown by name, so it can be returned to
    // later.
    EXPECT_EQ(StackNames(), Names{"Mainmenu"});
    EXPECT_NE(manager->Executer(), nullptr);
    EXPECT_EQ(manager->FindView<LoggedView>("InGame"), game);
}

TEST_F(ViewFrameworkTest, AViewShownBeforeTheManagerStartsStaysShown) {
    // The scene loader shows the first view on the scene-loaded notice, before Start.
    LoggedView* menu = AddView("Mainmenu");
    // Registered by hand because the manager has not started and so has not collected its children
    // yet. The view lacks showOnLoad, which would normally have it hidden at the start; being
    // current already has to prevent that.
    manager->RegisterView(menu);
    manager->Show("Mainmenu");
    Step(1);
    EXPECT_EQ(manager->CurrentView(), menu);
    EXPECT_TRUE(menu->gameObject()->activeSelf()) << "starting the manager must not hide it again";
}

TEST_F(ViewFrameworkTest, BackStackKeepsEachViewOnceAndGoBackShowsWithoutParameters) {
    AddView("A");
    AddView("B");
    Step(1);
    auto* a = manager->FindView<LoggedView>("A");
    auto* b = manager->FindView<LoggedView>("B");

    manager->ShowWithParams("A", {1});
    manager->ShowWithParams("B", {std::string("x"), true});
    // The extra parentheses are needed: the macro would take the comma inside the braces as the
    // start of another argument.
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    // Takes B off the stack, hides it and shows A. The count of 1 from A's first show is replaced
    // by 0, so the earlier parameter is not replayed.
    manager->GoBack();
    EXPECT_EQ(manager->CurrentView(), a);
    EXPECT_EQ(a->lastParamCount, 0u) << "going back shows with an empty parameter array";
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(StackNames(), Names{"A"});

    manager->Show("B");
    // The stack goes from A, B back to A alone. Adding A a second time would give A, B, A and make
    // going back run in circles.
    manager->Show("A");
    EXPECT_EQ(StackNames(), Names{"A"}) << "showing a view already on the stack drops the entries above it";
    EXPECT_EQ(manager->CurrentView(), a);
}

TEST_F(ViewFrameworkTest, GoBackWithASingleViewIsIgnored) {
    AddView("A", true);
    Step(1);
    View* a = manager->CurrentView();
    // Drops the entry written when A was shown on load, so that anything found below comes from
    // GoBack.
    journal.clear();
    manager->GoBack();
    EXPECT_EQ(manager->CurrentView(), a);
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(journal.empty()) << "the only view is neither hidden nor shown again";
    // The view's own GoBack has to leave the only view in place as well.
    a->GoBack();
    EXPECT_EQ(manager->CurrentView(), a);
}

TEST_F(ViewFrameworkTest, ShowingTheCurrentViewHidesAndShowsItAgain) {
    AddView("A");
    Step(1);
    manager->Show("A");
    journal.clear();
    manager->ShowWithParams("A", {std::string("Map 2")});
    // The order matters: the view gets its hide hook before the show hook with the new parameter,
    // so it can be shown again with other content.
    EXPECT_EQ(journal, (Names{"hide A", "show A 1"}));
}

TEST_F(ViewFrameworkTest, HideCurrentViewKeepsAShowAlwaysView) {
    AddView("Hud", false, true);
    AddView("Menu");
    Step(1);
    View* hud = manager->Show("Hud");
    // Has no effect on a showAlways view: it stays visible and also stays current.
    manager->HideCurrentView();
    EXPECT_EQ(manager->CurrentView(), hud);
    EXPECT_TRUE(hud->gameObject()->activeSelf());

    manager->Show("Menu");
    EXPECT_TRUE(hud->gameObject()->activeSelf()) << "a showAlways view stays up under the next view";
    // Menu is an ordinary view, so this time it is hidden and no view is current. Hud is still on
    // the stack but does not take its place.
    manager->HideCurrentView();
    EXPECT_EQ(manager->CurrentView(), nullptr);
    EXPECT_EQ(StackNames(), (Names{"Hud", "Menu"})) << "hiding the current view leaves the stack alone";
}

TEST_F(ViewFrameworkTest, UnknownNamesAreLoggedAndYieldNothing) {
    AddView("A", true);
    Step(1);
    EXPECT_EQ(manager->Show("NoSuchScreen"), nullptr);
    EXPECT_TRUE(Logged("ShowView - NoSuchScreen view does not exist!!"));
    EXPECT_EQ(manager->CurrentView()->name, "A") << "a failed show leaves the current view";
    EXPECT_EQ(manager->FindView<View>("Other"), nullptr);
    EXPECT_TRUE(Logged("FindView - Other view does not exist!!"));
    // Nothing is returned to compare here, so the log message is what tells a miss from a success.
    manager->HideView("Other");
    EXPECT_TRUE(Logged("HideView - Other view does not exist!!"));
}

TEST_F(ViewFrameworkTest, HideViewAndHideAllLeaveStackAndCurrent) {
    AddView("A");
    AddView("B");
    Step(1);
    manager->Show("A");
    View* b = manager->Show("B");
    manager->HideView("B");
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Being current and being visible are separate: HideView switches the object off, but B
    // remains the view that Active and Deactive work on.
    EXPECT_EQ(manager->CurrentView(), b);
    manager->HideAll(true);
    EXPECT_FALSE(manager->FindView<View>("A")->gameObject()->activeSelf());
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    // Switches the current view back on; A, the other view on the stack, is not the one brought
    // back.
    manager->Active();
    EXPECT_TRUE(b->gameObject()->activeSelf());
    manager->Deactive();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(manager->CurrentView(), b);
}

TEST_F(ViewFrameworkTest, DialogsShowOverTheCurrentViewWithoutTouchingTheStack) {
    AddView("Mainmenu", true);
    auto* dialogs = eng::GameObject::Create("Dialogs")->AddComponent<DialogManager>();
    auto* spin = eng::GameObject::Create("Spin", dialogs->transform())->AddComponent<LoggedDialog>();
    // Differs from the object's name, Spin, on purpose for the lookup: Show finds the dialog by
    // this field.
    spin->name = "LuckySpin";
    auto* notice = eng::GameObject::Create("Notice", dialogs->transform())->AddComponent<NoticeDialog>();
    notice->name = "Notice";
    Step(1);
    EXPECT_FALSE(spin->gameObject()->activeSelf()) << "registered dialogs start hidden";

    View* menu = manager->CurrentView();
    journal.clear();
    EXPECT_EQ(DialogManager::Ins()->Show("LuckySpin"), spin);
    // A single entry: the menu below got no hide hook, unlike when one view replaces another.
    EXPECT_EQ(journal, Names{"show LuckySpin"});
    EXPECT_TRUE(spin->gameObject()->activeSelf());
    EXPECT_EQ(manager->CurrentView(), menu);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(StackNames(), Names{"Mainmenu"});

    dialogs->ShowWithParams("Notice", {std::string("No Internet!")});
    EXPECT_EQ(notice->Message(), "No Internet!");
    notice->OnBack();
    // Hidden at once, without a frame in between, because this notice is built bare and has no
    // hide animation to wait for.
    EXPECT_FALSE(notice->gameObject()->activeSelf());

    // The name exists but the dialog is of another type, so the typed lookup gives null instead of
    // a wrongly cast pointer.
    EXPECT_EQ(dialogs->FindDialog<NoticeDialog>("LuckySpin"), nullptr) << "wrong kind";
    EXPECT_EQ(dialogs->FindDialog<NoticeDialog>("Notice"), notice);
    EXPECT_EQ(dialogs->FindDialog("Missing"), nullptr);
    EXPECT_TRUE(Logged("FindView - Missing view does not exist!!"));
}

TEST_F(ViewFrameworkTest, UnregisteredDialogIsFoundAmongActiveChildren) {
    auto* dialogs = eng::GameObject::Create("Dialogs")->AddComponent<DialogManager>();
    Step(1);
    // Created after the manager's first frame, so it missed registration, and nothing has hidden
    // it. Being active is what lets the search among the children find it.
    auto* late = eng::GameObject::Create("Late", dialogs->transform())->AddComponent<LoggedDialog>();
    late->name = "Scratch";
    EXPECT_EQ(dialogs->Show("Scratch"), late);
    EXPECT_TRUE(Logged("ShowDialog - Scratch dialog not loaded. Try Find In Children!!"));
    // The show above did not add it to the registered dialogs, so each later Show has to search
    // the children again.
    EXPECT_EQ(dialogs->FindDialog("Scratch"), nullptr) << "found dialogs are shown, not registered";
    EXPECT_EQ(dialogs->Show("Nothing"), nullptr);
    EXPECT_TRUE(Logged("ShowDialog - Nothing dialog does not exist!!"));
}

}  // namespace
