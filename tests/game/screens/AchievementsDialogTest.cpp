// The achievements dialog from its shipped layout: one section per chain, claims that pay once,
// the next goal of a chain appearing after a claim, and the line of a finished chain.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/DialogManager.h"
#include "framework/widgets/AchievementsDialog.h"
#include "framework/widgets/UIAchievement.h"
#include "framework/widgets/UIAchievementItem.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

// Opens the dialog through a real DialogManager and judges it by its rows, its buttons and the
// diamond balance. Each test sets the balance before opening, looks up a section by chain name,
// and collects the rows afresh after a claim, because a claim swaps the old row for a new one.
// Expected goals and payouts come from the shipped content, so changing them there means changing
// the numbers here.
class AchievementsDialogTest : public ProgressionTest {
protected:
    // One frame runs between adding the manager and Show, and another before the caller looks at
    // the dialog. The result is null if nothing was shown or it is of another type.
    AchievementsDialog* Open() {
        auto* go = eng::GameObject::Create("Dialogs");
        manager_ = go->AddComponent<DialogManager>();
        Step(1);
        Dialog* shown = manager_->Show("Achievements");
        Step(1);
        return dynamic_cast<AchievementsDialog*>(shown);
    }
    // The result points into the dialog's own list, so it must not outlive the dialog.
    static const AchievementsDialog::Section* Section(AchievementsDialog* d, const std::string& group) {
        for (const auto& s : d->sections())
            if (s.root->name() == "Section " + group) return &s;
        return nullptr;
    }
    // The rows of a section still standing (claimed rows go at the end of the frame).
    static std::vector<UIAchievementItem*> Rows(const AchievementsDialog::Section* s) {
        std::vector<UIAchievementItem*> out;
        for (UIAchievementItem* r : s->list->gameObject()->GetComponentsInChildren<UIAchievementItem>(true))
            if (!r->gameObject()->IsDestroyRequested()) out.push_back(r);
        return out;
    }
    static std::string Title(UIAchievementItem* r) { return r->nameText->text(); }
    static double Gold() { return UserCurrency::Gold()->Value(); }
    // The balance moves by differences: going from 150 to 40 adds -110.
    static void SetGold(double v) { UserCurrency::Gold()->AddValue(v - Gold(), true); }

    DialogManager* manager_ = nullptr;
};

TEST_F(AchievementsDialogTest, ListsEachChainWithItsCurrentGoal) {
    SetGold(40);
    AchievementsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->sections().size(), 3u);
    struct Case {
        const char* group;
        const char* goal;
        const char* progress;
    };
    // The balance of 40 is what the first chain reports as 40/100. A null progress leaves that
    // row's text unchecked.
    for (const Case& c : {Case{"Diamond Hoarder", "Save up 100 Diamonds", "40/100"}, Case{"Dance Collector", "Own 2 Happy Waves", nullptr},
                          Case{"Busy Fingers", "Tap 10 times", "0/10"}}) {
        const auto* s = Section(dialog, c.group);
        ASSERT_NE(s, nullptr) << c.group;
        const auto rows = Rows(s);
        ASSERT_EQ(rows.size(), 1u) << c.group;
        EXPECT_EQ(Title(rows[0]), c.goal);
        if (c.progress) {
            EXPECT_EQ(rows[0]->progressText->text(), c.progress) << c.group;
        }
        EXPECT_TRUE(rows[0]->claimButton->gameObject()->activeSelf()) << "shown before the goal is reached";
        EXPECT_FALSE(rows[0]->claimButton->IsInteractable()) << c.group;
        EXPECT_FALSE(s->done->activeSelf()) << c.group;
    }
}

TEST_F(AchievementsDialogTest, ClaimingPaysOnceAndBringsTheNextGoal) {
    // Enough for the first goal of 100, and 150 + 20 = 170 stays below the next goal of 500, so
    // exactly one claim is due.
    SetGold(150);
    AchievementsDialog* dialog = Open();
    const auto* hoard = Section(dialog, "Diamond Hoarder");
    UIAchievementItem* row = Rows(hoard).at(0);
    ASSERT_TRUE(row->claimButton->IsInteractable());
    // All three claims fall in one frame, while the row still exists. The direct call bypasses the
    // button, so the row itself has to refuse it.
    row->claimButton->Press();
    row->claimButton->Press();
    row->ClaimReward();  // a stray second claim on the same row
    EXPECT_DOUBLE_EQ(Gold(), 170.0) << "the 20 of the first goal, once";
    // Read before any further frame, so the claim itself must have saved the balance.
    EXPECT_DOUBLE_EQ(ReadData("UserCurrency")["list"]["Gold"]["value"].get<double>(), 170.0) << "written at once";
    Step(1);
    const auto rows = Rows(hoard);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Title(rows[0]), "Save up 500 Diamonds");
    EXPECT_EQ(rows[0]->progressText->text(), "170/500");
    EXPECT_FALSE(rows[0]->claimButton->IsInteractable());
}

TEST_F(AchievementsDialogTest, AFinishedChainShowsItsDoneLine) {
    // More than the last goal needs, so each following row can be claimed as soon as it appears.
    SetGold(5000);
    AchievementsDialog* dialog = Open();
    const auto* hoard = Section(dialog, "Diamond Hoarder");
    for (const char* goal : {"Save up 100 Diamonds", "Save up 500 Diamonds", "Save up 2000 Diamonds"}) {
        const auto rows = Rows(hoard);
        ASSERT_EQ(rows.size(), 1u) << goal;
        ASSERT_EQ(Title(rows[0]), goal);
        rows[0]->claimButton->Press();
        // The claimed row goes and the next one stands alone before the loop counts rows again.
        Step(1);
    }
    EXPECT_DOUBLE_EQ(Gold(), 5000.0 + 20 + 75 + 250);
    EXPECT_TRUE(Rows(hoard).empty());
    EXPECT_TRUE(hoard->done->activeSelf());
    EXPECT_FALSE(Section(dialog, "Busy Fingers")->done->activeSelf());
}

}  // namespace
