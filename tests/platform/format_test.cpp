/*
 * Checks Format, which fills each % directive of a pattern from a span of FormatArg values. A
 * directive may carry an index with a colon, a left-justifying minus, a width and a precision; the
 * width and precision are either written out or taken from the arguments by *. Integer, pointer
 * and string directives are tested alone, while float and money directives run under both number
 * locales with expected text passed through Local. A malformed pattern, a missing or mismatched
 * argument, or an oversized field raises EConvertError with the pattern quoted in the message.
 */
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/system/exceptions.h"
#include "platform/number_locale_fixture.h"

namespace {

struct TCase {
    std::string pattern;
    std::vector<FormatArg> args;
    std::string expected;
};

// Passes the case's vector as a span, so the tables can hold arguments of mixed types.
std::string FormatCase(const TCase& c)
{
    return Format(c.pattern, std::span<const FormatArg>(c.args));
}

} // namespace

// Integer precision is a minimum digit count, with zeros placed after the minus: -42 at .5 gives
// "-00042". Width pads with spaces and never cuts. %u and %x read a negative 32-bit int as
// 4294967295 or FFFFFFFF, but a negative 64-bit value over 64 bits. Both %x and %X print upper
// case.
TEST(Format, IntegerDirectives)
{
    const TCase cases[] = {
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%2d", {12345}, "12345"},
        {"%.5d", {42}, "00042"},
        {"%.5d", {-42}, "-00042"},
        {"%8.5d", {-42}, "  -00042"},
        {"%.0d", {0}, "0"},
        {"%D", {7}, "7"},
        {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"%d", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"%d", {4294967295u}, "4294967295"},
        {"%u", {7}, "7"},
        {"%u", {-1}, "4294967295"},
        {"%u", {std::int64_t{-1}}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%X", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%6x|", {0}, "     0|"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%x", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"%x", {std::uint16_t{0xBEEF}}, "BEEF"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected) << c.pattern;
}

// %p always prints 16 zero-padded hex digits; a width of 18 adds two spaces on the left.
TEST(Format, PointersAreSixteenHexDigits)
{
    EXPECT_EQ(Format("%p", {reinterpret_cast<const void*>(std::uintptr_t{0x12AB})}), "00000000000012AB");
    EXPECT_EQ(Format("%p", {nullptr}), "0000000000000000");
    EXPECT_EQ(Format("%18p", {nullptr}), "  0000000000000000");
}

// Width and precision count characters, not bytes: the six-letter Cyrillic word pads with two
// spaces to width 8, and .3 keeps three letters. A char prints as one character and a null const
// char* prints as empty text.
TEST(Format, StringsCountCharactersNotBytes)
{
    const TCase cases[] = {
        {"%s", {"abc"}, "abc"},
        {"%5s|", {"abc"}, "  abc|"},
        {"%-5s|", {"abc"}, "abc  |"},
        {"%.2s", {"abc"}, "ab"},
        {"%5.2s|", {"abc"}, "   ab|"},
        {"%.0s|", {"abc"}, "|"},
        {"%-8s|", {"Курсор"}, "Курсор  |"},
        {"%.3s", {"Курсор"}, "Кур"},
        {"%s", {'x'}, "x"},
        {"%s", {static_cast<const char*>(nullptr)}, ""},
        {"%s", {std::string("std")}, "std"},
        {"%s", {std::string_view("view")}, "view"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected) << c.pattern;
}

TEST(Format, LiteralTextAndPercentSigns)
{
    EXPECT_EQ(Format("Курсор \"%s\" в ресурсе отсутствует.", {"crHand"}),
              "Курсор \"crHand\" в ресурсе отсутствует.");
    // A doubled percent sign prints one; arguments no directive uses are ignored.
    EXPECT_EQ(Format("100%%", {}), "100%");
    EXPECT_EQ(Format("%%d%d%%", {5}), "%d5%");
    EXPECT_EQ(Format("", {}), "");
    EXPECT_EQ(Format("no directives", {1, 2}), "no directives");
}

// Worked: in "%d %d %0:d %d" with 10 and 20, the index sends the next plain directive to the
// argument after the one named, so the last %d takes 20 again. With "%*.*f", the arguments 8, 1
// and 3.14159 are read in that order.
TEST(Format, IndexAndStarTakeArgumentsAsAsked)
{
    const TCase cases[] = {
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%d %d %0:d %d", {10, 20}, "10 20 10 20"},
        {"%0:-4s|", {"ab"}, "ab  |"},
        {"%0:4s|", {"ab"}, "  ab|"},
        {"%*d|", {5, 42}, "   42|"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%.*f", {3, 2.5}, "2.500"},
        {"%*.*f|", {8, 1, 3.14159}, "     3.1|"},
        {"%*:s", {1, "skipped", "taken"}, "skipped"},
        // A negative width or precision from the arguments counts as none.
        {"%*d|", {-3, 42}, "42|"},
        {"%.*f", {-1, 2.5}, "2.50"},
    };
    // Forces a point separator so these float cases need no Local, and clears the override
    // afterwards so later tests see the locale's own separator.
    SetDecimalSeparatorOverride(".");
    for (const TCase& c : cases)
        EXPECT_EQ(FormatCase(c), c.expected) << c.pattern;
    SetDecimalSeparatorOverride(std::nullopt);
}

class FormatFloats : public NumberLocaleTest {};
KELVO_BOTH_NUMBER_LOCALES(FormatFloats);

// Worked: %.2f on 2.675 gives 2.67 because the stored value lies below the half at 18 digits,
// while the exact 0.125 rounds up to 0.13. Precision past 18 adds no digits. %e defaults to 15
// significant digits and a three-digit exponent. %g switches to exponent form below 0.00001 and
// from 1e15 upward. -0.04 at one decimal prints "0.0" with no minus.
TEST_P(FormatFloats, FloatDirectives)
{
    // Expected texts in the point locale; Local() turns them into the other.
    const TCase cases[] = {
        {"%f", {1234.5}, "1234.50"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%.2f", {0.125}, "0.13"},
        {"%.2f", {-0.125}, "-0.13"},
        // 2.67499999999999982..., 18 digits kept: the 4 decides.
        {"%.2f", {2.675}, "2.67"},
        {"%.1f", {-0.04}, "0.0"},
        {"%.3f", {1e-10}, "0.000"},
        {"%10.3f|", {-3.14159}, "    -3.142|"},
        {"%-10.1f|", {2.25}, "2.3       |"},
        {"%.18f", {0.5L}, "0.500000000000000000"},
        {"%.25f", {0.5L}, "0.500000000000000000"},
        {"%.1f", {123456789012345678.0L}, "123456789012345678.0"},
        {"%f", {1e20}, "1E20"},
        {"%f", {1.0f}, "1.00"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {1234.5}, "1.23E+003"},
        {"%.4e", {1234.5}, "1.235E+003"},
        {"%.1e", {2.5}, "3E+000"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%.3e", {-1.5e-300}, "-1.50E-300"},
        {"%.2E", {1e1000L}, "1.0E+1000"},
        {"%g", {1234.5}, "1234.5"},
        {"%g", {-2.5}, "-2.5"},
        {"%g", {0.0}, "0"},
        {"%g", {0.00001}, "0.00001"},
        {"%g", {0.000001}, "1E-006"},
        {"%g", {1e14}, "100000000000000"},
        {"%g", {1e15}, "1E015"},
        {"%.3g", {1234.5}, "1.23E003"},
        {"%g", {0.1 + 0.2}, "0.3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {-1234.5}, "-1,235"},
        {"%n", {999.999}, "1,000.00"},
        {"%n", {0.5}, "0.50"},
        {"%.1n", {123.45}, "123.5"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatCase(c), Local(c.expected)) << c.pattern << " " << c.expected;
}

// The first override puts "$" before the number with no space and two decimals; the second puts
// its symbol after a space with no decimals. A written precision replaces the default decimals,
// and the override is cleared at the end.
TEST_P(FormatFloats, MoneyFollowsTheCurrencyFormat)
{
    SetCurrencyFormatOverride(TCurrencyFormat{"$", true, false, 2});
    EXPECT_EQ(Format("%m", {1234.5}), Local("$1,234.50"));
    EXPECT_EQ(Format("%m", {-1234.5}), Local("-$1,234.50"));
    EXPECT_EQ(Format("%.0m", {1234.5}), Local("$1,235"));
    SetCurrencyFormatOverride(TCurrencyFormat{"₽", false, true, 0});
    EXPECT_EQ(Format("%m", {1234.5}), Local("1,235 ₽"));
    EXPECT_EQ(Format("%.2m", {-0.5}), Local("-0.50 ₽"));
    SetCurrencyFormatOverride(std::nullopt);
}

// Every float directive prints infinities and NaN as INF, -INF or NAN, and a width still pads
// them.
TEST(Format, InfinitiesAndNaN)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(Format("%f %e %g %n", {inf, -inf, std::nan(""), inf}), "INF -INF NAN INF");
    EXPECT_EQ(Format("%6f|", {inf}), "   INF|");
}

// Each case must raise. The causes cover too few arguments and a type the directive cannot take.
// They cover a width or precision above 4096, whether written or taken through *. They cover a *
// whose argument is missing or not an integer, and an unknown or unfinished directive. They cover
// a minus after the width, and an empty or out-of-range index: "%1:d %d" leaves the second
// directive pointing past the last argument.
TEST(Format, MismatchesAndHostilePatternsRaiseEConvertError)
{
    const TCase cases[] = {
        {"%s%s%s", {"one"}, ""},
        {"%d", {}, ""},
        {"%999999999d", {1}, ""},
        {"%.999999999f", {1.0}, ""},
        {"%4097s", {"a"}, ""},
        {"%.4097s", {"a"}, ""},
        {"%*d", {1000000, 1}, ""},
        {"%.*f", {}, ""},
        {"%.*f", {2.5}, ""},
        {"%*s", {"5", "a"}, ""},
        {"%d", {1.5}, ""},
        {"%u", {"1"}, ""},
        {"%x", {2.5}, ""},
        {"%f", {1}, ""},
        {"%e", {"1.5"}, ""},
        {"%s", {1}, ""},
        {"%s", {2.5}, ""},
        {"%p", {1}, ""},
        {"%d", {nullptr}, ""},
        {"%", {1}, ""},
        {"abc%", {}, ""},
        {"%y", {1}, ""},
        {"%5", {1}, ""},
        {"%-", {1}, ""},
        {"%5-d", {1}, ""},
        {"%:d", {1}, ""},
        {"%1:", {1, 2}, ""},
        {"%2:s", {"a", "b"}, ""},
        {"%1:d %d", {1, 2}, ""},
        {"%99999999999999999999:d", {1}, ""},
        {"%*:d", {-1, 5}, ""},
        {"%-1:d", {1, 2}, ""},
    };
    for (const TCase& c : cases)
        EXPECT_THROW(FormatCase(c), EConvertError) << c.pattern;
}

TEST(Format, ErrorNamesThePattern)
{
    try {
        Format("%s%s%s", {"one"});
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "Format '%s%s%s' invalid or incompatible with argument");
    }
}

// 4096 is the largest width accepted: a one-character string is padded with 4095 spaces.
TEST(Format, LargestFieldIsAllowed)
{
    EXPECT_EQ(Format("%4096s", {"a"}), std::string(4095, ' ') + "a");
}

// Only EConvertError is caught, so any other exception fails the test; the fixed seed makes every
// run draw the same patterns.
TEST(Format, RandomPatternsEitherFormatOrRaise)
{
    // Patterns from users or files are arbitrary: every one must come out as
    // text or as EConvertError, never as anything else.
    const std::string alphabet = "%%%*-.:0123456789dusfxXegnmp;a\xD0\x96";
    // The argument types are mixed so that most directives meet both matching and mismatching
    // arguments.
    const std::vector<FormatArg> args{1, -2, 2.5, "s", nullptr, std::uint64_t{3}};
    std::mt19937 random(20240229);
    for (int n = 0; n < 5000; ++n) {
        std::string pattern;
        const int length = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            pattern += alphabet[random() % alphabet.size()];
        try {
            Format(pattern, std::span<const FormatArg>(args));
        } catch (const EConvertError&) {
        }
    }
}
