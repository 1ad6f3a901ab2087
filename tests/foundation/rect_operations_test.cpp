/*
 * Checks the free functions on integer (TRect) and floating (model and flat) rectangles:
 * construction, corners, inflating and moving, normalising, emptiness and sameness, the empty and
 * undefined constants, union, intersection, growing bounds, areas, containment and distance. Each
 * test feeds small rectangles whose results are worked out by hand. The model and flat variants
 * are checked against the same expected values, so a change in one family shows up next to the
 * other. The braced form of every rectangle lists Left, Top, Right, Bottom.
 */
#include "foundation/geometry/rect_operations.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/point_matchers.h"

TEST(RectOperations, ConstructorsKeepTheBoundsAsGiven)
{
    // The Make functions take x-min, y-min, x-max, y-max, so y-min lands in Bottom and y-max in
    // Top. Reversed arguments, as in (3, 4, 1, 2), stay reversed instead of being sorted.
    EXPECT_TRUE(RectEqual(MakeModelRect(1, 2, 3, 4), {1, 4, 3, 2}));
    EXPECT_TRUE(RectEqual(MakeFlatRect(3, 4, 1, 2), {3, 2, 1, 4}));
    EXPECT_TRUE(RectEqual(MakeDoubleRect(-1, -2, 0, 0), {-1, 0, 0, -2}));
    // A point rectangle has equal opposite bounds: Left = Right = 5 and Top = Bottom = 6.
    EXPECT_TRUE(RectEqual(ModelPointRect({5, 6}), {5, 6, 5, 6}));
}

TEST(RectOperations, CentreAndCorners)
{
    EXPECT_TRUE(PointNear(FlatRectCenter(MakeFlatRect(0, 0, 4, 2)), {2, 1}));

    // In integer rectangles Top is the smaller y: the right-top corner of {1, 2, 3, 4} is (3, 2).
    const TRect d{1, 2, 3, 4};
    EXPECT_EQ(RectRightTop(d), (TPoint{3, 2}));
    EXPECT_EQ(RectLeftBottom(d), (TPoint{1, 4}));
    // Corners come in the order left-top, right-top, right-bottom, left-bottom.
    const auto dc = RectCorners(d);
    EXPECT_EQ(dc[0], (TPoint{1, 2}));
    EXPECT_EQ(dc[1], (TPoint{3, 2}));
    EXPECT_EQ(dc[2], (TPoint{3, 4}));
    EXPECT_EQ(dc[3], (TPoint{1, 4}));

    // In model rectangles Top is the larger y, so the left-top corner of 0..4 x 0..2 is (0, 2).
    // The corner order is the same as for integer rectangles.
    const TModelRect m = MakeModelRect(0, 0, 4, 2);
    EXPECT_TRUE(PointNear(ModelRectLeftBottom(m), {0, 0}));
    EXPECT_TRUE(PointNear(FlatRectLeftBottom(m), {0, 0}));
    EXPECT_TRUE(PointNear(ModelRectLeftTop(m), {0, 2}));
    EXPECT_TRUE(PointNear(ModelRectRightTop(m), {4, 2}));
    EXPECT_TRUE(PointNear(FlatRectRightTop(m), {4, 2}));
    EXPECT_TRUE(PointNear(ModelRectRightBottom(m), {4, 0}));
    const auto mc = ModelRectCorners(m);
    const TModelPoint expected[4] = {{0, 2}, {4, 2}, {4, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(PointNear(mc[i], expected[i])) << i;
        EXPECT_TRUE(PointNear(FlatRectCorners(m)[i], expected[i])) << i;
    }
}

TEST(RectOperations, InflateAndMove)
{
    // Inflating by 1 moves every side outward by 1. The XY form moves the sides by 2 horizontally
    // and by 0.5 vertically.
    EXPECT_TRUE(RectEqual(InflateModelRect(MakeModelRect(0, 0, 4, 2), 1), MakeModelRect(-1, -1, 5, 3)));
    EXPECT_TRUE(RectEqual(InflateModelRectXY(MakeModelRect(0, 0, 4, 2), 2, 0.5), MakeModelRect(-2, -0.5, 6, 2.5)));

    TRect r{1, 2, 3, 4};
    MoveRect(r, 10, -5);
    EXPECT_EQ(r, (TRect{11, -3, 13, -1}));
    // Moving clamps to the int32 range instead of wrapping: hi - 1 + 5 stays at hi, and lo + 1 - 5
    // stays at lo.
    const int32_t hi = std::numeric_limits<int32_t>::max(), lo = std::numeric_limits<int32_t>::min();
    TRect edge{hi - 1, lo + 1, hi, lo + 2};
    MoveRect(edge, 5, -5);
    EXPECT_EQ(edge, (TRect{hi, lo, hi, lo}));
}

TEST(RectOperations, Normalize)
{
    TFlatRect f = MakeFlatRect(3, 4, 1, 2);
    // The function returns true only when it had to swap bounds, so a second call on the now
    // ordered rectangle returns false.
    EXPECT_TRUE(NormalizeFlatRect(f));
    EXPECT_TRUE(RectEqual(f, MakeFlatRect(1, 2, 3, 4)));
    EXPECT_FALSE(NormalizeFlatRect(f));

    struct Case { TRect in, out; bool swapped; };
    // Swapping either axis alone, or both, reports true. Equal bounds, as in the point {5, 5, 5,
    // 5}, need no swap.
    const Case cases[] = {
        {{3, 4, 1, 2}, {1, 2, 3, 4}, true},
        {{3, 2, 1, 4}, {1, 2, 3, 4}, true},
        {{1, 4, 3, 2}, {1, 2, 3, 4}, true},
        {{1, 2, 3, 4}, {1, 2, 3, 4}, false},
        {{5, 5, 5, 5}, {5, 5, 5, 5}, false},
    };
    for (const auto& c : cases) {
        TRect r = c.in;
        EXPECT_EQ(NormalizeRect(r), c.swapped) << c.in;
        EXPECT_EQ(r, c.out);
    }
}

TEST(RectOperations, ZeroEmptyAndSame)
{
    // Only a rectangle with all four bounds zero counts as zero.
    EXPECT_TRUE(IsZeroRect({0, 0, 0, 0}));
    EXPECT_FALSE(IsZeroRect({0, 0, 0, 1}));

    // Zero width or height is not empty.
    EXPECT_TRUE(IsEmptyRect(EmptyRect));
    EXPECT_FALSE(IsEmptyRect({0, 0, 0, 0}));
    EXPECT_FALSE(IsEmptyRect({0, 0, 0, 5}));
    // An integer rectangle is empty when Left > Right or Top > Bottom.
    EXPECT_TRUE(IsEmptyRect({1, 0, 0, 0}));
    EXPECT_TRUE(IsEmptyRect({0, 1, 0, 0}));
    EXPECT_TRUE(IsEmptyModelRect(EmptyModelRect));
    EXPECT_TRUE(IsEmptyFlatRect(EmptyFlatRect));
    EXPECT_FALSE(IsEmptyModelRect(MakeModelRect(0, 0, 0, 5)));
    EXPECT_FALSE(IsEmptyModelRect(ModelPointRect({1, 1})));
    EXPECT_TRUE(IsEmptyModelRect(MakeModelRect(1, 0, 0, 5)));
    // For flat and model rectangles the vertical test is reversed: Bottom 5 above Top 0 makes the
    // rectangle empty.
    EXPECT_TRUE(IsEmptyFlatRect(MakeFlatRect(0, 5, 1, 0)));

    EXPECT_TRUE(SameRect({1, 2, 3, 4}, {1, 2, 3, 4}));
    EXPECT_FALSE(SameRect({1, 2, 3, 4}, {1, 2, 3, 5}));
    // A difference of 1e-7 at a coordinate of 1e6, and 1e-13 at zero, still count as the same. A
    // difference of 1e-11 at 1 does not. No fixed absolute step fits all three cases, so the
    // tolerance grows with the size of the coordinates.
    EXPECT_TRUE(SameModelRect(MakeModelRect(1e6, 0, 2e6, 1), MakeModelRect(1e6 + 1e-7, 1e-13, 2e6, 1)));
    EXPECT_FALSE(SameModelRect(MakeModelRect(1, 0, 2, 1), MakeModelRect(1, 0, 2, 1 + 1e-11)));
}

TEST(RectOperations, EmptyAndUndefinedConstants)
{
    // Right and Bottom are minus the largest integer, not the smallest one.
    EXPECT_EQ(EmptyRect, (TRect{2147483647, 2147483647, -2147483647, -2147483647}));
    EXPECT_EQ(UndefinedPoint, (TPoint{2147483647, 2147483647}));
    // The empty floating rectangles are inverted to about ±1.7e308: Left and Bottom sit at the top
    // of the range, Right and Top at the bottom.
    EXPECT_TRUE(RectEqual(EmptyFlatRect, {1.7e308, -1.7e308, -1.7e308, 1.7e308}));
    EXPECT_TRUE(RectEqual(EmptyModelRect, {1.7e308, -1.7e308, -1.7e308, 1.7e308}));
    EXPECT_TRUE(PointNear(UndefinedFlatPoint, {1.7e308, 1.7e308}, 0));
    EXPECT_TRUE(PointNear(ZeroModelPoint, {0, 0}, 0));
}

TEST(RectOperations, UnionWithAnEmptyOperandReturnsTheOther)
{
    const TRect a{0, 0, 2, 2}, otherEmpty{5, 5, 4, 4};
    EXPECT_EQ(RectUnion(a, {1, -1, 5, 1}), (TRect{0, -1, 5, 2}));
    // Union tests the first operand for emptiness first. When it is empty, the second operand
    // comes back unchanged, even if that one is empty too. This is why the two calls with
    // otherEmpty give different results.
    EXPECT_EQ(RectUnion(EmptyRect, a), a);
    EXPECT_EQ(RectUnion(a, EmptyRect), a);
    EXPECT_EQ(RectUnion(EmptyRect, otherEmpty), otherEmpty);
    EXPECT_EQ(RectUnion(otherEmpty, EmptyRect), EmptyRect);

    const TModelRect m = MakeModelRect(0, 0, 2, 2), mEmpty = MakeModelRect(5, 5, 4, 4);
    EXPECT_TRUE(RectEqual(ModelRectUnion(m, MakeModelRect(1, -1, 5, 1)), MakeModelRect(0, -1, 5, 2)));
    EXPECT_TRUE(RectEqual(FlatRectUnion(m, MakeModelRect(1, -1, 5, 1)), MakeModelRect(0, -1, 5, 2)));
    EXPECT_TRUE(RectEqual(ModelRectUnion(EmptyModelRect, m), m));
    EXPECT_TRUE(RectEqual(ModelRectUnion(m, EmptyModelRect), m));
    EXPECT_TRUE(RectEqual(ModelRectUnion(EmptyModelRect, mEmpty), mEmpty));
    EXPECT_TRUE(RectEqual(FlatRectUnion(mEmpty, EmptyFlatRect), EmptyFlatRect));
}

TEST(RectOperations, Intersection)
{
    struct Case { TRect a, b, result; };
    // Integer intersection needs a real overlap. Rectangles that only share an edge give
    // EmptyRect, while an empty operand gives the other operand rather than an empty result.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, -5, 4, 20}, {2, 0, 4, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, EmptyRect},   // a shared edge is no overlap
        {{0, 0, 10, 10}, {0, 10, 10, 20}, EmptyRect},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, EmptyRect},
        // An empty operand yields the other one.
        {{0, 0, 10, 10}, EmptyRect, {0, 0, 10, 10}},
        {{3, 3, 2, 2}, {0, 0, 10, 10}, {0, 0, 10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RectIntersection(c.a, c.b), c.result) << c.a << " " << c.b;

    const TModelRect m = MakeModelRect(0, 0, 10, 10);
    // Unlike RectIntersection, the model test counts shared edges and shared corners as meeting.
    EXPECT_TRUE(ModelRectsIntersect(m, MakeModelRect(10, 0, 20, 10)));    // touching edge
    EXPECT_TRUE(ModelRectsIntersect(m, MakeModelRect(10, 10, 20, 20)));   // touching corner
    EXPECT_TRUE(ModelRectsIntersect(m, MakeModelRect(2, 2, 3, 3)));       // inside
    EXPECT_FALSE(ModelRectsIntersect(m, MakeModelRect(10.5, 0, 20, 10)));
    EXPECT_FALSE(ModelRectsIntersect(m, MakeModelRect(0, -5, 10, -0.1)));
}

TEST(RectOperations, GrowBoundsAndAreas)
{
    // Extending EmptyFlatRect by a point gives the point rectangle. A point already inside leaves
    // the rectangle unchanged.
    EXPECT_TRUE(RectEqual(ExtendFlatRect(EmptyFlatRect, {3, 4}), MakeFlatRect(3, 4, 3, 4)));
    EXPECT_TRUE(RectEqual(ExtendFlatRect(MakeFlatRect(0, 0, 1, 1), {5, -2}), MakeFlatRect(0, -2, 5, 1)));
    EXPECT_TRUE(RectEqual(ExtendFlatRect(MakeFlatRect(0, 0, 1, 1), {0.5, 0.5}), MakeFlatRect(0, 0, 1, 1)));
    // The segment's bounds sort its endpoints on each axis.
    EXPECT_TRUE(RectEqual(ModelSegmentBounds({3, 1}, {1, 4}), MakeModelRect(1, 1, 3, 4)));

    const TModelRect r = MakeModelRect(0, 0, 4, 2);
    EXPECT_EQ(ModelRectArea(r), 8);
    EXPECT_EQ(ModelRectArea(MakeModelRect(0, 0, 0, 5)), 0);
    // Reversed bounds give an area of 0 rather than a negative one, and so does the empty
    // constant.
    EXPECT_EQ(ModelRectArea(MakeModelRect(4, 0, 0, 2)), 0);
    EXPECT_EQ(ModelRectArea(EmptyModelRect), 0);

    const TModelRect add = MakeModelRect(3, 1, 6, 5);
    // Enlargement is the union's area minus the first rectangle's area. With an empty first
    // rectangle it is the added rectangle's own area, 3 x 4 = 12. Adding an empty rectangle, or
    // one already inside, costs 0.
    EXPECT_EQ(ModelRectEnlargement(r, add), 22);     // union 6 x 5 = 30, minus 8
    EXPECT_EQ(ModelRectEnlargement(EmptyModelRect, add), 12);
    EXPECT_EQ(ModelRectEnlargement(r, EmptyModelRect), 0);
    EXPECT_EQ(ModelRectEnlargement(r, MakeModelRect(1, 1, 2, 2)), 0);
}

TEST(RectOperations, ContainmentIncludesTheBorder)
{
    const TRect d{1, 2, 3, 4};
    // The border counts as inside. Integer rectangles also accept fractional points, so (3.5, 3)
    // lies outside only because 3.5 > Right.
    EXPECT_TRUE(PointInRect({3, 4}, d));
    EXPECT_TRUE(PointInRect({2, 3}, d));
    EXPECT_FALSE(PointInRect({3.5, 3}, d));
    EXPECT_FALSE(PointInRect({2, 1.9}, d));

    const TModelRect m = MakeModelRect(0, 0, 4, 2);
    EXPECT_TRUE(PointInModelRect({4, 2}, m));
    EXPECT_TRUE(PointInModelRect({0, 0}, m));
    EXPECT_TRUE(PointInFlatRect({1, 1}, m));
    EXPECT_FALSE(PointInModelRect({1, 2.01}, m));
    EXPECT_FALSE(PointInFlatRect({-0.01, 1}, m));
}

TEST(RectOperations, DistanceToRectangles)
{
    const TRect d{1, 2, 3, 4};
    // The result is the Euclidean distance to the nearest point of the rectangle: (5, 3) is 2
    // right of Right = 3. The third argument is returned for points inside or on the border.
    EXPECT_EQ(DistanceToRect({5, 3}, d, -1), 2);
    EXPECT_EQ(DistanceToRect({6, 8}, d, -1), 5);     // to the corner (3, 4)
    EXPECT_EQ(DistanceToRect({2, 0}, d, -1), 2);
    EXPECT_EQ(DistanceToRect({2, 3}, d, -1), -1);
    EXPECT_EQ(DistanceToRect({3, 3}, d, -1), -1);    // on the border: inside

    const TModelRect m = MakeModelRect(0, 0, 4, 2);
    // (7, 6) is 3 right of and 4 above the corner (4, 2), so the distance is 5.
    EXPECT_EQ(DistanceToModelRect({7, 6}, m, 0), 5); // to the corner (4, 2)
    EXPECT_EQ(DistanceToModelRect({2, -3}, m, 0), 3);
    EXPECT_EQ(DistanceToFlatRect({-1.5, 1}, m, 0), 1.5);
    EXPECT_EQ(DistanceToModelRect({1, 1}, m, 123), 123);
}
