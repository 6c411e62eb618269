/*
 * Checks that anchors, pivots, offsets and the canvas scale turn into the right screen rectangles.
 * The tests place nodes on a canvas, partly in code and partly from prefab JSON, and compare
 * screenRect in pixels or rect in canvas units with values worked out by hand. With the default
 * screen of 720 by 1280 the scale is 1 and both units agree; at other sizes the expected numbers
 * are multiplied by the scale. Screen y counts upwards from the bottom edge.
 */
#include <nlohmann/json.hpp>

#include "engine/core/PrefabBuilder.h"
#include "UiFixture.h"

using eng::Rect;
using eng::RectTransform;
using eng::Vector2;

namespace {
class RectLayout : public UiFixture {};

// One screen size with the scale it should give: width / 720 at match 0, height / 1280 at match 1,
// so 1440 pixels matched on width give 2.
struct ScreenCase {
    int w, h;
    float match;
    float scale;
};
// Reference size, bigger and smaller portrait, and landscape matched on width, height or
// half-way (a logarithmic blend, so 1280×720 at 0.5 stays at 1).
const ScreenCase kScreens[] = {
    {720, 1280, 0.0f, 1.0f},
    {1440, 2560, 0.0f, 2.0f},
    {360, 640, 1.0f, 0.5f},
    {1280, 720, 0.0f, 1280.0f / 720.0f},
    {1280, 720, 1.0f, 720.0f / 1280.0f},
    {1280, 720, 0.5f, 1.0f},
};
}  // namespace

TEST_F(RectLayout, AnchorsPivotsAndStretchFollowTheScaledScreen) {
    for (const auto& sc : kScreens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h) + " match " + std::to_string(sc.match));
        // Clean puts the screen back to 720 by 1280, so the size of the case is set after it, and
        // the canvas is made last to pick that size up.
        Clean();
        eng::SceneManager::CreateScene("UiTest");
        eng::Screen::width = sc.w;
        eng::Screen::height = sc.h;
        eng::Canvas* canvas = MakeCanvas("Canvas", 0, true, sc.match);
        const float s = sc.scale;
        // Every expected rectangle below is multiplied by s, so a wrong scale ends the test here.
        ASSERT_NEAR(canvas->scaleFactor(), s, 1e-4f);
        const float W = static_cast<float>(sc.w), H = static_cast<float>(sc.h);
        EXPECT_RECT_NEAR(Root(canvas)->screenRect(), 0, 0, W, H);

        // Bottom-left corner, pivot at its own bottom-left.
        RectTransform* corner = Node("Corner", canvas->transform(), {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0});
        EXPECT_RECT_NEAR(corner->screenRect(), 10 * s, 20 * s, 100 * s, 50 * s);
        // Top-right corner, pivot top-right, pulled in by 10 units.
        RectTransform* tr = Node("TopRight", canvas->transform(), {1, 1}, {1, 1}, {80, 60}, {-10, -10}, {1, 1});
        // 10 units of inset plus its own 80 by 60 put its lower left corner 90 and 70 units from
        // the top right of the screen.
        EXPECT_RECT_NEAR(tr->screenRect(), W - 90 * s, H - 70 * s, 80 * s, 60 * s);
        // Stretched with margins given as offsets.
        RectTransform* panel = Node("Panel", canvas->transform(), {0, 0}, {1, 1}, {0, 0});
        panel->SetOffsetMin({10, 20});
        panel->SetOffsetMax({-30, -40});
        // Both margins come off the size: 10 + 30 = 40 units of width and 20 + 40 = 60 of height.
        EXPECT_RECT_NEAR(panel->screenRect(), 10 * s, 20 * s, W - 40 * s, H - 60 * s);
        EXPECT_NEAR(panel->offsetMin().x, 10, 1e-4f);
        EXPECT_NEAR(panel->offsetMax().y, -40, 1e-4f);
        // Nested: bottom-centre of the panel, half its width.
        RectTransform* bar = Node("Bar", panel, {0.25f, 0}, {0.75f, 0}, {0, 30}, {0, 5}, {0.5f, 0});
        // The panel's width in canvas units; on the 1440 pixel screen that is 720 - 40 = 680, so
        // the bar is 340 wide and starts at 10 + 170 = 180.
        const float pw = W / s - 40;
        EXPECT_RECT_NEAR(bar->screenRect(), (10 + pw * 0.25f) * s, 25 * s, pw * 0.5f * s, 30 * s);
        EXPECT_NEAR(bar->rect().width, pw * 0.5f, 1e-3f);
        EXPECT_NEAR(bar->rect().y, 0.0f, 1e-4f);  // pivot on the bottom edge
    }
}

TEST_F(RectLayout, ResizingTheWindowLaysOutAgain) {
    eng::Canvas* canvas = MakeCanvas("Canvas", 0, true, 0.0f);
    RectTransform* panel = Node("Panel", canvas->transform(), {0, 0}, {1, 0.5f}, {-20, 0}, {0, 0});
    // A size delta of -20 on stretched anchors means 20 less than the parent: 700 wide, with 10
    // left on each side by the centred pivot.
    EXPECT_RECT_NEAR(panel->screenRect(), 10, 0, 700, 640);
    Resize(1080, 1920);  // scale 1.5
    EXPECT_RECT_NEAR(panel->screenRect(), 15, 0, 1050, 960);
    Resize(1920, 1080);  // landscape, still matched on width: scale 2.667
    const float s = 1920.0f / 720.0f;
    // The anchors still span half the screen's height, 1080 / 2 = 540, whatever the scale.
    EXPECT_RECT_NEAR(panel->screenRect(), 10 * s, 0, 1920 - 20 * s, 540);
}

TEST_F(RectLayout, PivotAndRotationShapeTheWorldCorners) {
    eng::Canvas* canvas = MakeCanvas();
    RectTransform* box = Node("Box", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {0, 0});
    EXPECT_RECT_NEAR(box->rect(), 0, 0, 200, 100);
    box->SetPivot({1, 1});
    // The anchored position stays at the canvas centre (360, 640), so moving the pivot moves the
    // box: 360 - 200 = 160 and 640 - 100 = 540.
    EXPECT_RECT_NEAR(box->screenRect(), 160, 540, 200, 100);
    box->SetLocalEulerAngles({0, 0, 90});
    eng::Vector3 c[4];
    box->GetWorldCorners(c);
    // Rotated a quarter turn about the pivot (360, 640): bottom-left (-200,-100) → (100,-200).
    EXPECT_NEAR(c[0].x, 460, 0.01f);
    EXPECT_NEAR(c[0].y, 440, 0.01f);
    // The turned box covers x 360 to 460 and y 440 to 640. The second point lies outside it,
    // though it was inside before the rotation.
    EXPECT_TRUE(box->ContainsScreenPoint({410, 540}));
    EXPECT_FALSE(box->ContainsScreenPoint({300, 600}));
}

TEST_F(RectLayout, PrefabNodesReadRectFieldsAndOffsets) {
    eng::Canvas* canvas = MakeCanvas();
    const nlohmann::json node = {
        {"name", "Panel"},
        {"transform", {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {20, 30}}, {"offsetMax", {-20, -30}}}},
        {"children",
         {{{"name", "Title"},
           {"transform", {{"type", "RectTransform"}, {"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {300, 80}}, {"anchoredPosition", {0, -10}}}}}}},
    };
    // Build makes the tree from the JSON alone; Adopt then hangs it under the canvas, which gives
    // the anchors a parent to measure against.
    eng::GameObject* panel = eng::GameObject::Adopt(eng::PrefabBuilder::Build(node, "test"), canvas->transform());
    auto* prt = dynamic_cast<RectTransform*>(panel->transform());
    ASSERT_NE(prt, nullptr);
    EXPECT_RECT_NEAR(prt->screenRect(), 20, 30, 680, 1220);
    auto* title = dynamic_cast<RectTransform*>(panel->FindChildByPath("Title")->transform());
    ASSERT_NE(title, nullptr);
    // Centred on the panel at 360 - 150 = 210; the panel's top edge is at 30 + 1220 = 1250.
    EXPECT_RECT_NEAR(title->screenRect(), 210, 1250 - 10 - 80, 300, 80);
}

TEST_F(RectLayout, ContentSizeFitterAndInsetsAgreeWithManualSizes) {
    eng::Canvas* canvas = MakeCanvas();
    RectTransform* box = Node("Box", canvas->transform());
    box->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 50);
    box->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 40, 200);
    // The insets count from the top and right edges: x = 720 - 40 - 200 and y = 1280 - 100 - 50.
    EXPECT_RECT_NEAR(box->screenRect(), 720 - 240, 1280 - 150, 200, 50);
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_NEAR(box->rect().width, 120, 1e-4f);
}

TEST_F(RectLayout, ACanvasAddedInCodeGetsARectCoveringTheScreen) {
    eng::GameObject* go = eng::GameObject::Create("Hud");
    auto* canvas = go->AddComponent<eng::Canvas>();
    canvas->Refresh();
    // The object was created without a RectTransform, so the cast succeeds only if adding the
    // canvas brought one.
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_RECT_NEAR(rt->screenRect(), 0, 0, 720, 1280);
    // There is no CanvasScaler on this object, so units stay equal to pixels.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}
