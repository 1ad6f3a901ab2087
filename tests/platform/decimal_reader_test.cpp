/*
 * Checks ReadDecimal, which parses text into a double or long double and reports Number,
 * NotNumber, Overflow or Underflow. The cases cover where a point may stand without digits beside
 * it, and how values out of range are told apart and whether the target is written. They also
 * cover the user's separator working beside the point, and results that must equal strtod and
 * strtold exactly. ReadDecimalThroughExtended is checked to give the long double reading rounded
 * to double, over fixed texts and a pseudo-random sweep.
 */
#include "platform/text/decimal_reader.h"

#include "platform/text/locale_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(DecimalReader, APointNeedsDigitsOnBothSidesOnlyWhenAskedTo)
{
    // Each row says whether the text reads as a number in each point mode. DigitsBothSides wants a
    // digit on each side of the point, while DigitsEitherSide is content with one side. A bare
    // point, or an exponent with no digits before it, is refused in both modes.
    const struct {
        const char* Text;
        bool BothSides; // read with DigitsBothSides
        bool EitherSide; // read with DigitsEitherSide
    } cases[] = {
        {"0.5", true, true},   {"+.5", false, true}, {"5.", false, true},   {".5e1", false, true},
        {".", false, false},   {"-.", false, false}, {"e5", false, false},  {"1.5", true, true},
    };
    for (const auto& c : cases) {
        // The value is not checked in this loop; only the result codes matter.
        double value = -7;
        EXPECT_EQ(ReadDecimal(c.Text, value, TDecimalPoint::DigitsBothSides) == TDecimalRead::Number,
                  c.BothSides)
            << c.Text;
        EXPECT_EQ(ReadDecimal(c.Text, value, TDecimalPoint::DigitsEitherSide) == TDecimalRead::Number,
                  c.EitherSide)
            << c.Text;
    }
    double value = 0;
    // Blanks around the text are accepted, and "-5." reads as -5 when one side of the point is
    // enough.
    ASSERT_EQ(ReadDecimal(" -5. ", value, TDecimalPoint::DigitsEitherSide), TDecimalRead::Number);
    EXPECT_EQ(value, -5.0);
}

TEST(DecimalReader, OutOfRangeTellsTooLargeFromTooSmall)
{
    const TDecimalPoint point = TDecimalPoint::DigitsBothSides;
    double value = 3;
    // 1e400 is beyond the largest double, about 1.8e308. The negative -1.23456e309 also reports
    // Overflow, not a separate code.
    EXPECT_EQ(ReadDecimal("1e400", value, point), TDecimalRead::Overflow);
    EXPECT_EQ(ReadDecimal("-123456e304", value, point), TDecimalRead::Overflow);
    // On overflow the target keeps the 3 it held before.
    EXPECT_EQ(value, 3.0);  // untouched
    // -0.001e-400 is -1e-403, below the smallest double. Underflow writes a zero that keeps the
    // minus sign.
    EXPECT_EQ(ReadDecimal("-0.001e-400", value, point), TDecimalRead::Underflow);
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));

    // The Extended range reaches 1.19e4932.
    long double extended = 0;
    // The test relies on long double reaching past 1e400, so the same text that overflows a double
    // reads as a number here.
    ASSERT_EQ(ReadDecimal("1e400", extended, point), TDecimalRead::Number);
    EXPECT_EQ(extended, 1e400L);
    EXPECT_EQ(ReadDecimal("1e5000", extended, point), TDecimalRead::Overflow);
}

TEST(DecimalReader, TheUsersSeparatorCountsBesidesThePoint)
{
    // With "," set, both "," and "." act as the point, but not both in one text, which makes
    // "1,5.5" NotNumber. Setting "." turns the comma back into an error, and nullopt drops the
    // override.
    SetDecimalSeparatorOverride(",");
    double value = 0;
    EXPECT_EQ(ReadDecimal("2,5", value, TDecimalPoint::DigitsBothSides), TDecimalRead::Number);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(ReadDecimal("3.25", value, TDecimalPoint::DigitsBothSides), TDecimalRead::Number);
    EXPECT_EQ(value, 3.25);
    EXPECT_EQ(ReadDecimal("1,5.5", value, TDecimalPoint::DigitsBothSides), TDecimalRead::NotNumber);
    EXPECT_EQ(ReadDecimal(" -1.5e2 ", value, TDecimalPoint::DigitsBothSides), TDecimalRead::Number);
    EXPECT_EQ(value, -150);
    SetDecimalSeparatorOverride(".");
    EXPECT_EQ(ReadDecimal("2,5", value, TDecimalPoint::DigitsBothSides), TDecimalRead::NotNumber);
    SetDecimalSeparatorOverride(std::nullopt);
}

// Short plain decimals take a quick road; it must land on the very value
// the C library's correctly rounding readers give.
TEST(DecimalReader, ShortDecimalsReadAsTheLibraryReadsThem)
{
    // Besides short decimals the list has texts of 19 and more digits, leading and trailing zeros
    // and an exponent. EXPECT_EQ compares exactly, so each reading must match the library bit for
    // bit.
    const char* const texts[] = {"0",          "0.1",          "5000.731",        "-7000.517",   "100.013",
                                 "0.000001",   "123456789012", "1234567890123.45", "2099.98476951563913",
                                 "9999999999999999999", "0.3333333333333333333", "000123.4500", "1e5"};
    for (const char* text : texts) {
        long double extended = 0;
        ASSERT_EQ(ReadDecimal(text, extended, TDecimalPoint::DigitsBothSides), TDecimalRead::Number) << text;
        EXPECT_EQ(extended, std::strtold(text, nullptr)) << text;
        double value = 0;
        ASSERT_EQ(ReadDecimal(text, value, TDecimalPoint::DigitsBothSides), TDecimalRead::Number) << text;
        EXPECT_EQ(value, std::strtod(text, nullptr)) << text;
    }
}

// The Double of an Extended reading: short decimals take a Double division,
// which must never differ from rounding the Extended value.
TEST(DecimalReader, ThroughExtendedGivesTheRoundedExtendedValue)
{
    // Reads through the long double path and compares with strtold's value cast to double. That is
    // a double rounding, which can differ from reading with strtod directly.
    const auto expectRounded = [](const std::string& text) {
        double value = 0;
        ASSERT_EQ(ReadDecimalThroughExtended(text, value, TDecimalPoint::DigitsBothSides), TDecimalRead::Number)
            << text;
        EXPECT_EQ(value, static_cast<double>(std::strtold(text.c_str(), nullptr))) << text;
    };
    // Just above the midpoint 1 + 2^-53: a Double reading rounds up, the
    // Extended one lands on the midpoint and then rounds to even, 1.
    const std::string aboveMidpoint = "1.000000000000000111022302462515654042363166809082031251";
    // Guards the premise that for this text a direct double reading and a reading rounded through
    // long double differ. If they did not differ, the case below could not tell the two roads
    // apart.
    ASSERT_NE(std::strtod(aboveMidpoint.c_str(), nullptr),
              static_cast<double>(std::strtold(aboveMidpoint.c_str(), nullptr)));
    for (const char* text : {"0", "-0.000", "5000.731", "-7000.517", "999999999999.999", "0.0001234",
                             "2099.98476951563913", "1e5", aboveMidpoint.c_str()})
        expectRounded(text);
    // A sweep over decimals of up to 15 digits with 1 to 6 decimals.
    uint64_t seed = 12345;
    char text[40];
    for (int i = 0; i < 200000; ++i) {
        // One step of a 64-bit linear congruential generator. The product wraps modulo 2^64, as
        // unsigned arithmetic defines.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top four bits, taken modulo 6, give 1 to 6 decimals; the bits from 11 up, taken
        // modulo 10^15, give at most 15 digits.
        const int decimals = 1 + static_cast<int>((seed >> 60) % 6);
        const uint64_t digits = (seed >> 11) % 1000000000000000u;
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(digits));
        std::string s = text;
        // The point goes in that many places from the end, or at the front when there are too few
        // digits. For example, 123456 with 2 decimals becomes "1234.56", and 4217 with 6 decimals
        // becomes ".4217" and then "0.4217".
        s.insert(s.size() > static_cast<size_t>(decimals) ? s.size() - decimals : 0, ".");
        if (s.front() == '.')
            s.insert(s.begin(), '0');
        expectRounded(s);
    }
    double untouched = 7;
    // A trailing letter makes the whole text NotNumber, and the target keeps 7.
    EXPECT_EQ(ReadDecimalThroughExtended("12a", untouched, TDecimalPoint::DigitsBothSides), TDecimalRead::NotNumber);
    EXPECT_EQ(untouched, 7);
}

} // namespace
