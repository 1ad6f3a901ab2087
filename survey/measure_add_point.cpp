/*
 * Keeps the aiming direction, horizontal angle and direction angle of a measured point consistent,
 * and places the point from the standing point. Each angle setter recomputes the angle that
 * depends on it and invalidates the point. SetRangePoint and Calculate take the aiming direction
 * from the range points whenever both are known. Calculate then moves the standing point by Length
 * along DirAngle. SetPosition works backwards from a given position to the direction angle and the
 * length.
 */
#include "survey/measure_add_point.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/streams/stream_values.h"
#include "survey/intersection_math.h"

#include <cmath>
#include <optional>

namespace {

// Indices for GetRangePoint.
constexpr int AimingPoint = 0;
constexpr int StandingPoint = 1;

constexpr int32_t MeasurePointVersion = 1;
constexpr const char* MeasurePointName = "точка промера";

constexpr double TwoPi = 2 * static_cast<double>(Pi);

} // namespace

TMeasureAddPoint::TMeasureAddPoint(TFieldTraverse* Traverse, TGeodesyBook* Book)
    : TRangeAddPoint(Traverse, 2, Book)
{
}

void TMeasureAddPoint::SetAimingDirAngle(double A)
{
    AimingDirAngle = A;
    // Re-derives DirAngle from the kept horizontal angle against the new aiming direction.
    SetHorzAngle(HorzAngle);
    Invalidate();
}

void TMeasureAddPoint::SetHorzAngle(double A)
{
    HorzAngle = A;
    DeriveDirAngle();
    Invalidate();
}

void TMeasureAddPoint::DeriveDirAngle()
{
    if (IsUndefined(HorzAngle) || IsUndefined(AimingDirAngle))
        DirAngle = UndefinedValue;
    else
        DirAngle = static_cast<double>(RoundAngle(AngleModeDefault, HorzAngle + AimingDirAngle));
}

std::optional<double> TMeasureAddPoint::AimingDirection()
{
    const TModelPoint s = GetRangePoint(StandingPoint);
    const TModelPoint a = GetRangePoint(AimingPoint);
    if (IsNanModelPoint(s) || IsNanModelPoint(a))
        return std::nullopt;
    return HasDirection(s, a) ? DirectionAngle(s, a, true) : UndefinedValue;
}

void TMeasureAddPoint::SetDirAngle(double A)
{
    DirAngle = A;
    if (!IsUndefined(A) && !IsUndefined(AimingDirAngle)) {
        double h = A - AimingDirAngle;
        if (h < 0)
            h += TwoPi;
        // Whole turns off until at most one turn is left, in one step.
        if (h > TwoPi)
            h -= TwoPi * std::ceil(h / TwoPi - 1);
        // For h = 13, ceil(13 / 2π − 1) = 2 turns come off, leaving about 0.434. An exact multiple
        // of a turn ends at 2π, not 0.
        HorzAngle = static_cast<double>(RoundAngle(AngleModeDefault, h));
    }
    Invalidate();
}

void TMeasureAddPoint::SetRangePoint(int Index, const TModelPoint& P)
{
    TRangeAddPoint::SetRangePoint(Index, P);
    // Nothing while either range point is unknown, so a typed aiming direction stands. Coincident
    // points give UndefinedValue, which DeriveDirAngle turns into an undefined DirAngle.
    if (const std::optional<double> d = AimingDirection()) {
        AimingDirAngle = *d;
        DeriveDirAngle();
    } else if (IsUndefined(AimingDirAngle)) {
        DirAngle = UndefinedValue;
    }
}

void TMeasureAddPoint::Calculate()
{
    // Linked range points may have moved since the direction was taken. An
    // unchanged direction leaves the angles as they were set, a typed
    // direction angle included.
    if (const std::optional<double> d = AimingDirection(); d && *d != AimingDirAngle) {
        AimingDirAngle = *d;
        DeriveDirAngle();
    }
    const TModelPoint s = GetRangePoint(StandingPoint);
    if (std::isnan(Length) || IsNanModelPoint(s) || IsUndefined(DirAngle))
        Position = {NaN, NaN};
    else
        Position = PolarPoint(s, Length, DirAngle);
}

void TMeasureAddPoint::SetPosition(const TModelPoint& P)
{
    TRangeAddPoint::SetPosition(P);
    const TModelPoint s = GetRangePoint(StandingPoint);
    if (IsNanModelPoint(P) || IsNanModelPoint(s))
        return;
    double d = DirectionAngle(s, P, true);
    if (!IsUndefined(d))
        d = static_cast<double>(RoundAngle(AngleModeDefault, d));
    // Recomputes HorzAngle from the aiming direction and invalidates the point before Length is
    // stored.
    SetDirAngle(d);
    Length = ModelPointDistance(s, P);
}

void TMeasureAddPoint::SaveToStream(TStream& Stream) const
{
    TRangeAddPoint::SaveToStream(Stream);
    StreamWriteVersion(Stream, MeasurePointVersion);
    StreamWriteDouble(Stream, AimingDirAngle);
    StreamWriteDouble(Stream, Length);
    StreamWriteDouble(Stream, HorzAngle);
    StreamWriteDouble(Stream, DirAngle);
    StreamWriteDouble(Stream, VertAngle);
}

void TMeasureAddPoint::LoadFromStream(TStream& Stream)
{
    TRangeAddPoint::LoadFromStream(Stream);
    int32_t version;
    StreamReadVersion(Stream, version, MeasurePointVersion, MeasurePointName);
    // Read in the same order SaveToStream writes them.
    AimingDirAngle = StreamReadDouble(Stream);
    Length = StreamReadDouble(Stream);
    HorzAngle = StreamReadDouble(Stream);
    DirAngle = StreamReadDouble(Stream);
    VertAngle = StreamReadDouble(Stream);
}
