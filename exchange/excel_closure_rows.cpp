/*
 * Builds the text cells placed under a traverse's table to show its misclosures: for coordinates
 * the measured sums, theoretical increments, fx, fy, fp and the relative error, then the angle
 * closure with its theoretical sum, difference and limit; for heights the measured and theoretical
 * rise, Fh and its limit. Each cell carries a row counted from 1 and a column taken from the
 * closure's data, so the caller only places them. The traverse type or missing coordinates end the
 * list early, and a difference that is whole turns away adds one row and sets ExtraRow.
 * MeanHeightDifference averages a forward and a backward height difference.
 */
#include "exchange/excel_closure_rows.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/text/float_text.h"
#include "platform/text/format.h"

#include <cmath>
#include <optional>

namespace {

// Greek and mathematical letters of the closure texts.
const std::string Sigma = "\u03A3";
const std::string Beta = "\u03B2";
const std::string Delta = "\u0394";
const std::string Root = "\u221A";

// A degree in radians; all angles here are in radians.
constexpr long double Degree = Pi / 180;

std::string Angle(long double radians)
{
    return FormatAngle(AngleModeDefault, true, radians);
}

std::string Metres(long double value)
{
    return Format("%1.3f м.", {value});
}

// A limit as the shortest decimal text that reads back as it.
std::string Shortest(double value)
{
    return FloatToStrF(value, ffGeneral, 15, 0);
}

bool Known(long double value)
{
    return !IsUndefined(value);
}

// The theoretical sum of the angles and the text that shows how it comes
// about; nothing when it cannot be worked out.
struct TTheoretical {
    long double Sum;
    std::string Text;
};

// N receives the angle count of the limit formula and is set on every path, also when no sum can
// be worked out, as the caller still uses it.
std::optional<TTheoretical> TheoreticalSum(const TCoordinateClosure& c, int& N)
{
    const int n = c.StationCount;
    const std::string head = Sigma + Beta + "теор.= ";
    // The nearer of two candidates, the first on a tie.
    const auto nearer = [&](long double first, long double second) {
        // second is chosen only when strictly nearer, so a tie keeps first.
        return std::fabs(c.SumAngles - second) < std::fabs(c.SumAngles - first);
    };
    switch (c.Type) {
    case FieldTraverseLocked: {
        N = n + 1;
        // E.g. 4 stations give N = 5 and candidates 540° and 1260°; a measured sum of 540°00'30"
        // picks 540° and the text reads 180° * (5-2).
        const long double low = 180 * (N - 2) * Degree;
        const long double high = 180 * (N + 2) * Degree;
        const bool second = nearer(low, high);
        const long double sum = second ? high : low;
        return TTheoretical{sum, head + "180° * (" + std::to_string(N) + (second ? "+2) = " : "-2) = ") + Angle(sum)};
    }
    case FieldTraverseClosed: {
        N = n;
        const long double low = 180 * n * Degree;
        const long double high = 180 * (n + 2) * Degree;
        if (nearer(low, high))
            return TTheoretical{high, head + "180° * (" + std::to_string(n) + "+2) = " + Angle(high)};
        return TTheoretical{low, head + "180° * " + std::to_string(n) + " = " + Angle(low)};
    }
    default: {
        N = n + 1;
        // Without both directions no sum exists; N is already set for the limit.
        if (!Known(c.BeginDirAngle) || !Known(c.AimingEndDirAngle))
            return std::nullopt;
        // A direction may come in whole turns away from the one shown (the
        // begin point's is its aiming direction + 180°): the sum adds the
        // directions as they are written.
        const long double begin = NormalizeAngle(c.BeginDirAngle);
        const long double end = NormalizeAngle(c.AimingEndDirAngle);
        const std::string count = std::to_string(N);
        if (c.AnglesAreLeft) {
            // E.g. left angles with begin 30°, end 50° and N = 3 give 50° - 30° + 540° = 560°.
            const long double sum = end - begin + 180 * N * Degree;
            return TTheoretical{sum, head + Angle(end) + " - " + Angle(begin) + " + 180° * " + count + " = "
                                         + Angle(sum)};
        }
        const long double sum = begin + 180 * N * Degree - end;
        return TTheoretical{sum, head + Angle(begin) + " + 180° * " + count + " - " + Angle(end) + " = "
                                     + Angle(sum)};
    }
    }
}

} // namespace

TClosureRows CoordinateClosureRows(const TCoordinateClosure& c)
{
    TClosureRows rows;
    std::vector<TClosureCell>& cells = rows.Cells;
    // Row 1 always holds the four measured sums; a hanging traverse stops after it, having nothing
    // to close on.
    cells.push_back({1, c.AngleColumn, Sigma + Beta + "изм.= " + Angle(c.SumAngles), true});
    cells.push_back({1, c.LengthColumn, Sigma + "Lизм.= " + Metres(c.SumLength)});
    cells.push_back({1, c.XColumn, Sigma + Delta + "Xизм.= " + Metres(c.SumDX)});
    cells.push_back({1, c.YColumn, Sigma + Delta + "Yизм.= " + Metres(c.SumDY)});
    if (c.Type == FieldTraverseHanging)
        return rows;

    const int middle = (c.XColumn + c.YColumn) / 2;
    // X rows need both X coordinates; the Y rows are nested inside, so they also need X, and fp
    // and n need all four.
    if (!std::isnan(c.Begin.X) && !std::isnan(c.End.X)) {
        const long double dxt = RoundNumber(-1, c.End.X - c.Begin.X);
        // Each misclosure is theoretical minus measured.
        const long double fx = dxt - c.SumDX;
        cells.push_back({2, c.XColumn, Delta + "Xтеор.= " + Metres(dxt)});
        cells.push_back({3, c.XColumn, "fx= " + Metres(fx)});
        if (!std::isnan(c.Begin.Y) && !std::isnan(c.End.Y)) {
            const long double dyt = RoundNumber(-1, c.End.Y - c.Begin.Y);
            const long double fy = dyt - c.SumDY;
            const long double fp = std::sqrt(fx * fx + fy * fy);
            cells.push_back({2, c.YColumn, Delta + "Yтеор.= " + Metres(dyt)});
            cells.push_back({3, c.YColumn, "fy= " + Metres(fy)});
            cells.push_back({4, middle, "fp= " + Metres(fp)});
            // No linear misclosure reads as the status line shows it: 0.
            const std::string relative = IsZeroValue(double(fp)) ? "0" : Format("1/%1.3f", {c.SumLength / fp});
            cells.push_back({5, middle, "n= " + relative});
        }
    }

    // Without adjoining, or with angle closure off, the coordinate rows are all there is.
    if (c.Type == FieldTraverseWithoutAdjoining || !c.AngleClosure)
        return rows;
    int N = 0;
    const std::optional<TTheoretical> theoretical = TheoreticalSum(c, N);
    // The theoretical text sits on row 4 and the difference on row 5; row moves to 6 when the turn
    // row is added, pushing the limit and the comparison down one.
    int row = 5;
    std::optional<long double> difference;
    if (theoretical) {
        cells.push_back({4, c.AngleColumn, theoretical->Text});
        const long double d = c.SumAngles - theoretical->Sum;
        cells.push_back({row, c.AngleColumn,
                         Delta + Beta + "= " + Angle(c.SumAngles) + " - " + Angle(theoretical->Sum) + " = "
                             + Angle(d)});
        // Sums whole turns apart mean the same angles: the difference is
        // taken to the nearest whole turn, into (-180°, 180°], on a row of
        // its own.
        const long double reduced = NormalizeAnglePi(d);
        // E.g. d = 370° reduces to 10° with turns = 1, giving the line Δβ= 370° - 360° = 10°; d =
        // -730° gives turns = -2 and the text + 360° * 2.
        const long double turns = std::round((d - reduced) / (2 * Pi));
        if (turns != 0) {
            rows.ExtraRow = true;
            ++row;
            const std::string times = std::fabs(turns) == 1 ? "" : " * " + std::to_string(int(std::fabs(turns)));
            cells.push_back({row, c.AngleColumn,
                             Delta + Beta + "= " + Angle(d) + (turns > 0 ? " - " : " + ") + "360°" + times + " = "
                                 + Angle(reduced)});
        }
        difference = reduced;
    }
    // The limit grows with the root of N from AngleLimit in minutes, e.g. 1' with N = 9 gives ±3'.
    const long double limit = std::sqrt(static_cast<long double>(N)) * c.AngleLimit / 60 * Degree;
    cells.push_back({row + 1, c.AngleColumn,
                     Delta + Beta + "доп.= " + Shortest(c.AngleLimit) + "' *" + Root + " " + std::to_string(N)
                         + " = " + "± " + Angle(limit)});
    // The comparison needs a difference, so with an unknown theoretical sum only the limit row is
    // shown; equality prints >.
    if (difference) {
        const long double shown = std::fabs(*difference);
        cells.push_back({row + 2, c.AngleColumn, Angle(shown) + (shown >= limit ? " > " : " < ") + Angle(limit)});
    }
    return rows;
}

std::vector<TClosureCell> HeightClosureRows(const THeightClosure& c)
{
    std::vector<TClosureCell> cells;
    cells.push_back({1, c.HeightColumn, Sigma + Delta + "h изм.= " + Metres(c.SumHeights)});
    cells.push_back({1, c.LengthColumn, Sigma + "L изм.= " + Metres(c.SumLength), true});
    // Without both end heights only the measured sums appear.
    if (std::isnan(c.BeginHeight) || std::isnan(c.EndHeight))
        return cells;
    const long double rise = static_cast<long double>(c.EndHeight) - c.BeginHeight;
    // Fh is in millimetres while the sums are in metres: a rise of 1.250 m against a measured
    // 1.246 m gives 4.000 mm.
    const long double fh = (rise - c.SumHeights) * 1000;
    // SumLength is in metres and the limit per root kilometre: 4000 m with 10 mm gives ±20 mm.
    const long double limit = std::sqrt(c.SumLength / 1000) * c.HeightLimit;
    cells.push_back({2, c.HeightColumn, Sigma + Delta + "h теор.= " + Metres(rise)});
    cells.push_back({3, c.HeightColumn, "Fh = " + Format("%1.3f мм.", {fh})});
    cells.push_back({4, c.HeightColumn,
                     "Fh доп.= " + Shortest(c.HeightLimit) + " мм. * " + Root + " L км. = ±"
                         + Format("%1.3f мм.", {limit})});
    cells.push_back({5, c.HeightColumn,
                     Format("%1.3f %s %1.3f", {std::fabs(fh), std::fabs(fh) >= limit ? ">" : "<", limit})});
    return cells;
}

long double MeanHeightDifference(double Forward, double Backward)
{
    // The backward difference runs the other way and counts negated: forward 1.234 and backward
    // -1.236 give 1.235; with only one known that one is used, with neither 0.
    if (std::isnan(Forward))
        return std::isnan(Backward) ? 0 : -static_cast<long double>(Backward);
    if (std::isnan(Backward))
        return Forward;
    return (static_cast<long double>(Forward) - Backward) / 2;
}
