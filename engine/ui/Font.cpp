#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace eng {

struct Font::Info {
    stbtt_fontinfo font;
};

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Characters every atlas holds beyond printable ASCII and Latin-1.
const int kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2192, 0x2605, 0x2713};
}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::unique_ptr<Font> f(new Font());
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<Info>();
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
        tried[i] = true;
        faces[i] = FromFile(bold ? kBold : kRegular);
        if (!faces[i]) Debug::LogError(std::string("Font file missing or unreadable: ") + (bold ? kBold : kRegular));
    }
    return faces[i].get();
}

float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, size); }

int Font::GlyphIndex(uint32_t codepoint) const {
    int g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    if (g == 0 && codepoint >= 32) g = stbtt_FindGlyphIndex(&info_->font, '?');
    return g;
}

float Font::Advance(uint32_t codepoint, float size) const {
    auto it = advanceCache_.find(codepoint);
    if (it == advanceCache_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info_->font, GlyphIndex(codepoint), &adv, &lsb);
        it = advanceCache_.emplace(codepoint, static_cast<float>(adv)).first;
    }
    return it->second * Scale(size);
}

float Font::Kerning(uint32_t a, uint32_t b, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, GlyphIndex(a), GlyphIndex(b))) * Scale(size);
}

Font::Baked& Font::Bake(int pixelSize) {
    auto it = atlases_.find(pixelSize);
    if (it != atlases_.end()) return it->second;
    std::vector<int> codes;
    for (int c = 32; c < 127; ++c) codes.push_back(c);
    for (int c = 160; c < 256; ++c) codes.push_back(c);
    codes.insert(codes.end(), std::begin(kExtras), std::end(kExtras));
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = static_cast<int>(codes.size());
    range.chardata_for_range = packed.data();

    int side = 128;
    std::vector<unsigned char> bitmap;
    for (; side <= 4096; side *= 2) {
        bitmap.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), side, side, 0, 1, nullptr)) continue;
        const int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok || side >= 4096) break;
    }
    Baked baked;
    // White with coverage in alpha; texture rows run bottom-up.
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const size_t dst = (static_cast<size_t>(side - 1 - y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4;
            rgba[dst] = rgba[dst + 1] = rgba[dst + 2] = 255;
            rgba[dst + 3] = bitmap[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)];
        }
    baked.texture = std::make_unique<Texture>();
    baked.texture->SetPixels(side, side, std::move(rgba));
    baked.texture->SetName("FontAtlas" + std::to_string(pixelSize));
    const float s = static_cast<float>(side);
    for (size_t i = 0; i < codes.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.quad = Rect::MinMaxRect(p.xoff, -p.yoff2, p.xoff2, -p.yoff);
        g.uv = Rect::MinMaxRect(p.x0 / s, 1.0f - p.y1 / s, p.x1 / s, 1.0f - p.y0 / s);
        g.advance = p.xadvance;
        baked.glyphs.emplace(static_cast<uint32_t>(codes[i]), g);
    }
    return atlases_.emplace(pixelSize, std::move(baked)).first->second;
}

const Texture* Font::Atlas(int pixelSize) { return Bake(pixelSize).texture.get(); }

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    Baked& b = Bake(pixelSize);
    auto it = b.glyphs.find(codepoint);
    if (it == b.glyphs.end()) it = b.glyphs.find('?');
    return it->second;
}

}  // namespace eng
