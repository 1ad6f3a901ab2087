/*
 * Reads a parallelogram's width, height, rotation and skew from its corners and rebuilds the
 * corners from them, for integer device records and real model records alike. ReadParams turns
 * corners into a TParams through the public property getters; SideVectors turns a TParams into the
 * offsets of P0 and P2 from P1, and Build adds those offsets to P1, rounding them for device
 * records. Every setter goes through SetParam, which reads all four values, replaces one and
 * rebuilds, so P1 never moves. Area, distance and hit tests hand the four corners in outline order
 * to polygon routines.
 */
#include "foundation/geometry/parallelograms.h"

#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/polylines.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Rotation lies in (-pi, pi]; Skew lies in [0, 2 pi] or is UndefinedValue.
struct TParams {
    double Width, Height, Rotation, Skew;
};

// Device corners are formed in 64 bits and kept inside the 32-bit range.
int32_t CornerCoordinate(int32_t c0, int32_t c1, int32_t c2)
{
    // Example: c2 = 2147483647, c1 = -1, c0 = 1 give 2147483649 in 64 bits, which is clamped to
    // 2147483647 instead of wrapping.
    const int64_t c = int64_t{c2} - c1 + c0;
    return int32_t(std::clamp<int64_t>(c, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Rotation + pi/2 - the direction of the side P1 -> P0, in [0, 2 pi]. Both
// directions lie in (-pi, pi], so one turn either way is enough; 2 pi itself
// stays. An undefined direction (a NaN corner) leaves the skew undefined.
double SkewOf(double Rotation, double SideDirection)
{
    if (IsUndefined(Rotation) || IsUndefined(SideDirection))
        return UndefinedValue;
    // Example with rotation 0: a side direction of pi/2 gives skew 0, pi/4 gives pi/4, and 3 pi/4
    // gives -pi/4, which the first loop lifts to 7 pi/4.
    double skew = Rotation + Pi / 2 - SideDirection;
    while (skew < 0)
        skew += 2 * Pi;
    while (skew > 2 * Pi)
        skew -= 2 * Pi;
    return skew;
}

TParams ReadParams(const TParallelogram& R)
{
    // The rotation is computed once and reused for the skew, which is measured from it; the side
    // direction is taken with Positive false so that it stays in (-pi, pi] as SkewOf expects.
    const double rotation = ParallelogramRotation(R);
    return {ParallelogramWidth(R), ParallelogramHeight(R), rotation,
            SkewOf(rotation, PointDirection(R.P1, R.P0, false))};
}

TParams ReadParams(const TModelParallelogram& R)
{
    const double rotation = ModelParallelogramRotation(R);
    return {ModelParallelogramWidth(R), ModelParallelogramHeight(R), rotation,
            SkewOf(rotation, DirectionAngle(R.P1, R.P0, false))};
}

// The offsets of P0 and P2 from the main corner.
void SideVectors(const TParams& p, TDoublePoint& ToP0, TDoublePoint& ToP2)
{
    // a inverts SkewOf and gives the direction of the side P1 -> P0. Example: width 10, height 5,
    // rotation 0 and skew 0 give ToP2 = (10, 0) and ToP0 close to (0, 5).
    const double a = p.Rotation + Pi / 2 - p.Skew;
    ToP0 = {p.Height * std::cos(a), p.Height * std::sin(a)};
    ToP2 = {p.Width * std::cos(p.Rotation), p.Width * std::sin(p.Rotation)};
}

void Build(TParallelogram& R, const TParams& p)
{
    TDoublePoint toP0, toP2;
    SideVectors(p, toP0, toP2);
    // P1 is already integer, so only the offsets pick up rounding error.
    R.P0 = {RoundToInt32(R.P1.X + toP0.X), RoundToInt32(R.P1.Y + toP0.Y)};
    R.P2 = {RoundToInt32(R.P1.X + toP2.X), RoundToInt32(R.P1.Y + toP2.Y)};
}

void Build(TModelParallelogram& R, const TParams& p)
{
    TDoublePoint toP0, toP2;
    SideVectors(p, toP0, toP2);
    // Model corners are kept unrounded.
    R.P0 = {R.P1.X + toP0.X, R.P1.Y + toP0.Y};
    R.P2 = {R.P1.X + toP2.X, R.P1.Y + toP2.Y};
}

// Compared exactly: setting the current value must leave the corners as
// they are rather than rebuild (and re-round) them.
template <typename Parallelogram>
void SetParam(Parallelogram& R, double TParams::*Field, double Value)
{
    // The three kept values come from the corners as they are now, including any rounding left by
    // earlier builds.
    TParams p = ReadParams(R);
    // NaN never compares equal to the current value, so without the isnan test it would reach
    // Build and write NaN offsets into the corners.
    if (std::isnan(Value) || p.*Field == Value)
        return;
    p.*Field = Value;
    Build(R, p);
}

} // namespace

TPoint ParallelogramCorner(const TParallelogram& R)
{
    // Each coordinate is formed in 64 bits, so corners near the int32 limits cannot wrap.
    return {CornerCoordinate(R.P0.X, R.P1.X, R.P2.X), CornerCoordinate(R.P0.Y, R.P1.Y, R.P2.Y)};
}

TModelPoint ModelParallelogramCorner(const TModelParallelogram& R)
{
    // Real corners need no clamping.
    return {R.P2.X - R.P1.X + R.P0.X, R.P2.Y - R.P1.Y + R.P0.Y};
}

TDoublePoint DoubleParallelogramCorner(const TDoubleParallelogram& R)
{
    return {R.P2.X - R.P1.X + R.P0.X, R.P2.Y - R.P1.Y + R.P0.Y};
}

std::array<TPoint, 4> ParallelogramCorners(const TParallelogram& R)
{
    return {R.P0, R.P1, R.P2, ParallelogramCorner(R)};
}

std::array<TModelPoint, 4> ModelParallelogramCorners(const TModelParallelogram& R)
{
    return {R.P0, R.P1, R.P2, ModelParallelogramCorner(R)};
}

double ParallelogramWidth(const TParallelogram& R) { return PointDistance(R.P1, R.P2); }
double ParallelogramHeight(const TParallelogram& R) { return PointDistance(R.P1, R.P0); }
double ParallelogramRotation(const TParallelogram& R) { return PointDirection(R.P1, R.P2, false); }
// The skew takes a full ReadParams, which also measures the width and height.
double ParallelogramSkew(const TParallelogram& R) { return ReadParams(R).Skew; }

double ModelParallelogramWidth(const TModelParallelogram& R)
{
    return ModelPointDistance(R.P1, R.P2);
}

double ModelParallelogramHeight(const TModelParallelogram& R)
{
    return ModelPointDistance(R.P1, R.P0);
}

double ModelParallelogramRotation(const TModelParallelogram& R)
{
    return DirectionAngle(R.P1, R.P2, false);
}

double ModelParallelogramSkew(const TModelParallelogram& R) { return ReadParams(R).Skew; }

void ParallelogramParams(const TParallelogram& R, double& Width, double& Height, double& Rotation,
                         double& Skew)
{
    const TParams p = ReadParams(R);
    Width = p.Width;
    Height = p.Height;
    Rotation = p.Rotation;
    Skew = p.Skew;
}

void ModelParallelogramParams(const TModelParallelogram& R, double& Width, double& Height,
                              double& Rotation, double& Skew)
{
    const TParams p = ReadParams(R);
    Width = p.Width;
    Height = p.Height;
    Rotation = p.Rotation;
    Skew = p.Skew;
}

double ParallelogramSquare(const TParallelogram& R)
{
    const auto corners = ParallelogramCorners(R);
    // The corners follow the outline, so the area equals Width × Height × cos(Skew); a 10 by 5
    // rectangle gives 50.
    return PointPolygonArea(corners.data(), 4, true);
}

double ModelParallelogramSquare(const TModelParallelogram& R)
{
    const auto corners = ModelParallelogramCorners(R);
    const int count = 4;
    // A single part of four points, so the multipart area routine measures one outline.
    return ModelPolygonsArea(corners.data(), &count, 1, true);
}

void BuildParallelogram(TParallelogram& R, double Width, double Height, double Rotation,
                        double Skew)
{
    Build(R, {Width, Height, Rotation, Skew});
}

void BuildModelParallelogram(TModelParallelogram& R, double Width, double Height,
                             double Rotation, double Skew)
{
    Build(R, {Width, Height, Rotation, Skew});
}

void SetParallelogramWidth(TParallelogram& R, double Value) { SetParam(R, &TParams::Width, Value); }
void SetParallelogramHeight(TParallelogram& R, double Value) { SetParam(R, &TParams::Height, Value); }
void SetParallelogramRotation(TParallelogram& R, double Value)
{
    SetParam(R, &TParams::Rotation, Value);
}
void SetParallelogramSkew(TParallelogram& R, double Value) { SetParam(R, &TParams::Skew, Value); }

void SetModelParallelogramWidth(TModelParallelogram& R, double Value)
{
    SetParam(R, &TParams::Width, Value);
}
void SetModelParallelogramHeight(TModelParallelogram& R, double Value)
{
    SetParam(R, &TParams::Height, Value);
}
void SetModelParallelogramRotation(TModelParallelogram& R, double Value)
{
    SetParam(R, &TParams::Rotation, Value);
}
void SetModelParallelogramSkew(TModelParallelogram& R, double Value)
{
    SetParam(R, &TParams::Skew, Value);
}

double DistanceToParallelogram(const TDoublePoint& P, const TParallelogram& R, double InsideValue)
{
    std::array<TModelPoint, 4> corners;
    const auto device = ParallelogramCorners(R);
    // The integer corners, including the clamped corner 3, become reals so that the model outline
    // routine can measure them.
    std::transform(device.begin(), device.end(), corners.begin(),
                   [](const TPoint& c) { return TModelPoint{double(c.X), double(c.Y)}; });
    return DistanceToOutline(P, corners.data(), 4, true, nullptr, InsideValue);
}

double DistanceToModelParallelogram(const TModelPoint& P, const TModelParallelogram& R,
                                    double InsideValue)
{
    const auto corners = ModelParallelogramCorners(R);
    return DistanceToOutline(P, corners.data(), 4, true, nullptr, InsideValue);
}

bool PointInParallelogram(const TDoublePoint& P, const TParallelogram& R)
{
    const auto corners = ParallelogramCorners(R);
    return PointInPointPolygon(P, corners.data(), 4);
}

bool PointInModelParallelogram(const TModelPoint& P, const TModelParallelogram& R)
{
    const auto corners = ModelParallelogramCorners(R);
    return PointInModelPolygon(P, corners.data(), 4);
}
