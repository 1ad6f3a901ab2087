#include "foundation/collections/scratch_buffers.h"

#include <gtest/gtest.h>

TEST(ScratchBuffers, GrowOnlyAndHoldTheAskedCount)
{
    // Every item of the returned buffer is writable (the address sanitizer
    // watches the bounds).
    TPoint* points = GetPointBuffer(1000);
    ASSERT_NE(points, nullptr);
    for (int i = 0; i < 1000; ++i)
        points[i] = {i, -i};
    // A smaller request keeps the buffer.
    EXPECT_EQ(GetPointBuffer(10), points);
    EXPECT_EQ(GetPointBuffer(1000), points);

    TPoint* larger = GetPointBuffer(5000);
    ASSERT_NE(larger, nullptr);
    larger[4999] = {1, 2};
    EXPECT_EQ(GetPointBuffer(4000), larger);
}

TEST(ScratchBuffers, RealPointsHaveTheirOwnBuffer)
{
    TDoublePoint* reals = GetDoublePointBuffer(300);
    ASSERT_NE(reals, nullptr);
    reals[299] = {1.5, 2.5};
    TPoint* points = GetPointBuffer(300);
    EXPECT_NE(static_cast<void*>(points), static_cast<void*>(reals));
    EXPECT_EQ(GetDoublePointBuffer(1), reals);
    EXPECT_EQ(reals[299].Y, 2.5);
}
