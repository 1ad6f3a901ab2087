// The angular closure of a traverse. The angles are the horizontal angles of
// the station list (element 0 holds the angle at the begin point, element i
// the angle at element i - 1) and the angle of the aiming end point, the
// angle at the end point: n + 1 angles for n elements.
//
// The misclosure f (theoretical minus measured sum) is spread in equal
// shares rounded to whole seconds; what that rounding leaves over is spread
// one second at a time over the angles with the shortest adjacent sides,
// so that the corrections make up f rounded to the second. The
// angle-corrected legs follow the corrections the angles end with.

#include "survey/field_traverse.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr long double TwoPi = 2 * Pi;
constexpr double OneSecond = static_cast<double>(Pi / 648000);

// A residual of a minute or more is not spread: it is no rounding left-over.
constexpr double MinuteLimit = 60 * OneSecond * (1 - 1e-6);

void ClearAngleCorrections(TFieldTraverse& Traverse)
{
    for (const auto& station : Traverse.Stations)
        station->SetFa(UndefinedValue);
    Traverse.AimingEndPoint->SetFa(UndefinedValue);
}

// A traverse without adjoining angles has no orientation: it is turned about
// its begin point so that its computed end lies on the line from the begin
// point to the given end point. The angle at the begin point becomes 0.
void TurnToEndPoint(TFieldTraverse& Traverse)
{
    auto& stations = Traverse.Stations;
    TTraversePoint* first = stations.front().get();
    TTraversePoint* last = stations.back().get();
    if (IsNanModelPoint(last->Position)) {
        // Not laid out yet: lay it out on a provisional orientation. No
        // angle is measured at the begin point, so the first leg takes the
        // angle 0 it keeps after the turn unless it holds one already;
        // without it no leg would get a direction.
        Traverse.AimingBeginPoint->DirAngle = 0;
        for (const auto& station : stations) {
            const double angle = station->GetHorzAngle();
            station->SetHorzAngle(station == stations.front() && IsUndefined(angle) ? 0 : angle);
        }
    }
    const TModelPoint begin = Traverse.BeginPoint->Position;
    const double computed = DirectionAngle(begin, last->Position, true);
    const double given = DirectionAngle(begin, Traverse.EndPoint->Position, true);
    if (IsUndefined(computed) || IsUndefined(given)) {
        for (const auto& station : stations)
            station->Position = {NaN, NaN};
        return;
    }
    const double turn = given - computed;
    Traverse.AimingBeginPoint->DirAngle = first->DirAngle + turn;
    first->DirAngle = first->DirAngle + turn;
    first->SetHorzAngle(0);
    for (size_t i = 1; i < stations.size(); ++i)
        stations[i]->SetHorzAngle(stations[i]->GetHorzAngle());
}

// The theoretical sum of the angles for the measured sum Measured;
// UndefinedValue when the end orientation is not known.
long double TheoreticalSum(TFieldTraverse& Traverse, long double Measured)
{
    const long double n = Traverse.GetStationCount();
    // Interior or exterior angles: the nearer of the two theories, the
    // first on a tie.
    auto nearer = [Measured](long double t1, long double t2) {
        return std::fabs(Measured - t1) > std::fabs(Measured - t2) ? t2 : t1;
    };
    switch (Traverse.GetFieldTraverseType()) {
    case FieldTraverseLocked:  // a polygon of n + 1 vertices
        return nearer((n - 1) * Pi, (n + 3) * Pi);
    case FieldTraverseClosed:
        return nearer((n + 1) * Pi + Pi, (n + 1) * Pi - Pi);
    default: {
        const double begin = Traverse.BeginPoint->GetDirAngle();
        const double end = Traverse.AimingEndPoint->GetDirAngle();
        if (IsUndefined(begin) || IsUndefined(end))
            return UndefinedValue;
        return begin + (n + 1) * Pi - end;
    }
    }
}

// Angle in whole seconds, rounded to the nearest, a half away from zero.
// The sums carry noise, so an angle a hair short of a half must count as
// one; the margin of one part in a million of a second covers that noise
// and nothing more.
long long RoundedSeconds(long double Angle)
{
    const long long seconds = static_cast<long long>(std::fabs(Angle) / OneSecond + 0.5L + 1e-6L);
    return Angle < 0 ? -seconds : seconds;
}

} // namespace

bool TFieldTraverse::AdjustAngles(int FirstIndex)
{
    AngleDiscrepancy = UndefinedValue;
    if (Stations.empty()) {
        ClearAngleCorrections(*this);
        return false;
    }
    if (GetFieldTraverseType() == FieldTraverseWithoutAdjoining) {
        // Computing from coordinates only keeps the stations where they are.
        if (!FixedXYZ)
            TurnToEndPoint(*this);
        ClearAngleCorrections(*this);
        return false;
    }

    const int n = GetStationCount();
    const int first = std::clamp(FirstIndex, 0, n);
    long double measured = AimingEndPoint->GetHorzAngle();
    bool complete = !IsUndefined(measured);
    for (int i = first; i < n && complete; ++i) {
        const double angle = Stations[i]->GetHorzAngle();
        complete = !IsUndefined(angle);
        measured += angle;
    }
    const long double theory = complete ? TheoreticalSum(*this, measured) : UndefinedValue;
    if (IsUndefined(theory)) {
        ClearAngleCorrections(*this);
        return false;
    }

    long double f = NormalizeAngleSigned(theory - measured);
    if (f > Pi)
        f -= TwoPi;
    else if (f < -Pi)
        f += TwoPi;
    AngleDiscrepancy = static_cast<double>(f);

    // Without every length the corrected legs cannot be laid out.
    if (std::any_of(Stations.begin(), Stations.end(),
                    [](const auto& s) { return std::isnan(s->GetCorrectedLength()); })) {
        ClearAngleCorrections(*this);
        return true;
    }

    // Equal shares, in list order: each station's corrected leg is laid out
    // from the one before it.
    const double share = static_cast<double>(f / (n + 1));
    for (const auto& station : Stations)
        station->SetFa(share);
    AimingEndPoint->SetFa(share);

    // The rounding left-over goes to the angles whose two sides are
    // shortest; the angle at the begin point counts its one side twice.
    std::vector<double> keys(n);
    for (int i = 0; i < n; ++i) {
        const double own = Stations[i]->GetCorrectedLength();
        keys[i] = own + (i == 0 ? own : Stations[i - 1]->GetCorrectedLength());
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });

    // The corrections must make up the misclosure rounded to the second:
    // the seconds the equal shares miss go one at a time to those angles.
    long double shares = AimingEndPoint->Fa;
    for (int i = first; i < n; ++i)
        shares += Stations[i]->Fa;
    if (std::fabs(NormalizeAnglePi(f - shares)) >= MinuteLimit)
        return true;
    const long long missing = RoundedSeconds(f) - RoundedSeconds(shares);
    const double step = missing > 0 ? OneSecond : -OneSecond;
    for (long long k = 0; k < std::llabs(missing); ++k) {
        TTraversePoint* station = Stations[order[k % n]].get();
        station->SetFa(station->Fa + step);
    }
    // A step turns every leg after its angle as well as its own: the legs
    // are laid out again, in list order, from the corrections they now hold.
    for (const auto& station : Stations)
        station->LayOutCorrectedLeg();
    return true;
}
