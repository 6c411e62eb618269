// The shipped layouts grey out each button their widget locks, and bring back its normal look
// once it unlocks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/features/SpinConfig.h"
#include "framework/userdata/UserCurrency.h"
#include "framework/views/DialogManager.h"
#include "framework/widgets/AchievementsDialog.h"
#include "framework/widgets/UIAchievement.h"
#include "framework/widgets/LuckySpinDialog.h"
#include "framework/widgets/UIAchievementItem.h"
#include "framework/widgets/UISpinController.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {

class DisabledButtonLookTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        manager_ = eng::GameObject::Create("Dialogs")->AddComponent<DialogManager>();
        Step(1);
    }
    static void SetGold(double v) { UserCurrency::Gold()->AddValue(v - UserCurrency::Gold()->Value(), true); }

    // The claim button of the first row of a chain.
    eng::Button* ClaimButton(const std::string& group) {
        auto* dialog = dynamic_cast<AchievementsDialog*>(manager_->Show("Achievements"));
        Step(1);
        for (const auto& s : dialog->sections())
            if (s.root->name() == "Section " + group)
                return s.list->gameObject()->GetComponentsInChildren<UIAchievementItem>(true).at(0)->claimButton.get();
        return nullptr;
    }
    // The spin button of the wheel, paid for with diamonds.
    eng::Button* PaidSpinButton() {
        auto* dialog = dynamic_cast<LuckySpinDialog*>(manager_->Show("LuckySpin"));
        Step(1);
        UISpinController* wheel = dialog->spinController.get();
        wheel->Config()->watchAd = false;
        wheel->gameObject()->SetActive(false);  // picks up the price
        wheel->gameObject()->SetActive(true);
        return wheel->spinButton.get();
    }

    DialogManager* manager_ = nullptr;
};

TEST_F(DisabledButtonLookTest, LockedButtonsAreGreyAndUnlockedOnesNormal) {
    struct Case {
        const char* what;
        std::function<eng::Button*()> open;
        const char* dialog;
    };
    const Case cases[] = {
        {"claim of a goal", [this] { return ClaimButton("Diamond Hoarder"); }, "Achievements"},
        {"paid wheel", [this] { return PaidSpinButton(); }, "LuckySpin"},
    };
    auto expectLook = [](eng::Button* button, bool grey) {
        auto* image = button->GetComponent<eng::Image>();
        EXPECT_EQ(image->material.shader, grey ? "UI/Grayscale" : "UI/Default");
        EXPECT_FLOAT_EQ(image->color.a, grey ? 0.65f : 1.0f);
        for (eng::Text* label : button->gameObject()->GetComponentsInChildren<eng::Text>(true))
            EXPECT_FLOAT_EQ(label->color.a, grey ? 0.65f : 1.0f) << label->gameObject()->name();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGold(40);  // short of the first goal and of the wheel's price
        eng::Button* button = c.open();
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->IsInteractable());
        expectLook(button, true);
        SetGold(41);  // still short: a price that repaints itself keeps the dimmed look
        Step(1);
        expectLook(button, true);

        SetGold(1250);
        Step(1);
        ASSERT_TRUE(button->IsInteractable());
        expectLook(button, false);
        manager_->FindDialog(c.dialog)->Hide(true);
        Step(1);
    }
}

}  // namespace
