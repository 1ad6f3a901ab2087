#include "foundation/geometry/line_geometry.h"

#include <cmath>

#include "foundation/geometry/point_operations.h"

namespace {

// The fallback of the distance functions when their arithmetic fails.
double DistanceToMiddle(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B)
{
    return ModelPointDistance(P, ModelMidPoint(A, B));
}

// Side of W against the directed line U -> V: negative on the right
// (Y axis up), positive on the left, 0 on the line.
double Side(const TModelPoint& U, const TModelPoint& V, const TModelPoint& W)
{
    return (V.X - U.X) * (W.Y - U.Y) - (V.Y - U.Y) * (W.X - U.X);
}

}  // namespace

bool PointRightOfLine(const TModelPoint& A, const TModelPoint& B, const TModelPoint& P)
{
    return Side(A, B, P) <= 0;
}

double PointToSegmentDistance(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B,
                              bool Absolute)
{
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    double d;
    if (!std::isfinite(length)) {
        d = DistanceToMiddle(P, A, B);
    } else if (IsZeroValue(length)) {
        d = ModelPointDistance(P, A);
    } else {
        const double ux = dx / length;
        const double uy = dy / length;
        const double px = P.X - A.X;
        const double py = P.Y - A.Y;
        const double t = px * ux + py * uy;
        if (t < 0)
            d = ModelPointDistance(P, A);
        else if (t > length)
            d = ModelPointDistance(P, B);
        else
            d = std::fabs(px * uy - py * ux);
    }
    if (!std::isfinite(d))
        d = DistanceToMiddle(P, A, B);
    if (!Absolute && !PointRightOfLine(A, B, P))
        d = -d;
    return d;
}

double PointToLineDistance(const TPoint& P, const TPoint& A, const TPoint& B, bool Absolute)
{
    if (A == B)
        return PointDistance(P, A);
    const double dx = double(B.X) - A.X;
    const double dy = double(B.Y) - A.Y;
    const double px = double(P.X) - A.X;
    const double py = double(P.Y) - A.Y;
    // With the device Y axis down this is positive on the right of A -> B
    // as the user sees it.
    const double d = (py * dx - px * dy) / std::sqrt(dx * dx + dy * dy);
    return Absolute ? std::fabs(d) : d;
}

double ModelPointToLineDistance(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B,
                                bool Absolute)
{
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length))
        return DistanceToMiddle(P, A, B);
    if (IsZeroValue(length))
        return ModelPointDistance(P, A);
    const double d = ((P.X - A.X) * dy - (P.Y - A.Y) * dx) / length;
    if (!std::isfinite(d))
        return DistanceToMiddle(P, A, B);
    return Absolute ? std::fabs(d) : d;
}

void ProjectPointToLine(const TModelPoint& A, const TModelPoint& B, const TModelPoint& P,
                        TModelPoint& Foot)
{
    // The line as a x + b y + c = 0; the division is by the larger of |a| and
    // |b| so that steep and flat lines keep their precision.
    const double a = A.Y - B.Y;
    const double b = B.X - A.X;
    const double c = -(A.Y * b + a * A.X);
    TModelPoint f;
    if (std::fabs(a) >= std::fabs(b)) {
        if (IsZeroValue(a)) {
            Foot = A;
            return;
        }
        const double m = b * P.X - a * P.Y;
        const double q = b / a;
        f.X = (b * m - a * c) / (a * a * (q * q + 1));
        f.Y = (b * f.X - m) / a;
    } else {
        const double l = a * P.Y - b * P.X;
        const double q = a / b;
        f.Y = (a * l - b * c) / (b * b * (q * q + 1));
        f.X = (a * f.Y - l) / b;
    }
    Foot = std::isfinite(f.X) && std::isfinite(f.Y) ? f : A;
}

void ProjectPointToSegment(const TModelPoint& A, const TModelPoint& B, const TModelPoint& P,
                           TModelPoint& Foot)
{
    TModelPoint f;
    ProjectPointToLine(A, B, P, f);
    f.X = std::fmin(std::fmax(f.X, std::fmin(A.X, B.X)), std::fmax(A.X, B.X));
    f.Y = std::fmin(std::fmax(f.Y, std::fmin(A.Y, B.Y)), std::fmax(A.Y, B.Y));
    Foot = f;
}

bool SegmentsCross(const TModelPoint& A, const TModelPoint& B, const TModelPoint& C,
                   const TModelPoint& D)
{
    return Side(A, B, C) * Side(A, B, D) < 0 && Side(C, D, A) * Side(C, D, B) < 0;
}
