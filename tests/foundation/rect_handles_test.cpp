#include "foundation/geometry/rect_handles.h"

#include <gtest/gtest.h>

#include "foundation/point_matchers.h"

TEST(RectHandles, PositionsAndCursors)
{
    // R = (10, 20)-(110, 60): middles at x 60, y 40.
    const TRect r{10, 20, 110, 60};
    struct Case { TPoint at; TCursor cursor; };
    const Case handles[RectHandleCount] = {
        // Resize, 7 px out: NW-SE, N-S, NE-SW, W-E sizing shapes.
        {{3, 13}, -8}, {{60, 13}, -7}, {{117, 13}, -6}, {{117, 40}, -9},
        {{117, 67}, -8}, {{60, 67}, -7}, {{3, 67}, -6}, {{3, 40}, -9},
        // Rotate, 14 px out at the corners, 16 at the middles.
        {{-4, 6}, 190}, {{60, 4}, 188}, {{124, 6}, 193}, {{126, 40}, 192},
        {{124, 74}, 194}, {{60, 76}, 187}, {{-4, 74}, 191}, {{-6, 40}, 189},
        // Shear, 16 px out along the sides.
        {{10, 4}, 233}, {{110, 4}, 232}, {{126, 20}, 239}, {{126, 60}, 238},
        {{110, 76}, 234}, {{10, 76}, 235}, {{-6, 60}, 236}, {{-6, 20}, 237},
    };
    for (int i = 0; i < RectHandleCount; ++i) {
        TPoint p;
        GetHandlePoint(r, i, p);
        EXPECT_EQ(p, handles[i].at) << "handle " << i;
        EXPECT_EQ(GetHandleCursor(i), handles[i].cursor) << "handle " << i;
        EXPECT_EQ(HandleAtPoint(r, handles[i].at), i);
    }
}

TEST(RectHandles, OutsideTheRange)
{
    TPoint p{-1, -2};
    GetHandlePoint({0, 0, 10, 10}, 24, p);
    GetHandlePoint({0, 0, 10, 10}, -1, p);
    EXPECT_EQ(p, (TPoint{-1, -2}));
    EXPECT_EQ(GetHandleCursor(24), 0);
    EXPECT_EQ(GetHandleCursor(-1), 0);
}

TEST(RectHandles, MiddlesTruncateTowardZero)
{
    TPoint p;
    GetHandlePoint({-5, 0, 0, 11}, 1, p);   // (-5 + 0) div 2 = -2
    EXPECT_EQ(p, (TPoint{-2, -7}));
    GetHandlePoint({-5, 0, 0, 11}, 3, p);   // 11 div 2 = 5
    EXPECT_EQ(p, (TPoint{7, 5}));
}

TEST(RectHandles, HandleAtPoint)
{
    // Handle 0 of this rectangle is at (3, 13).
    const TRect r{10, 20, 110, 60};
    struct Case { TPoint p; int handle; };
    const Case cases[] = {
        {{6, 17}, 0},     // 3-4-5: 5 px
        {{7, 18}, 0},     // 16 + 25 = 41 < 49
        {{10, 13}, -1},   // exactly 7 px
        {{3, 20}, -1},    // exactly 7 px below
        {{8, 18}, -1},    // 25 + 25 = 50
        {{60, 40}, -1},   // the centre
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandleAtPoint(r, c.p), c.handle) << c.p;

    // On a point-sized rectangle handles overlap: the nearest wins, and the
    // lower index on ties (9, 16 and 17 all sit at (0, -16)).
    const TRect dot{0, 0, 0, 0};
    EXPECT_EQ(HandleAtPoint(dot, {0, -16}), 9);
    EXPECT_EQ(HandleAtPoint(dot, {0, -12}), 9);   // 4 px from 9, 5 px from 1
    EXPECT_EQ(HandleAtPoint(dot, {0, -11}), 1);
}

TEST(RectHandles, ResizeProportionally)
{
    struct Case { TRect r; int handle; double ratioX, ratioY; TRect result; };
    const Case cases[] = {
        // 100 x 50 at 1 : 1 is too wide: corners raise the height to 100,
        // keeping the opposite side; middles set the other side, centred.
        {{0, 0, 100, 50}, 0, 1, 1, {0, -50, 100, 50}},
        {{0, 0, 100, 50}, 2, 1, 1, {0, -50, 100, 50}},
        {{0, 0, 100, 50}, 4, 1, 1, {0, 0, 100, 100}},
        {{0, 0, 100, 50}, 6, 1, 1, {0, 0, 100, 100}},
        {{0, 0, 100, 50}, 1, 1, 1, {25, 0, 75, 50}},
        {{0, 0, 100, 50}, 5, 1, 1, {25, 0, 75, 50}},
        {{0, 0, 100, 50}, 3, 1, 1, {0, -25, 100, 75}},
        {{0, 0, 100, 50}, 7, 1, 1, {0, -25, 100, 75}},
        // 40 x 100 at 2 : 1 is too tall: corners widen it to 200.
        {{0, 0, 40, 100}, 0, 2, 1, {-160, 0, 40, 100}},
        {{0, 0, 40, 100}, 2, 2, 1, {0, 0, 200, 100}},
        {{0, 0, 40, 100}, 4, 2, 1, {0, 0, 200, 100}},
        {{0, 0, 40, 100}, 6, -2, 1, {-160, 0, 40, 100}},   // only |ratio| counts
        {{0, 0, 40, 100}, 1, 2, 1, {-80, 0, 120, 100}},
        {{0, 0, 40, 100}, 7, 2, -1, {0, 40, 40, 60}},
        // Halves round to even: left -2.5 -> -2, right 7.5 -> 8.
        {{0, 0, 5, 10}, 1, 1, 1, {-2, 0, 8, 10}},
        // A zero height ratio makes the rectangle as flat as can be.
        {{0, 0, 100, 50}, 3, 1, 0, {0, 25, 100, 25}},
    };
    for (const auto& c : cases) {
        TRect r = c.r;
        ResizeRectProportionally(r, c.handle, c.ratioX, c.ratioY);
        EXPECT_EQ(r, c.result) << c.r << " handle " << c.handle;
    }
}

TEST(RectHandles, ResizeRefusesWhatItCannotDo)
{
    const TRect start{0, 0, 100, 50};
    struct Case { int handle; double ratioX, ratioY; };
    const Case cases[] = {
        {8, 1, 1}, {-1, 1, 1},                  // not a resize handle
        {0, 0, 1},                              // zero width ratio
        {4, NaN, 1}, {4, 1, NaN}, {2, INFINITY, 1}, {2, 1, INFINITY},
    };
    for (const auto& c : cases) {
        TRect r = start;
        ResizeRectProportionally(r, c.handle, c.ratioX, c.ratioY);
        EXPECT_EQ(r, start) << c.handle << " " << c.ratioX << ":" << c.ratioY;
    }
}
