#pragma once

// A span of floats: Random() draws in [min, max]; InRange excludes both ends.
class Range {
public:
    Range() = default;
    Range(float min, float max) : min(min), max(max) {}
    float Random() const;
    bool InRange(float distance) const { return min < distance && distance < max; }

    float min = 0.0f;
    float max = 0.0f;
};
