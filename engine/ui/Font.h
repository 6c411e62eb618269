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
// size; glyph pictures are baked into one atlas texture per pixel size on first use.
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

    // The atlas for a pixel size and a glyph in it (characters the atlas lacks come back as '?').
    const Texture* Atlas(int pixelSize);
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    int atlasCount() const { return static_cast<int>(atlases_.size()); }

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

private:
    struct Baked {
        std::unique_ptr<Texture> texture;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    Font() = default;
    float Scale(float size) const;
    int GlyphIndex(uint32_t codepoint) const;
    Baked& Bake(int pixelSize);

    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<uint32_t, float> advanceCache_;
    std::map<int, Baked> atlases_;
};

}  // namespace eng
