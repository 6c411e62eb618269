/*
 * Loads TrueType faces through stb_truetype, measures characters and draws their glyphs into one
 * atlas texture per pixel size. Atlas and GetGlyph both go through Bake, which finds or creates
 * the atlas, and Draw, which rasterises a missing glyph into the space Place reserves for it.
 * Place fills the atlas in shelves from the top and calls Grow when it runs out of height. Growing
 * replaces the texture and rewrites the stored uvs, so a caller has to take the atlas and the
 * glyph coordinates after the last glyph it needs has been drawn.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace eng {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Clear pixels between glyphs, so filtering never bleeds a neighbour in.
constexpr int kPadding = 1;
constexpr int kMinSide = 128;
constexpr int kMaxSide = 4096;
}  // namespace

// Defined here because Info is incomplete in the header, and destroying the unique_ptr needs the
// full type.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::unique_ptr<Font> f(new Font());
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<Info>();
    // stbtt_fontinfo keeps a pointer into the file bytes instead of copying them, so data_ must
    // stay unchanged for as long as the face is used.
    if (f->data_.empty() || !stbtt_InitFont(&f->info_->font, f->data_.data(), stbtt_GetFontOffsetForIndex(f->data_.data(), 0)))
        return nullptr;
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&f->info_->font, &a, &d, &g);
    f->ascent_ = static_cast<float>(a);
    f->descent_ = static_cast<float>(d);
    f->lineGap_ = static_cast<float>(g);
    return f;
}

Font* Font::Default(bool bold) {
    static std::unique_ptr<Font> faces[2];
    static bool tried[2] = {false, false};
    const int i = bold ? 1 : 0;
    if (!tried[i]) {
        // Marked before loading, so a face that failed is not read from disk again on later calls.
        tried[i] = true;
        faces[i] = FromFile(bold ? kBold : kRegular);
        if (!faces[i]) Debug::LogError(std::string("Font file missing or unreadable: ") + (bold ? kBold : kRegular));
    }
    return faces[i].get();
}

// Size means pixels per em, not the height from ascent to descent. With 2048 units per em, size 32
// gives 1/64, so an advance of 1024 units becomes 16 pixels.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, size); }

int Font::GlyphIndex(uint32_t codepoint) const {
    int g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    // Index 0 means the face has no such glyph. Control codes keep index 0 here instead of turning
    // into a question mark.
    if (g == 0 && codepoint >= 32) g = stbtt_FindGlyphIndex(&info_->font, '?');
    return g;
}

float Font::Advance(uint32_t codepoint, float size) const {
    auto it = advanceCache_.find(codepoint);
    if (it == advanceCache_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info_->font, GlyphIndex(codepoint), &adv, &lsb);
        // Cached in unscaled font units, so one entry per character serves every size.
        it = advanceCache_.emplace(codepoint, static_cast<float>(adv)).first;
    }
    return it->second * Scale(size);
}

float Font::Kerning(uint32_t a, uint32_t b, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, GlyphIndex(a), GlyphIndex(b))) * Scale(size);
}

// Finds or creates the atlas for a size. Size 32 needs 32 * 12 = 384 pixels, so the width doubles
// from 128 to 512 and the height starts at 128. Map entries do not move, so the returned reference
// survives later sizes being added.
Font::Baked& Font::Bake(int pixelSize) {
    auto it = atlases_.find(pixelSize);
    if (it != atlases_.end()) return it->second;
    Baked baked;
    baked.scale = Scale(static_cast<float>(pixelSize));
    // Wide enough for a line of a dozen or more glyphs; it grows downwards when full.
    int width = kMinSide;
    while (width < pixelSize * 12 && width < kMaxSide) width *= 2;
    const int height = std::max(kMinSide, width / 4);
    baked.texture = std::make_unique<Texture>();
    baked.texture->SetPixels(width, height, ClearWhite(width, height));
    baked.texture->SetName("FontAtlas" + std::to_string(pixelSize));
    return atlases_.emplace(pixelSize, std::move(baked)).first->second;
}

std::vector<uint8_t> Font::ClearWhite(int width, int height) {
    // White with no coverage, so filtering at a glyph's edge never darkens it.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgba(pixels * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    return rgba;
}

// Doubles the height and leaves the width alone, so slots keep their position counted from the
// top. Only their uvs change, because those are fractions of the height. Returns false once the
// height limit is reached.
bool Font::Grow(Baked& baked) {
    const Texture& old = *baked.texture;
    const int width = old.width(), oldHeight = old.height();
    if (oldHeight >= kMaxSide) return false;
    const int height = oldHeight * 2;
    // Rows run bottom-up: the old picture becomes the top of the taller one.
    std::vector<uint8_t> rgba = ClearWhite(width, height);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::copy(old.pixels().begin(), old.pixels().end(), rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (height - oldHeight));
    auto grown = std::make_unique<Texture>();
    grown->SetPixels(width, height, std::move(rgba));
    grown->SetName(old.name());
    // Meshes built before keep drawing from the old texture with their old coordinates.
    baked.retired.push_back(std::move(baked.texture));
    baked.texture = std::move(grown);
    for (auto& [code, slot] : baked.glyphs) PlaceUv(slot, width, height);
    return true;
}

// Slots count rows from the top while uv runs from the bottom, hence the flip. In a 512x128 atlas
// a 16x32 slot at the top-left corner spans v from 0.75 to 1; after growing to 256 rows it spans
// 0.875 to 1.
void Font::PlaceUv(Slot& slot, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    slot.glyph.uv = Rect::MinMaxRect(static_cast<float>(slot.x) / w, 1.0f - static_cast<float>(slot.y + slot.h) / h,
                                     static_cast<float>(slot.x + slot.w) / w, 1.0f - static_cast<float>(slot.y) / h);
}

Font::Slot& Font::Draw(Baked& baked, uint32_t codepoint) {
    Slot slot;
    const int index = GlyphIndex(codepoint < 32 ? '?' : codepoint);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, index, baked.scale, baked.scale, &x0, &y0, &x1, &y1);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &adv, &lsb);
    slot.glyph.advance = static_cast<float>(adv) * baked.scale;
    slot.w = std::max(0, x1 - x0);
    slot.h = std::max(0, y1 - y0);
    if (slot.w > 0 && slot.h > 0 && Place(baked, slot)) {
        // The bitmap box has y pointing down and the quad has y pointing up, so the edges swap and
        // change sign: y0 = -20 and y1 = 4 become a quad from -4 to 20.
        slot.glyph.quad = Rect::MinMaxRect(static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(x1),
                                           static_cast<float>(-y0));
        std::vector<unsigned char> coverage(static_cast<size_t>(slot.w) * static_cast<size_t>(slot.h));
        stbtt_MakeGlyphBitmap(&info_->font, coverage.data(), slot.w, slot.h, slot.w, baked.scale, baked.scale, index);
        // Fetched only after Place, which may have swapped in a taller texture. Just the alpha
        // bytes are written below, so the colour stays white.
        Texture& t = *baked.texture;
        std::vector<uint8_t>& rgba = t.EditPixels();
        for (int y = 0; y < slot.h; ++y) {
            const size_t row = static_cast<size_t>(t.height() - 1 - (slot.y + y)) * static_cast<size_t>(t.width());
            for (int x = 0; x < slot.w; ++x)
                rgba[(row + static_cast<size_t>(slot.x + x)) * 4 + 3] =
                    coverage[static_cast<size_t>(y) * static_cast<size_t>(slot.w) + static_cast<size_t>(x)];
        }
        PlaceUv(slot, t.width(), t.height());
    } else {
        // The advance set above is kept, so the pen still moves, and the slot is stored all the
        // same, so the glyph is not tried again.
        slot.w = slot.h = 0;  // a space, or a glyph too big for any atlas: nothing to draw
    }
    return baked.glyphs.emplace(codepoint, slot).first->second;
}

// Reserves room for a glyph plus its padding at the pen, or on a new shelf when the row is full:
// at width 512, a pen at 500 and a padded width of 17 start a new shelf. A glyph wider than the
// atlas fails at once, since growing adds only height.
bool Font::Place(Baked& baked, Slot& slot) {
    const int w = slot.w + kPadding, h = slot.h + kPadding;
    const int width = baked.texture->width();
    if (w > width) return false;
    if (baked.penX + w > width) {  // next shelf
        baked.shelfY += baked.shelfHeight;
        baked.penX = 0;
        baked.shelfHeight = 0;
    }
    while (baked.shelfY + h > baked.texture->height())
        if (!Grow(baked)) return false;
    slot.x = baked.penX;
    slot.y = baked.shelfY;
    baked.penX += w;
    baked.shelfHeight = std::max(baked.shelfHeight, h);
    return true;
}

// The texture pointer is read after the loop because any Draw in it may replace the texture.
const Texture* Font::Atlas(int pixelSize, const std::vector<uint32_t>& codepoints) {
    Baked& b = Bake(pixelSize);
    for (uint32_t c : codepoints)
        if (!b.glyphs.count(c)) Draw(b, c);
    return b.texture.get();
}

// Draws the glyph if it is missing, which may grow the atlas and leave a texture pointer taken
// earlier out of step with the new uvs.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    Baked& b = Bake(pixelSize);
    auto it = b.glyphs.find(codepoint);
    return it != b.glyphs.end() ? it->second.glyph : Draw(b, codepoint).glyph;
}

}  // namespace eng
