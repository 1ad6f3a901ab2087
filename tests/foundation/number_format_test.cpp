/*
 * Checks rounding and the text conversion of numbers. SafeFloor and SafeCeil ignore rounding noise
 * next to an integer and saturate at the int32 limits. RoundNumber rounds to a number of decimals;
 * a negative count falls back to DefaultNumberPrecision, and sentinel values pass through
 * unchanged. FormatNumber, FormatFloatLimited and ParseFloat are run once for each decimal
 * separator through DecimalSeparatorTest. Expected texts are written with a point and passed
 * through Local.
 */
#include "foundation/numbers/number_format.h"

#include "decimal_separator_fixture.h"
#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SafeRounding, NudgedAcrossAnIntegerOnlyByRoundingNoise)
{
    // One step away from 3 in either direction is treated as noise, so the floor is 3, not 2.
    const long double justBelow3 = std::nextafter(3.0L, 0.0L);
    const long double justAbove3 = std::nextafter(3.0L, 4.0L);
    EXPECT_EQ(SafeFloor(justBelow3), 3);
    EXPECT_EQ(SafeFloor(-justAbove3), -3);
    EXPECT_EQ(SafeCeil(justAbove3), 3);
    EXPECT_EQ(SafeCeil(-justBelow3), -3);

    struct Case { long double x; int32_t floor, ceil; };
    const Case cases[] = {
        {2.9999999L, 2, 3}, {2.5L, 2, 3}, {-2.5L, -3, -2}, {3.0L, 3, 3}, {-3.0L, -3, -3}, {0.0L, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeFloor(c.x), c.floor) << static_cast<double>(c.x);
        EXPECT_EQ(SafeCeil(c.x), c.ceil) << static_cast<double>(c.x);
    }
}

TEST(SafeRounding, SaturatesOutsideTheIntegerRange)
{
    EXPECT_EQ(SafeFloor(1e12L), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SafeCeil(-1e12L), std::numeric_limits<int32_t>::min());
    // NaN gives 0 rather than a limit.
    EXPECT_EQ(SafeFloor(NaN), 0);
}

TEST(RoundNumber, RoundsToDecimalsWithTheDoubleStep)
{
    // Quotients by the Double step worked out with Python's decimal module:
    // 2.005 is stored as 2.00499999999999989..., 2.015 as 2.01500000000000012...,
    // and 0.25 / 0.1000000000000000055 = 2.4999999999999998612.
    struct Case { int decimals; double value, expected; };
    const Case cases[] = {
        {2, 2.005, 2.0}, {2, 2.015, 2.02}, {1, 0.25, 0.2}, {2, -1.235, -1.24},
        {0, 2.5, 2.0}, {0, 3.5, 4.0}, {-1, 3.14159, 3.14}, {3, 1234.56789, 1234.568},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<double>(RoundNumber(c.decimals, c.value)), c.expected)
            << c.decimals << " " << c.value;
}

TEST(RoundNumber, LeavesUndefinedAndOutOfRangeValuesUnchanged)
{
    // UndefinedValue, its negation, UndefinedExtended and NaN all come back unchanged.
    EXPECT_EQ(RoundNumber(2, UndefinedValue), UndefinedValue);
    EXPECT_EQ(RoundNumber(2, -UndefinedValue), -UndefinedValue);
    EXPECT_EQ(RoundNumber(2, UndefinedExtended), UndefinedExtended);
    EXPECT_TRUE(std::isnan(RoundNumber(2, NaN)));
    // 1e17 / 0.01 = 1e19 lies beyond 2^63.
    EXPECT_EQ(RoundNumber(2, 1e17L), 1e17L);
}

TEST(RoundNumber, NegativeDecimalsFollowTheDefaultPrecision)
{
    // DefaultNumberPrecision is global, so it is set back to 2, the value the other tests assume.
    DefaultNumberPrecision = 0;
    EXPECT_EQ(RoundNumber(-1, 2.7L), 3.0L);
    DefaultNumberPrecision = 2;
}

class FormatNumberTest : public DecimalSeparatorTest {};
// Runs the fixture once for each decimal separator.
KELVO_BOTH_SEPARATORS(FormatNumberTest);

TEST_P(FormatNumberTest, FixedPointWithTheLocaleSeparator)
{
    struct Case { int decimals; long double value; const char* expected; };
    const Case cases[] = {
        {-1, 2.005, "2.00"},  // the Double 2.005 lies below the tie
        {2, 2.015, "2.02"},   // and 2.015 above it
        {3, -1.5L, "-1.500"},
        {0, 2.5L, "2"},       // exact ties go to even
        {0, 3.5L, "4"},
        {2, 1234567.891L, "1234567.89"},
        {4, 0.0L, "0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.decimals, c.value), Local(c.expected)) << c.expected;
}

TEST_P(FormatNumberTest, EmptyOnlyForNaNAndTheUndefinedExtended)
{
    EXPECT_EQ(FormatNumber(2, NaN), "");
    EXPECT_EQ(FormatNumber(2, UndefinedExtended), "");
    // UndefinedValue is still printed: 309 integer digits, the separator and 2 decimals.
    const std::string huge = FormatNumber(2, UndefinedValue);
    EXPECT_EQ(huge.substr(0, 5), "16999");  // 1.7e308 is stored as 1.6999...e308
    EXPECT_EQ(huge.size(), 309 + GetParam().size() + 2);

    // Unlike FormatNumber, this also blanks ±UndefinedValue.
    EXPECT_EQ(FormatNumberOrEmpty(2, NaN), "");
    EXPECT_EQ(FormatNumberOrEmpty(2, UndefinedValue), "");
    EXPECT_EQ(FormatNumberOrEmpty(2, -UndefinedValue), "");
    EXPECT_EQ(FormatNumberOrEmpty(2, 1.5L), Local("1.50"));
}

TEST_P(FormatNumberTest, NegativeDecimalsFollowTheDefaultPrecision)
{
    DefaultNumberPrecision = 3;
    EXPECT_EQ(FormatNumber(-1, 1.0L), Local("1.000"));
    DefaultNumberPrecision = 2;
    // Any negative count, not only -1, takes the default precision.
    EXPECT_EQ(FormatNumber(-5, 1.0L), Local("1.00"));
}

TEST_P(FormatNumberTest, EveryDecimalCountReadsBackAsTheRoundedValue)
{
    // Decimals d of 1234.56789: the value to d places, worked out by hand.
    const char* const texts[] = {"1235", "1234.6", "1234.57", "1234.568", "1234.5679",
                                 "1234.56789", "1234.567890", "1234.5678900", "1234.56789000",
                                 "1234.567890000"};
    // For each count, formatting, parsing back and formatting again must give the same text. The
    // parsed value must match RoundNumber to within 1e-9.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        for (const long double sign : {1.0L, -1.0L}) {
            const std::string expected = (sign < 0 ? "-" : "") + Local(texts[decimals]);
            const std::string text = FormatNumber(decimals, sign * 1234.56789L);
            EXPECT_EQ(text, expected) << decimals;
            bool error = true;
            const long double back = ParseFloat(text, error);
            EXPECT_FALSE(error) << text;
            EXPECT_EQ(FormatNumber(decimals, back), text) << decimals;
            EXPECT_NEAR(static_cast<double>(back), static_cast<double>(RoundNumber(decimals, sign * 1234.56789L)),
                        1e-9)
                << decimals;
        }
    }
}

class FormatFloatLimitedTest : public DecimalSeparatorTest {};
KELVO_BOTH_SEPARATORS(FormatFloatLimitedTest);

TEST_P(FormatFloatLimitedTest, CutsToTheLengthButNeverTheIntegerPart)
{
    struct Case { int maxLen; long double value; const char* expected; };
    // maxLen is the total text length, with a minimum of 3. The integer part is never cut, so
    // 12345 stays whole. Rounding 999.9999 to 3 carries into a fourth digit, giving 1000.
    const Case cases[] = {
        {3, 12345.678L, "12345"},
        {3, -12345.678L, "-12345"},
        {10, 3.14159265L, "3.14159265"},
        {3, 0.000123L, "0"},
        {3, -0.0001L, "0"},              // no sign on a zero text
        {1, 1.25L, "1.2"},               // the length is at least 3
        {6, 1234.5678L, "1234.5"},
        {10, 2.0L / 3, "0.66666666"},    // rounded to 10 decimals, then cut
        {10, 0.1 + 0.2, "0.3"},          // 0.30000000000000004 has 15 digits 0.3
        {3, 999.9999L, "1000"},
        {10, -0.00001L, "-0.00001"},
        {5, 7.0L, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloatLimited(c.maxLen, c.value), Local(c.expected))
            << c.maxLen << " " << static_cast<double>(c.value);
}

TEST_P(FormatFloatLimitedTest, MoreThanFifteenIntegerDigitsGiveTheExponentForm)
{
    EXPECT_EQ(FormatFloatLimited(10, 123456789012345678.0L), Local("1.23456789012346E+17"));
    EXPECT_EQ(FormatFloatLimited(3, 1e20L), "1E+20");
    EXPECT_EQ(FormatFloatLimited(3, 1.5e20L), Local("1.5E+20"));
    // 999999999999999.9 rounds up to 16 integer digits and so switches to the exponent form; the
    // 14-digit value stays plain.
    EXPECT_EQ(FormatFloatLimited(3, 999999999999999.9L), "1E+15");
    EXPECT_EQ(FormatFloatLimited(3, 99999999999999.9L), "99999999999999");
}

class ParseFloatTest : public DecimalSeparatorTest {};
KELVO_BOTH_SEPARATORS(ParseFloatTest);

TEST_P(ParseFloatTest, ReadsDecimalNumbersWithEitherSeparator)
{
    struct Case { const char* text; long double expected; };
    const Case cases[] = {
        {"1.5", 1.5L}, {"  -2.25e2 ", -225.0L}, {"+3", 3.0L}, {"1e-3", 0.001L},
        {"1E+3", 1000.0L}, {"0.1", 0.1L}, {"007", 7.0L}, {"\t12.75\n", 12.75L},
    };
    for (const auto& c : cases) {
        bool error = true;
        // The default -7 is returned only on error; here every text parses.
        EXPECT_EQ(ParseFloat(c.text, error, -7), c.expected) << c.text;
        EXPECT_FALSE(error) << c.text;
    }
}

TEST_P(ParseFloatTest, TheCommaCountsOnlyInACommaLocale)
{
    bool error = false;
    // In a point locale, "1,5" fails and returns the default.
    const long double value = ParseFloat("1,5", error, -7);
    EXPECT_EQ(value, CommaLocale() ? 1.5L : -7.0L);
    EXPECT_EQ(error, !CommaLocale());
}

TEST_P(ParseFloatTest, AnythingElseGivesTheDefault)
{
    // Rejected: empty or blank text, inf and nan, hex, a separator with no digit on one side,
    // inner spaces, extra separators, and exponents that are empty or out of range. Leading and
    // trailing whitespace is accepted, as the cases above show.
    const char* const texts[] = {
        "", "   ", "inf", "-inf", "nan", "NaN", "infinity", "0x1p3", "0x10", "1e", "e5", ".5", "5.",
        "1..5", "1.5.", "- 1", "12 30", "1,5,0", "1.5,0", "1e99999", "1e-99999", "--1", "1e+",
        "12abc",
    };
    for (const char* text : texts) {
        bool error = false;
        EXPECT_EQ(ParseFloat(text, error, -7), -7.0L) << text;
        EXPECT_TRUE(error) << text;
    }
    // Without an explicit default the result is 0; a given default is returned as is.
    EXPECT_EQ(ParseFloat("x"), 0.0L);
    EXPECT_EQ(ParseFloat("x", 2.5L), 2.5L);
}
