/*
 * Builds the four misclosure panels and the tolerance hint from one TMisclosures. Both tolerances
 * are worked out first: the angular one in minutes from the angle count, the height one in metres
 * from the length in kilometres. Each panel then shows "?" in the unknown colour for a missing
 * value, or its value coloured by comparison with its tolerance. The relative panel's decimals are
 * reused for Nt in the hint.
 */
#include "editor/pages/misclosure_status.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double RadiansPerMinute = std::numbers::pi / (180 * 60);

// An angle brought into (-2 pi, 2 pi) and shown with leading zeros.
std::string AngleText(int Mode, double Angle)
{
    // fmod keeps the sign of the angle, so -7 rad becomes about -0.717 rad; that is why the range
    // is (-2 pi, 2 pi) and not [0, 2 pi).
    return FormatAngle(Mode, true, std::fmod(Angle, TwoPi));
}

TColor Judged(bool Beyond)
{
    return Beyond ? MisclosureBadColor : MisclosureGoodColor;
}

// The decimals that show N of 1/N with its significant digits.
int RelativeDecimals(double N)
{
    if (N >= 20)
        return 0;
    if (N >= 2)
        return 1;
    if (N >= 0.2)
        return 2;
    return 3;
}

} // namespace

TMisclosureStatus FormatMisclosures(const TMisclosures& M, int Decimals, int AngleMode)
{
    TMisclosureStatus status;
    // The angular tolerance in minutes, a times the square root of n: a = 1 and n = 16 give 4
    // minutes.
    const double angleLimit = std::sqrt(double(M.AngleCount)) * M.AngleLimit;
    // Length in kilometres and z from millimetres to metres: L = 4000 m and z = 50 give 2 * 50 /
    // 1000 = 0.1 m.
    const double heightLimit = std::sqrt(M.Length / 1000) * M.HeightLimit / 1000;
    // A relative misclosure below the smallest allowed N is too large.
    const bool relativeBeyond = M.Relative != 0 && M.Relative < M.RelativeLimit;

    // The angle alone is tested with IsUndefined, and it is judged in minutes: |fb| divided by one
    // minute in radians, against the limit in minutes.
    if (IsUndefined(M.Angle))
        status.Panels[0] = {"Угловая = ?", MisclosureUnknownColor};
    else
        status.Panels[0] = {"Угловая = " + AngleText(AngleMode, M.Angle),
                            Judged(std::fabs(M.Angle) / RadiansPerMinute > angleLimit)};

    // The absolute panel has no tolerance of its own and takes the colour of the relative test.
    if (std::isnan(M.Absolute))
        status.Panels[1] = {"Абсолютная = ?", MisclosureUnknownColor};
    else
        status.Panels[1] = {"Абсолютная = " + FormatNumber(Decimals, M.Absolute) + " м", Judged(relativeBeyond)};

    int relativeDecimals = 0;
    if (std::isnan(M.Relative)) {
        status.Panels[2] = {"Относительная = ?", MisclosureUnknownColor};
    } else if (M.Relative == 0) {
        status.Panels[2] = {"Относительная = 0", MisclosureGoodColor};
    } else {
        // For example, N = 1500 gives "1/1500" and N = 5 gives "1/5.0".
        relativeDecimals = RelativeDecimals(M.Relative);
        status.Panels[2] = {"Относительная = 1/" + FormatNumber(relativeDecimals, M.Relative), Judged(relativeBeyond)};
    }

    if (std::isnan(M.Height))
        status.Panels[3] = {"Превышений = ?", MisclosureUnknownColor};
    else
        status.Panels[3] = {"Превышений = " + FormatNumber(Decimals, M.Height) + " м",
                            Judged(std::fabs(M.Height) > heightLimit)};

    // The tolerance of the relative misclosure divides the length; one not
    // above 0 has no meaning and reads "?".
    const bool relativeLimitKnown = M.RelativeLimit > 0;
    // The angular limit goes back from minutes to radians for AngleText. The absolute tolerance is
    // L / Nt, so 2000 m with Nt = 2000 gives 1 m.
    status.Hint = "Допустимые невязки: Угловая = " + AngleText(AngleMode, angleLimit * RadiansPerMinute) +
                  "; Абсолютная = " + (relativeLimitKnown ? FormatNumber(Decimals, M.Length / M.RelativeLimit) : "?") +
                  " м; Относительная = 1/" +
                  (relativeLimitKnown ? FormatNumber(relativeDecimals, M.RelativeLimit) : "?") +
                  "; Превышений = " + FormatNumber(Decimals, heightLimit) + " м";
    return status;
}
