/*
 * Checks the mesh an image builds for its filled, sliced and aspect-preserving modes. Each test
 * makes an image, sets its mode and compares the area, bounds or texture coordinates of its mesh
 * with values worked out from the rectangle. Mesh positions are relative to the pivot, so a
 * centred 200 × 100 image spans −100 to 100 and −50 to 50. After a plain field is changed on a
 * mesh already read, SetVerticesDirty has to be called before reading it again.
 */
#include <cmath>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "UiFixture.h"

using eng::FillMethod;
using eng::Image;
using eng::ImageType;
using eng::RectTransform;

namespace {
class ImageGeometry : public UiFixture {
protected:
    Image* MakeImage(eng::Vector2 size = {200, 100}) {
        eng::Canvas* c = MakeCanvas();
        return Add<Image>(Node("Img", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, size));
    }
    static void Bounds(const eng::UiMesh& m, float& x0, float& y0, float& x1, float& y1) {
        // Starts inside out, so the first vertex replaces all four. An empty mesh would leave
        // these extremes in place, so callers need at least one vertex.
        x0 = y0 = 1e9f;
        x1 = y1 = -1e9f;
        for (const auto& v : m.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    }
};

// Area and bounds are fractions, with y counted upwards from the lower edge. They are scaled to
// the 200 × 100 image in the loop.
struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;                // fraction of the rectangle
    float x0, y0, x1, y1;      // bounds in the rectangle's fractions (radial: -1 to skip)
};
}  // namespace

TEST_F(ImageGeometry, FilledImagesCoverTheFilledPart) {
    // Linear fills start at the left or bottom for origin 0 and at the opposite side for 1, so a
    // vertical 0.6 from the top covers y 0.4 to 1. Radial origin 2 is the top and 0 the bottom.
    // Clockwise from the bottom runs to the left, hence the left half. The eighth ends in the
    // rectangle's corner, not at a true 45 degrees, which on this shape would cover only a
    // sixteenth.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 0.25f, 0, 0, 0.25f, 1},
        {FillMethod::Horizontal, 1, true, 0.25f, 0.25f, 0.75f, 0, 1, 1},
        {FillMethod::Vertical, 0, true, 0.6f, 0.6f, 0, 0, 1, 0.6f},
        {FillMethod::Vertical, 1, true, 0.6f, 0.6f, 0, 0.4f, 1, 1},
        {FillMethod::Horizontal, 0, true, 0.0f, 0.0f, -1, -1, -1, -1},
        // Radial: quarter turns cover quadrants; an eighth from the top covers half a quadrant.
        {FillMethod::Radial360, 2, true, 0.25f, 0.25f, 0.5f, 0.5f, 1, 1},
        {FillMethod::Radial360, 2, false, 0.25f, 0.25f, 0, 0.5f, 0.5f, 1},
        {FillMethod::Radial360, 0, true, 0.5f, 0.5f, 0, 0, 0.5f, 1},
        {FillMethod::Radial360, 1, true, 0.75f, 0.75f, -1, -1, -1, -1},
        {FillMethod::Radial360, 2, true, 0.125f, 0.125f, 0.5f, 0.5f, 1, 1},
        {FillMethod::Radial360, 3, true, 1.0f, 1.0f, 0, 0, 1, 1},
    };
    for (const auto& fc : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(fc.method)) + " origin " + std::to_string(fc.origin) + " amount " +
                     std::to_string(fc.amount) + (fc.clockwise ? " cw" : " ccw"));
        // Drops the previous case's canvas and image, so each case starts in an empty scene.
        Clean();
        eng::SceneManager::CreateScene("UiTest");
        Image* img = MakeImage();
        img->SetType(ImageType::Filled);
        img->fillMethod = fc.method;
        img->fillOrigin = fc.origin;
        img->fillClockwise = fc.clockwise;
        img->SetFillAmount(fc.amount);
        const eng::UiMesh& m = img->mesh();
        // For a quarter this is 0.25 · 20000 = 5000 square units.
        EXPECT_NEAR(m.Area(), fc.area * 200 * 100, 0.5f);
        // Skips the empty mesh, which has no bounds, and the one radial case that gives none.
        if (fc.x0 < 0) continue;
        float x0, y0, x1, y1;
        Bounds(m, x0, y0, x1, y1);
        EXPECT_NEAR(x0, -100 + fc.x0 * 200, 0.01f);
        EXPECT_NEAR(y0, -50 + fc.y0 * 100, 0.01f);
        EXPECT_NEAR(x1, -100 + fc.x1 * 200, 0.01f);
        EXPECT_NEAR(y1, -50 + fc.y1 * 100, 0.01f);
    }
}

TEST_F(ImageGeometry, FillAmountIsClampedAndUvsFollowTheCut) {
    Image* img = MakeImage();
    img->SetType(ImageType::Filled);
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
    img->SetFillAmount(0.5f);
    const eng::UiMesh& m = img->mesh();
    float umax = 0;
    for (const auto& v : m.vertices) umax = std::max(umax, v.uv.x);
    // Half the image shows half the texture: the cut trims the picture and does not squeeze it.
    EXPECT_FLOAT_EQ(umax, 0.5f);
}

TEST_F(ImageGeometry, SlicedImagesKeepBordersAndShrinkThemWhenTooSmall) {
    auto tex = std::make_unique<eng::Texture>(64, 64);
    auto sprite = eng::Sprite::Create(tex.get(), eng::Rect{0, 0, 64, 64}, {0.5f, 0.5f}, eng::Vector4{16, 16, 16, 16});
    Image* img = MakeImage({300, 100});
    img->SetSprite(sprite.get());
    img->SetType(ImageType::Sliced);
    const eng::UiMesh& m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 36u);  // nine quads
    // The left column is 16 units wide and maps to the 16-pixel border of the texture.
    EXPECT_FLOAT_EQ(m.vertices[2].position.x, -150 + 16.0f);
    EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 0.25f);
    EXPECT_NEAR(m.Area(), 300 * 100, 0.5f);
    // Without the centre: the frame only.
    img->fillCenter = false;
    img->SetVerticesDirty();
    // Borders take 32 from each dimension, so a hole of 268 × 68 is missing: 30000 − 18224 =
    // 11776.
    EXPECT_NEAR(img->mesh().Area(), 300 * 100 - (300 - 32) * (100 - 32), 0.5f);
    // Narrower than both borders together: they share the width.
    static_cast<RectTransform*>(img->transform())->SetSizeDelta({20, 100});
    img->fillCenter = true;
    img->SetVerticesDirty();
    float x0, y0, x1, y1;
    Bounds(img->mesh(), x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1 - x0, 20.0f);
    EXPECT_NEAR(img->mesh().Area(), 20 * 100, 0.5f);
}

// The sprite is half as wide as it is high. The height of 100 is the tighter limit, so the drawn
// part is 50 × 100, with 75 units left free on either side.
TEST_F(ImageGeometry, PreserveAspectFitsTheSpriteInside) {
    auto tex = std::make_unique<eng::Texture>(50, 100);
    auto sprite = eng::Sprite::Create(tex.get(), eng::Rect{0, 0, 50, 100});
    Image* img = MakeImage({200, 100});
    img->SetSprite(sprite.get());
    img->preserveAspect = true;
    img->SetVerticesDirty();
    float x0, y0, x1, y1;
    Bounds(img->mesh(), x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1 - x0, 50.0f);
    EXPECT_FLOAT_EQ(y1 - y0, 100.0f);
    EXPECT_FLOAT_EQ(x0, -25.0f);  // centred on the pivot
}

TEST_F(ImageGeometry, MovingThePivotRebuildsTheMesh) {
    Image* img = MakeImage({200, 100});
    // Builds the mesh for the old pivot first, so the second read shows whether the change was
    // noticed.
    img->mesh();
    static_cast<RectTransform*>(img->transform())->SetPivot({0, 0});
    float x0, y0, x1, y1;
    Bounds(img->mesh(), x0, y0, x1, y1);
    // With the pivot in the lower left corner the same rectangle runs from 0 to 200 and 0 to 100;
    // a stale mesh would still start at −100.
    EXPECT_FLOAT_EQ(x0, 0.0f);
    EXPECT_FLOAT_EQ(y1, 100.0f);
}
