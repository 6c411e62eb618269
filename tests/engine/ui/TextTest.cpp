/*
 * Checks text layout and the font atlas behind it: wrapping, alignment, best fit, truncation,
 * preferred size and the baking of glyphs. The layout tests make a label with MakeText and read
 * its lines, mesh or resolved size, using the font's own metrics as the yardstick rather than
 * fixed glyph widths. Fields such as the overflow modes are set directly and followed by
 * SetVerticesDirty. The atlas test at the end works on the font alone and compares actual pixels,
 * without a scene or canvas.
 */
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using eng::RectTransform;
using eng::Text;
using eng::TextAnchor;

namespace {
class TextLayout : public UiFixture {
protected:
    // Each call makes a canvas of its own, so several labels in one test do not affect each
    // other's layout.
    Text* MakeText(const std::string& s, eng::Vector2 size, int fontSize = 30) {
        eng::Canvas* c = MakeCanvas();
        Text* t = Add<Text>(Node("Label", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, size));
        t->fontSize = fontSize;
        t->SetText(s);
        return t;
    }
    // Starts from an inverted box, so a mesh without vertices gives a negative width and fails the
    // width check of the caller.
    static void Bounds(const eng::UiMesh& m, float& x0, float& y0, float& x1, float& y1) {
        x0 = y0 = 1e9f;
        x1 = y1 = -1e9f;
        for (const auto& v : m.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    }
    // Line ranges are half open and count code points, which match byte offsets only for ASCII
    // text.
    static std::string LineText(const std::string& ascii, const Text::Line& l) { return ascii.substr(l.begin, l.end - l.begin); }
};
}  // namespace

TEST_F(TextLayout, FontMetricsScaleWithSize) {
    eng::Font* f = eng::Font::Default(false);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->Advance('W', 40) / f->Advance('W', 20), 2.0f, 1e-4f);
    EXPECT_GT(f->Advance('W', 20), f->Advance('i', 20));
    EXPECT_GT(f->LineHeight(20), 20.0f);
    eng::Font* bold = eng::Font::Default(true);
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(bold->Advance('a', 20), f->Advance('a', 20));
}

TEST_F(TextLayout, WrapsAtWordsAndBreaksWordsLongerThanTheLine) {
    const std::string s = "Tap to play the next map now";
    Text* t = MakeText(s, {200, 400});
    const auto& lines = t->lines();
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(l.width, 200.0f + 1e-3f);
        const std::string part = LineText(s, l);
        // The space at a break belongs to neither line, so putting one space between the parts has
        // to rebuild the whole string.
        EXPECT_NE(part.front(), ' ');
        EXPECT_NE(part.back(), ' ');
        joined += (joined.empty() ? "" : " ") + part;
    }
    EXPECT_EQ(joined, s);  // nothing lost, broken only at spaces

    // A single word has no space to break at, so it must be split between letters to stay within
    // 100.
    Text* longWord = MakeText("Supercalifragilistic", {100, 400});
    ASSERT_GT(longWord->lines().size(), 1u);
    for (const auto& l : longWord->lines()) EXPECT_LE(l.width, 100.0f + 1e-3f);

    // Explicit new lines, and no wrapping when overflow is allowed.
    Text* manual = MakeText("A\nB C D E F G H I J K L M", {60, 400});
    manual->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    manual->SetVerticesDirty();
    // Only the explicit new line splits the text, even though the second line is wider than 60.
    EXPECT_EQ(manual->lines().size(), 2u);
}

TEST_F(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
    struct Case {
        TextAnchor a;
        int hx, vy;  // -1 left/bottom, 0 centre, 1 right/top
    };
    const Case cases[] = {{TextAnchor::UpperLeft, -1, 1},    {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, -1},
                          {TextAnchor::UpperRight, 1, 1},    {TextAnchor::LowerLeft, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        Clean();
        eng::SceneManager::CreateScene("UiTest");
        Text* t = MakeText("Hello", {400, 300});
        t->SetAlignment(c.a);
        float x0, y0, x1, y1;
        // Mesh positions are relative to the pivot at the centre, so the 400 by 300 rectangle runs
        // from -200 to 200 and from -150 to 150.
        Bounds(t->mesh(), x0, y0, x1, y1);
        const float w = x1 - x0, h = y1 - y0;
        // Makes sure something was drawn before its edges are compared.
        ASSERT_GT(w, 10.0f);
        if (c.hx < 0) { EXPECT_NEAR(x0, -200, 5.0f); }
        if (c.hx > 0) { EXPECT_NEAR(x1, 200, 5.0f); }
        if (c.hx == 0) { EXPECT_NEAR((x0 + x1) * 0.5f, 0, 3.0f); }
        // The vertical tolerance is wider because the visible glyphs do not fill the full line
        // height.
        if (c.vy > 0) { EXPECT_NEAR(y1, 150, 12.0f); }
        if (c.vy < 0) { EXPECT_NEAR(y0, -150, 12.0f); }
        if (c.vy == 0) { EXPECT_NEAR((y0 + y1) * 0.5f, 0, 8.0f); }
        // Taller than this at size 30 would mean that the word had wrapped.
        EXPECT_LT(h, 40.0f);
    }
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    Text* t = MakeText("Best fit", {300, 60});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 200;
    t->SetVerticesDirty();
    const int size = t->resolvedFontSize();
    eng::Font* f = t->font();
    // Strictly between the limits, so the size comes from the fitting and not from a clamp.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 200);
    // Fits at that size, not at the next one (either the height or the width gives out).
    EXPECT_LE(f->LineHeight(static_cast<float>(size)), 60.0f + 1e-3f);
    const auto next = t->LayoutLines(static_cast<float>(size + 1), 300.0f);
    // One size up must break at least one condition: the total height, a single line, or a width
    // of at most 300.
    const bool nextFits = next.size() * f->LineHeight(static_cast<float>(size + 1)) <= 60.0f && next.size() == 1 && next[0].width <= 300.0f;
    EXPECT_FALSE(nextFits);
    // Far too little room: the minimum size.
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({5, 5});
    // No SetVerticesDirty here: the change of the rectangle alone has to lead to a new size.
    EXPECT_EQ(t->resolvedFontSize(), 10);
}

TEST_F(TextLayout, TruncatesLinesThatDoNotFitAndBakesPerPixelSize) {
    Text* t = MakeText("one two three four five six seven eight nine ten", {120, 80});
    const size_t kept = t->lines().size();
    EXPECT_GE(kept, 1u);
    // Leaves room for one line beyond those that fit completely in the height of 80.
    EXPECT_LE(static_cast<float>(kept) * t->font()->LineHeight(30), 80.0f + t->font()->LineHeight(30));
    t->verticalOverflow = eng::VerticalWrapMode::Overflow;
    t->SetVerticesDirty();
    EXPECT_GT(t->lines().size(), kept);
    // The glyph texture is baked for the size on screen: twice the scale, twice the pixels.
    const eng::Texture* atlas1 = t->mainTexture();
    ASSERT_NE(atlas1, nullptr);
    Resize(1440, 2560);
    // The mesh is requested at the new scale before the texture is read; font size 30 at scale 2
    // means 60 pixels, the number in the atlas name.
    t->mesh();
    EXPECT_NE(t->mainTexture(), atlas1);
    EXPECT_EQ(t->mainTexture()->name(), "FontAtlas60");
}

TEST_F(TextLayout, PreferredSizeAndUtf8) {
    Text* t = MakeText("Héllo ★", {1000, 100});
    EXPECT_EQ(t->lines().size(), 1u);
    // The text takes ten bytes in UTF-8, as é needs two and ★ three, so a count of bytes would
    // fail here.
    EXPECT_EQ(t->lines()[0].end, 7u);  // seven code points
    const float w = t->preferredWidth();
    EXPECT_GT(w, 50.0f);
    t->SetText("Héllo ★ Héllo ★");
    // More than twice, because the doubled text also has a space between the halves.
    EXPECT_GT(t->preferredWidth(), 2 * w);
    EXPECT_NEAR(t->preferredHeight(), t->font()->LineHeight(30), 1e-3f);
}

namespace {
// The coverage of the atlas pixels a glyph's texture coordinates cover.
std::vector<uint8_t> Coverage(const eng::Texture* t, const eng::Rect& uv) {
    // Texture coordinates are fractions of the atlas size; rounding brings back the whole pixel
    // even when the product falls just short of it, as 11.9999 for 12.
    const int x0 = static_cast<int>(std::lround(uv.xMin() * static_cast<float>(t->width())));
    const int x1 = static_cast<int>(std::lround(uv.xMax() * static_cast<float>(t->width())));
    const int y0 = static_cast<int>(std::lround(uv.yMin() * static_cast<float>(t->height())));
    const int y1 = static_cast<int>(std::lround(uv.yMax() * static_cast<float>(t->height())));
    std::vector<uint8_t> alpha;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) alpha.push_back(t->GetPixel(x, y).a);
    return alpha;
}
}  // namespace

TEST(FontAtlas, GrowsWithoutDisturbingWhatWasDrawnBefore) {
    eng::Font* f = eng::Font::Default(false);
    ASSERT_NE(f, nullptr);
    const int px = 97;  // a size nothing else here uses, so the atlas starts empty
    const eng::Texture* first = f->Atlas(px, {'A'});
    // Kept as a copy, because the same glyph gets other coordinates once the atlas has grown.
    const eng::Rect uvA = f->GetGlyph('A', px).uv;
    const std::vector<uint8_t> drawnA = Coverage(first, uvA);
    // An empty glyph would make the pixel comparisons below pass without proving anything.
    ASSERT_GT(std::accumulate(drawnA.begin(), drawnA.end(), 0), 0);

    std::vector<uint32_t> many;  // ASCII, Latin-1, Greek and Cyrillic: far more than the first atlas holds
    // The four ranges exclude their upper bounds and add 94 + 95 + 25 + 64 = 278 characters.
    for (uint32_t c = 0x21; c < 0x7F; ++c) many.push_back(c);
    for (uint32_t c = 0xA1; c < 0x100; ++c) many.push_back(c);
    for (uint32_t c = 0x391; c < 0x3AA; ++c) many.push_back(c);
    for (uint32_t c = 0x410; c < 0x450; ++c) many.push_back(c);
    const eng::Texture* grown = f->Atlas(px, many);
    ASSERT_NE(grown, first);
    EXPECT_GT(grown->height(), first->height());
    // A mesh built on the first atlas still draws the same pixels from it, and nothing more is
    // drawn into it once it has been replaced.
    EXPECT_EQ(Coverage(first, uvA), drawnA);
    const uint32_t retired = first->version();
    // Three small Greek letters that are not among the characters above, so the font has to draw
    // something new.
    f->Atlas(px, {0x3B1, 0x3B2, 0x3B3});
    EXPECT_EQ(first->version(), retired);
    // The grown atlas kept the glyph, at coordinates of its own.
    EXPECT_EQ(Coverage(grown, f->GetGlyph('A', px).uv), drawnA);
    // Every glyph asked for is already there, so the same texture comes back.
    EXPECT_EQ(f->Atlas(px, many), grown);

    std::vector<eng::Rect> placed;
    for (uint32_t c : many) {
        const eng::Rect uv = f->GetGlyph(c, px).uv;
        EXPECT_TRUE(uv.xMin() >= 0.0f && uv.yMin() >= 0.0f && uv.xMax() <= 1.0f && uv.yMax() <= 1.0f) << c;
        // Each glyph is compared with all those placed before it, so every pair is checked once.
        for (const eng::Rect& other : placed) EXPECT_FALSE(uv.Overlaps(other)) << "glyph " << c << " shares pixels";
        placed.push_back(uv);
    }
}
