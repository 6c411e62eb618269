/*
 * Covers the two box types and their different edge rules: Rect leaves out its maximum edges,
 * while Bounds includes its faces. Rect is built from a corner and a size, Bounds from a centre
 * and a full size that it stores as half extents. The tests check containment, overlap, derived
 * corners, distance to a box and growth.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using eng::Bounds;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;
using mathtest::Near;

namespace {

TEST(Rect, ContainsIncludesMinAndExcludesMax) {
    const Rect r{1, 2, 3, 4};  // x in [1, 4), y in [2, 6)
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{1, 2}, true},    {{2.5f, 4}, true},  {{4, 3}, false},  {{3.999f, 5.999f}, true},
                          {{2, 6}, false},   {{0.999f, 3}, false}, {{2, 1.999f}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    // With zero size the included minimum equals the excluded maximum, so not even the corner
    // point is inside.
    EXPECT_FALSE(Rect(0, 0, 0, 0).Contains({0, 0}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 2, 2};
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));  // touching edge
    EXPECT_FALSE(r.Overlaps({-1, -1, 1, 1}));  // touching corner
    EXPECT_FALSE(r.Overlaps({5, 5, 1, 1}));
}

TEST(Rect, MinMaxAndCenter) {
    // The arguments are two corners, not a corner and a size: x from -1 to 3 and y from 2 to 8
    // give size 4 by 6.
    const Rect r = Rect::MinMaxRect(-1, 2, 3, 8);
    EXPECT_EQ(r, (Rect{-1, 2, 4, 6}));
    EXPECT_EQ(r.center(), (Vector2{1, 5}));
    EXPECT_EQ(r.max(), (Vector2{3, 8}));
    Rect s;
    s.SetMinMax({0, 0}, {2, 2});
    EXPECT_EQ(s.size(), (Vector2{2, 2}));
    // Moving the centre keeps the size, so a 2 by 2 rect centred on 10 starts at 9.
    s.SetCenter({10, 10});
    EXPECT_EQ(s.min(), (Vector2{9, 9}));
}

TEST(Bounds, ContainsAndIntersectsIncludeFaces) {
    const Bounds b{{0, 0, 0}, {2, 4, 6}};
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    struct Case {
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {{{0, 0, 0}, true}, {{1, 2, 3}, true}, {{-1, -2, -3}, true}, {{1.001f, 0, 0}, false},
                          {{0, 0, -3.001f}, false}};
    for (const auto& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << ::testing::PrintToString(c.p);
    // The second box spans x from 1 to 3 and meets this one exactly at x = 1, which counts as
    // intersecting, unlike touching edges of a Rect.
    EXPECT_TRUE(b.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds{{2.01f, 0, 0}, {2, 2, 2}}));
    EXPECT_TRUE(b.Intersects(Bounds{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}));
}

TEST(Bounds, ClosestPointAndSqrDistance) {
    const Bounds b{{0, 0, 0}, {2, 2, 2}};
    // Each coordinate is clamped to the box on its own, so 5 becomes 1, 0.5 stays and -3 becomes
    // -1. A point already inside comes back unchanged.
    EXPECT_TRUE(Near(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_TRUE(Near(b.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}));
    // The gaps to the faces are 4 - 1 = 3 and 5 - 1 = 4. Inside the box the distance is 0.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
}

TEST(Bounds, EncapsulateAndExpandGrow) {
    // A zero-size box is still a point that belongs to the result, so the origin stays covered
    // while the box grows.
    Bounds b{{0, 0, 0}, {0, 0, 0}};
    b.Encapsulate(Vector3{2, -1, 0});
    b.Encapsulate(Bounds{{-1, 0, 1}, {2, 2, 2}});
    EXPECT_TRUE(Near(b.min(), {-2, -1, 0}));
    EXPECT_TRUE(Near(b.max(), {2, 1, 2}));
    // The amount is added to the full size, so each face moves out by half of it: 4, 2, 2 becomes
    // 6, 4, 4 around the same centre.
    b.Expand(2.0f);
    EXPECT_TRUE(Near(b.size(), {6, 4, 4}));
    EXPECT_TRUE(Near(b.center, {0, 0, 1}));
}

}  // namespace
