/*
 * Checks the numeric helpers for missing values: which long doubles count as undefined for the
 * Double marker and for the Extended marker, the tolerances that the comparisons use (relative,
 * with an absolute floor), and how the sums pass NaN and the undefined marker through.
 */
#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Values, UndefinedIsNaNOrPlusMinusTheMarker)
{
    struct Case { long double x; bool undefined, undefinedExtended; };
    // The Double check ignores the sign and allows a small relative slack: 1e-17 above the marker
    // still counts, but 1e-15 below it does not. The Extended check accepts only NaN and the
    // positive marker.
    const Case cases[] = {
        {UndefinedValue, true, false},
        {-UndefinedValue, true, false},
        {1.7e308L, true, false},                    // the Extended literal differs from the Double
        {UndefinedValue * (1 + 1e-17L), true, false},
        {UndefinedValue * (1 - 1e-15L), false, false},
        {NaN, true, true},
        {UndefinedExtended, false, true},
        {-UndefinedExtended, false, false},         // no absolute value for Extended
        {0, false, false},
        {1e308, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUndefined(c.x), c.undefined) << static_cast<double>(c.x);
        EXPECT_EQ(IsUndefinedExtended(c.x), c.undefinedExtended) << static_cast<double>(c.x);
    }
}

TEST(Values, TolerancesAreRelativeWithAnAbsoluteFloor)
{
    struct Case { double a, b; bool same; };
    // The relative tolerance is 1e-12: at 1e6 a difference of 0.9e-6 is 0.9e-12 relative and
    // passes. Near zero an absolute floor of 1e-12 applies, so 0 and 0.9e-12 are the same, but 0
    // and 2e-12 are not.
    const Case cases[] = {
        {1.0, 1.0 + 0.9e-12, true}, {1.0, 1.0 + 1.1e-12, false},
        {1e6, 1e6 + 0.9e-6, true}, {1e6, 1e6 + 1.1e-6, false},
        {0.0, 0.9e-12, true}, {1e-20, 0.9e-12, true}, {0.0, 2e-12, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameValue(c.a, c.b), c.same) << c.a << " " << c.b;

    // The Extended comparison is tighter, at 1e-16 relative.
    EXPECT_TRUE(SameExtended(1.0L, 1.0L + 0.9e-16L));
    EXPECT_FALSE(SameExtended(1.0L, 1.0L + 1.1e-16L));
    EXPECT_TRUE(SameExtended(1e6L, 1e6L + 0.9e-10L));
    // Zero means within 1e-12 on either side.
    EXPECT_TRUE(IsZeroValue(1e-12));
    EXPECT_TRUE(IsZeroValue(-1e-12));
    EXPECT_FALSE(IsZeroValue(1.1e-12));
}

TEST(Values, SumsPassMissingValuesOn)
{
    EXPECT_EQ(AddOrNaN(1.5L, 2.0L), 3.5L);
    EXPECT_TRUE(std::isnan(AddOrNaN(NaN, 2.0L)));
    EXPECT_TRUE(std::isnan(AddOrNaN(2.0L, NaN)));
    EXPECT_EQ(AddOrUndefined(1.5L, 2.0L), 3.5L);
    // If either operand is undefined, with either sign, or is NaN, the result is the positive
    // Double marker instead of a sum.
    EXPECT_EQ(AddOrUndefined(UndefinedValue, 2.0L), UndefinedValue);
    EXPECT_EQ(AddOrUndefined(2.0L, -UndefinedValue), UndefinedValue);
    EXPECT_EQ(AddOrUndefined(NaN, 2.0L), UndefinedValue);
}
