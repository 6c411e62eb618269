/*
 * Produces repeatable noise by hashing lattice corners to fixed values and blending between them.
 * Value finds the cell around a point and mixes its four corners; Fractal adds several Value
 * layers of growing fineness. Nothing changes after construction, so the same seed, period and
 * point give the same result.
 */
#include "tools/spritegen/Noise.h"

#include <cmath>

#include "tools/spritegen/Maths.h"

namespace spritegen {

namespace {

// Quintic ease with zero first and second derivatives at 0 and 1, so no creases show along cell
// borders.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

Noise::Noise(std::uint32_t seed, float period) : seed_(seed), period_(period) {}

float Noise::Lattice(int x, int y, int cells) const {
    // Wrapping the indices makes the last column meet the first, which is what lets the noise
    // tile. The cell count enters the hash too, so octaves do not repeat one another's corner
    // values. Unsigned overflow here is well defined.
    std::uint32_t h = static_cast<std::uint32_t>(WrapIndex(x, cells)) * 374761393u +
                      static_cast<std::uint32_t>(WrapIndex(y, cells)) * 668265263u + seed_ * 2246822519u +
                      static_cast<std::uint32_t>(cells) * 3266489917u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result covers 0 to 1 with both ends possible.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Noise::Value(Vec2 p, int cells) const {
    const float fx = p.x / period_ * static_cast<float>(cells);
    const float fy = p.y / period_ * static_cast<float>(cells);
    // Floor rather than a plain cast, which would round negative positions towards zero and break
    // the pattern there. With period 128 and 4 cells, x = 120 gives 3.75: column 3, blended with
    // column 4, which wraps to 0.
    const int x = static_cast<int>(std::floor(fx));
    const int y = static_cast<int>(std::floor(fy));
    const float tx = Fade(fx - static_cast<float>(x));
    const float ty = Fade(fy - static_cast<float>(y));
    const float a = Lattice(x, y, cells) + (Lattice(x + 1, y, cells) - Lattice(x, y, cells)) * tx;
    const float b = Lattice(x, y + 1, cells) + (Lattice(x + 1, y + 1, cells) - Lattice(x, y + 1, cells)) * tx;
    return a + (b - a) * ty;
}

float Noise::Fractal(Vec2 p, int cells, int octaves) const {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Doubling keeps a whole number of cells per period, so every octave tiles.
        sum += Value(p, cells << i) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range at 0 to 1; three octaves add up to 0.875. At
    // least one octave is needed, or this is 0 / 0.
    return sum / total;
}

}  // namespace spritegen
