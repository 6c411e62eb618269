/*
 * Loads the shipped dialogs and checks that they start hidden, fill their parent, are created one
 * per frame and close with an animation. SetUp builds a canvas with a dialog manager below it and
 * passes one frame, so each test begins with the manager started but not all dialogs made.
 * FindDialog creates the remaining ones, which lets a test ask for a dialog by name without
 * waiting.
 */
#include <iostream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "framework/views/DialogManager.h"
#include "framework/views/NoticeDialog.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// The shipped dialogs, loaded by a dialog manager on a canvas.
class DialogContentTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<eng::RectTransform>());
        canvas->AddComponent<eng::Canvas>();
        // Created only after the canvas has its RectTransform, so the parent handed over here is
        // the new transform and not the replaced one.
        eng::GameObject* holder = eng::GameObject::Create("Dialogs", canvas->transform());
        holder->ReplaceTransform(std::make_unique<eng::RectTransform>());
        dialogs = holder->AddComponent<DialogManager>();
        Step(1);
    }
    void TearDown() override {
        // The log is printed for failing tests only, and before the base teardown can add to it.
        if (HasFailure())
            for (const auto& l : logs) std::cerr << l.second << "\n";
        ProgressionTest::TearDown();
    }
    DialogManager* dialogs = nullptr;
};

TEST_F(DialogContentTest, EveryDialogLoadsHiddenAndStretched) {
    for (const char* name : {"Notice", "LuckySpin", "SpinInfo"}) {
        Dialog* d = dialogs->FindDialog(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_FALSE(d->gameObject()->activeSelf()) << name;
        auto* rt = dynamic_cast<eng::RectTransform*>(d->transform());
        ASSERT_NE(rt, nullptr);
        // Anchors at (0,0) and (1,1) tie the dialog to opposite corners of its parent, so it grows
        // with the parent; a zero offset puts its lower left corner exactly on the parent's.
        EXPECT_EQ(rt->anchorMin(), eng::Vector2(0, 0));
        EXPECT_EQ(rt->anchorMax(), eng::Vector2(1, 1));
        EXPECT_EQ(rt->offsetMin(), eng::Vector2(0, 0));
        EXPECT_NE(d->UIElement(), nullptr) << name << " animates its show and hide";
    }
}

// The main scene's first frame does not make every dialog: one comes each frame after, and
// asking for one by name makes the rest at once.
TEST_F(DialogContentTest, DialogsComeOneAFrameOrAllWhenOneIsAskedFor) {
    const size_t all = eng::Resources::List("Dialogs").size();
    ASSERT_GE(all, 3u);
    // Counts inactive children as well, since dialogs load hidden and would otherwise be missed.
    const auto made = [&] { return dialogs->gameObject()->GetComponentsInChildren<Dialog>(true).size(); };
    const size_t first = made();
    EXPECT_LT(first, all) << "not all in the first frame";
    Step(1);
    EXPECT_EQ(made(), first + 1);
    EXPECT_NE(dialogs->FindDialog("SpinInfo"), nullptr);
    EXPECT_EQ(made(), all);
    // As many frames again as there are dialogs, enough to show up a manager that goes on creating
    // after the early request.
    Step(static_cast<int>(all));
    EXPECT_EQ(made(), all) << "none made twice";
}

TEST_F(DialogContentTest, NoticeShowsItsMessageAndClosesAnimated) {
    auto* notice = dialogs->FindDialog<NoticeDialog>("Notice");
    ASSERT_NE(notice, nullptr);
    dialogs->ShowWithParams("Notice", {std::string("Rewarded video is not ready!")});
    ASSERT_NE(notice->txtNotice.get(), nullptr);
    EXPECT_EQ(notice->txtNotice->text(), "Rewarded video is not ready!");
    EXPECT_TRUE(notice->gameObject()->activeInHierarchy()) << "after show " << notice->gameObject()->activeSelf() << " parent " << notice->gameObject()->parent()->activeInHierarchy() << " " << notice->gameObject()->parent()->name();
    Step(1);
    EXPECT_TRUE(notice->gameObject()->activeInHierarchy()) << "after a frame";
    RunFor(0.5f);
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    // A dialog without a hide animation goes inactive inside OnBack, so this has to hold before
    // the check that it is still active means anything.
    ASSERT_TRUE(notice->UIElement()->hideAnimation.animated());
    notice->OnBack();
    EXPECT_TRUE(notice->gameObject()->activeSelf()) << "the hide animation plays first";
    RunFor(0.5f);
    EXPECT_FALSE(notice->gameObject()->activeSelf());
}

}  // namespace
