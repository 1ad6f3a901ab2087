/*
 * Each Checked function returns a value that tests false when the operation is refused, and
 * dereferences to the result otherwise. Divisors at or near zero, quotients that overflow, and
 * arguments outside the domains of arcsin, arccos and square root are refused, while NaN operands
 * pass through as NaN results.
 */
#include "survey/checked_arithmetic.h"

#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CheckedArithmetic, DivisionFailsOnZeroAndNearZeroDivisors)
{
    EXPECT_DOUBLE_EQ(*CheckedDivide(10, 4), 2.5);
    EXPECT_FALSE(CheckedDivide(10, 0));
    EXPECT_FALSE(CheckedDivide(0, 0));
    // The cosine of a right angle in doubles is 6e-17, not 0.
    EXPECT_FALSE(CheckedDivide(100, std::cos(M_PI / 2)));
    // 1e300 / 1e-11 = 1e311, past the largest double of about 1.8e308.
    EXPECT_FALSE(CheckedDivide(1e300, 1e-11));  // overflow
    // 2e-12 is accepted while 6e-17 is refused, so the near-zero bound lies between the two.
    EXPECT_TRUE(CheckedDivide(1, 2e-12));
}

TEST(CheckedArithmetic, NaNOperandsPassThrough)
{
    EXPECT_TRUE(std::isnan(*CheckedDivide(NaN, 2)));
    EXPECT_TRUE(std::isnan(*CheckedDivide(2, NaN)));
    EXPECT_TRUE(std::isnan(*CheckedArcSin(NaN)));
}

TEST(CheckedArithmetic, InverseFunctionsCheckTheirDomain)
{
    EXPECT_DOUBLE_EQ(*CheckedArcSin(1), M_PI / 2);
    EXPECT_DOUBLE_EQ(*CheckedArcSin(-0.5), -M_PI / 6);
    // One unit above 1 is already refused, so no rounding slack is allowed at the edge of the
    // domain.
    EXPECT_FALSE(CheckedArcSin(1.0000000000000002));
    EXPECT_FALSE(CheckedArcSin(-1.5));
    EXPECT_DOUBLE_EQ(*CheckedArcCos(-1), M_PI);
    EXPECT_FALSE(CheckedArcCos(2));
    EXPECT_DOUBLE_EQ(*CheckedSqrt(2.25), 1.5);
    EXPECT_FALSE(CheckedSqrt(-1e-300));
}
