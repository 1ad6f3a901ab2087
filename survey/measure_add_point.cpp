#include "survey/measure_add_point.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/streams/stream_values.h"

#include <cmath>

namespace {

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
    SetHorzAngle(HorzAngle);
    Invalidate();
}

void TMeasureAddPoint::SetHorzAngle(double A)
{
    HorzAngle = A;
    if (IsUndefined(A) || IsUndefined(AimingDirAngle))
        DirAngle = UndefinedValue;
    else
        DirAngle = static_cast<double>(RoundAngle(AngleModeDefault, A + AimingDirAngle));
    Invalidate();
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
        HorzAngle = static_cast<double>(RoundAngle(AngleModeDefault, h));
    }
    Invalidate();
}

void TMeasureAddPoint::SetRangePoint(int Index, const TModelPoint& P)
{
    TRangeAddPoint::SetRangePoint(Index, P);
    const double d = DirectionAngle(GetRangePoint(StandingPoint), GetRangePoint(AimingPoint), true);
    if (!IsUndefined(d))
        SetAimingDirAngle(d);
    if (IsUndefined(AimingDirAngle))
        DirAngle = UndefinedValue;
}

void TMeasureAddPoint::Calculate()
{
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
    AimingDirAngle = StreamReadDouble(Stream);
    Length = StreamReadDouble(Stream);
    HorzAngle = StreamReadDouble(Stream);
    DirAngle = StreamReadDouble(Stream);
    VertAngle = StreamReadDouble(Stream);
}
