/*
 * Checks FormatFloat, which renders a long double through a pattern. A pattern is built from digit
 * placeholders, thousands and decimal separators, exponent markers, quoted literals and up to
 * three semicolon-separated sections. The parameterised tests run every table under both number
 * locales; expected text containing separators is written with a point and comma and passed
 * through Local. Values too large for the pattern, infinities and NaN bypass it and come out in
 * the general format. The last test draws thousands of random patterns from a small alphabet to
 * show that none of them raises.
 */
#include "platform/text/format_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/number_locale_fixture.h"

namespace {
struct TFloatCase {
    std::string pattern;
    long double value;
    std::string expected;
};
} // namespace

class FormatFloatTest : public NumberLocaleTest {};
KELVO_BOTH_NUMBER_LOCALES(FormatFloatTest);

// Each row applies one pattern to 1234, -1234, 0.5 and 0. "#.##" prints zero as empty text because
// no placeholder forces a digit, and a third section replaces the zero text entirely.
TEST_P(FormatFloatTest, TheDocumentedExamples)
{
    struct TRow {
        std::string pattern;
        std::string positive, negative, half, zero; // 1234, -1234, 0.5, 0
    } rows[] = {
        {"", "1234", "-1234", "0.5", "0"},
        {"0", "1234", "-1234", "1", "0"},
        {"0.00", "1234.00", "-1234.00", "0.50", "0.00"},
        {"#.##", "1234", "-1234", ".5", ""},
        {"#,##0.00", "1,234.00", "-1,234.00", "0.50", "0.00"},
        {"#,##0.00;(#,##0.00)", "1,234.00", "(1,234.00)", "0.50", "0.00"},
        {"#,##0.00;;Zero", "1,234.00", "-1,234.00", "0.50", "Zero"},
        {"0.000E+00", "1.234E+03", "-1.234E+03", "5.000E-01", "0.000E+00"},
        {"#.###E-0", "1.234E3", "-1.234E3", "5E-1", "0E0"},
    };
    for (const TRow& r : rows) {
        EXPECT_EQ(FormatFloat(r.pattern, 1234), Local(r.positive)) << r.pattern;
        EXPECT_EQ(FormatFloat(r.pattern, -1234), Local(r.negative)) << r.pattern;
        EXPECT_EQ(FormatFloat(r.pattern, 0.5), Local(r.half)) << r.pattern;
        EXPECT_EQ(FormatFloat(r.pattern, 0), Local(r.zero)) << r.pattern;
    }
}

// Worked: "00-00" on 123456 keeps the last two digits after the literal hyphen and places every
// remaining digit before it, giving "1234-56". Digits past 15 significant ones print as zeros. In
// "0.0..0" only the first point separates decimals, so 1.25 keeps two decimals.
TEST_P(FormatFloatTest, DigitsRoundingAndPlacement)
{
    const TFloatCase cases[] = {
        // Half away from zero, on 15 significant digits: 2.675 is stored as
        // 2.67499999999999982, which is 2.67500000000000 to 15 digits.
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 1.5, "2"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.0#", 1.256, "1.26"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 1.0, "1"},
        {"0.0#", 1.0, "1.0"},
        {"#0.00", 0.5, "0.50"},
        {".00", 1234.5, "1234.50"},
        {".00", 0.5, ".50"},
        {"0000", 12, "0012"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 123, "123"},
        {"#,##0", 1000, "1,000"},
        {"#,#", 1234567.8, "1,234,568"},
        {"#,0", 1234567, "1,234,567"},
        {"00-00", 1234, "12-34"},
        {"00-00", 123456, "1234-56"},
        {"0.00", 123456789012345678.0, "123456789012346000.00"},
        {"0.00000000000000000000", 0.1, "0.10000000000000000000"},
        {"#.##", 0.001, ""},
        {"0.0..0", 1.25, "1.25"},
    };
    for (const TFloatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), Local(c.expected)) << c.pattern << " " << c.expected;
}

// Text inside single or double quotes is copied as it stands, even characters that would otherwise
// act as placeholders, separators or section breaks. Unquoted characters with no format meaning
// are copied as well.
TEST_P(FormatFloatTest, LiteralText)
{
    EXPECT_EQ(FormatFloat("'Value: '0.0", 3.14), "Value: " + Local("3.1"));
    EXPECT_EQ(FormatFloat("\"x\"0", 5), "x5");
    EXPECT_EQ(FormatFloat("0.0 м", -1.25), Local("-1.3 м"));
    EXPECT_EQ(FormatFloat("0 'a;b'", 5), "5 a;b");
    EXPECT_EQ(FormatFloat("0 'quoted 0.#,E+0'", 5), "5 quoted 0.#,E+0");
    // The unclosed quote runs to the end of the pattern, so its 0 is literal text and no digit of
    // 5 appears.
    EXPECT_EQ(FormatFloat("'open 0", 5), "open 0");
}

// Worked: "00.0E+0" keeps two integer digits, so 12345 becomes 12.3 × 10³. "E-" prints a sign only
// for negative exponents, giving "1.2E02" for 123, while "E+" always prints one. The zeros after
// the sign set the minimum exponent width. In "#,##0.0E+0" the thousands separator is dropped and
// four integer places remain.
TEST_P(FormatFloatTest, ScientificNotation)
{
    const TFloatCase cases[] = {
        {"0.00E+00", 12345, "1.23E+04"},
        {"00.0E+0", 12345, "12.3E+3"},
        {"0.0E+00", 9.96, "1.0E+01"},
        {"0.0E-00", 0.000123, "1.2E-04"},
        {"0.0E-00", 123, "1.2E02"},
        {"0.0e+0", 1e100, "1.0e+100"},
        {"0.0E+0000", 1.5, "1.5E+0000"},
        {"0.0E+0 'm'", 2.5, "2.5E+0 m"},
        {"#,##0.0E+0", 1234567, "1234.6E+3"},
    };
    for (const TFloatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), Local(c.expected)) << c.pattern << " " << c.expected;
}

// The second section formats negatives and the third formats zero; any later sections are ignored.
// An empty section falls back to the first, with a minus for negatives. Zero is judged after
// rounding to the first section's decimals: 0.0001 under "0.00" counts as zero and is then
// formatted by "0.0000".
TEST_P(FormatFloatTest, SectionsByValue)
{
    const TFloatCase cases[] = {
        {"0.00;;", -1.5, "-1.50"},
        {"0.00;;", 0, "0.00"},
        {"0;(0);'zero'", 5, "5"},
        {"0;(0);'zero'", -5, "(5)"},
        {"0;(0);'zero'", 0, "zero"},
        {"0;(0);zero;ignored", 0, "zero"},
        // Values that round to zero are zeros: no "-0.00" nor "(0.00)".
        {"0.00", -0.001, "0.00"},
        {"0.00;(0.00)", -0.001, "0.00"},
        {"0.00;-0.00;'nothing'", -0.001, "nothing"},
        {"0.00;-0.00;'nothing'", 0.001, "nothing"},
        {"0.00;-0.00;0.0000", 0.0001, "0.0000"},
        {"0.00", -0.0, "0.00"},
        // An empty first section means the general format.
        {";0", 1.5, "1.5"},
        {"", -0.5, "-0.5"},
        {"", 1.5e-7, "1.5E-7"},
    };
    for (const TFloatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), Local(c.expected)) << c.pattern << " " << c.value;
}

// 1e20 and 2.5e30 ignore the fixed pattern. A huge negative value keeps its minus even when the
// negative section would use parentheses.
TEST_P(FormatFloatTest, HugeAndNonFiniteValuesComeInTheGeneralFormat)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FormatFloat("0.00", 1e20), "1E20");
    EXPECT_EQ(FormatFloat("0.00;(0.00)", -1e20), "-1E20");
    EXPECT_EQ(FormatFloat("0.00", 2.5e30), Local("2.5E30"));
    EXPECT_EQ(FormatFloat("0.00", inf), "INF");
    EXPECT_EQ(FormatFloat("0.00", -inf), "-INF");
    EXPECT_EQ(FormatFloat("0.00", std::nanl("")), "NAN");
}

// The fixed seed draws the same 5000 patterns on every run. The values cover zero, a negative
// number, a tiny magnitude, a huge magnitude and one just below 1e18.
TEST(FormatFloat, AnyPatternGivesText)
{
    // Patterns may come from files: every one gives some text, none raises.
    const std::string alphabet = "0#.,;Ee+-'\"x 0#\xD0\x96";
    std::mt19937 random(7);
    for (int n = 0; n < 5000; ++n) {
        std::string pattern;
        // Pattern lengths range from 1 to 14 characters.
        const int length = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            pattern += alphabet[random() % alphabet.size()];
        for (long double value : {0.0L, -1234.5678L, 1e-300L, 9.9999999e17L, 1e300L})
            EXPECT_NO_THROW(FormatFloat(pattern, value)) << pattern;
    }
}
