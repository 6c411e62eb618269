// A rectangle's second placement for landscape windows: switched on orientation changes only,
// and the authored one comes back in portrait.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/OrientationLayout.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives the layout by changing the screen size and running frames. Panel supplies a rectangle
// whose two placements differ in anchors, pivot, position, size and scale, so a value left over
// from the other orientation shows up.
class OrientationLayoutTest : public EngineTest {
protected:
    // The screen size is static and would stay in landscape for later tests, so portrait is put
    // back before the base teardown.
    void TearDown() override {
        Window(720, 1280);
        EngineTest::TearDown();
    }
    static void Window(int w, int h) {
        eng::Screen::width = w;
        eng::Screen::height = h;
    }
    // A panel authored for portrait, bottom-centred, with a landscape placement on the right.
    static eng::RectTransform* Panel() {
        auto* go = eng::GameObject::Create("Panel");
        // Kept inactive while it is put together, so that the layout is enabled when both the
        // portrait rectangle and the landscape values are complete.
        go->SetActive(false);
        auto* rt = static_cast<eng::RectTransform*>(go->ReplaceTransform(std::make_unique<eng::RectTransform>()));
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt->SetPivot({0.5f, 0.0f});
        rt->SetSizeDelta({600, 400});
        rt->SetAnchoredPosition({0, 40});
        auto* layout = go->AddComponent<OrientationLayout>();
        layout->landscape = {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {500, 300}, {0.9f, 0.9f, 1}};
        go->SetActive(true);
        return rt;
    }
    static void ExpectPortrait(const eng::RectTransform* rt) {
        EXPECT_EQ(rt->anchorMin(), eng::Vector2(0.5f, 0.0f));
        EXPECT_EQ(rt->pivot(), eng::Vector2(0.5f, 0.0f));
        EXPECT_EQ(rt->sizeDelta(), eng::Vector2(600, 400));
        EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(0, 40));
        EXPECT_EQ(rt->localScale(), eng::Vector3(1, 1, 1));
    }
};

TEST_F(OrientationLayoutTest, SwitchesWithTheWindowAndLeavesMovesAloneInBetween) {
    Window(720, 1280);
    eng::RectTransform* rt = Panel();
    Step(1);
    ExpectPortrait(rt);

    Window(1280, 720);
    // The layout notices the new size when a frame runs, not at the assignment.
    Step(1);
    EXPECT_EQ(rt->anchorMax(), eng::Vector2(1, 0.5f));
    EXPECT_EQ(rt->sizeDelta(), eng::Vector2(500, 300));
    EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(-30, 0));
    EXPECT_EQ(rt->localScale(), eng::Vector3(0.9f, 0.9f, 1));

    rt->SetAnchoredPosition({-30, 25});  // a slide animation, say
    // Two frames pass with the window unchanged; a layout that applied its placement every frame
    // would pull y from 25 back to 0.
    Step(2);
    EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(-30, 25)) << "no change of orientation, nothing re-applied";

    Window(720, 1280);
    Step(1);
    // The portrait position is the authored {0, 40}; the move made in landscape is not carried
    // over.
    ExpectPortrait(rt);
}

TEST_F(OrientationLayoutTest, ALandscapeWindowPlacesItAsSoonAsItIsEnabled) {
    Window(1920, 1080);
    eng::RectTransform* rt = Panel();
    // No frame has run since Panel activated the object, so the placement must come from enabling
    // it. This avoids a first frame in the wrong place.
    EXPECT_EQ(rt->sizeDelta(), eng::Vector2(500, 300)) << "before the first frame";
    Window(720, 1280);
    Step(1);
    // The panel has not been shown in portrait before, so its authored values must have been kept
    // before the landscape ones replaced them.
    ExpectPortrait(rt);
}

}  // namespace
