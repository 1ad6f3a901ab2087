/*
 * Converts instrument angle texts and unit names into radians and computes vector directions. The
 * DDD.MMSS parser relies on two small digit readers in the anonymous namespace. Degree and gon
 * conversions work in long double before narrowing to double.
 */
#include "plugin-import/import_angles.h"

#include "platform/text/trim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

// Text as a whole number of at most 32 bits: an optional sign and digits,
// nothing else.
bool ReadWhole(std::string_view Text, int& Value)
{
    // from_chars accepts no leading plus sign, so one is dropped first, and a second plus fails.
    if (!Text.empty() && Text.front() == '+')
        Text.remove_prefix(1);
    if (Text.empty() || Text.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return error == std::errc() && end == Text.data() + Text.size();
}

// Exactly two digits.
bool ReadTwoDigits(std::string_view Text, int& Value)
{
    if (Text.size() != 2 || !std::isdigit(static_cast<unsigned char>(Text[0])) ||
        !std::isdigit(static_cast<unsigned char>(Text[1])))
        return false;
    Value = (Text[0] - '0') * 10 + (Text[1] - '0');
    return true;
}

} // namespace

double MirroredAngle(double Angle)
{
    return IsUndefined(Angle) ? Angle : 2 * std::numbers::pi - Angle;
}

double VectorDirectionXY(bool Normalize, double DX, double DY)
{
    if (std::isnan(DX) || std::isnan(DY))
        return UndefinedValue;
    // A zero vector has no direction, so it returns 0 instead of relying on atan2 of two zeros.
    if (IsZeroValue(DX) && IsZeroValue(DY))
        return 0;
    double a = std::atan2(DY, DX);
    if (Normalize && a < 0)
        a += 2 * std::numbers::pi;
    return a;
}

double DegreesToRadians(double Value) { return static_cast<double>(Value / 180.0L * Pi); }

double GonToRadians(double Value) { return static_cast<double>(Value / 200.0L * Pi); }

double ParseDDDMMSS(std::string_view Text)
{
    const std::string text = Trim(Text);
    if (text.empty())
        return UndefinedValue;
    const size_t point = text.find('.');
    // At least four characters must follow the point, two for minutes and two for seconds, so
    // "123.45" fails.
    if (point == std::string::npos || text.size() < point + 5)
        return UndefinedValue;
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    const std::string_view view(text);
    if (!ReadWhole(view.substr(0, point), degrees) || !ReadTwoDigits(view.substr(point + 1, 2), minutes) ||
        !ReadTwoDigits(view.substr(point + 3, 2), seconds) || minutes >= 60 || seconds >= 60)
        return UndefinedValue;
    // The sign comes from the text, because "-0.3000" reads whole degrees 0, which carries no
    // sign; the result is then -0.5 degrees.
    const long double sign = text.front() == '-' ? -1 : 1;
    // Example: "123.4530" gives 123 + 45/60 + 30/3600 = 123.758333 degrees before conversion to
    // radians.
    const long double value = std::abs(static_cast<long double>(degrees)) + minutes / 60.0L + seconds / 3600.0L;
    return static_cast<double>(value * sign / 180 * Pi);
}

std::optional<TAngleUnit> AngleUnitNamed(std::string_view Name)
{
    struct TName {
        const char* Name;
        TAngleUnit Unit;
    };
    static constexpr TName Names[] = {
        {"DDDMMSS", TAngleUnit::DDDMMSS}, {"DDD.MMSS", TAngleUnit::DDDMMSS}, {"DMS", TAngleUnit::DDDMMSS},
        {"GON", TAngleUnit::Gon},         {"GONS", TAngleUnit::Gon},         {"GRD", TAngleUnit::Gon},
        {"GRADS", TAngleUnit::Gon},       {"DEG", TAngleUnit::Degrees},      {"DEGREES", TAngleUnit::Degrees},
    };
    // Only Name is upper-cased; the table entries are already upper case, so "gon" matches "GON".
    const auto sameLetters = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    };
    for (const TName& n : Names)
        if (std::ranges::equal(Name, std::string_view(n.Name), sameLetters))
            return n.Unit;
    return std::nullopt;
}
