#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

// A TrueType face read from the system (DejaVu Sans, regular or bold). Metrics scale with the
// size; each pixel size gets an atlas texture, and a glyph is drawn into it the first time it is
// asked for. A full atlas is copied into a taller one; the old one stays valid for meshes built on it.
class Font {
public:
    struct Glyph {
        Rect quad;  // at the baked pixel size, relative to the pen on the baseline (y up)
        Rect uv;
        float advance = 0.0f;
    };

    // The shared regular or bold face; null (with one error logged) when the file is missing.
    static Font* Default(bool bold);
    static std::unique_ptr<Font> FromFile(const std::string& path);

    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t a, uint32_t b, float size) const;
    float Ascent(float size) const { return ascent_ * Scale(size); }
    float Descent(float size) const { return descent_ * Scale(size); }  // negative
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

    // The atlas for a pixel size, once it holds all these characters: take it before their glyphs,
    // which then keep to it. Characters the face lacks are drawn as '?'.
    const Texture* Atlas(int pixelSize, const std::vector<uint32_t>& codepoints);
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

private:
    struct Slot {
        Glyph glyph;
        int x = 0, y = 0;  // top-left corner in the atlas, rows from the top
        int w = 0, h = 0;
    };
    struct Baked {
        std::unique_ptr<Texture> texture;
        std::vector<std::unique_ptr<Texture>> retired;  // smaller copies meshes may still draw from
        std::unordered_map<uint32_t, Slot> glyphs;
        float scale = 1.0f;
        int penX = 0, shelfY = 0, shelfHeight = 0;
    };
    Font() = default;
    float Scale(float size) const;
    int GlyphIndex(uint32_t codepoint) const;
    Baked& Bake(int pixelSize);
    Slot& Draw(Baked& baked, uint32_t codepoint);
    static bool Place(Baked& baked, Slot& slot);
    static bool Grow(Baked& baked);
    static void PlaceUv(Slot& slot, int width, int height);
    static std::vector<uint8_t> ClearWhite(int width, int height);

    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<uint32_t, float> advanceCache_;
    std::map<int, Baked> atlases_;
};

}  // namespace eng
