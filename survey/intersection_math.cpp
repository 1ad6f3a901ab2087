#include "survey/intersection_math.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/circle_intersection.h"
#include "foundation/geometry/directions.h"
#include "foundation/geometry/line_geometry.h"
#include "foundation/geometry/point_operations.h"
#include "survey/checked_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double pi = std::numbers::pi;
constexpr TModelPoint NoPoint{NaN, NaN};

bool Known(const TModelPoint& P) { return !IsNanModelPoint(P); }

TModelPoint Std(const TModelPoint& P, TSystemAxes Axes) { return AxesPointToStandard(P, Axes); }

// Back into the book's axes; a point without position stays (NaN, NaN).
TModelPoint FromStd(const TModelPoint& P, TSystemAxes Axes)
{
    return Known(P) ? StandardPointToAxes(P, Axes) : NoPoint;
}

double Dir(const TModelPoint& A, const TModelPoint& B) { return DirectionAngle(A, B, true); }

// Signed distance of P from the directed line A -> B: positive on its right.
double SideOfLine(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B)
{
    return ModelPointToLineDistance(P, A, B, false);
}

// The side switch of P against the range line R0 -> R1 in the standard
// axes: 0 on the right, 1 on the left or on the line.
uint8_t SwitchOf(const TModelPoint& R0, const TModelPoint& R1, const TModelPoint& P,
                 TSystemAxes Axes)
{
    // The side of R0 against the line R1 -> P is the side of P against R0 -> R1.
    return SideOfLine(Std(R0, Axes), Std(R1, Axes), Std(P, Axes)) <= 0 ? 1 : 0;
}

TModelPoint Foot(const TModelPoint& R0, const TModelPoint& R1, const TModelPoint& P)
{
    TModelPoint foot;
    ProjectPointToLine(R0, R1, P, foot);
    return foot;
}

// (X, Y), or no point when the arithmetic ran out of range.
TModelPoint Checked(double X, double Y)
{
    return std::isfinite(X) && std::isfinite(Y) ? TModelPoint{X, Y} : NoPoint;
}

// IntersectCircles worked relative to C1: book coordinates run to millions
// of metres, and squaring them would cost the meeting points their
// millimetres.
bool MeetCircles(const TModelPoint& C1, const TModelPoint& C2, double R1, double R2,
                 TModelPoint& P1, TModelPoint& P2)
{
    TModelPoint q1, q2;
    if (!IntersectCircles({0, 0}, {C2.X - C1.X, C2.Y - C1.Y}, R1, R2, q1, q2))
        return false;
    P1 = {q1.X + C1.X, q1.Y + C1.Y};
    P2 = {q2.X + C1.X, q2.Y + C1.Y};
    return true;
}

// Whether P lies ahead of the ray from Origin at Angle, past its start.
bool Ahead(const TModelPoint& Origin, double Angle, const TModelPoint& P)
{
    return (P.X - Origin.X) * std::cos(Angle) + (P.Y - Origin.Y) * std::sin(Angle) > 0;
}

// Whether a line at Angle runs along the Y axis, where its tangent fails.
bool IsVertical(double Angle)
{
    return std::fabs(std::fmod(std::fabs(Angle), pi) - pi / 2) <= 1e-10;
}

// The circle on which a point sees the chord A, B so that the direction to
// B lies Angle counter-clockwise from the direction to A. Its radius is
// |AB| / (2 |sin Angle|); of the two points at that radius from both A and
// B (mirror images across AB) its centre is the one left of A -> B when
// cot Angle is positive and right of it when negative, by the inscribed
// angle theorem. False when the sine vanishes.
bool ArcCircle(const TModelPoint& A, const TModelPoint& B, double Angle, TModelPoint& Centre,
               double& Radius)
{
    const double s = std::sin(Angle);
    const auto radius = CheckedDivide(ModelPointDistance(A, B), 2 * s);
    const auto halfCot = CheckedDivide(std::cos(Angle), 2 * s);
    if (!radius || !halfCot)
        return false;
    Radius = std::fabs(*radius);
    // The middle of AB moved by (|AB| / 2) cot Angle along the left normal.
    Centre = {(A.X + B.X) / 2 - *halfCot * (B.Y - A.Y), (A.Y + B.Y) / 2 + *halfCot * (B.X - A.X)};
    return true;
}

// The counter-clockwise angle at P from the direction to A to the direction
// to B, in [0, 2 pi).
double AngleSeen(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B,
                 TSystemAxes Axes)
{
    double a = std::fabs(Dir(P, B) - Dir(P, A));
    if (a > pi)
        a = 2 * pi - a;
    if (SideOfLine(Std(P, Axes), Std(A, Axes), Std(B, Axes)) > 0)
        a = 2 * pi - a;
    return a;
}

// Whether P sees A and B under Angle, counted as AngleSeen counts it. The
// tolerance, a fifth of an arc second, lies far above the rounding of the
// construction and far below a difference a reading could make.
bool SeesAngle(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B, double Angle, TSystemAxes Axes)
{
    return std::fabs(NormalizeAnglePi(AngleSeen(P, A, B, Axes) - static_cast<long double>(Angle))) <= 1e-6;
}

} // namespace

bool HasDirection(const TModelPoint& A, const TModelPoint& B)
{
    return Known(A) && Known(B) && !SameModelPoint(A, B);
}

// Polar ---------------------------------------------------------------------

TModelPoint PolarIntersection(const TModelPoint& R0, const TModelPoint& R1, double Angle,
                              double Distance, uint8_t Station, TSystemAxes Axes)
{
    if (!HasDirection(R0, R1) || IsUndefined(Angle) || std::isnan(Distance))
        return NoPoint;
    const TModelPoint station = Std(Station == 0 ? R0 : R1, Axes);
    const double d = Dir(station, Std(Station == 0 ? R1 : R0, Axes));
    const double a = Station == 0 ? d + Angle : d - Angle;
    return FromStd(PolarPoint(station, Distance, a), Axes);
}

TIntersectionParams PolarParams(const TModelPoint& R0, const TModelPoint& R1,
                                const TModelPoint& P, uint8_t Station, TSystemAxes Axes)
{
    TIntersectionParams result;
    result.AdditionalParam = Station;
    if (!Known(R0) || !Known(R1) || !Known(P))
        return result;
    const TModelPoint station = Std(Station == 0 ? R0 : R1, Axes);
    const TModelPoint other = Std(Station == 0 ? R1 : R0, Axes);
    const TModelPoint p = Std(P, Axes);
    result.Param2 = ModelPointDistance(station, p);
    const double dOther = Dir(station, other);
    const double dPoint = Dir(station, p);
    double a = Station == 0 ? dPoint - dOther : dOther - dPoint;
    if (a < 0)
        a += 2 * pi;
    if (a >= 2 * pi)
        a -= 2 * pi;
    result.Param1 = a;
    return result;
}

// Linear --------------------------------------------------------------------

TModelPoint LinearIntersection(const TModelPoint& R0, const TModelPoint& R1, double D0,
                               double D1, uint8_t Side, TSystemAxes Axes)
{
    if (!HasDirection(R0, R1) || std::isnan(D0) || std::isnan(D1))
        return NoPoint;
    TModelPoint p1, p2;
    if (!MeetCircles(R0, R1, D0, D1, p1, p2))
        return NoPoint;
    // p1 becomes the meeting point strictly right of the line, if there is one.
    if (!(SideOfLine(Std(p1, Axes), Std(R0, Axes), Std(R1, Axes)) > 0))
        std::swap(p1, p2);
    return Side == 1 ? p2 : p1;
}

TIntersectionParams LinearParams(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& P, TSystemAxes Axes)
{
    TIntersectionParams result;
    if (!Known(R0) || !Known(R1) || !Known(P))
        return result;
    result.Param1 = ModelPointDistance(R0, P);
    result.Param2 = ModelPointDistance(R1, P);
    result.AdditionalParam = SwitchOf(R0, R1, P, Axes);
    return result;
}

// Angular -------------------------------------------------------------------

TModelPoint AngularIntersection(const TModelPoint& R0, const TModelPoint& R1, double Angle0,
                                double Angle1, TSystemAxes Axes)
{
    if (!HasDirection(R0, R1) || IsUndefined(Angle0) || IsUndefined(Angle1))
        return NoPoint;
    const TModelPoint o = Std(R0, Axes);
    const TModelPoint q = Std(R1, Axes);
    const double d = Dir(o, q);
    const double a1 = Angle0 + d;       // the line from R0
    const double a2 = pi - Angle1 + d;  // the line from R1
    const bool vertical1 = IsVertical(a1);
    const bool vertical2 = IsVertical(a2);
    // Each line as Y = k X + b unless it is vertical.
    const double k1 = std::tan(a1);
    const double k2 = std::tan(a2);
    const double b1 = o.Y - k1 * o.X;
    const double b2 = q.Y - k2 * q.X;
    if (vertical1 && vertical2)
        return NoPoint;
    TModelPoint p;
    if (vertical1) {
        p = Checked(o.X, k2 * o.X + b2);
    } else if (vertical2) {
        p = Checked(q.X, k1 * q.X + b1);
    } else {
        const auto x = CheckedDivide(b2 - b1, k1 - k2);
        if (!x)
            return NoPoint;
        p = Checked(*x, k1 * *x + b1);
    }
    // The lines of diverging rays cross behind the instruments, where
    // nothing was sighted.
    if (!Known(p) || !Ahead(o, a1, p) || !Ahead(q, a2, p))
        return NoPoint;
    return FromStd(p, Axes);
}

TIntersectionParams AngularParams(const TModelPoint& R0, const TModelPoint& R1,
                                  const TModelPoint& P, TSystemAxes Axes)
{
    TIntersectionParams result;
    if (!Known(R0) || !Known(R1) || !Known(P))
        return result;
    const TModelPoint o = Std(R0, Axes);
    const TModelPoint q = Std(R1, Axes);
    const TModelPoint s = Std(P, Axes);
    result.Param1 = Dir(o, s) - Dir(o, q);
    result.Param2 = Dir(o, q) - Dir(q, s) - pi;
    return result;
}

// Range ---------------------------------------------------------------------

TModelPoint RangeIntersection(const TModelPoint& R0, const TModelPoint& R1, double Distance)
{
    if (!HasDirection(R0, R1) || std::isnan(Distance))
        return NoPoint;
    return PolarPoint(R0, Distance, Dir(R0, R1));
}

TIntersectionParams RangeParams(const TModelPoint& R0, const TModelPoint& R1,
                                const TModelPoint& P)
{
    TIntersectionParams result;
    if (!Known(R0) || !Known(R1) || !Known(P))
        return result;
    const TModelPoint foot = Foot(R0, R1, P);
    const double along = (foot.X - R0.X) * (R1.X - R0.X) + (foot.Y - R0.Y) * (R1.Y - R0.Y);
    const double distance = ModelPointDistance(R0, foot);
    result.Param1 = along < 0 ? -distance : distance;
    return result;
}

// Parallel and perpendiculars -----------------------------------------------

TModelPoint ParallelIntersection(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& R2, double Distance)
{
    if (!HasDirection(R0, R1) || !Known(R2) || std::isnan(Distance))
        return NoPoint;
    return PolarPoint(R2, Distance, Dir(R0, R1));
}

TModelPoint PerpendicularToRange(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& R2)
{
    if (!HasDirection(R0, R1) || !Known(R2))
        return NoPoint;
    return Foot(R0, R1, R2);
}

TModelPoint PerpendicularFromRange(const TModelPoint& R0, const TModelPoint& R1, double Along,
                                   double Across, uint8_t Side, TSystemAxes Axes)
{
    if (!HasDirection(R0, R1) || std::isnan(Along) || std::isnan(Across))
        return NoPoint;
    const TModelPoint start = Std(R0, Axes);
    const double d = Dir(start, Std(R1, Axes));
    const TModelPoint foot = PolarPoint(start, Along, d);
    const double a = Side == 0 ? d - pi / 2 : d + pi / 2;
    return FromStd(PolarPoint(foot, Across, a), Axes);
}

TIntersectionParams PerpendicularFromRangeParams(const TModelPoint& R0, const TModelPoint& R1,
                                                 const TModelPoint& P, TSystemAxes Axes)
{
    TIntersectionParams result;
    if (!Known(R0) || !Known(R1) || !Known(P))
        return result;
    const TModelPoint foot = Foot(R0, R1, P);
    result.Param1 = ModelPointDistance(R0, foot);
    result.Param2 = ModelPointDistance(P, foot);
    result.AdditionalParam = SwitchOf(R0, R1, P, Axes);
    // A foot behind R0 needs the negative distance along the range.
    const TModelPoint ahead = PerpendicularFromRange(R0, R1, result.Param1, result.Param2,
                                                     result.AdditionalParam, Axes);
    if (ModelPointDistance(ahead, P) > 1e-4)
        result.Param1 = -result.Param1;
    return result;
}

// Crossing ------------------------------------------------------------------

TModelPoint CrossingIntersection(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& R2, const TModelPoint& R3)
{
    if (!HasDirection(R0, R1) || !HasDirection(R2, R3))
        return NoPoint;
    // The change of X per unit of Y along each line, in the book's axes.
    const double c1 = std::tan(pi / 2 - Dir(R0, R1));
    const double c2 = std::tan(pi / 2 - Dir(R2, R3));
    // A line that keeps its Y within 0.01 mm has no usable change per Y.
    const auto keepsY = [](const TModelPoint& A, const TModelPoint& B) {
        return std::fabs(A.Y - B.Y) <= 1e-5;
    };
    if (!keepsY(R0, R1)) {
        const double e1 = R0.X - R0.Y * c1;
        const double e2 = R2.X - R2.Y * c2;
        const auto y = CheckedDivide(e2 - e1, c1 - c2);
        if (!y)
            return NoPoint;
        return Checked(c1 * *y + e1, *y);
    }
    // The first line keeps its Y; when the second does too they are parallel.
    if (keepsY(R2, R3))
        return NoPoint;
    return Checked(R2.X + (R0.Y - R2.Y) * c2, (R0.Y + R1.Y) / 2);
}

// Inverse angular -----------------------------------------------------------

TModelPoint InverseAngularIntersection(const TModelPoint& R0, const TModelPoint& R1,
                                       const TModelPoint& R2, double Angle1, double Angle2,
                                       TSystemAxes Axes)
{
    if (!HasDirection(R0, R1) || !HasDirection(R1, R2) || IsUndefined(Angle1) || IsUndefined(Angle2))
        return NoPoint;
    // Worked relative to R1, which lies on both circles.
    const TModelPoint origin = Std(R1, Axes);
    const auto local = [&](const TModelPoint& P) {
        const TModelPoint s = Std(P, Axes);
        return TModelPoint{s.X - origin.X, s.Y - origin.Y};
    };
    TModelPoint centre1, centre2;
    double radius1, radius2;
    if (!ArcCircle(local(R0), {0, 0}, Angle1, centre1, radius1) ||
        !ArcCircle({0, 0}, local(R2), Angle2, centre2, radius2))
        return NoPoint;
    // A station on the circle through the three range points (the danger
    // circle) makes the two circles one: every point of its arc sees the
    // range points under these angles, and none is fixed. Worked relative
    // to R1, the centres carry rounding of some 1e-15 of the radius, so
    // centres within a milliardth of it are one circle's. A station off the
    // circle parts them by the radius times the angles' misfit to it in
    // radians (5e-6 for a second of arc), so it keeps its point, fixed from
    // centres whose rounding is at most a millionth of their distance.
    if (ModelPointDistance(centre1, centre2) <= 1e-9 * std::max(radius1, radius2))
        return NoPoint;
    TModelPoint p1, p2;
    if (!IntersectCircles(centre1, centre2, radius1, radius2, p1, p2))
        return NoPoint;
    // One meeting point is R1 itself; the sought point is the other one.
    const TModelPoint p = VectorLength(p2) > VectorLength(p1) ? p2 : p1;
    const TModelPoint result = FromStd(Checked(p.X + origin.X, p.Y + origin.Y), Axes);
    // Each circle also holds the arc from which its chord is seen at
    // Angle + pi, counted the same way; a meeting point on such an arc sees
    // the range points under other angles than those given, so no point
    // does.
    if (!Known(result) || !SeesAngle(result, R0, R1, Angle1, Axes) || !SeesAngle(result, R1, R2, Angle2, Axes))
        return NoPoint;
    return result;
}

TIntersectionParams InverseAngularParams(const TModelPoint& R0, const TModelPoint& R1,
                                         const TModelPoint& R2, const TModelPoint& P,
                                         TSystemAxes Axes)
{
    TIntersectionParams result;
    if (!Known(R0) || !Known(R1) || !Known(R2) || !Known(P))
        return result;
    result.Param1 = AngleSeen(P, R0, R1, Axes);
    result.Param2 = AngleSeen(P, R1, R2, Axes);
    return result;
}
