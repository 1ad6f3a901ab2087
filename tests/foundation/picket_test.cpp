/*
 * Tests FormatPicket, which writes a value as a count of steps of 10 to the power of the step
 * code, a plus or minus separator, and the zero-filled remainder with the given decimals. It also
 * tests StrToPicket, which reads such text back. Each test runs once per decimal separator the
 * fixture sets up, and expected texts with a separator pass through Local.
 */
#include "foundation/numbers/picket.h"

#include "decimal_separator_fixture.h"
#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

class PicketTest : public DecimalSeparatorTest {};
KELVO_BOTH_SEPARATORS(PicketTest);

TEST_P(PicketTest, FormatsCountSeparatorAndZeroFilledRemainder)
{
    struct Case { uint8_t decimals, stepCode; long double value; const char* expected; };
    // For 1234.567 at step code 2 the step is 100: count 12, remainder 34.567 written as 34.57. A
    // negative value puts its sign before the count and uses minus as the separator.
    const Case cases[] = {
        {2, 2, 1234.567L, "12+34.57"},
        {2, 2, -1205.5L, "-12-05.50"},
        {2, 2, 1200.0L, "12+00.00"},
        {2, 3, 1234.567L, "1+234.57"},
        {2, 3, 12.5L, "0+012.50"},
        {1, 1, 5.0L, "0+5.0"},
        {3, 6, 1234567.891L, "1+234567.891"},
        {3, 6, 1234.5L, "0+001234.500"},
        {0, 2, 1234.4L, "12+34"},
        {2, 2, 1299.999L, "13+00.00"},   // the remainder rounds up to a whole step
        {2, 2, -0.00005L, "0+00.00"},    // below 1e-4 counts as 0, without sign
        {2, 2, 0.0002L, "0+00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPicket(c.decimals, c.stepCode, c.value), Local(c.expected)) << c.expected;
}

TEST_P(PicketTest, StepCodeZeroAndCodesAboveSixGiveThePlainNumber)
{
    EXPECT_EQ(FormatPicket(2, 0, 12.5L), Local("12.50"));
    EXPECT_EQ(FormatPicket(2, 7, 12.5L), Local("12.50"));
    EXPECT_EQ(FormatPicket(2, 0, -12.5L), Local("-12.50"));
    EXPECT_EQ(FormatPicket(0, 0, 12.25L), "12");
    EXPECT_EQ(FormatPicket(2, 0, 0.999L), Local("1.00"));
}

TEST_P(PicketTest, UndefinedAndOutOfRangeValues)
{
    // NaN and the extended undefined value both give an empty string.
    EXPECT_EQ(FormatPicket(2, 2, NaN), "");
    EXPECT_EQ(FormatPicket(2, 2, UndefinedExtended), "");
    // 1e12 / 100 pickets do not fit a 32-bit count: prefix and zero remainder.
    EXPECT_EQ(FormatPicket(2, 2, 1e12L), Local("00.00"));
    EXPECT_EQ(FormatPicket(2, 2, -1e12L), Local("-00.00"));
    EXPECT_EQ(FormatPicket(0, 2, 1e12L), "00");
    EXPECT_EQ(FormatPicket(2, 0, 1e12L), Local("0.00"));
    // A Double UndefinedValue is no undefined Extended: a count out of range.
    EXPECT_EQ(FormatPicket(2, 2, UndefinedValue), Local("00.00"));
}

TEST_P(PicketTest, ReadsCountAndRemainder)
{
    struct Case { const char* text; uint8_t digits; long double expected; };
    // With digits 0 the step follows the whole digits of the written remainder: 12+5.5 is 12 * 10
    // + 5.5, and 12+034.5 is 12 * 1000 + 34.5. With digits 2 the step is 100.
    const Case cases[] = {
        {"12+5.5", 0, 125.5L},
        {"12+5.5", 2, 1205.5L},
        {"-12-05.50", 2, -1205.5L},
        {"12+034.5", 0, 12034.5L},
        {"125.5", 2, 125.5L},
        {"+5", 2, 5.0L},        // a sign in first place is no split
        {"12+abc", 2, 1200.0L}, // an unreadable part counts 0
        {"x", 2, 0.0L},
        {"", 2, 0.0L},
        {" -1+2 ", 1, -12.0L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToPicket(Local(c.text), c.digits), c.expected) << c.text;
}

TEST_P(PicketTest, FormattedChainagesReadBack)
{
    const long double values[] = {1234.56L, -1205.5L, 0.25L, 987654.32L, 100000.0L};
    // Every step code from 1 to 6 must read back its own output, within 1e-9 once both sides are
    // narrowed to double.
    for (uint8_t code = 1; code <= 6; ++code) {
        for (const long double v : values) {
            const std::string text = FormatPicket(2, code, v);
            EXPECT_NEAR(static_cast<double>(StrToPicket(text, code)), static_cast<double>(v), 1e-9) << text;
        }
    }
}
