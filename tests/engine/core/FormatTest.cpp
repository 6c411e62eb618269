#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/Format.h"

namespace {

template <class F>
std::string StandardText(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The web build writes numbers with ShortestText; saves and analytics must read the same
// there as on the desktop, whose library writes them with std::to_chars.
TEST(ShortestText, MatchesTheStandardLibrary) {
    const double doubles[] = {0.0, -0.0, 1.0, -2.0, 0.5, 0.1, 1.0 / 3.0, 100.0, 1234.5, 1e-4, 1.5e-4, 0.001, 1e15,
                              1e16, 123456789012345680.0, 1e20, 1e21, 1e22, 1e23, 5e-324, 2.2250738585072014e-308,
                              std::numeric_limits<double>::max(), 9007199254740993.0, 0.3, 2.675, 1e100, -7.25e-9};
    for (double d : doubles) EXPECT_EQ(eng::ShortestText(d, false), StandardText(d)) << d;
    const float floats[] = {0.0f, 1.0f, 0.1f, 0.2f, 16777216.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f,
                            123.456f, 1e10f, 1e7f, 0.0001f, -2.5f};
    for (float f : floats) EXPECT_EQ(eng::ShortestText(f, true), StandardText(f)) << f;

    // Random bit patterns reach every exponent and digit count.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 10000; ++i) {
        const uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) {
            ASSERT_EQ(eng::ShortestText(d, false), StandardText(d)) << bits;
        }
        const auto fbits = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(eng::ShortestText(f, true), StandardText(f)) << fbits;
        }
    }
}

}  // namespace
