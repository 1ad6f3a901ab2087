/*
 * Checks the angle helpers, which work in radians. They split an angle into sign, degrees, minutes
 * and seconds and join such parts back. They round to the step of a display mode, format to text
 * and parse it again under both separator setups, and bring angles into fixed ranges. Expected
 * values come from Rad, which has its own pi, or from decimal figures written into the cases. The
 * formatting tests feed their output back through the parser, so the two are checked against each
 * other. One test changes the global DefaultAngleMode and sets it back to AngleModeSeconds before
 * it ends.
 */
#include "foundation/geometry/angles.h"

#include "decimal_separator_fixture.h"
#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Degrees, minutes and seconds in radians, written out independently of the
// code under test.
long double Rad(long double d, long double m = 0, long double s = 0)
{
    // The parts are summed in degrees before the conversion, so each part keeps the sign it is
    // given. A negative angle therefore needs every part negative, as in Rad(-12, -5, -7.4).
    return (d + m / 60 + s / 3600) * 3.14159265358979323846264338L / 180;
}

// tol bounds only the seconds, because degrees and minutes are whole numbers. A tol of 0 asks for
// an exact match.
void ExpectParts(const TAngleDMS& p, bool negative, uint32_t d, int m, double s, double tol)
{
    EXPECT_EQ(p.Negative, negative);
    EXPECT_EQ(p.Degrees, d);
    EXPECT_EQ(p.Minutes, m);
    EXPECT_NEAR(p.Seconds, s, tol);
}
} // namespace

TEST(AngleToDMS, SplitsIntoSignAndParts)
{
    // 12°05'07.4" = 0.21092982749505026288 rad (Python decimal).
    ExpectParts(AngleToDMS(0.21092982749505026288L), false, 12, 5, 7.4, 1e-9);
    // The minus goes into Negative alone, and the parts are the same as for the positive angle.
    ExpectParts(AngleToDMS(-0.21092982749505026288L), true, 12, 5, 7.4, 1e-9);
    // 1 rad = 57°17'44.806247096355"
    ExpectParts(AngleToDMS(-1.0L), true, 57, 17, 44.806247096355, 1e-9);
    // Zero splits as not negative, and its seconds must match with zero tolerance.
    ExpectParts(AngleToDMS(0.0L), false, 0, 0, 0.0, 0.0);
    // The single-part getters agree with the split. Degrees are unsigned, hence 12u.
    EXPECT_EQ(AngleDegrees(0.21092982749505026288L), 12u);
    EXPECT_EQ(AngleMinutes(0.21092982749505026288L), 5);
    EXPECT_NEAR(AngleSeconds(0.21092982749505026288L), 7.4, 1e-9);
}

TEST(AngleToDMS, AFullTurnReadsZeroDegrees)
{
    // The Double nearest 2 pi lies 2.4e-16 below it; the nudge carries it.
    ExpectParts(AngleToDMS(2 * M_PI), false, 0, 0, 0.0, 1e-9);
    ExpectParts(AngleToDMS(2 * Pi), false, 0, 0, 0.0, 1e-9);
    // The Double below that is 359.99999999999993508° and stays below.
    const TAngleDMS below = AngleToDMS(std::nextafter(2 * M_PI, 0.0));
    // 360° less 6.5e-14° is about 2.3e-10" short of a full turn, so the seconds read
    // 59.99999999977. That is within 1e-9 of the expected figure, with no carry into 60".
    ExpectParts(below, false, 359, 59, 59.9999999998, 1e-9);
}

TEST(AngleToDMS, PartsNeverReachSixtyNearBoundaries)
{
    // Angles a few rounding units either side of whole seconds, minutes,
    // degrees and the full turn split into parts below 60 that join back to
    // the angle.
    struct Boundary { long double angle; uint32_t d, m; uint32_t dBefore, mBefore; };
    // Each entry holds the boundary angle, the degrees and minutes expected at or just above it,
    // and those expected just below it. For the full turn the pair above is 0°00', because a full
    // turn reads as zero. For 7" both pairs are 0°00', since only the seconds change there.
    const Boundary boundaries[] = {
        {Rad(12, 6), 12, 6, 12, 5},
        {Rad(13), 13, 0, 12, 59},
        {Rad(360), 0, 0, 359, 59},
        {Rad(0, 0, 7), 0, 0, 0, 0},
    };
    for (const auto& b : boundaries) {
        // Either side of the boundary is accepted, because the side an angle lands on depends on
        // rounding. The parts must still stay below 60, the seconds must not be negative, and
        // joining the parts must give back the angle.
        const auto check = [&b](long double a) {
            const TAngleDMS p = AngleToDMS(a);
            ASSERT_LT(p.Minutes, 60);
            ASSERT_LT(p.Seconds, 60.0);
            ASSERT_GE(p.Seconds, 0.0);
            const bool after = p.Degrees == b.d && p.Minutes == b.m;
            const bool before = p.Degrees == b.dBefore && p.Minutes == b.mBefore;
            EXPECT_TRUE(after || before) << p.Degrees << " " << int(p.Minutes);
            const long double joined = DMSToAngle(false, p.Degrees, p.Minutes, p.Seconds);
            // Taking the remainder by 2 pi lets 0°00'00" joined back to 0 match an angle just
            // below the full turn.
            EXPECT_NEAR(static_cast<double>(std::remainder(joined - a, 2 * Pi)), 0.0, 1e-14);
        };
        // The nudge of 1e-16 lifts angles up to that far below a boundary...
        for (int k = -2000; k <= 500; ++k)
            check(b.angle * (1 + k * 1e-19L));
        // ...and single rounding units around that point decide the carries.
        long double a = b.angle * (1 - 1e-16L);
        // This steps 300 rounding units below the point 1e-16 under the boundary. The 600 upward
        // steps that follow then cross that point from both sides.
        for (int k = 0; k < 300; ++k)
            a = std::nextafter(a, 0.0L);
        for (int k = 0; k < 600; ++k, a = std::nextafter(a, 10.0L))
            check(a);
    }
}

TEST(DMSToAngle, JoinsPartsAndAppliesTheSign)
{
    // 12°30' = 0.21816615649929119712 rad.
    EXPECT_NEAR(static_cast<double>(DMSToAngle(false, 12, 30, 0)), 0.21816615649929119712, 1e-16);
    // Negative applies to the whole sum; the parts themselves are given positive.
    EXPECT_NEAR(static_cast<double>(DMSToAngle(true, 12, 5, 7.4L)), -0.21092982749505026288, 1e-16);
    // 3600 seconds add up to one degree (pi/180 rad), so seconds of 60 and more are accepted and
    // carry.
    EXPECT_NEAR(static_cast<double>(DMSToAngle(false, 0, 0, 3600)), 0.017453292519943295769, 1e-16);
}

TEST(AngleParts, SettersReplaceOnePartAndKeepTheSign)
{
    // The setters take the new part first and the angle second.
    const long double a = -0.21092982749505026288L;  // -12°05'07.4"
    // -30°05'07.4", -12°45'07.4", -12°05'30" (Python decimal).
    EXPECT_NEAR(static_cast<double>(SetAngleDegrees(30, a)), -0.52508909285402958672, 1e-15);
    EXPECT_NEAR(static_cast<double>(SetAngleMinutes(45, a)), -0.22256535584167912672, 1e-15);
    EXPECT_NEAR(static_cast<double>(SetAngleSeconds(30, a)), -0.21103939538698101801, 1e-15);
}

TEST(RoundAngle, RoundsToTheStepOfTheMode)
{
    struct Case { int mode; long double angle, expected; };
    // The 10-minute, 10-degree and 5-degree modes round to the nearest step, so 14 goes down and
    // 16 goes up. Minutes mode takes -12°05'31" away from zero to -12°06', because 31" is past the
    // half minute. AngleModeDefault rounds here as whole seconds.
    const Case cases[] = {
        {AngleMode10Minutes, Rad(12, 14), Rad(12, 10)},
        {AngleMode10Minutes, Rad(12, 16), Rad(12, 20)},
        {AngleMode10Degrees, Rad(14), Rad(10)},
        {AngleMode10Degrees, Rad(16), Rad(20)},
        {AngleMode5Degrees, Rad(12), Rad(10)},
        {AngleMode5Degrees, Rad(13), Rad(15)},
        {AngleModeMinutes, Rad(-12, -5, -31), Rad(-12, -6)},
        {AngleModeSeconds, Rad(12, 5, 7.4L), Rad(12, 5, 7)},
        {AngleModeDefault, Rad(12, 5, 7.6L), Rad(12, 5, 8)},
        {AngleModeMilliseconds, Rad(0, 0, 7.2504L), Rad(0, 0, 7.250L)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(RoundAngle(c.mode, c.angle)), static_cast<double>(c.expected), 1e-16)
            << c.mode;
}

TEST(RoundAngle, LeavesOtherModesAndUndefinedAnglesUnchanged)
{
    const long double a = Rad(12, 14, 3.3L);
    // Codes outside the known modes, such as 12 and -2, return the angle exactly.
    EXPECT_EQ(RoundAngle(12, a), a);
    EXPECT_EQ(RoundAngle(-2, a), a);
    // An undefined value of either sign passes through unchanged, and NaN stays NaN.
    EXPECT_EQ(RoundAngle(AngleModeSeconds, UndefinedValue), UndefinedValue);
    EXPECT_EQ(RoundAngle(AngleModeSeconds, -UndefinedValue), -UndefinedValue);
    EXPECT_TRUE(std::isnan(RoundAngle(AngleModeSeconds, NaN)));
    // 1e20 rad is more than 2^63 steps of 0.001".
    EXPECT_EQ(RoundAngle(AngleModeMilliseconds, 1e20L), 1e20L);
}

class FormatAngleTest : public DecimalSeparatorTest {};
// This instantiates the parameterised tests below. Expected texts and inputs pass through Local,
// so one list of cases serves every instantiation.
KELVO_BOTH_SEPARATORS(FormatAngleTest);

TEST_P(FormatAngleTest, ShowsThePartsOfTheMode)
{
    struct Case { int mode; bool zeros; long double angle; const char* expected; };
    // The cases show what each code does. Code 0 rounds to tens of degrees, 1 to fives, 2 to whole
    // degrees, 3 to tens of minutes and 4 to minutes. Code 5 rounds to tens of seconds, 6 to
    // seconds, and 7 to 9 to seconds with up to 1, 2 and 3 decimals, trailing zeros dropped. zeros
    // pads minutes and seconds to two digits. A carry to 360° shows as 0°, but 400° is left as it
    // is.
    const Case cases[] = {
        {6, true, Rad(-12, -5, -7.4L), "-12°05'07\""},
        {6, false, Rad(-12, -5, -7.4L), "-12°5'7\""},
        {9, true, Rad(0, 0, 7.25L), "0°00'07.25\""},
        {9, false, Rad(0, 0, 7.25L), "0°0'7.25\""},
        {7, true, Rad(0, 0, 5), "0°00'05\""},
        {7, false, Rad(0, 0, 5), "0°0'5\""},
        {7, true, Rad(12, 5, 7.46L), "12°05'07.5\""},
        {7, false, Rad(12, 5, 7.46L), "12°5'7.5\""},
        {8, true, Rad(12, 5, 7.456L), "12°05'07.46\""},
        {9, true, Rad(12, 5, 0.0004L), "12°05'00\""},
        {9, true, Rad(12, 5, 17.1236L), "12°05'17.124\""},
        {0, true, Rad(14), "10°"},
        {1, true, Rad(13), "15°"},
        {2, true, Rad(12.6L), "13°"},
        {2, false, Rad(-12.4L), "-12°"},
        {3, true, Rad(12, 14), "12°10'"},
        {4, true, Rad(12, 5, 40), "12°06'"},
        {4, false, Rad(12, 5, 20), "12°5'"},
        {5, true, Rad(12, 5, 7.4L), "12°05'10\""},
        {5, true, Rad(12, 5, 4), "12°05'00\""},
        {6, true, Rad(12, 59, 59.6L), "13°00'00\""},
        {6, true, Rad(359, 59, 59.6L), "0°00'00\""},
        {6, true, Rad(0, 0, -0.3L), "0°00'00\""},   // rounds to zero, no sign
        {6, true, Rad(400, 1, 2), "400°01'02\""},   // no normalisation here
        {12, true, Rad(12, 5, 59.7L), "12°06'00\""}, // other codes show as mode 6
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAngle(c.mode, c.zeros, c.angle), Local(c.expected)) << c.expected;
}

TEST_P(FormatAngleTest, DefaultModeAndUndefinedAngles)
{
    EXPECT_EQ(FormatAngle(AngleModeDefault, true, Rad(12, 5, 7.4L)), "12°05'07\"");
    // AngleModeDefault follows the global DefaultAngleMode at each call. The global is set back to
    // AngleModeSeconds so that later tests see the mode the first expectation relied on.
    DefaultAngleMode = AngleModeMinutes;
    EXPECT_EQ(FormatAngle(AngleModeDefault, true, Rad(12, 5, 7.4L)), "12°05'");
    DefaultAngleMode = AngleModeSeconds;

    // An undefined angle, a negative angle as large as -1.7e308, and NaN all format as empty text.
    EXPECT_EQ(FormatAngle(6, true, UndefinedValue), "");
    EXPECT_EQ(FormatAngle(6, true, -1.7e308), "");
    EXPECT_EQ(FormatAngle(6, true, NaN), "");
}

TEST_P(FormatAngleTest, EveryModeReadsBackAsTheRoundedAngle)
{
    // Some of these angles carry when rounded: 59.9996" in millisecond mode, and 59.99" and 59.5"
    // in the second modes. 0.0004" rounds to zero. Plain radian values and zero cover the rest.
    const long double angles[] = {
        Rad(12, 5, 7.4567L), Rad(-123, -45, -59.9996L), Rad(0, 0, 0.0004L), Rad(359, 59, 59.99L),
        Rad(89, 59, 59.5L), 1.0L, -3.0L, 0.0L,
    };
    // For every mode and both padding settings, the text must parse back to RoundAngle of the
    // angle. Formatting the parsed angle again must also give the same text, so every output reads
    // back as itself.
    for (int mode = 0; mode <= 9; ++mode) {
        for (const bool zeros : {true, false}) {
            for (const long double a : angles) {
                const std::string text = FormatAngle(mode, zeros, a);
                const long double back = StrToAngle(text);
                // A full turn reads 0°, so compare within the turn.
                const long double rounded = RoundAngle(mode, a);
                const long double diff = std::remainder(back - rounded, 2 * Pi);
                EXPECT_NEAR(static_cast<double>(diff), 0.0, 1e-13) << mode << " " << text;
                EXPECT_EQ(FormatAngle(mode, zeros, back), text) << mode;
            }
        }
    }
}

class StrToAngleTest : public DecimalSeparatorTest {};
KELVO_BOTH_SEPARATORS(StrToAngleTest);

TEST_P(StrToAngleTest, ReadsDegreesMinutesAndSeconds)
{
    struct Case { const char* text; long double expected; };
    // A bare number is degrees. A number after ° with no mark of its own is minutes, and one after
    // ' is seconds. Spaces may surround parts and follow the minus. Text after the seconds mark is
    // ignored, and a part may be left out before its mark.
    const Case cases[] = {
        {"12°30'", Rad(12, 30)},
        {"12.5°", Rad(12.5L)},
        {"12.5", Rad(12.5L)},
        {"-12°05'07.4\"", Rad(-12, -5, -7.4L)},
        {"- 12°", Rad(-12)},
        {"  12° 5 ' 7 \" ", Rad(12, 5, 7)},
        {"12°30'15\"abc", Rad(12, 30, 15)},
        {"12°5", Rad(12, 5)},
        {"12°5'7", Rad(12, 5, 7)},
        {"°30'", Rad(0, 30)},
        {"12°'30\"", Rad(12, 0, 30)},
        {"0°00'07.25\"", Rad(0, 0, 7.25L)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(StrToAngle(Local(c.text))), static_cast<double>(c.expected), 1e-16)
            << c.text;
}

TEST_P(StrToAngleTest, BlankTextIsUndefinedAndALoneMinusIsNegativeZero)
{
    EXPECT_EQ(StrToAngle(""), UndefinedValue);
    EXPECT_EQ(StrToAngle(" \t "), UndefinedValue);
    // Negative zero compares equal to 0.0, so only signbit shows that the minus was kept.
    const long double zero = StrToAngle("-");
    EXPECT_EQ(zero, 0.0L);
    EXPECT_TRUE(std::signbit(zero));
}

TEST_P(StrToAngleTest, BadTextRaisesWithTheTextAsGiven)
{
    // These are refused: two numbers with no mark between them, letters, a non-number in the
    // minutes, an exponent with no digits, a value out of range, infinity and a doubled minus.
    const char* const texts[] = {"12 30", " 12 30 ", "abc", "12°x'", "12°30'1e\"", "1e400", "inf", "--"};
    for (const char* text : texts) {
        try {
            StrToAngle(text);
            ADD_FAILURE() << text;
        } catch (const EAngleError& e) {
            // The message is a fixed prefix followed by the text exactly as passed in, spaces
            // included.
            EXPECT_EQ(e.Message, std::string("Неверное значение угла: ") + text);
        }
    }
    // The comma is a separator only in a comma locale; "." always is.
    if (CommaLocale())
        EXPECT_NEAR(static_cast<double>(StrToAngle("12,5°")), static_cast<double>(Rad(12.5L)), 1e-16);
    else
        EXPECT_THROW(StrToAngle("12,5°"), EAngleError);
}

// Typed parts as the grids hand them over: minutes and seconds of 60 and
// more carry into the next part, and an angle whose degrees the text forms
// cannot count (4294967295 and beyond) is no angle.
TEST_P(StrToAngleTest, PartsCarryAndAnglesBeyondTheDegreeCountAreRefused)
{
    struct Case { const char* text; long double degrees; };
    const Case read[] = {
        // 61' = 1°01', 70" = 1'10": 25°61'70" = 26°02'10" = 26.0361111...°
        {"25°61'70\"", 26.036111111111111111L},
        {"10°90'", 11.5L},
        {"0°0'3600\"", 1},
        {"-0°59'60\"", -1},
        {"4294967294°", 4294967294.0L},
    };
    for (const auto& c : read) {
        const long double angle = StrToAngle(Local(c.text));
        // The angle is converted back to degrees with the test's own pi. The 1e-9 tolerance is
        // made relative, because large degree counts keep fewer digits after the point.
        EXPECT_NEAR(static_cast<double>(angle * 180 / 3.14159265358979323846264338L), static_cast<double>(c.degrees),
                    1e-9 * std::max(1.0L, std::fabs(c.degrees)))
            << c.text;
    }
    // 4294967294°59'60" is 4294967295° exactly.
    const char* const refused[] = {"1e30", "1e30°00'00\"", "1e400°00'00\"", "4294967295",
                                   "-4294967295°", "4294967294°59'60\""};
    // The limit applies to the total after carries. So 4294967294°59'60" is refused even though
    // its degrees alone would fit, and the limit holds for negative angles as well.
    for (const char* text : refused) {
        try {
            StrToAngle(text);
            ADD_FAILURE() << text;
        } catch (const EAngleError& e) {
            EXPECT_EQ(e.Message, std::string("Неверное значение угла: ") + text);
        }
    }
}

TEST_P(StrToAngleTest, DefaultReplacesWhatDoesNotRead)
{
    // Unreadable text gives the default, but blank text still gives UndefinedValue rather than the
    // default.
    EXPECT_EQ(StrToAngleDef("abc", 1.25L), 1.25L);
    EXPECT_NEAR(static_cast<double>(StrToAngleDef("12°30'", 1.25L)), static_cast<double>(Rad(12, 30)), 1e-16);
    EXPECT_EQ(StrToAngleDef("", 1.25L), UndefinedValue);
}

TEST(Normalize, BringsAnglesIntoTheirRanges)
{
    struct Case { long double (*f)(long double); long double x, expected; };
    const long double pi = 3.14159265358979323846264338L;
    // The degree functions take degrees and the others take radians. The cases show Degrees360
    // landing in [0, 360), Degrees180 in (-180, 180], Angle in [0, 2 pi) and AnglePi in (-pi, pi].
    // AngleSigned keeps the sign of its input, with odd multiples of pi landing on ±pi.
    // 10000000030° is 27777777 turns plus 310°.
    const Case cases[] = {
        {NormalizeDegrees360, 370, 10},
        {NormalizeDegrees360, -10, 350},
        {NormalizeDegrees360, 720, 0},
        {NormalizeDegrees360, -720, 0},
        {NormalizeDegrees360, 359.5L, 359.5L},
        {NormalizeDegrees360, 10000000030.0L, 310},
        {NormalizeDegrees360, -1e-30L, 0},  // 360 - 1e-30 rounds to 360
        {NormalizeDegrees180, 180, 180},
        {NormalizeDegrees180, -180, 180},
        {NormalizeDegrees180, 190, -170},
        {NormalizeDegrees180, -190, 170},
        {NormalizeDegrees180, 540, 180},
        {NormalizeDegrees180, -900, 180},
        {NormalizeAngle, -pi / 2, 3 * pi / 2},
        {NormalizeAngle, 2 * pi, 0},
        {NormalizeAngle, 5 * pi, pi},
        {NormalizeAngle, -7 * pi / 2, pi / 2},
        {NormalizeAnglePi, -pi, pi},
        {NormalizeAnglePi, pi, pi},
        {NormalizeAnglePi, 3 * pi / 2, -pi / 2},
        {NormalizeAnglePi, -3 * pi / 2, pi / 2},
        {NormalizeAnglePi, 7 * pi / 2, -pi / 2},
        {NormalizeAngleSigned, 3 * pi, pi},
        {NormalizeAngleSigned, -3 * pi, -pi},
        {NormalizeAngleSigned, -pi, -pi},
        {NormalizeAngleSigned, 4.5L * pi, pi / 2},
        {NormalizeAngleSigned, -4.5L * pi, -pi / 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(c.f(c.x)), static_cast<double>(c.expected), 1e-15)
            << static_cast<double>(c.x);
}

TEST(Normalize, StaysInRangeForAnyMagnitude)
{
    // These magnitudes hold far more whole turns than a 32-bit count can represent. Even so, 2^31
    // turns plus 5° must still come out as exactly 5.
    for (const long double x : {1e300L, -1e300L, 1e4000L, -1e18L, 2147483648.0L * 360 + 5}) {
        const long double d = NormalizeDegrees360(x);
        EXPECT_TRUE(d >= 0 && d < 360) << static_cast<double>(x);
        const long double a = NormalizeAngle(x);
        EXPECT_TRUE(a >= 0 && a < 2 * Pi) << static_cast<double>(x);
        const long double p = NormalizeAnglePi(x);
        EXPECT_TRUE(p > -Pi && p <= Pi) << static_cast<double>(x);
    }
    EXPECT_EQ(NormalizeDegrees360(2147483648.0L * 360 + 5), 5);
}

TEST(Normalize, UndefinedValuesPassUnchanged)
{
    // Each of the five normalisers passes UndefinedValue of either sign through unchanged and
    // leaves NaN as NaN.
    for (const auto f : {NormalizeDegrees360, NormalizeDegrees180, NormalizeAngle, NormalizeAnglePi,
                         NormalizeAngleSigned}) {
        EXPECT_EQ(f(UndefinedValue), UndefinedValue);
        EXPECT_EQ(f(-UndefinedValue), -UndefinedValue);
        EXPECT_TRUE(std::isnan(f(NaN)));
    }
}
