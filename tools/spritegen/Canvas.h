#pragma once

#include <cstdint>
#include <vector>

#include "tools/spritegen/Color.h"
#include "tools/spritegen/Paint.h"
#include "tools/spritegen/Shape.h"

namespace spritegen {

// An RGBA float image that shapes are composited onto ("over"), anti-aliased by supersampling
// the band around each edge. Pixel (x, y) covers [x, x+1) x [y, y+1).
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Vec2 Centre() const { return Size() * 0.5f; }

    // Composites `paint` where `shape` is. A positive `feather` replaces the crisp edge by a
    // soft ramp that wide on each side of it (glows, shadows, soft particles).
    void Fill(const Shape& shape, const Paint& paint, float feather = 0.0f);
    // As Fill, repeated across the edges so that the picture tiles seamlessly.
    void FillTiled(const Shape& shape, const Paint& paint, float feather = 0.0f);
    // Soft shadow of `shape`, moved by `offset`.
    void Shadow(const Shape& shape, Vec2 offset, float softness, Color color);
    // Removes coverage: alpha is scaled down where `shape` is.
    void Erase(const Shape& shape, float feather = 0.0f);
    // Scales the alpha of every pixel by `mask` at that pixel.
    void MultiplyAlpha(const Paint& mask);

    Color At(int x, int y) const;  // straight colour
    // Bilinear sample with wrap-around, in pixel coordinates.
    Color Sample(Vec2 p) const;
    std::vector<std::uint8_t> ToRgba8() const;

private:
    struct Premultiplied {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    void BleedIntoTransparent(std::vector<Color>& colors) const;
    float Coverage(const Shape& shape, int x, int y, float feather) const;
    template <typename Op>
    void ForEachCovered(const Shape& shape, float feather, Op op);
    Premultiplied& Pixel(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Premultiplied& Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
};

}  // namespace spritegen
