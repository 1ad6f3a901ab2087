#include "platform/decimal_reader.h"

#include "platform/locale_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TEST(DecimalReader, APointNeedsDigitsOnBothSidesOnlyWhenAskedTo)
{
    const struct {
        const char* Text;
        bool BothSides; // read with DigitsBothSides
        bool EitherSide; // read with DigitsEitherSide
    } cases[] = {
        {"0.5", true, true},   {"+.5", false, true}, {"5.", false, true},   {".5e1", false, true},
        {".", false, false},   {"-.", false, false}, {"e5", false, false},  {"1.5", true, true},
    };
    for (const auto& c : cases) {
        double value = -7;
        EXPECT_EQ(ReadDecimal(c.Text, value, TDecimalPoint::DigitsBothSides) == TDecimalRead::Number,
                  c.BothSides)
            << c.Text;
        EXPECT_EQ(ReadDecimal(c.Text, value, TDecimalPoint::DigitsEitherSide) == TDecimalRead::Number,
                  c.EitherSide)
            << c.Text;
    }
    double value = 0;
    ASSERT_EQ(ReadDecimal(" -5. ", value, TDecimalPoint::DigitsEitherSide), TDecimalRead::Number);
    EXPECT_EQ(value, -5.0);
}

TEST(DecimalReader, OutOfRangeTellsTooLargeFromTooSmall)
{
    const TDecimalPoint point = TDecimalPoint::DigitsBothSides;
    double value = 3;
    EXPECT_EQ(ReadDecimal("1e400", value, point), TDecimalRead::Overflow);
    EXPECT_EQ(ReadDecimal("-123456e304", value, point), TDecimalRead::Overflow);
    EXPECT_EQ(value, 3.0);  // untouched
    EXPECT_EQ(ReadDecimal("-0.001e-400", value, point), TDecimalRead::Underflow);
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));

    // The Extended range reaches 1.19e4932.
    long double extended = 0;
    ASSERT_EQ(ReadDecimal("1e400", extended, point), TDecimalRead::Number);
    EXPECT_EQ(extended, 1e400L);
    EXPECT_EQ(ReadDecimal("1e5000", extended, point), TDecimalRead::Overflow);
}

TEST(DecimalReader, TheUsersSeparatorCountsBesidesThePoint)
{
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

} // namespace

namespace {

// Short plain decimals take a quick road; it must land on the very value
// the C library's correctly rounding readers give.
TEST(DecimalReader, ShortDecimalsReadAsTheLibraryReadsThem)
{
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

} // namespace
