// Rectangles, points and sizes: the edges a rectangle holds, overlap and union, growing and moving. Platform-free:
// natively against worked values; on Windows also against the system's own rectangle functions.
#include <gtest/gtest.h>

#include "framework/win32/GdiGeometry.h"

namespace {

// Holds two rectangles with their expected overlap and union, worked out by hand. RectPairs runs
// the wrapper over each such row and, on Windows, runs the system's functions over the same row,
// so a wrong table entry shows up too. The plain tests after it chain operations on one rectangle,
// each starting from the result before.
struct RectCase {
    CRect a;
    CRect b;
    CRect overlap;  // all zero when there is none
    CRect both;
};

class RectPairs : public testing::TestWithParam<RectCase> {};

TEST_P(RectPairs, OverlapAndUnion) {
    const RectCase& c = GetParam();
    CRect overlap;
    // The return value tells whether there is an overlap, so it must agree with the expected
    // rectangle being non-zero.
    EXPECT_EQ(overlap.IntersectRect(c.a, c.b), !c.overlap.IsRectNull());
    EXPECT_EQ(overlap, c.overlap);
    CRect both;
    EXPECT_EQ(both.UnionRect(c.a, c.b), !c.both.IsRectNull());
    EXPECT_EQ(both, c.both);
#ifdef _WIN32
    RECT system{};
    EXPECT_EQ(::IntersectRect(&system, &c.a, &c.b) != FALSE, !c.overlap.IsRectNull());
    EXPECT_EQ(CRect(system), c.overlap);
    EXPECT_EQ(::UnionRect(&system, &c.a, &c.b) != FALSE, !c.both.IsRectNull());
    EXPECT_EQ(CRect(system), c.both);
    EXPECT_EQ(c.a.IsRectEmpty(), ::IsRectEmpty(&c.a) != FALSE);
#endif
}

// The overlap takes the larger left and top and the smaller right and bottom: in the row with
// negative values, left is -15 from -20 and -15, and right is -10 from -10 and 30. Touching edges
// give 10 to 10, which is empty. A union ignores an empty rectangle, so {0, 0, 0, 10} does not
// stretch the bottom to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPairs,
    testing::Values(RectCase{{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},       // overlapping
                    RectCase{{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},                  // touching edges
                    RectCase{{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}},           // one inside
                    RectCase{{0, 0, 0, 10}, {0, 0, 5, 5}, {}, {0, 0, 5, 5}},                        // an empty one
                    RectCase{{5, 5, 1, 1}, {0, 0, 5, 5}, {}, {0, 0, 5, 5}},                         // an inverted one
                    RectCase{{-20, -5, -10, 5}, {-15, 0, 30, 40}, {-15, 0, -10, 5}, {-20, -5, 30, 40}},
                    RectCase{{0, 0, 0, 0}, {3, 3, 3, 9}, {}, {}}));                                 // nothing at all

TEST(Geometry, RightAndBottomEdgesLieOutside) {
    const CRect r(10, 20, 30, 40);
    const struct { POINT p; bool inside; } cases[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 25}, false}, {{15, 40}, false}, {{9, 25}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
#ifdef _WIN32
        EXPECT_EQ(::PtInRect(&r, c.p) != FALSE, c.inside);
#endif
    }
}

TEST(Geometry, GrowShrinkMoveAndNormalize) {
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 7, 22, 23));
    // The four amounts are left, top, right and bottom: 8 + 1, 7 + 2, 22 - 3 and 23 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 9, 19, 19));
    r.OffsetRect(CPoint(-9, 1));
    EXPECT_EQ(r, CRect(0, 10, 10, 20));
    // Moves the top left corner to the given point and keeps the size of 10 by 10.
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 110, 210));
    EXPECT_EQ(r.CenterPoint(), CPoint(105, 205));
    EXPECT_EQ(r.Size(), CSize(10, 10));
    CRect inverted(10, 20, 0, 5);
    EXPECT_TRUE(inverted.IsRectEmpty());
    // Swaps left with right and top with bottom where they are the wrong way round.
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(0, 5, 10, 20));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(Geometry, PointsAndSizes) {
    CPoint p(3, 4);
    p += CSize(10, 20);
    EXPECT_EQ(p, CPoint(13, 24));
    EXPECT_EQ(p - CPoint(3, 4), CSize(10, 20));
    // Subtracting a point gives a size, while subtracting a size gives a point.
    EXPECT_EQ(p - CSize(13, 24), CPoint(0, 0));
    EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
}

}
