#include "foundation/geometry/angles.h"

#include "foundation/numbers/decimal_text.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/text/rounding.h"
#include "platform/text/trim.h"

#include <cmath>
#include <limits>

int8_t DefaultAngleMode = AngleModeSeconds;

namespace {
const std::string DegreeSign = "°";

// Rounding steps of the modes 0..9 in radians.
constexpr long double AngleModeSteps[] = {
    1.745329251994329576924e-1L,  // 10 degrees
    8.726646259971647884618e-2L,  // 5 degrees
    1.745329251994329576924e-2L,  // 1 degree
    2.908882086657215961539e-3L,  // 10 minutes
    2.908882086657215961539e-4L,  // 1 minute
    4.848136811095359935899e-5L,  // 10 seconds
    4.848136811095359935899e-6L,  // 1 second
    4.848136811095359935899e-7L,  // 0.1 second
    4.848136811095359935899e-8L,  // 0.01 second
    4.848136811095359935899e-9L,  // 0.001 second
};

constexpr long double FullTurn = 2 * Pi;

// The bound on the degrees of a parsed angle: no rounding of an angle below
// it reaches beyond the largest 32-bit degree count.
constexpr long double MaxAngleDegrees = 4294967295.0L;

int ResolveMode(int mode) { return mode == AngleModeDefault ? DefaultAngleMode : mode; }

bool HasStep(int mode) { return mode >= AngleMode10Degrees && mode <= AngleModeMilliseconds; }

// A whole part as an unsigned integer: NaN gives 0, too large saturates.
template <typename Int>
Int WholePart(long double x)
{
    if (!(x > 0))
        return 0;
    if (x >= static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

// n in decimal with at least the given number of digits, zero-filled.
std::string ZeroPadded(long long n, int digits)
{
    std::string text = std::to_string(n);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, digits - text.size(), '0');
    return text;
}

// The seconds of modes 7 to 9: up to the given decimals, the integer part
// zero-filled to two digits with leading zeros.
std::string FractionalSeconds(double seconds, int decimals, bool leadingZeros)
{
    std::string text = FixedDigits(seconds, decimals);
    const int width = decimals + 2 + (leadingZeros ? 1 : 0);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), '0');
    return WithDecimalSeparator(TrimFractionZeros(text));
}

// X with whole turns taken off in one step, then brought into
// [Low, Low + Turn) (LowIncluded) or (Low, Low + Turn] one turn at a time.
// The remainder of fmod is exact, so no magnitude of X leaves it far outside
// the range, and the final steps cannot oscillate since rounding is monotonic.
long double IntoTurn(long double x, long double turn, long double low, bool lowIncluded)
{
    if (IsUndefined(x))
        return x;
    if (std::fabs(x) >= turn)
        x = std::fmod(x, turn);
    const long double high = low + turn;
    for (;;) {
        if (lowIncluded ? x < low : x <= low)
            x += turn;
        else if (lowIncluded ? x >= high : x > high)
            x -= turn;
        else
            return x;
    }
}
} // namespace

TAngleDMS AngleToDMS(long double Angle)
{
    TAngleDMS parts;
    parts.Negative = Angle < 0;
    const long double d = std::fabs(Angle) / Pi * 180 * NudgeUp;
    long double degrees = std::floor(d);
    const long double m = (d - degrees) * 60;
    long double minutes = std::floor(m);
    parts.Seconds = static_cast<double>((m - minutes) * 60);
    if (parts.Seconds == 60) {
        minutes += 1;
        parts.Seconds = 0;
    }
    if (minutes == 60) {
        degrees += 1;
        minutes = 0;
    }
    if (degrees == 360)
        degrees = 0;
    parts.Degrees = WholePart<uint32_t>(degrees);
    parts.Minutes = WholePart<uint8_t>(minutes);
    return parts;
}

long double DMSToAngle(bool Negative, long double Degrees, long double Minutes, long double Seconds)
{
    const long double angle = ((Seconds / 60 + Minutes) / 60 + Degrees) / 180 * Pi;
    return Negative ? -angle : angle;
}

uint32_t AngleDegrees(long double Angle) { return AngleToDMS(Angle).Degrees; }
uint8_t AngleMinutes(long double Angle) { return AngleToDMS(Angle).Minutes; }
double AngleSeconds(long double Angle) { return AngleToDMS(Angle).Seconds; }

long double SetAngleDegrees(long double Degrees, long double Angle)
{
    const TAngleDMS p = AngleToDMS(Angle);
    return DMSToAngle(p.Negative, Degrees, p.Minutes, p.Seconds);
}

long double SetAngleMinutes(long double Minutes, long double Angle)
{
    const TAngleDMS p = AngleToDMS(Angle);
    return DMSToAngle(p.Negative, p.Degrees, Minutes, p.Seconds);
}

long double SetAngleSeconds(long double Seconds, long double Angle)
{
    const TAngleDMS p = AngleToDMS(Angle);
    return DMSToAngle(p.Negative, p.Degrees, p.Minutes, Seconds);
}

long double RoundAngle(int Mode, long double Angle)
{
    const int mode = ResolveMode(Mode);
    if (IsUndefined(Angle) || !HasStep(mode))
        return Angle;
    return RoundToStep(Angle, AngleModeSteps[mode]);
}

std::string FormatAngle(int Mode, bool LeadingZeros, long double Angle)
{
    if (IsUndefined(Angle))
        return {};
    int mode = ResolveMode(Mode);
    // A code outside 0..9 has no step: its seconds would arrive unrounded
    // and could read 60", so it is shown at mode 6.
    if (!HasStep(mode))
        mode = AngleModeSeconds;
    const TAngleDMS p = AngleToDMS(RoundAngle(mode, Angle));
    const int digits = LeadingZeros ? 2 : 1;

    std::string text = p.Negative ? "-" : "";
    text += std::to_string(p.Degrees) + DegreeSign;
    if (mode <= AngleModeDegrees)
        return text;
    text += ZeroPadded(p.Minutes, digits) + "'";
    if (mode <= AngleModeMinutes)
        return text;
    if (mode >= AngleMode100Milliseconds)
        text += FractionalSeconds(p.Seconds, mode - AngleModeSeconds, LeadingZeros);
    else
        text += ZeroPadded(RoundToInt32(p.Seconds), digits);
    return text + "\"";
}

long double StrToAngle(const std::string& S)
{
    std::string text = Trim(S);
    if (text.empty())
        return UndefinedValue;
    const bool negative = text.front() == '-';
    if (negative)
        text = TrimLeft(std::string_view(text).substr(1));

    std::string degrees = text;
    std::string minutes;
    std::string seconds;
    if (const auto degreeAt = text.find(DegreeSign); degreeAt != std::string::npos) {
        degrees = text.substr(0, degreeAt);
        minutes = text.substr(degreeAt + DegreeSign.size());
        if (const auto minuteAt = minutes.find('\''); minuteAt != std::string::npos) {
            seconds = minutes.substr(minuteAt + 1);
            minutes.resize(minuteAt);
            if (const auto secondAt = seconds.find('"'); secondAt != std::string::npos)
                seconds.resize(secondAt);
        }
    }

    const auto error = [&S] { return EAngleError("Неверное значение угла: " + S); };
    const auto read = [&](const std::string& part) -> long double {
        const std::string value = Trim(part);
        if (value.empty())
            return 0;
        bool failed = false;
        const long double number = ParseFloat(value, failed);
        if (failed)
            throw error();
        return number;
    };
    const long double d = read(degrees);
    const long double m = read(minutes);
    const long double s = read(seconds);
    // Minutes and seconds of 60 and more carry: 25°61'70" is 26°02'10".
    // The text forms count the whole degrees in 32 bits (AngleToDMS): an
    // angle that could round up past that count would be shown, and read
    // back, as another angle, so it is no angle.
    if (!(std::fabs((s / 60 + m) / 60 + d) < MaxAngleDegrees))
        throw error();
    return DMSToAngle(negative, d, m, s);
}

long double StrToAngleDef(const std::string& S, long double Default)
{
    try {
        return StrToAngle(S);
    } catch (...) {
        // Whatever made the text unreadable, the caller asked for its default.
        return Default;
    }
}

long double NormalizeDegrees360(long double X) { return IntoTurn(X, 360, 0, true); }
long double NormalizeDegrees180(long double X) { return IntoTurn(X, 360, -180, false); }
long double NormalizeAngle(long double X) { return IntoTurn(X, FullTurn, 0, true); }
long double NormalizeAnglePi(long double X) { return IntoTurn(X, FullTurn, -Pi, false); }

long double NormalizeAngleSigned(long double X)
{
    // The remainder of fmod keeps the sign and lies strictly inside one turn.
    if (IsUndefined(X) || std::fabs(X) < FullTurn)
        return X;
    return std::fmod(X, FullTurn);
}
