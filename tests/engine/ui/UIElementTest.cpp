/*
 * Checks how a UI element shows and hides its panel, at once or with fade, scale and slide
 * animations. MakeElement wires the completion events to a log, so the tests can tell whether and
 * in which order they fired. Frames then moves time on in steps of 1/60 second, and the tests look
 * at the panel before, during and after an animation. The last test goes through a prefab instead
 * and also checks that a hidden dialog cannot be hit.
 */
#include <string>
#include <vector>

#include "engine/core/PrefabBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "UiFixture.h"

using eng::RectTransform;
using eng::UIElement;

namespace {
class UIElementTest : public UiFixture {
protected:
    UIElement* MakeElement() {
        eng::Canvas* c = MakeCanvas();
        panel = Node("Panel", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 100});
        Add<eng::Image>(panel);
        UIElement* e = Add<UIElement>(panel);
        // Both handlers write to the fixture's log through this, so the element must not raise
        // them after the fixture is gone.
        e->onShowComplete += [this] { log.push_back("shown"); };
        e->onHideComplete += [this] { log.push_back("hidden"); };
        return e;
    }
    RectTransform* panel = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(UIElementTest, FadeShowAndHideEndActiveAndInactive) {
    UIElement* e = MakeElement();
    e->showAnimation.fade = true;
    e->showAnimation.duration = 0.5f;
    e->hideAnimation = e->showAnimation;
    // The instant form skips the fade but still reports completion, hence the first log entry.
    e->Hide(true);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(e->isShowing());
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});

    e->Show();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(e->isShowing());
    // The test adds no CanvasGroup itself; showing with a fade has to provide one.
    auto* group = panel->gameObject()->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Frames(15);  // a quarter second
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 0.99f);
    EXPECT_EQ(log.size(), 1u);
    // 45 frames in all are 0.75 seconds, past the duration of 0.5.
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(log.back(), "shown");

    e->Hide();
    EXPECT_FALSE(e->isShowing());
    EXPECT_TRUE(panel->gameObject()->activeSelf());  // still fading out
    Frames(40);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(log.back(), "hidden");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // ready to be shown whole again
}

TEST_F(UIElementTest, ScaleAndSlideReturnToTheLaidOutPlace) {
    UIElement* e = MakeElement();
    e->showAnimation.scale = true;
    e->showAnimation.slide = true;
    e->showAnimation.edge = eng::SlideEdge::Bottom;
    e->showAnimation.duration = 0.2f;
    e->Hide(true);
    e->Show();
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
    // Measured from the centre of the screen, whose bottom edge lies at -640; the laid-out place
    // is 100.
    EXPECT_LT(panel->anchoredPosition().y, -500.0f);  // below the screen
    Frames(20);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 100.0f);
    EXPECT_FALSE(e->isAnimating());
}

TEST_F(UIElementTest, ShowDuringHideTurnsBackAndInstantHideSkipsTheAnimation) {
    UIElement* e = MakeElement();
    e->showAnimation.fade = true;
    e->showAnimation.duration = 1.0f;
    e->hideAnimation = e->showAnimation;
    e->Hide();
    // 30 frames are half a second, the middle of the one-second fade.
    Frames(30);
    auto* group = panel->gameObject()->GetComponent<eng::CanvasGroup>();
    const float mid = group->alpha;
    EXPECT_GT(mid, 0.1f);
    e->Show();  // from where the hide got to, not from zero
    EXPECT_NEAR(group->alpha, mid, 1e-4f);
    // 70 frames are about 1.17 seconds, enough even for a whole fade.
    Frames(70);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(log, std::vector<std::string>{"shown"});  // the broken-off hide never completes
    e->Hide(true);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(log.back(), "hidden");
}

TEST_F(UIElementTest, StartHiddenFromAPrefabAndShownLater) {
    eng::Canvas* c = MakeCanvas();
    const nlohmann::json node = {
        {"name", "Dialog"},
        {"transform", {{"type", "RectTransform"}, {"sizeDelta", {300, 200}}}},
        {"components", {{{"type", "Image"}, {"color", "#20A0FF"}},
                        {{"type", "UIElement"}, {"startHidden", true}, {"showAnimation", {{"scale", true}, {"duration", 0.1}, {"ease", "OutBack"}}}}}},
    };
    eng::GameObject* go = eng::GameObject::Adopt(eng::PrefabBuilder::Build(node, "test"), c->transform());
    auto* e = go->GetComponent<UIElement>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(e->isShowing());
    // The dialog would cover the centre of the screen, but an inactive object takes no hits.
    EXPECT_EQ(eng::EventSystem::Raycast({360, 640}), nullptr);
    e->Show();
    EXPECT_TRUE(go->activeSelf());
    // 10 frames are about 0.17 seconds against a duration of 0.1; OutBack overshoots on the way,
    // so the scale is checked only once it has settled at 1.
    Frames(10);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_EQ(eng::EventSystem::Raycast({360, 640}), go);
}
