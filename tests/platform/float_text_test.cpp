/*
 * Checks the conversion of a long double into decimal digits, an exponent and a sign, and the
 * formatted text built on that conversion in each number locale. FloatToDecimal takes a count of
 * significant digits and a count of decimals, and rounds half away from zero on whichever limit
 * cuts first. A value that rounds away entirely comes back with no digits, exponent 0 and no sign.
 * The FloatToStrF expectations are written in the point locale and passed through Local, so one
 * table serves every locale the fixture runs.
 */
#include "platform/text/float_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/float_decimal.h"
#include "platform/number_locale_fixture.h"

TEST(FloatToDecimal, DigitsAndExponent)
{
    // The exponent puts the decimal point before the digits: "125" with exponent 2 reads 0.125 ×
    // 10², which is 12.5. Trailing zeros are dropped from the digits.
    struct TCase {
        long double value;
        int precision, decimals;
        std::string digits;
        int exponent;
        bool negative;
    } cases[] = {
        {12.5, 18, 100, "125", 2, false},
        {0.05, 15, 100, "5", -1, false},
        {0.05, 18, 100, "500000000000000028", -1, false},
        {-1234.5, 18, 0, "1235", 4, true},
        {0.5, 18, 0, "1", 1, false},
        {0.4, 18, 0, "", 0, false},
        {-0.004, 18, 2, "", 0, false},
        {999.96, 18, 1, "1", 4, false},
        {1234.5, 3, 100, "123", 4, false},
        {1234.5, 4, 100, "1235", 4, false},
        // 2.67499999999999982: 18 digits keep the 4, 15 digits make it a 5.
        {2.675, 18, 2, "267", 1, false},
        {2.675, 15, 2, "268", 1, false},
        {1e-300, 18, 310, "1", -299, false},
        {1e-300, 18, 100, "", 0, false},
        {1.5L, 0, 100, "2", 1, false},
        {1.5L, 40, 100, "15", 1, false},
    };
    // Worked: 999.96 at 1 decimal rounds to 1000.0, so the digits collapse to "1" with exponent 4.
    // 0.4 at 0 decimals and -0.004 at 2 decimals round to zero, which gives empty digits and
    // clears the sign. A precision of 0 still rounds 1.5 to the single digit "2".
    for (const TCase& c : cases) {
        const TFloatRec rec = FloatToDecimal(c.value, c.precision, c.decimals);
        EXPECT_EQ(rec.Digits, c.digits) << double(c.value) << " " << c.precision << " " << c.decimals;
        EXPECT_EQ(rec.Exponent, c.exponent) << double(c.value);
        EXPECT_EQ(rec.Negative, c.negative) << double(c.value);
    }
}

// Parameterised so the macro below can run each test under both number locales.
class FloatToStrFTest : public NumberLocaleTest {};
KELVO_BOTH_NUMBER_LOCALES(FloatToStrFTest);

// Worked: 999999999999999.9 rounded to 15 digits becomes 10¹⁵, so the general format writes
// "1E15". 1e16 in fixed form has more integer digits than a precision of 15 allows and falls back
// to "1E16", while 18 keeps it fixed. -0.001 to 2 decimals prints "0.00" with no minus.
TEST_P(FloatToStrFTest, Formats)
{
    struct TCase {
        long double value;
        TFloatFormat format;
        int precision, digits;
        std::string expected;
    } cases[] = {
        {123.456, ffGeneral, 15, 0, "123.456"},
        {0.1 + 0.2, ffGeneral, 15, 0, "0.3"},
        {1.0 / 3, ffGeneral, 15, 0, "0.333333333333333"},
        {1e20, ffGeneral, 15, 0, "1E20"},
        {-1.5e-7, ffGeneral, 15, 0, "-1.5E-7"},
        {1.5e-7, ffGeneral, 15, 4, "1.5E-0007"},
        {999999999999999.9L, ffGeneral, 15, 0, "1E15"},
        {100, ffGeneral, 15, 0, "100"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {-0.0, ffExponent, 3, 0, "0.00E+0"},
        {1234.5, ffFixed, 15, 0, "1235"},
        {-0.001, ffFixed, 15, 2, "0.00"},
        {1e16, ffFixed, 15, 2, "1E16"},
        {1e16, ffFixed, 18, 1, "10000000000000000.0"},
        {-1234567.5, ffNumber, 15, 1, "-1,234,567.5"},
        {123, ffNumber, 15, 0, "123"},
        {123456, ffNumber, 15, 0, "123,456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), Local(c.expected)) << c.expected;
}
