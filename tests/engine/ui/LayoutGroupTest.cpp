/*
 * Checks how layout groups and size fitters place and size their children, with each expected
 * rectangle worked out by hand. A test builds a box, adds a group and some children, runs
 * Canvas::ForceUpdateCanvases and then compares the results. Most positions go through
 * FromTopLeft, because screen rectangles count y upwards while rows and columns are easier to read
 * from the top. Settings changed on a group after a layout pass are followed by MarkDirty on the
 * canvas and another forced update.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"

using eng::RectTransform;

namespace {
class LayoutGroups : public UiFixture {
protected:
    // The box is centred on the canvas, so its size delta is its real size.
    RectTransform* Box(eng::Canvas* c, eng::Vector2 size) { return Node("Box", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, size); }
    // Children start centred in the parent at the given size; a group that controls an axis
    // overrides the size on it, and one that does not keeps it.
    static RectTransform* Child(RectTransform* parent, int i, eng::Vector2 size = {50, 50}) {
        return Node("C" + std::to_string(i), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    }
    // Child rectangle relative to the group's top-left corner, y growing downwards.
    static eng::Rect FromTopLeft(RectTransform* group, RectTransform* child) {
        // With the top edge of the group at 690 and that of the child at 660, the child lies 690 -
        // 660 = 30 below the top.
        const eng::Rect g = group->screenRect(), c = child->screenRect();
        return eng::Rect{c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    }
};
}  // namespace

TEST_F(LayoutGroups, HorizontalRowWithPaddingSpacingAndAlignment) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* box = Box(c, {400, 100});
    auto* h = Add<eng::HorizontalLayoutGroup>(box);
    // The first pair pads the sides and the second the top and bottom, leaving 380 by 90 for the
    // content.
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    h->childAlignment = eng::TextAnchor::MiddleCenter;
    RectTransform* a = Child(box, 0, {60, 40});
    RectTransform* b = Child(box, 1, {80, 20});
    eng::Canvas::ForceUpdateCanvases();
    // Content 60 + 20 + 80 = 160 wide, centred in 380: starts at 10 + 110.
    EXPECT_RECT_NEAR(FromTopLeft(box, a), 120, 30, 60, 40);
    // Follows the first child at 120 + 60 + 20 = 200; centred vertically it starts at 5 + (90 -
    // 20) / 2 = 40.
    EXPECT_RECT_NEAR(FromTopLeft(box, b), 200, 40, 80, 20);

    // Control and expand: the children share the row.
    h->childControlWidth = true;
    h->childControlHeight = true;
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    c->MarkDirty();
    eng::Canvas::ForceUpdateCanvases();
    // (400 - 2·10 padding - 20 spacing) / 2 = 180 each.
    EXPECT_RECT_NEAR(FromTopLeft(box, a), 10, 5, 180, 90);
    EXPECT_RECT_NEAR(FromTopLeft(box, b), 210, 5, 180, 90);
}

TEST_F(LayoutGroups, VerticalColumnUsesPreferredAndFlexibleSizes) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* box = Box(c, {200, 500});
    auto* v = Add<eng::VerticalLayoutGroup>(box);
    v->childControlWidth = true;
    v->childControlHeight = true;
    // Without forced expansion, only children with a flexible height share the spare room.
    v->childForceExpandHeight = false;
    v->spacing = 10;
    RectTransform* header = Child(box, 0);
    Add<eng::LayoutElement>(header)->preferredHeight = 100;
    RectTransform* body = Child(box, 1);
    auto* be = Add<eng::LayoutElement>(body);
    be->preferredHeight = 50;
    be->flexibleHeight = 1;
    RectTransform* hidden = Child(box, 2);
    // An inactive child takes neither height nor spacing, which is why the sums below count two
    // gaps, not four.
    hidden->gameObject()->SetActive(false);
    RectTransform* ignored = Child(box, 3);
    Add<eng::LayoutElement>(ignored)->ignoreLayout = true;
    RectTransform* footer = Child(box, 4);
    Add<eng::LayoutElement>(footer)->preferredHeight = 40;
    eng::Canvas::ForceUpdateCanvases();
    EXPECT_RECT_NEAR(FromTopLeft(box, header), 0, 0, 200, 100);
    // The flexible body takes the room left: 500 - 100 - 40 - 2·10.
    EXPECT_RECT_NEAR(FromTopLeft(box, body), 0, 110, 200, 340);
    EXPECT_RECT_NEAR(FromTopLeft(box, footer), 0, 460, 200, 40);
    // A 50 by 50 child centred in a 200 by 500 box: (200 - 50) / 2 = 75 and (500 - 50) / 2 = 225.
    EXPECT_RECT_NEAR(FromTopLeft(box, ignored), 75, 225, 50, 50);  // left where it was

    // Less room than preferred: sizes shrink towards their minimums.
    box->SetSizeDelta({200, 100});
    eng::Canvas::ForceUpdateCanvases();
    EXPECT_LT(header->rect().height, 100.0f);
}

TEST_F(LayoutGroups, GridFillsCellsFromTheStartCorner) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* box = Box(c, {330, 400});
    auto* g = Add<eng::GridLayoutGroup>(box);
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = Child(box, i);
    eng::Canvas::ForceUpdateCanvases();
    // Three columns fit (100 + 10 + 100 + 10 + 100 = 330).
    EXPECT_RECT_NEAR(FromTopLeft(box, cells[0]), 0, 0, 100, 80);
    EXPECT_RECT_NEAR(FromTopLeft(box, cells[2]), 220, 0, 100, 80);
    // The fourth cell wraps to the second row, one cell height and one gap down: 80 + 10 = 90.
    EXPECT_RECT_NEAR(FromTopLeft(box, cells[3]), 0, 90, 100, 80);

    g->startCorner = eng::GridCorner::UpperRight;
    g->constraint = eng::GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    g->childAlignment = eng::TextAnchor::UpperCenter;
    c->MarkDirty();
    eng::Canvas::ForceUpdateCanvases();
    // Two columns (210 wide) centred: 60 from the left; the first cell on the right.
    EXPECT_RECT_NEAR(FromTopLeft(box, cells[0]), 170, 0, 100, 80);
    // The row is filled leftwards from the upper right corner, so the second cell lands at (330 -
    // 210) / 2 = 60, the left column.
    EXPECT_RECT_NEAR(FromTopLeft(box, cells[1]), 60, 0, 100, 80);
    EXPECT_RECT_NEAR(FromTopLeft(box, cells[4]), 170, 180, 100, 80);
    // Axis 1 is the vertical one: five cells in two columns need three rows, 260 in all.
    EXPECT_FLOAT_EQ(g->TotalPreferred(1), 3 * 80 + 2 * 10);
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsWithTheListAndWithText) {
    eng::Canvas* c = MakeCanvas();
    // Stretched across the top of the canvas with the pivot on the top edge, so the list grows
    // downwards as its height changes.
    RectTransform* list = Node("List", c->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* v = Add<eng::VerticalLayoutGroup>(list);
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    v->padding = {0, 0, 10, 10};
    v->spacing = 5;
    auto* fit = Add<eng::ContentSizeFitter>(list);
    fit->verticalFit = eng::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Add<eng::LayoutElement>(Child(list, i))->preferredHeight = 100;
    eng::Canvas::ForceUpdateCanvases();
    // Padding 20, four rows of 100 and three gaps of 5 make 435.
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 4 * 100 + 3 * 5);
    // A child added after the first pass must be counted by the next one without an explicit
    // MarkDirty: 540 in all.
    Add<eng::LayoutElement>(Child(list, 4))->preferredHeight = 100;
    eng::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 5 * 100 + 4 * 5);

    RectTransform* label = Node("Label", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* t = Add<eng::Text>(label);
    t->fontSize = 30;
    // The label starts only 10 wide; with overflow allowed the text stays on one line instead of
    // wrapping to that width.
    t->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    t->SetText("Fit me");
    auto* lf = Add<eng::ContentSizeFitter>(label);
    lf->horizontalFit = eng::FitMode::PreferredSize;
    lf->verticalFit = eng::FitMode::PreferredSize;
    eng::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(label->rect().width, t->preferredWidth(), 1e-3f);
    EXPECT_NEAR(label->rect().height, t->font()->LineHeight(30), 1e-3f);
}
