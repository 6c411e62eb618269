/*
 * Checks the geometry that UI canvases turn into: quads of four vertices and six indices, grouped
 * into batches by texture, shader and clip. Each test builds a small hierarchy, asks for the draw
 * list and compares vertex counts, colours, clips or batches. Some go on to raycast, because what
 * is drawn and what can be hit follow different rules for transparency. The numbers assume the
 * fixture's 720 by 1280 screen, whose centre is (360, 640).
 */
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"
#include "UiFixture.h"

using eng::Image;
using eng::RectTransform;
using eng::UiDrawList;

namespace {
class DrawList : public UiFixture {
protected:
    static const UiDrawList& Build() {
        eng::UISystem::Get();  // installs the builder
        return UiDrawList::Build();
    }
    // The colour of the first vertex of the n-th quad.
    static eng::Color32 QuadColor(const UiDrawList& l, size_t quad) { return l.vertices[quad * 4].color; }
};
}  // namespace

TEST_F(DrawList, CanvasesBySortingOrderChildrenInHierarchyOrder) {
    // The canvas that sorts last is created first, so creation order alone would give the wrong
    // result.
    eng::Canvas* top = MakeCanvas("Top", 10);
    eng::Canvas* bottom = MakeCanvas("Bottom", -1);
    Add<Image>(Node("T", top->transform()))->SetColor({1, 0, 0, 1});
    Add<Image>(Node("B1", bottom->transform()))->SetColor({0, 1, 0, 1});
    Add<Image>(Node("B2", bottom->transform()))->SetColor({0, 0, 1, 1});
    const UiDrawList& l = Build();
    ASSERT_EQ(l.vertices.size(), 12u);
    EXPECT_EQ(QuadColor(l, 0), (eng::Color32{0, 255, 0, 255}));
    EXPECT_EQ(QuadColor(l, 1), (eng::Color32{0, 0, 255, 255}));
    EXPECT_EQ(QuadColor(l, 2), (eng::Color32{255, 0, 0, 255}));
    // Untextured quads with one shader and no clip share a single batch.
    ASSERT_EQ(l.batches.size(), 1u);
    // Three quads of six indices each.
    EXPECT_EQ(l.batches[0].indexCount, 18u);
    // Positions are screen pixels.
    EXPECT_FLOAT_EQ(l.vertices[0].position.x, 310.0f);
    // A 100 by 100 node centred on (360, 640) starts at (310, 590).
    EXPECT_FLOAT_EQ(l.vertices[0].position.y, 590.0f);
}

TEST_F(DrawList, MasksClipChildrenAndNestedMasksIntersect) {
    eng::Canvas* c = MakeCanvas();
    // Covers x 160 to 560 and y 440 to 840 on screen.
    RectTransform* outer = Node("Outer", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    Add<Image>(outer);
    Add<eng::Mask>(outer)->showMaskGraphic = false;
    // Centred on (510, 640), so it covers x 410 to 610 and y 340 to 940. It is narrower than Outer
    // but taller, so neither mask contains the other.
    RectTransform* inner = Node("Inner", outer, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 600}, {150, 0});
    Add<eng::RectMask2D>(inner);
    Add<Image>(Node("Child", outer));
    Add<Image>(Node("Grandchild", inner));
    const UiDrawList& l = Build();
    // The mask's own graphic is hidden; two quads, each with its clip.
    ASSERT_EQ(l.vertices.size(), 8u);
    ASSERT_EQ(l.batches.size(), 2u);
    // Inner came first in the hierarchy: its child is drawn first, clipped by both masks.
    EXPECT_TRUE(l.batches[0].clipped);
    // The overlap of both masks: x 410 to 560 and y 440 to 840, hence 150 by 400.
    EXPECT_RECT_NEAR(l.batches[0].clip, 410, 440, 150, 400);
    EXPECT_TRUE(l.batches[1].clipped);
    EXPECT_RECT_NEAR(l.batches[1].clip, 160, 440, 400, 400);

    // Clicks outside the clip miss the clipped child.
    Add<Image>(Node("Wide", inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 1200}));
    // Wide reaches from y 40 to 1240, so this point lies inside its rectangle and only the clip,
    // which ends at 840, rejects it.
    EXPECT_EQ(eng::EventSystem::Raycast({500, 1000}), nullptr);
    EXPECT_NE(eng::EventSystem::Raycast({500, 800}), nullptr);
}

TEST_F(DrawList, GroupAlphaMultipliesDownTheHierarchy) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* a = Node("A", c->transform());
    Add<eng::CanvasGroup>(a)->alpha = 0.5f;
    RectTransform* b = Node("B", a);
    Add<eng::CanvasGroup>(b)->alpha = 0.5f;
    Add<Image>(b)->SetColor({1, 1, 1, 0.8f});
    RectTransform* d = Node("D", b);
    auto* ignore = Add<eng::CanvasGroup>(d);
    ignore->alpha = 0.9f;
    ignore->ignoreParentGroups = true;
    Add<Image>(d);
    const UiDrawList& l = Build();
    ASSERT_EQ(l.vertices.size(), 8u);
    // Both group alphas apply: 0.8 · 0.5 · 0.5 = 0.2, and 0.2 · 255 = 51.
    EXPECT_EQ(QuadColor(l, 0).a, 51);   // 0.8 · 0.25
    // 0.9 · 255 = 229.5, rounded up.
    EXPECT_EQ(QuadColor(l, 1).a, 230);  // 0.9, parents ignored
    // A fully transparent group draws nothing but still hit-tests.
    c->transform()->Find("A")->gameObject()->GetComponent<eng::CanvasGroup>()->SetAlpha(0.0f);
    // With its own group disabled, D inherits A's zero alpha; otherwise its quad would still be
    // drawn at 0.9.
    ignore->SetEnabled(false);
    EXPECT_EQ(Build().vertices.size(), 0u);
    EXPECT_NE(eng::EventSystem::Raycast({360, 640}), nullptr);
    // So does a clear image (a touch area over the screen).
    c->transform()->Find("A")->gameObject()->SetActive(false);
    // A is inactive by now, so only this image can answer the raycast below.
    Add<Image>(Node("Touch", c->transform()))->SetColor({1, 1, 1, 0});
    EXPECT_EQ(Build().vertices.size(), 0u);
    EXPECT_NE(eng::EventSystem::Raycast({360, 640}), nullptr);
}

TEST_F(DrawList, IdleCanvasesAreNotRebuilt) {
    eng::Canvas* c = MakeCanvas();
    Image* img = Add<Image>(Node("Img", c->transform()));
    Add<eng::Outline>(img->transform());
    Build();
    Frames(3);
    // Taken after a build and a few frames, so first-time layout work is not counted.
    const int before = c->rebuildCount();
    Build();
    Frames(5);
    Build();
    // Neither frames nor repeated builds may rebuild a canvas on which nothing changed.
    EXPECT_EQ(c->rebuildCount(), before);
    img->SetColor({1, 0, 0, 1});
    const UiDrawList& l = Build();
    // One changed property costs one rebuild, made by the next Build.
    EXPECT_EQ(c->rebuildCount(), before + 1);
    // The outline puts four copies under the image: drawn first, in the effect colour.
    ASSERT_EQ(l.vertices.size(), 20u);
    ASSERT_EQ(l.indices.size(), 30u);
    // Looks vertices up through the indices, because the indices decide what is drawn first and
    // last, whatever order the vertices are stored in.
    EXPECT_EQ(l.vertices[l.indices.front()].color, (eng::Color32{0, 0, 0, 128}));
    EXPECT_EQ(l.vertices[l.indices.back()].color, (eng::Color32{255, 0, 0, 255}));
    static_cast<RectTransform*>(img->transform())->SetAnchoredPosition({10, 0});
    Build();
    // Moving a node also counts as a change to its canvas.
    EXPECT_EQ(c->rebuildCount(), before + 2);
    img->gameObject()->SetActive(false);
    EXPECT_EQ(Build().vertices.size(), 0u);
}

TEST_F(DrawList, GrayscaleMaterialAndSpriteTextureGetTheirOwnBatches) {
    eng::Canvas* c = MakeCanvas();
    // Sprite and image are given raw pointers, so the test keeps texture and sprite alive while it
    // builds.
    auto tex = std::make_unique<eng::Texture>(64, 32);
    auto sprite = eng::Sprite::Create(tex.get(), eng::Rect{0, 0, 64, 32});
    Image* a = Add<Image>(Node("A", c->transform()));
    a->SetSprite(sprite.get());
    Image* b = Add<Image>(Node("B", c->transform()));
    eng::Material gray;
    gray.shader = "UI/Grayscale";
    b->SetMaterial(gray);
    const UiDrawList& l = Build();
    // The images are neighbours in the hierarchy, but differ in both texture and shader, so they
    // cannot share a batch.
    ASSERT_EQ(l.batches.size(), 2u);
    EXPECT_EQ(l.batches[0].texture, tex.get());
    EXPECT_EQ(l.batches[1].shader, eng::UiShader::Grayscale);
    a->SetNativeSize();
    // The node was created at 100 by 100; the native size is the sprite's 64 by 32 pixels.
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(a->transform())->rect().width, 64.0f);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(a->transform())->rect().height, 32.0f);
}
