/*
 * Turns a UTF-8 string into code points, breaks them into lines and emits one textured quad per
 * visible glyph. SetText and Reflect feed Decode, and everything after it works on codes_, never
 * on bytes. OnPopulateMesh settles the size, calls LayoutLines at that size and places the glyphs,
 * leaving lines_, resolvedSize_ and atlas_ behind for the accessors. Layout and measuring are in
 * canvas units; only the glyph atlas works in pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }
}  // namespace

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    Decode();
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (size == fontSize) return;
    fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    alignment = a;
    SetVerticesDirty();
}

// Invalid UTF-8 becomes '?' instead of failing. For example the bytes C3 A9 give 3, then (3 << 6)
// | 0x29 = 0xE9.
void Text::Decode() {
    codes_.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
    const size_t n = text_.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = s[i];
        int extra = 0;
        if (c >= 0xF0) c &= 0x07, extra = 3;
        else if (c >= 0xE0) c &= 0x0F, extra = 2;
        else if (c >= 0xC0) c &= 0x1F, extra = 1;
        else if (c >= 0x80) c = '?';  // a stray continuation byte
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            // The offending byte is not consumed, so the outer loop reads it again as the start of
            // the next character.
            if (i >= n || (s[i] & 0xC0) != 0x80) {
                c = '?';
                break;
            }
            c = (c << 6) | (s[i] & 0x3F);
        }
        // Dropping '\r' makes CRLF count as a single line break.
        if (c != '\r') codes_.push_back(c);
    }
}

Font* Text::font() const { return Font::Default(fontStyle == FontStyle::Bold); }

// Null until a mesh build has had text to place.
const Texture* Text::mainTexture() const { return atlas_; }

// Greedy wrapping in one pass; lines are half-open ranges into codes_. With a font there is at
// least one line, even for empty text, and a final '\n' adds an empty one. With advances of 10, no
// kerning and wrapWidth 35, "ab cd" overflows at 'c' (40), giving {0, 2} and {3, 5}, each 20 wide.
std::vector<Text::Line> Text::LayoutLines(float size, float wrapWidth) const {
    std::vector<Line> out;
    const Font* f = font();
    if (!f) return out;
    auto raw = [&](size_t b, size_t e) {
        float w = 0.0f;
        for (size_t i = b; i < e; ++i) w += f->Advance(codes_[i], size) + (i > b ? f->Kerning(codes_[i - 1], codes_[i], size) : 0.0f);
        return w;
    };
    auto measure = [&](size_t b, size_t e) {
        while (e > b && IsSpace(codes_[e - 1])) --e;  // trailing spaces take no room
        return raw(b, e);
    };
    size_t begin = 0;
    float width = 0.0f;
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < codes_.size(); ++i) {
        const uint32_t c = codes_[i];
        if (c == '\n') {
            out.push_back({begin, i, measure(begin, i)});
            begin = i + 1;
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        float adv = f->Advance(c, size) + (i > begin ? f->Kerning(codes_[i - 1], c, size) : 0.0f);
        // Spaces never cause a break themselves, and i > begin keeps at least one character on a
        // line however narrow the box is.
        if (wrapWidth > 0.0f && !IsSpace(c) && width + adv > wrapWidth + 1e-3f && i > begin) {
            if (lastSpace != std::string::npos) {
                out.push_back({begin, lastSpace, measure(begin, lastSpace)});
                begin = lastSpace + 1;
            } else {
                out.push_back({begin, i, measure(begin, i)});  // a word longer than the line
                begin = i;
            }
            // The old space now lies before begin, so it must not serve as a break again.
            lastSpace = std::string::npos;
            // The part of the word already passed moves to the new line. The advance is computed
            // again because a character that now starts a line has no kerning.
            width = raw(begin, i);
            adv = f->Advance(c, size) + (i > begin ? f->Kerning(codes_[i - 1], c, size) : 0.0f);
        }
        if (IsSpace(c)) lastSpace = i;
        width += adv;
    }
    out.push_back({begin, codes_.size(), measure(begin, codes_.size())});
    return out;
}

bool Text::Fits(float size, const Rect& r) const {
    const Font* f = font();
    if (!f) return true;
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    const auto ls = LayoutLines(size, wrap ? r.width : 0.0f);
    const float h = static_cast<float>(ls.size()) * f->LineHeight(size) * lineSpacing;
    if (h > r.height + 1e-3f) return false;
    if (!wrap)
        for (const auto& l : ls)
            if (l.width > r.width + 1e-3f) return false;
    if (wrap) {
        // A single word wider than the box does not fit either.
        for (const auto& l : ls)
            if (l.width > r.width + 1e-3f) return false;
    }
    return true;
}

// Binary search for the largest size that fits, assuming that if one size fits, smaller ones do
// too. In 10..40 with 30 as the limit it tries 25, 33, 29, 31, 30. When nothing fits, the minimum
// is returned.
int Text::ResolveSize(const Rect& r) const {
    if (!resizeTextForBestFit) return fontSize;
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(static_cast<float>(mid), r)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Canvas units to whole screen pixels: size 14 at scale 1.5 gives 21. The floor of 1 keeps the
// division by this value in OnPopulateMesh valid.
int Text::PixelSize(float size) const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    return std::max(1, static_cast<int>(std::lround(size * s)));
}

// The mesh is asked for first because resolvedSize_ is set in OnPopulateMesh.
int Text::resolvedFontSize() {
    mesh();
    return resolvedSize_;
}

const std::vector<Text::Line>& Text::lines() {
    mesh();
    return lines_;
}

// Measures at fontSize, not the best-fit size, and without wrapping, so only '\n' splits lines.
float Text::preferredWidth() {
    float w = 0.0f;
    for (const auto& l : LayoutLines(static_cast<float>(fontSize), 0.0f)) w = std::max(w, l.width);
    return w;
}

// When wrapping, the result depends on the rectangle's current width, so the width has to be
// settled before this is asked.
float Text::preferredHeight() {
    Font* f = font();
    if (!f) return 0.0f;
    const RectTransform* rt = rectTransform();
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0.0f;
    const auto ls = LayoutLines(static_cast<float>(fontSize), wrap);
    return static_cast<float>(ls.size()) * f->LineHeight(static_cast<float>(fontSize)) * lineSpacing;
}

void Text::OnPopulateMesh(UiMesh& m) {
    // Cleared before the early returns, so a build without a font or rectangle leaves no stale
    // lines or texture.
    lines_.clear();
    atlas_ = nullptr;
    const RectTransform* rt = rectTransform();
    Font* f = font();
    if (!rt || !f) return;
    const Rect r = rt->rect();
    const int isize = ResolveSize(r);
    resolvedSize_ = isize;
    const float size = static_cast<float>(isize);
    lines_ = LayoutLines(size, horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0.0f);
    const float lineH = f->LineHeight(size) * lineSpacing;
    const float ascent = f->Ascent(size), descent = f->Descent(size);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        const float glyphH = ascent - descent;
        // The first line needs only its glyph height, each further one a full lineH. With height
        // 50, glyphH 16 and lineH 20, floor(34 / 20) + 1 = 2 lines stay.
        size_t fit = r.height + 1e-3f < glyphH ? 0 : static_cast<size_t>(std::floor((r.height - glyphH) / lineH + 1e-3f)) + 1;
        if (lines_.size() > fit) lines_.resize(fit);
    }
    // Empty text still has one line, so both are checked; the size() - 1 below would wrap around
    // on an empty list.
    if (lines_.empty() || codes_.empty()) return;
    const float blockH = static_cast<float>(lines_.size() - 1) * lineH + (ascent - descent);
    const float ay = AnchorY(alignment), ax = AnchorX(alignment);
    // The spare height is shared out by the anchor: with 50 high and a block of 36, middle
    // alignment starts 7 below the top. A block taller than the box gives a negative share and
    // sticks out.
    const float blockTop = r.yMax() - (1.0f - ay) * (r.height - blockH);
    const int pixel = PixelSize(size);
    // Glyph quads are measured at the pixel size; k brings them back to canvas units.
    const float k = size / static_cast<float>(pixel);
    atlas_ = f->Atlas(pixel, codes_);
    const Color32 c = UiMesh::ToColor32(color);
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const float baseline = blockTop - ascent - static_cast<float>(li) * lineH;
        // line.width excludes trailing spaces, so they do not shift centred or right-aligned text.
        float pen = r.xMin() + ax * (r.width - line.width);
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t code = codes_[i];
            if (i > line.begin) pen += f->Kerning(codes_[i - 1], code, size);
            if (!IsSpace(code)) {
                const Font::Glyph& g = f->GetGlyph(code, pixel);
                if (g.quad.width > 0 && g.quad.height > 0)
                    m.AddQuad(Rect{pen + g.quad.x * k, baseline + g.quad.y * k, g.quad.width * k, g.quad.height * k}, g.uv, c);
            }
            // Advances at the layout size, not the pixel size, so the pen agrees with the widths
            // LayoutLines measured.
            pen += f->Advance(code, size);
        }
    }
}

void Text::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("text", text_);
    f("fontSize", fontSize);
    f("fontStyle", fontStyle);
    f("alignment", alignment);
    f("horizontalOverflow", horizontalOverflow);
    f("verticalOverflow", verticalOverflow);
    f("resizeTextForBestFit", resizeTextForBestFit);
    f("resizeTextMinSize", resizeTextMinSize);
    f("resizeTextMaxSize", resizeTextMaxSize);
    f("lineSpacing", lineSpacing);
    // Loading writes text_ directly, bypassing SetText, so codes_ must be rebuilt here.
    if (!f.writing()) Decode();
}

}  // namespace eng
