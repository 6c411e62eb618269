/*
 * Checks how a button control switches the button, image and text in its lists between a greyed
 * and a normal look. The fixture registers one of each, and the tests either call the control
 * directly or let the button's own events call it by method name. They then read back the shader,
 * the alpha and the enabled state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/widgets/UIGraphicButtonControl.h"
#include "tests/support/EngineTest.h"

namespace {

class ButtonLookTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = eng::GameObject::Create("Buy");
        control = go->AddComponent<UIGraphicButtonControl>();
        button = go->AddComponent<eng::Button>();
        image = eng::GameObject::Create("Face", go->transform())->AddComponent<eng::Image>();
        label = eng::GameObject::Create("Label", go->transform())->AddComponent<eng::Text>();
        // The alpha starts at 0.9 so that setting and multiplying give different results: a
        // multiplied alpha would be 0.585 after one greying, not 0.65.
        image->SetColor({0.2f, 0.8f, 0.4f, 0.9f});
        control->listButton.emplace_back(button);
        control->listImage.emplace_back(image);
        control->listText.emplace_back(label);
    }
    UIGraphicButtonControl* control = nullptr;
    eng::Button* button = nullptr;
    eng::Image* image = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(ButtonLookTest, GreyingTwiceSetsTheAlphaAndNormalRestores) {
    control->GrayscaleButton();
    control->GrayscaleButton();
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(image->material.shader, "UI/Grayscale");
    EXPECT_FLOAT_EQ(image->color.a, 0.65f) << "alpha is set, not multiplied";
    EXPECT_FLOAT_EQ(image->color.g, 0.8f) << "the colour itself stays";
    EXPECT_FLOAT_EQ(label->color.a, 0.65f);

    control->NormalButton();
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(image->material.shader, "UI/Default");
    // The result is 1.0, not the 0.9 from SetUp: the normal look assigns a fixed alpha and does
    // not bring back the earlier one.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
}

TEST_F(ButtonLookTest, NormalOnANeverGreyedGroupStillAssignsTheDefaultLook) {
    image->material.shader = "Custom";
    control->NormalButton();
    EXPECT_EQ(image->material.shader, "UI/Default");
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

// The way layouts wire it: the button's own events call the control by method name.
TEST_F(ButtonLookTest, ButtonEventsSwitchTheLookWhenInteractableChanges) {
    control->listButton.clear();  // whether the button takes presses stays with its owner
    // The target method is named by text, so these strings have to change together with the
    // control's method names.
    auto wire = [this](eng::PersistentEvent& e, const char* method) {
        e.calls().push_back({eng::Ref<eng::Component>(control), method});
    };
    wire(button->onInteractable, "NormalButton");
    wire(button->onNotInteractable, "GrayscaleButton");

    button->SetInteractable(false);
    EXPECT_EQ(image->material.shader, "UI/Grayscale");
    EXPECT_FLOAT_EQ(image->color.a, 0.65f);
    EXPECT_FLOAT_EQ(label->color.a, 0.65f);
    EXPECT_TRUE(button->enabled());

    // Neither look assigns this shader name, so a repeated event would show by overwriting it.
    image->material.shader = "Marker";
    button->SetInteractable(false);
    EXPECT_EQ(image->material.shader, "Marker") << "no change, no event";

    button->SetInteractable(true);
    EXPECT_EQ(image->material.shader, "UI/Default");
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
