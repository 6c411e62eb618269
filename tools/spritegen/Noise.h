#pragma once

#include <cstdint>

#include "tools/spritegen/Vec2.h"

namespace spritegen {

// Smooth value noise that repeats every `period` pixels in both directions, so textures made
// from it tile.
class Noise {
public:
    Noise(std::uint32_t seed, float period);

    // One octave with `cells` lattice cells per period; result in [0, 1].
    float Value(Vec2 p, int cells) const;
    // Sum of `octaves` octaves starting at `cells`, each twice as fine and half as strong; in [0, 1].
    float Fractal(Vec2 p, int cells, int octaves) const;

private:
    float Lattice(int x, int y, int cells) const;

    std::uint32_t seed_;
    float period_;
};

}  // namespace spritegen
