/*
 * Builds the additional points of the nine intersection kinds from a per-kind table that gives
 * each kind's range point count, initial parameters, side switch and title. Calculate feeds the
 * range points and parameters to the matching construction of intersection_math.h. SetPosition
 * runs the inverse constructions to turn a position back into parameters. For the range kind, the
 * setters and SetRangePoint keep the two parameters summing to the range length. Reading checks
 * the intersection fields before storing any of them.
 */
#include "survey/intersection_add_point.h"

#include "foundation/geometry/point_operations.h"
#include "foundation/streams/stream_values.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_math.h"
#include "survey/model_errors.h"

#include <array>
#include <cmath>

namespace {

// The version written before the intersection fields; reading passes it and the name to
// StreamReadVersion.
constexpr int32_t IntersectionVersion = 1;
constexpr const char* IntersectionName = "засечка";

// What each kind is made of, in the order of the kinds.
struct TKindInfo {
    int RangePoints;
    double Param1;
    double Param2;
    uint8_t AdditionalParam;
    const char* Title;
};

// Indexed by IntersectionType, so its order must match the kind numbering 0..8 and the
// IntersectionConstants order.
constexpr std::array<TKindInfo, 9> Kinds{{
    {2, UndefinedValue, NaN, 1, "Полярная засечка"},
    {2, NaN, NaN, 1, "Линейная засечка"},
    {2, UndefinedValue, UndefinedValue, 0, "Прямая угловая засечка"},
    {2, NaN, NaN, 0, "Створная засечка"},
    {3, NaN, NaN, 0, "Параллельная линия"},
    {3, NaN, NaN, 0, "Перпендикуляр в створ"},
    {2, NaN, NaN, 0, "Перпендикуляр от створа"},
    {4, NaN, NaN, 0, "Пересечение двух отрезков"},
    {3, UndefinedValue, UndefinedValue, 0, "Обратная угловая засечка"},
}};

// Every table lookup that goes through here rejects a kind outside 0..8 with the model's error.
const TKindInfo& KindInfo(int Kind)
{
    if (Kind < 0 || Kind >= static_cast<int>(Kinds.size()))
        RaiseInvalidIntersectionType(Kind);
    return Kinds[Kind];
}

} // namespace

int IntersectionRangePointCount(int Kind) { return KindInfo(Kind).RangePoints; }

std::string IntersectionTitle(int Kind) { return KindInfo(Kind).Title; }

// The base is initialised first through IntersectionRangePointCount, which checks Kind, so the
// direct Kinds[Kind] reads below never see an out-of-range kind.
TIntersectionAddPoint::TIntersectionAddPoint(int Kind, TFieldTraverse* Traverse, TGeodesyBook* Book)
    : TRangeAddPoint(Traverse, IntersectionRangePointCount(Kind), Book)
    , Param1(Kinds[Kind].Param1)
    , Param2(Kinds[Kind].Param2)
    , IntersectionType(static_cast<uint8_t>(Kind))
    , AdditionalParam(Kinds[Kind].AdditionalParam)
{
}

IntersectionConstants TIntersectionAddPoint::GetIntersectionKind() const
{
    // Kinds are counted from IntersectionPolar; e.g. IntersectionType 3 gives the member three
    // past it, IntersectionRange.
    return static_cast<IntersectionConstants>(IntersectionPolar + IntersectionType);
}

TSystemAxes TIntersectionAddPoint::Axes() const
{
    // A point without a book computes in the standard axes.
    return Book ? Book->SystemAxes : saXup_Yright;
}

double TIntersectionAddPoint::RangeLength()
{
    const TModelPoint r0 = GetRangePoint(0);
    const TModelPoint r1 = GetRangePoint(1);
    // Direction is checked before measuring, so coinciding points give NaN rather than a zero
    // length.
    if (!HasDirection(r0, r1))
        return NaN;
    return ModelPointDistance(r0, r1);
}

void TIntersectionAddPoint::SetParam1(double V)
{
    Param1 = V;
    if (GetIntersectionKind() == IntersectionRange) {
        // E.g. a range 100 long and V = 30 set Param2 to 70; with the length unknown, Param2 keeps
        // its old value.
        const double length = RangeLength();
        if (!std::isnan(length))
            Param2 = length - V;
    }
    Invalidate();
}

void TIntersectionAddPoint::SetParam2(double V)
{
    Param2 = V;
    if (GetIntersectionKind() == IntersectionRange) {
        const double length = RangeLength();
        if (!std::isnan(length))
            Param1 = length - V;
    }
    Invalidate();
}

void TIntersectionAddPoint::CheckAdditionalParam(int Value)
{
    if (Value != 0 && Value != 1)
        RaiseInvalidAdditionalParam(Value);
}

void TIntersectionAddPoint::SetAdditionalParam(int V)
{
    CheckAdditionalParam(V);
    AdditionalParam = static_cast<uint8_t>(V);
    Invalidate();
}

void TIntersectionAddPoint::SetRangePoint(int Index, const TModelPoint& P)
{
    TRangeAddPoint::SetRangePoint(Index, P);
    // Re-applies Param1 so that Param2 is refitted to the new length; SetParam1 also invalidates
    // the point.
    if (GetIntersectionKind() == IntersectionRange && !std::isnan(RangeLength()))
        SetParam1(Param1);
}

void TIntersectionAddPoint::Calculate()
{
    // Cleared first, so every early return below leaves the point unplaced.
    Position = {NaN, NaN};
    const TModelPoint r0 = GetRangePoint(0);
    const TModelPoint r1 = GetRangePoint(1);
    // Only points 0 and 1 are checked here; the constructions receive points 2 and 3 as they are.
    if (IsNanModelPoint(r0) || IsNanModelPoint(r1))
        return;
    const TSystemAxes axes = Axes();
    switch (GetIntersectionKind()) {
    case IntersectionPolar:
        Position = PolarIntersection(r0, r1, Param1, Param2, AdditionalParam, axes);
        break;
    case IntersectionLinear:
        Position = LinearIntersection(r0, r1, Param1, Param2, AdditionalParam, axes);
        break;
    case IntersectionAngular:
        Position = AngularIntersection(r0, r1, Param1, Param2, axes);
        break;
    case IntersectionRange:
        Position = RangeIntersection(r0, r1, Param1);
        break;
    case IntersectionParallel:
        Position = ParallelIntersection(r0, r1, GetRangePoint(2), Param1);
        break;
    case IntersectionPerpendicularToRange:
        Position = PerpendicularToRange(r0, r1, GetRangePoint(2));
        break;
    case IntersectionPerpendicularFromRange:
        Position = PerpendicularFromRange(r0, r1, Param1, Param2, AdditionalParam, axes);
        break;
    case IntersectionCrossing:
        Position = CrossingIntersection(r0, r1, GetRangePoint(2), GetRangePoint(3));
        break;
    case IntersectionInverseAngular:
        Position = InverseAngularIntersection(r0, r1, GetRangePoint(2), Param1, Param2, axes);
        break;
    default:
        break;
    }
}

void TIntersectionAddPoint::SetPosition(const TModelPoint& P)
{
    // The base stores P before any parameters are derived, so P is kept even when nothing below
    // runs.
    TRangeAddPoint::SetPosition(P);
    const TModelPoint r0 = GetRangePoint(0);
    const TModelPoint r1 = GetRangePoint(1);
    if (IsNanModelPoint(r0) || IsNanModelPoint(r1) || IsNanModelPoint(P))
        return;
    // A range line without direction gives the construction no point, so
    // no parameters reproduce P: they stay, and the point is placed again.
    if (!HasDirection(r0, r1)) {
        Invalidate();
        return;
    }
    const TSystemAxes axes = Axes();
    TIntersectionParams params;
    switch (GetIntersectionKind()) {
    case IntersectionPolar:
        // The polar kind keeps its station choice and derives the angle and distance from it,
        // while the linear kind derives the side from P.
        params = PolarParams(r0, r1, P, AdditionalParam, axes);
        break;
    case IntersectionLinear:
        params = LinearParams(r0, r1, P, axes);
        AdditionalParam = params.AdditionalParam;
        break;
    case IntersectionAngular:
        params = AngularParams(r0, r1, P, axes);
        break;
    case IntersectionInverseAngular: {
        const TModelPoint r2 = GetRangePoint(2);
        // An unknown third point leaves P stored and the parameters unchanged.
        if (IsNanModelPoint(r2))
            return;
        if (!HasDirection(r1, r2)) {
            Invalidate();
            return;
        }
        params = InverseAngularParams(r0, r1, r2, P, axes);
        break;
    }
    case IntersectionRange:
        // Only the distance along the range is derived; SetParam1 recomputes the rest and
        // invalidates the point, so the recalculated point lands on the range line.
        SetParam1(RangeParams(r0, r1, P).Param1);
        return;
    case IntersectionPerpendicularFromRange:
        params = PerpendicularFromRangeParams(r0, r1, P, axes);
        SetParam1(params.Param1);
        SetParam2(params.Param2);
        AdditionalParam = params.AdditionalParam;
        return;
    default:
        // The parallel, the perpendicular to the range and the crossing
        // have nothing to derive.
        return;
    }
    // Stored directly, bypassing the setters, so the point is not invalidated and keeps P.
    Param1 = params.Param1;
    Param2 = params.Param2;
}

void TIntersectionAddPoint::SaveToStream(TStream& Stream) const
{
    // Written in the order LoadFromStream reads it: the range point record, version, kind, Param1,
    // Param2, side.
    TRangeAddPoint::SaveToStream(Stream);
    StreamWriteVersion(Stream, IntersectionVersion);
    StreamWriteByte(Stream, IntersectionType);
    StreamWriteDouble(Stream, Param1);
    StreamWriteDouble(Stream, Param2);
    StreamWriteByte(Stream, AdditionalParam);
}

void TIntersectionAddPoint::LoadFromStream(TStream& Stream)
{
    TAdditionalPoint::LoadFromStream(Stream);
    // The range points and intersection fields are read into locals and stored only after the
    // check below passes.
    std::vector<TRangePoint> points = LoadRangePoints(Stream);
    int32_t version;
    StreamReadVersion(Stream, version, IntersectionVersion, IntersectionName);
    const uint8_t kind = StreamReadByte(Stream);
    const double param1 = StreamReadDouble(Stream);
    const double param2 = StreamReadDouble(Stream);
    const uint8_t side = StreamReadByte(Stream);
    // The kind decides how many range points the construction reads and
    // the switch which of them; a record where either leaves its range, or
    // whose count is not the kind's, is damaged.
    if (kind >= Kinds.size() || side > 1 || static_cast<int>(points.size()) != Kinds[kind].RangePoints)
        RaiseStreamReadError();
    RangePoints = std::move(points);
    IntersectionType = kind;
    Param1 = param1;
    Param2 = param2;
    AdditionalParam = side;
}
