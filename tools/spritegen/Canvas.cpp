/*
 * Draws smooth-edged shapes into a grid of premultiplied float pixels and turns the result into
 * 8-bit RGBA with straight alpha. Fill and Erase share one loop that limits the work to the
 * shape's bounds and weighs each pixel by how much of it is covered; shadows and tiled shapes are
 * built on Fill. Each call changes what is already there, so the order of drawing matters. Pixel
 * centres lie at half coordinates, and reading single colours wraps around the edges.
 */
#include "tools/spritegen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/spritegen/Maths.h"

namespace spritegen {

namespace {

constexpr int kSubsamples = 4;
// Each pass carries colour one pixel further, so empty pixels up to four steps from a covered one
// are filled.
constexpr int kBleedPasses = 4;

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

// Turns the signed distance to the shape, negative inside, into a coverage from 0 to 1. With a
// feather the value falls smoothly from 1 at -feather to 0 at +feather, so the blur lies on both
// sides of the edge.
float Canvas::Coverage(const Shape& shape, int x, int y, float feather) const {
    const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    const float d = shape.Distance(centre);
    if (feather > 0.0f) {
        return 1.0f - SmoothStep(-feather, feather, d);
    }
    // The edge cannot cross a pixel whose centre is further from it than half the diagonal.
    constexpr float kHalfDiagonal = 0.7072f;
    if (d >= kHalfDiagonal) {
        return 0.0f;
    }
    if (d <= -kHalfDiagonal) {
        return 1.0f;
    }
    // Each subsample contributes a linear ramp one subsample wide.
    float sum = 0.0f;
    for (int j = 0; j < kSubsamples; ++j) {
        for (int i = 0; i < kSubsamples; ++i) {
            const Vec2 p{static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSubsamples,
                         static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSubsamples};
            // The factor turns the distance into subsample units. For a vertical edge through the
            // pixel centre the columns lie at -0.375, -0.125, 0.125 and 0.375, which give 1, 1, 0
            // and 0, a coverage of 0.5.
            sum += std::clamp(0.5f - shape.Distance(p) * kSubsamples, 0.0f, 1.0f);
        }
    }
    return sum / (kSubsamples * kSubsamples);
}

// Calls op with the stored pixel, its coverage and its centre, and skips pixels with no coverage.
// The range is clipped to the canvas, so a shape wholly outside it changes nothing.
template <typename Op>
void Canvas::ForEachCovered(const Shape& shape, float feather, Op op) {
    const Shape::Box& b = shape.Bounds();
    // A feathered edge reaches outside the bounds by its width. The two extra pixels leave room
    // for the smoothed edge of a sharp shape.
    const float margin = feather + 2.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.min.x - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.min.y - margin)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(b.max.x + margin)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(b.max.y + margin)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float c = Coverage(shape, x, y, feather);
            if (c > 0.0f) {
                op(Pixel(x, y), c, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float feather) {
    ForEachCovered(shape, feather, [&paint](Premultiplied& dst, float coverage, Vec2 p) {
        const Color c = paint.At(p);
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        const float keep = 1.0f - a;
        // The paint's straight colour is multiplied by a, while dst already holds premultiplied
        // values. Red at a = 0.5 over opaque blue gives (0.5, 0, 0.5) with alpha 1.
        dst = {c.r * a + dst.r * keep, c.g * a + dst.g * keep, c.b * a + dst.b * keep, a + dst.a * keep};
    });
}

// Draws the shape and its eight neighbours one canvas size away, so that what leaves on one side
// comes in on the other. At a width of 64, a shape reaching x = 70 also covers the left edge up to
// x = 6. Parts more than one canvas size outside are not brought back.
void Canvas::FillTiled(const Shape& shape, const Paint& paint, float feather) {
    const Shape::Box& b = shape.Bounds();
    const float margin = feather + 2.0f;
    for (int ty = -1; ty <= 1; ++ty) {
        for (int tx = -1; tx <= 1; ++tx) {
            const Vec2 offset{static_cast<float>(tx * width_), static_cast<float>(ty * height_)};
            const Vec2 lo = b.min + offset;
            const Vec2 hi = b.max + offset;
            if (hi.x + margin < 0.0f || hi.y + margin < 0.0f || lo.x - margin > static_cast<float>(width_) ||
                lo.y - margin > static_cast<float>(height_)) {
                continue;
            }
            // The point is moved back before the paint is asked, so a gradient or pattern travels
            // with its copy and meets itself across the edge. The reference to paint is only used
            // during this call.
            const Paint moved(Paint::ColorFn([&paint, offset](Vec2 p) { return paint.At(p - offset); }));
            Fill(shape.Translated(offset), moved, feather);
        }
    }
}

void Canvas::Shadow(const Shape& shape, Vec2 offset, float softness, Color color) {
    // The softness becomes the feather of the fill. The shadow blends over what is there, so it
    // has to be drawn before the shape that casts it.
    Fill(shape.Translated(offset), color, softness);
}

void Canvas::Erase(const Shape& shape, float feather) {
    ForEachCovered(shape, feather, [](Premultiplied& dst, float coverage, Vec2) {
        const float keep = 1.0f - coverage;
        // Colour shrinks together with alpha because it is premultiplied; lowering alpha alone
        // would make the colour brighter when it is divided out later.
        dst = {dst.r * keep, dst.g * keep, dst.b * keep, dst.a * keep};
    });
}

// Only the alpha of the mask counts, and every pixel of the canvas is visited. The factor is
// clamped to 1, so the mask can fade the picture but not strengthen it.
void Canvas::MultiplyAlpha(const Paint& mask) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float k = std::clamp(mask.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}).a, 0.0f, 1.0f);
            Premultiplied& p = Pixel(x, y);
            p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    }
}

Color Canvas::At(int x, int y) const {
    const Premultiplied& p = Pixel(WrapIndex(x, width_), WrapIndex(y, height_));
    // An empty pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (p.a <= 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Blends the four nearest pixels. The point (2.5, 1.5) returns pixel (2, 1) exactly, and (3.0,
// 1.5) is half of pixels 2 and 3.
Color Canvas::Sample(Vec2 p) const {
    const float fx = p.x - 0.5f;
    const float fy = p.y - 0.5f;
    // Rounding goes down and not toward zero, so the weights stay between 0 and 1 left of the
    // first centre: x = 0 gives index -1 with weight 0.5, and the index then wraps.
    const int x = static_cast<int>(std::floor(fx));
    const int y = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x);
    const float ty = fy - static_cast<float>(y);
    Premultiplied sum;
    const auto add = [&](int px, int py, float w) {
        const Premultiplied& s = Pixel(WrapIndex(px, width_), WrapIndex(py, height_));
        sum = {sum.r + s.r * w, sum.g + s.g * w, sum.b + s.b * w, sum.a + s.a * w};
    };
    add(x, y, (1 - tx) * (1 - ty));
    add(x + 1, y, tx * (1 - ty));
    add(x, y + 1, (1 - tx) * ty);
    add(x + 1, y + 1, tx * ty);
    if (sum.a <= 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // The sum is built from premultiplied values and divided at the end, so an empty neighbour
    // lowers alpha without darkening: half opaque red and half nothing stays red with alpha 0.5.
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<Color> colors;
    colors.reserve(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            colors.push_back(At(x, y));
        }
    }
    BleedIntoTransparent(colors);
    std::vector<std::uint8_t> out;
    out.reserve(colors.size() * 4);
    const auto byte = [](float v) {
        // Clamping comes before the conversion because a value outside 0 to 1 would not fit in a
        // byte. The value 0.5 becomes 127.5 and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Color& c : colors) {
        out.insert(out.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
    return out;
}

void Canvas::BleedIntoTransparent(std::vector<Color>& colors) const {
    // Transparent pixels take the colour of their covered neighbours, so that filtering the
    // picture in the game does not pull dark fringes in from the empty background.
    std::vector<bool> known(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        known[i] = colors[i].a > 0.0f;
    }
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Newly filled pixels go into a copy, so a pass reads only colours known when it began.
        // Marking them in known at once would let the sweep drag colour across the whole row to
        // the right and down.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * width_ + x);
                if (known[i]) {
                    continue;
                }
                Color sum{0.0f, 0.0f, 0.0f, 0.0f};
                float n = 0.0f;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Neighbours beyond the edge are skipped and not wrapped, unlike in At.
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) {
                        continue;
                    }
                    const std::size_t j = static_cast<std::size_t>(ny * width_ + nx);
                    if (known[j]) {
                        sum = {sum.r + colors[j].r, sum.g + colors[j].g, sum.b + colors[j].b, 0.0f};
                        n += 1.0f;
                    }
                }
                if (n > 0.0f) {
                    // The pixel takes the plain average of its known neighbours. Alpha stays 0, so
                    // the picture looks the same and only filtering sees the colour.
                    colors[i] = {sum.r / n, sum.g / n, sum.b / n, 0.0f};
                    next[i] = true;
                }
            }
        }
        known = std::move(next);
    }
}

}  // namespace spritegen
