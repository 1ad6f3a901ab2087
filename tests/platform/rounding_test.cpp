/*
 * Tests the rounding helpers. RoundToInt32 and RoundToInt64 round halves to the even neighbour and
 * clamp to their type's limits; infinity clamps and NaN gives 0. MulDiv rounds halves away from
 * zero and returns -1 for a zero denominator or a result that does not fit 32 bits.
 */
#include "platform/text/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Rounding, TiesGoToEven)
{
    struct Case { long double x; int32_t r; };
    const Case cases[] = {
        {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
        {2.4999L, 2}, {2.5001L, 3}, {-7.6L, -8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt32(c.x), c.r) << static_cast<double>(c.x);
}

TEST(Rounding, SaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(RoundToInt32(3e9L), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToInt32(-3e9L), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToInt64(1e300L), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundToInt64(-1e300L), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(RoundToInt32(INFINITY), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToInt32(NAN), 0);
    // The half lies between 9007199254740993 and 9007199254740994, and the even one is chosen.
    EXPECT_EQ(RoundToInt64(9007199254740993.5L), 9007199254740994LL);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit)
{
    struct TCase {
        int32_t Number, Numerator, Denominator, Result;
    };
    // Example: 200 * 128 / 255 = 100.39 rounds to 100, while 3 * 1 / -2 = -1.5 rounds away from
    // zero to -2.
    const TCase cases[] = {
        {200, 128, 255, 100}, {100, 128, 255, 50}, {50, 128, 255, 25}, {255, 128, 255, 128},
        {1, 1, 2, 1},         {-1, 1, 2, -1},      {3, 1, -2, -2},     {7, 0, 3, 0},
        {5, 5, 0, -1},        {2147483647, 2, 1, -1}, {2147483647, 2, 2, 2147483647},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MulDiv(c.Number, c.Numerator, c.Denominator), c.Result)
            << c.Number << " * " << c.Numerator << " / " << c.Denominator;
}
