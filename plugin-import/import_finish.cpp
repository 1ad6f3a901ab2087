// The common finish of every import (the base Execute) and the post-pass
// that places begin aiming points without coordinates.

#include "plugin-import/book_access.h"
#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/survey_imports.h"

#include "typelib/angle_interface.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// The traverse's last survey; nil without surveys.
ComPtr<ISurvey> LastSurveyOf(IFieldTraverse* Traverse)
{
    const int count = SurveyCountOf(Traverse);
    return count > 0 ? SurveyOf(Traverse, count - 1) : nullptr;
}

// The point of Traverse called Name, looked for at the begin aiming point,
// the begin point, each survey's station and points, the end aiming point
// and the end point, in this order; nil when none.
ComPtr<IGeoPoint> NamedPoint(IFieldTraverse* Traverse, const std::string& Name)
{
    const auto named = [&Name](IGeoPoint* p) { return p != nullptr && NumberOf(p) == Name; };
    if (ComPtr<IGeoPoint> p = OleGet(Traverse, &IFieldTraverse::Get_AimingBeginPoint); named(p.Get()))
        return p;
    if (ComPtr<IGeoPoint> p = OleGet(Traverse, &IFieldTraverse::Get_BeginPoint); named(p.Get()))
        return p;
    const int surveys = SurveyCountOf(Traverse);
    for (int s = 0; s < surveys; ++s) {
        const ComPtr<ISurvey> survey = SurveyOf(Traverse, s);
        if (ComPtr<IGeoPoint> from = OleGet(survey, &ISurvey::Get_FromStation); named(from.Get()))
            return from;
        if (ComPtr<IGeoPoint> p = SurveyPointNamed(survey.Get(), Name))
            return p;
    }
    if (ComPtr<IGeoPoint> p = OleGet(Traverse, &IFieldTraverse::Get_AimingEndPoint); named(p.Get()))
        return p;
    if (ComPtr<IGeoPoint> p = OleGet(Traverse, &IFieldTraverse::Get_EndPoint); named(p.Get()))
        return p;
    return nullptr;
}

// The point of Traverse called like Point, or Point itself.
ComPtr<IGeoPoint> NamedPointOr(IFieldTraverse* Traverse, IGeoPoint* Point)
{
    ComPtr<IGeoPoint> named = NamedPoint(Traverse, NumberOf(Point));
    return named ? named : ComPtr<IGeoPoint>(Point);
}

// Target takes Source's number and position.
void TakeNumberAndPosition(IGeoPoint* Target, IGeoPoint* Source)
{
    SetNumber(Target, NumberOf(Source));
    OleCall(Target, &IGeoPoint::Set_Position, OleGet(Source, &IGeoPoint::Get_Position).Get());
}

// Target takes Source's number, position and height.
void TakePlaceAndHeight(IGeoPoint* Target, IGeoPoint* Source)
{
    TakeNumberAndPosition(Target, Source);
    OleCall(Target, &IGeoPoint::Set_Height, OleGet(Source, &IGeoPoint::Get_Height));
}

// Target takes the known point's name and coordinates.
void TakeKnownPoint(IGeoPoint* Target, const TKnownPoint& Known)
{
    SetNumber(Target, Known.Name);
    SetXY(Target, Known.X, Known.Y);
}

double HorzAngleOf(ICustomSurveyPoint* Point)
{
    return RadiansOf(OleGet(Point, &ICustomSurveyPoint::Get_HorzAngle).Get());
}

void SetLastStationHorzAngle(IFieldTraverse* Traverse, double Radians)
{
    SetRadians(OleGet(Traverse, &IFieldTraverse::Get_LastStationHorzAngle).Get(), Radians);
}

double InstrumentHeightOf(IFieldTraversePoint* Station)
{
    return OleGet(Station, &IFieldTraversePoint::Get_InstrumentHeight);
}

bool AnglesAreLeftIn(IMeasuring* Measuring)
{
    return bool(OleGet(Measuring, &IMeasuring::Get_AnglesAreLeft));
}

// Point's horizontal angle in the sense Traverse counts its angles; Survey
// holds Point and counts in its own sense.
double AngleInSenseOf(IFieldTraverse* Traverse, ISurvey* Survey, ICustomSurveyPoint* Point)
{
    const double angle = HorzAngleOf(Point);
    return AnglesAreLeftIn(Survey) == AnglesAreLeftIn(Traverse) ? angle : MirroredAngle(angle);
}

// Visits every point of Traverse's surveys that stand on its begin point and
// read their angles from its begin aiming point, with its survey.
template <class F>
void ForEachReadingAtBegin(IFieldTraverse* Traverse, F&& Visit)
{
    for (const ComPtr<ISurvey>& survey : SurveysAtBegin(Traverse))
        FindSurveyPoint(survey.Get(), [&](ISurveyPoint* Point) {
            Visit(survey.Get(), Point);
            return false;
        });
}

// Point, observed from Traverse's begin point, takes the horizontal angle
// that turns it into Direction from the begin aiming point as it stands now;
// Left: Point's angles are counted as left ones. Without both places there
// is nothing to turn from, and the angle stays.
void LookAlong(IFieldTraverse* Traverse, ICustomSurveyPoint* Point, double Direction, bool Left)
{
    const TPointXY begin = PositionOf(OleGet(Traverse, &IFieldTraverse::Get_BeginPoint).Get());
    const TPointXY back = PositionOf(OleGet(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get());
    const double d = VectorDirectionXY(false, begin.X - back.X, begin.Y - back.Y);
    if (IsUndefined(d) || IsUndefined(Direction))
        return;
    // Seen from the begin aiming point at direction d + pi: written through
    // the angle object, a right angle is d + pi - Direction; a left one comes
    // mirrored, Direction - d - pi.
    const double left = Direction - d - Pi;
    SetRadians(OleGet(Point, &ICustomSurveyPoint::Get_HorzAngle).Get(), Left ? left : -left);
}

// What keeps its direction while the begin aiming point moves: the first
// leg, the observations read at the begin point.
struct TKeptDirections {
    bool FirstLeg;
    bool Readings;
};

// Runs Move, which moves Traverse's begin aiming point, so that what Keep
// names keeps its direction: a known back sight keeps the first leg, and a
// file that gave its horizontal values as direction angles, which no
// orientation turns, keeps them all.
template <class F>
void MoveKeeping(IFieldTraverse* Traverse, TKeptDirections Keep, F&& Move)
{
    struct TKept {
        ComPtr<ICustomSurveyPoint> Point;
        double Direction;
        bool Left;
    };
    std::vector<TKept> kept;
    const auto keep = [&kept](ICustomSurveyPoint* Point, IMeasuring* Measuring) {
        const double direction = RadiansOf(OleGet(Point, &ICustomSurveyPoint::Get_DirAngle).Get());
        if (!IsUndefined(direction))
            kept.push_back({ComPtr<ICustomSurveyPoint>(Point), direction, AnglesAreLeftIn(Measuring)});
    };
    if (Keep.FirstLeg && StationCountOf(Traverse) > 0)
        keep(StationOf(Traverse, 0).Get(), Traverse);
    if (Keep.Readings)
        ForEachReadingAtBegin(Traverse, [&keep](ISurvey* Survey, ISurveyPoint* Point) { keep(Point, Survey); });
    Move();
    for (const TKept& k : kept)
        LookAlong(Traverse, k.Point.Get(), k.Direction, k.Left);
}

// A traverse without adjoining angles has no backsight at its begin point:
// the survey there reads 0 towards the first station, and turns with the
// first leg when the traverse is turned to fit its end. Its readings, taken
// from the file's backsight like the first leg's own angle, are made to read
// from the first station.
void ReadFromFirstLeg(IFieldTraverse* Traverse)
{
    const double first = HorzAngleOf(StationOf(Traverse, 0).Get());
    if (IsUndefined(first))
        return;
    ForEachReadingAtBegin(Traverse, [first](ISurvey*, ISurveyPoint* Point) {
        const ComPtr<IGeodesyAngle> angle = OleGet(Point, &ICustomSurveyPoint::Get_HorzAngle);
        if (const double a = RadiansOf(angle.Get()); !IsUndefined(a))
            SetRadians(angle.Get(), a - first);
    });
}

// The last station merges into the end point.
void MergeLastStation(IFieldTraverse* Traverse)
{
    OleCall(Traverse, &IFieldTraverse::DeleteStation, StationCountOf(Traverse));
}

} // namespace

void TSurveyImports::Execute()
{
    const ComPtr<IFieldTraverse> first = FirstImportedTraverse();
    if (!first)
        return;
    int endChoice = NoPointChoice;
    ChooseAimingPoints(first.Get(), endChoice);
    TurnToNorth(first.Get());
    OleCall(GetGeodesyBook(), &IGeodesyBook::Recalculate);
    CloseTraverseEnd(first.Get(), endChoice);

    for (const ComPtr<IFieldTraverse>& traverse : ImportedTraverses()) {
        CompleteFromKnownPoints(OleGet(traverse, &IFieldTraverse::Get_AimingBeginPoint).Get());
        CompleteFromKnownPoints(OleGet(traverse, &IFieldTraverse::Get_BeginPoint).Get());
        const int count = StationCountOf(traverse.Get());
        for (int i = 0; i < count; ++i)
            CompleteFromKnownPoints(StationOf(traverse.Get(), i).Get());
        CompleteFromKnownPoints(OleGet(traverse, &IFieldTraverse::Get_EndPoint).Get());
    }
}

void TSurveyImports::ChooseAimingPoints(IFieldTraverse* First, int& EndChoice)
{
    const FieldTraverseConstants type = OleGet(First, &IFieldTraverse::Get_FieldTraverseType);
    if ((type != FieldTraverseOpened && type != FieldTraverseClosed && type != FieldTraverseHanging) ||
        StationCountOf(First) == 0)
        return;
    const ComPtr<ISurvey> lastSurvey = type == FieldTraverseHanging ? nullptr : LastSurveyOf(First);
    const ComPtr<ISurvey> firstSurvey = SurveyCountOf(First) > 0 ? SurveyOf(First, 0) : nullptr;
    int startChoice = NoPointChoice;
    if (!SelectEndAimingPoint(lastSurvey.Get(), First, EndChoice, &startChoice, firstSurvey.Get(), KnownPoints) ||
        startChoice == NoPointChoice)
        return;

    const ComPtr<ILinkedGeoPoint> aiming = OleGet(First, &IFieldTraverse::Get_AimingBeginPoint);
    if (startChoice >= 0) {
        const ComPtr<ISurveyPoint> chosen = SurveyPointOf(firstSurvey.Get(), startChoice);
        const ComPtr<IGeoPoint> named = NamedPointOr(First, chosen.Get());
        MoveKeeping(First, {DirectionsRead, DirectionsRead}, [&] { TakeNumberAndPosition(aiming.Get(), named.Get()); });
        return;
    }
    // A known back sight: the first leg keeps its direction under the new
    // begin aiming point.
    MoveKeeping(First, {true, DirectionsRead}, [&] { TakeKnownPoint(aiming.Get(), KnownPoints[-startChoice - 1]); });
}

void TSurveyImports::TurnToNorth(IFieldTraverse* First)
{
    if (NorthTarget < 0 || NorthTarget >= Targets.Count())
        return;
    const std::string target(Targets.Name(NorthTarget));
    // A target seen before any station has no station to be found at.
    const int from = Targets.Object(NorthTarget);
    if (from < 0 || from >= Stations.Count())
        return;
    const std::string station = Stations.Name(from);
    const int surveys = SurveyCountOf(First);
    for (int s = 0; s < surveys; ++s) {
        const ComPtr<ISurvey> survey = SurveyOf(First, s);
        const ComPtr<IGeoPoint> standing = OleGet(survey, &ISurvey::Get_FromStation);
        if (!standing || NumberOf(standing.Get()) != station)
            continue;
        const ComPtr<ISurveyPoint> point = SurveyPointNamed(survey.Get(), target);
        if (!point)
            continue;
        const double a = RadiansOf(OleGet(point, &ICustomSurveyPoint::Get_DirAngle).Get());
        if (IsUndefined(a))
            return;
        // The begin aiming point turned by -a about the begin point: after
        // recalculation the target lies due north.
        const TPointXY begin = PositionOf(OleGet(First, &IFieldTraverse::Get_BeginPoint).Get());
        const ComPtr<ILinkedGeoPoint> aiming = OleGet(First, &IFieldTraverse::Get_AimingBeginPoint);
        const TPointXY back = PositionOf(aiming.Get());
        const double dX = back.X - begin.X;
        const double dY = back.Y - begin.Y;
        SetXY(aiming.Get(), begin.X + dX * std::cos(a) + dY * std::sin(a),
              begin.Y - dX * std::sin(a) + dY * std::cos(a));
        return;
    }
}

void TSurveyImports::CloseTraverseEnd(IFieldTraverse* First, int EndChoice)
{
    const FieldTraverseConstants type = OleGet(First, &IFieldTraverse::Get_FieldTraverseType);
    const int stations = StationCountOf(First);
    if (stations == 0)
        return;
    const ComPtr<IFieldTraversePoint> last = StationOf(First, stations - 1);
    const ComPtr<IFieldTraversePoint> end = OleGet(First, &IFieldTraverse::Get_EndPoint);
    switch (type) {
    case FieldTraverseOpened: {
        const ComPtr<IGeoPoint> named = NamedPointOr(First, last.Get());
        TakeNumberAndPosition(end.Get(), named.Get());
        OleCall(end, &IGeoPoint::Set_Height, OleGet(named, &IGeoPoint::Get_Height));
        OleCall(end, &IFieldTraversePoint::Set_InstrumentHeight, InstrumentHeightOf(last.Get()));
        MergeLastStation(First);
        // An end named like a known point of the file closes on the known
        // place, not on the one the traverse computed for its last station:
        // only so does the misclosure show.
        TakeKnownPlace(end.Get(), true);
        const ComPtr<ILinkedGeoPoint> aimingEnd = OleGet(First, &IFieldTraverse::Get_AimingEndPoint);
        if (EndChoice >= 0) {
            const ComPtr<ISurveyPoint> chosen = SurveyPointOf(LastSurveyOf(First).Get(), EndChoice);
            TakeNumberAndPosition(aimingEnd.Get(), NamedPointOr(First, chosen.Get()).Get());
            TakeKnownPlace(aimingEnd.Get(), false);
            SetLastStationHorzAngle(First, AngleInSenseOf(First, LastSurveyOf(First).Get(), chosen.Get()));
        } else if (EndChoice != NoPointChoice) {
            TakeKnownPoint(aimingEnd.Get(), KnownPoints[-EndChoice - 1]);
        }
        break;
    }
    case FieldTraverseLocked:
        CloseOnLastVertex(First, last.Get());
        break;
    case FieldTraverseClosed:
        CloseOnBeginPoint(First, EndChoice);
        break;
    case FieldTraverseWithoutAdjoining: {
        ReadFromFirstLeg(First);
        SetNumber(end.Get(), NumberOf(last.Get()));
        OleCall(end, &IFieldTraversePoint::Set_InstrumentHeight, InstrumentHeightOf(last.Get()));
        const TPointXY position = PositionOf(last.Get());
        SetXY(end.Get(), position.X, position.Y);
        OleCall(end, &IGeoPoint::Set_Height, OleGet(last, &IGeoPoint::Get_Height));
        MergeLastStation(First);
        // A loop that ends on its begin point's name closes on its coordinates.
        if (const ComPtr<IGeoPoint> named = NamedPoint(First, NumberOf(end.Get()))) {
            const TPointXY p = PositionOf(named.Get());
            SetXY(end.Get(), p.X, p.Y);
            OleCall(end, &IGeoPoint::Set_Height, OleGet(named, &IGeoPoint::Get_Height));
        }
        // An end named like a known point of the file is fitted at its
        // known place, as the open traverse closes on it.
        TakeKnownPlace(end.Get(), true);
        break;
    }
    default:
        break;
    }
}

void TSurveyImports::CloseOnLastVertex(IFieldTraverse* First, IFieldTraversePoint* Last)
{
    // The polygon is oriented on its last vertex and ends there; the last
    // vertex's sight back to the begin point closes the angles. The closing
    // sight is read before the set-ups on the last vertex move to the begin
    // aiming point: the last of them that observed the begin point (a later
    // set-up on the begin point again does not close).
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(First, &IFieldTraverse::Get_AimingBeginPoint);
    const ComPtr<IFieldTraversePoint> begin = OleGet(First, &IFieldTraverse::Get_BeginPoint);
    const TSight back = LastSightFrom(First, Last, NumberOf(begin.Get()));
    const double closing = back.Point ? AngleInSenseOf(First, back.Survey.Get(), back.Point.Get()) : UndefinedValue;
    const int surveys = SurveyCountOf(First);
    const ComPtr<ISurvey> firstSurvey = surveys > 0 ? SurveyOf(First, 0) : nullptr;
    MoveKeeping(First, {DirectionsRead, DirectionsRead},
                [&] { PlaceLastVertex(First, Last, firstSurvey.Get(), back.Point.Get()); });
    if (firstSurvey) {
        OleCall(firstSurvey, &ISurvey::Set_FromStation, begin.Get());
        OleCall(firstSurvey, &ISurvey::Set_AimingStation, aiming.Get());
        // A loop of one survey has no second one to aim at the begin point.
        if (surveys > 1)
            OleCall(SurveyOf(First, 1), &ISurvey::Set_AimingStation, begin.Get());
    }
    RepointToAiming(First, Last, aiming.Get());
    const ComPtr<IFieldTraversePoint> end = OleGet(First, &IFieldTraverse::Get_EndPoint);
    OleCall(end, &IFieldTraversePoint::Set_InstrumentHeight, InstrumentHeightOf(Last));
    MergeLastStation(First);
    // Without that sight the angular misclosure stays unknown.
    SetLastStationHorzAngle(First, closing);
}

void TSurveyImports::PlaceLastVertex(IFieldTraverse* First, IFieldTraversePoint* Last, ISurvey* FirstSurvey,
                                     ISurveyPoint* Back)
{
    // The polygon closes on its last vertex: placed by the traverse's own
    // legs it would close on itself, and no blunder would show. Where the
    // first survey observed the last vertex, it stands there.
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(First, &IFieldTraverse::Get_AimingBeginPoint);
    const std::string name = NumberOf(Last);
    const ComPtr<ISurveyPoint> observed = FirstSurvey ? SurveyPointNamed(FirstSurvey, name) : nullptr;
    if (observed && HasXY(observed.Get())) {
        TakePlaceAndHeight(aiming.Get(), observed.Get());
        return;
    }
    // Otherwise it lies in the first survey's bearing to it: the direction of
    // its observation there, or that of the backsight named like it, on
    // which the reader turned the set-up.
    const ComPtr<IFieldTraversePoint> begin = OleGet(First, &IFieldTraverse::Get_BeginPoint);
    const TPointXY b = PositionOf(begin.Get());
    double bearing = observed ? RadiansOf(OleGet(observed, &ICustomSurveyPoint::Get_DirAngle).Get()) : UndefinedValue;
    if (IsUndefined(bearing) && !BeginBacksight.empty() && BeginBacksight == name) {
        const TPointXY a = PositionOf(aiming.Get());
        bearing = VectorDirectionXY(false, a.X - b.X, a.Y - b.Y);
    }
    if (IsUndefined(bearing)) {
        TakePlaceAndHeight(aiming.Get(), Last);
        return;
    }
    SetNumber(aiming.Get(), name);
    // At the length of the last vertex's sight back to the begin point, and
    // below the begin point by that sight's height difference.
    const double length = Back ? double(OleGet(Back, &ICustomSurveyPoint::Get_HorzLength)) : NaN;
    if (!std::isnan(length)) {
        SetXY(aiming.Get(), b.X + length * std::cos(bearing), b.Y + length * std::sin(bearing));
        const double dh = OleGet(Back, &IGeoPoint::Get_Height) - OleGet(Last, &IGeoPoint::Get_Height);
        OleCall(aiming, &IGeoPoint::Set_Height, OleGet(begin, &IGeoPoint::Get_Height) - dh);
        return;
    }
    // Without that length nothing but the legs places it: the polygon is
    // oriented by the bearing alone, and its end, with no place, leaves the
    // linear misclosure unknown rather than closing the legs on themselves.
    OleCall(First, &IFieldTraverse::Set_IsAimingDirAngle, true);
    SetXY(aiming.Get(), NaN, NaN);
    OleCall(aiming, &IGeoPoint::Set_Height, NaN);
    SetRadians(OleGet(First, &IFieldTraverse::Get_BeginDirAngle).Get(), bearing);
}

void TSurveyImports::CloseOnBeginPoint(IFieldTraverse* First, int EndChoice)
{
    AddClosingStation(First);
    const ComPtr<IFieldTraversePoint> last = StationOf(First, StationCountOf(First) - 1);
    const ComPtr<IFieldTraversePoint> end = OleGet(First, &IFieldTraverse::Get_EndPoint);
    OleCall(end, &IFieldTraversePoint::Set_InstrumentHeight, InstrumentHeightOf(last.Get()));
    MergeLastStation(First);
    // The closing angle at the end is measured only by a direction the last
    // survey observed: to the first station, or to the begin aiming point,
    // chosen by its entry or by the known point of its name. Without one
    // the angular misclosure stays unknown; the coordinates close all the
    // same.
    const ComPtr<ISurvey> lastSurvey = LastSurveyOf(First);
    ComPtr<ISurveyPoint> chosen;
    if (EndChoice >= 0)
        chosen = SurveyPointOf(lastSurvey.Get(), EndChoice);
    else if (EndChoice != NoPointChoice && lastSurvey)
        chosen = SurveyPointNamed(lastSurvey.Get(), KnownPoints[-EndChoice - 1].Name);
    double closing = UndefinedValue;
    if (chosen) {
        const std::string name = NumberOf(chosen.Get());
        const double angle = AngleInSenseOf(First, lastSurvey.Get(), chosen.Get());
        const ComPtr<IFieldTraversePoint> firstStation = StationOf(First, 0);
        if (name == NumberOf(firstStation.Get()))
            closing = angle - HorzAngleOf(firstStation.Get());
        else if (name == NumberOf(OleGet(First, &IFieldTraverse::Get_AimingBeginPoint).Get()))
            closing = angle;
    }
    SetLastStationHorzAngle(First, closing);
}

void TSurveyImports::TakeKnownPlace(IGeoPoint* Point, bool WithHeight)
{
    const std::optional<TKnownPoint> known = KnownPlace(NumberOf(Point));
    if (!known)
        return;
    SetXY(Point, known->X, known->Y);
    if (WithHeight && !std::isnan(known->Z))
        OleCall(Point, &IGeoPoint::Set_Height, known->Z);
    // Written before the height, the coordinates stored a leg whose slope
    // came from the former height: written again, the point stays put.
    SettleAt(Point, known->X, known->Y);
}

void TSurveyImports::RepointToAiming(IFieldTraverse* First, IGeoPoint* Last, IGeoPoint* Aiming)
{
    const OLE_HANDLE firstHandle = OleGet(First, &IMeasuring::Get_Handle);
    for (const ComPtr<IFieldTraverse>& traverse : ImportedTraverses()) {
        // Links of other traverses' begin points; a point without a link
        // is left alone.
        const auto relink = [&](ILinkedGeoPoint* Point) {
            if (SamePoint(OleGet(Point, &ILinkedGeoPoint::Get_LinkedPoint).Get(), Last))
                OleCall(Point, &ILinkedGeoPoint::Set_LinkedPoint, Aiming);
        };
        if (OleGet(traverse, &IMeasuring::Get_Handle) != firstHandle) {
            relink(OleGet(traverse, &IFieldTraverse::Get_AimingBeginPoint).Get());
            relink(OleGet(traverse, &IFieldTraverse::Get_BeginPoint).Get());
        }
        const int surveys = SurveyCountOf(traverse.Get());
        for (int s = 0; s < surveys; ++s) {
            const ComPtr<ISurvey> survey = SurveyOf(traverse.Get(), s);
            if (SamePoint(OleGet(survey, &ISurvey::Get_FromStation).Get(), Last))
                OleCall(survey, &ISurvey::Set_FromStation, Aiming);
            if (SamePoint(OleGet(survey, &ISurvey::Get_AimingStation).Get(), Last))
                OleCall(survey, &ISurvey::Set_AimingStation, Aiming);
        }
    }
}

void TSurveyImports::CompleteFromKnownPoints(IGeoPoint* Point)
{
    if (HasXY(Point))
        return;
    for (const ComPtr<IFieldTraverse>& traverse : ImportedTraverses()) {
        const int surveys = SurveyCountOf(traverse.Get());
        for (int s = 0; s < surveys; ++s) {
            const ComPtr<ISurvey> survey = SurveyOf(traverse.Get(), s);
            if (!SamePoint(OleGet(survey, &ISurvey::Get_FromStation).Get(), Point))
                continue;
            FindSurveyPoint(survey.Get(), [&](ISurveyPoint* observed) {
                const std::optional<TKnownPoint> known = KnownPlace(NumberOf(observed));
                const double length = OleGet(observed, &ICustomSurveyPoint::Get_HorzLength);
                const ComPtr<IGeodesyAngle> direction = OleGet(observed, &ICustomSurveyPoint::Get_DirAngle);
                if (known && !std::isnan(length) && !bool(OleGet(direction, &IGeodesyAngle::IsEmpty))) {
                    const double a = RadiansOf(direction.Get());
                    SetXY(Point, known->X - length * std::cos(a), known->Y - length * std::sin(a));
                }
                return false;
            });
        }
    }
}

void TSurveyImports::ResolveAimingBeginPoints()
{
    LeaveNoStandIns();
    for (const ComPtr<IFieldTraverse>& traverse : ImportedTraverses()) {
        const ComPtr<ILinkedGeoPoint> aiming = OleGet(traverse, &IFieldTraverse::Get_AimingBeginPoint);
        if (HasXY(aiming.Get()))
            continue;
        const ComPtr<IFieldTraversePoint> begin = OleGet(traverse, &IFieldTraverse::Get_BeginPoint);
        const ComPtr<IFieldTraversePoint> end = OleGet(traverse, &IFieldTraverse::Get_EndPoint);
        const std::string aimingName = NumberOf(aiming.Get());
        const std::string beginName = NumberOf(begin.Get());
        for (int s = SurveyCountOf(traverse.Get()) - 1; s >= 0; --s) {
            const ComPtr<ISurvey> survey = SurveyOf(traverse.Get(), s);
            const ComPtr<IGeoPoint> standing = OleGet(survey, &ISurvey::Get_FromStation);
            // Surveys taken at the begin aiming point, which observed the begin point.
            if (!standing || NumberOf(standing.Get()) != aimingName)
                continue;
            FindSurveyPoint(survey.Get(), [&](ISurveyPoint* observed) {
                if (NumberOf(observed) != beginName)
                    return false;
                const bool hasXY = HasXY(observed);
                const bool hasHeight = !std::isnan(OleGet(observed, &IGeoPoint::Get_Height));
                if (!hasXY && !hasHeight)
                    return false;
                // Provisionally one unit north and level, so that the book
                // computes the observation; then the begin aiming point is put
                // where the observation says, seen from the begin point.
                const TPointXY b = PositionOf(begin.Get());
                if (hasXY)
                    SetXY(aiming.Get(), b.X + 1.0, b.Y);
                if (hasHeight)
                    OleCall(aiming, &IGeoPoint::Set_Height, OleGet(begin, &IGeoPoint::Get_Height));
                OleCall(GetGeodesyBook(), &IGeodesyBook::Recalculate);
                const ComPtr<IGeoPoint> station =
                    SamePoint(standing.Get(), end.Get())
                        ? ComPtr<IGeoPoint>(StationOf(traverse.Get(), StationCountOf(traverse.Get())))
                        : standing;
                if (hasXY) {
                    const TPointXY p = PositionOf(observed);
                    const TPointXY r = PositionOf(station.Get());
                    const TPointXY bb = PositionOf(begin.Get());
                    SetXY(aiming.Get(), bb.X - (p.X - r.X), bb.Y - (p.Y - r.Y));
                }
                if (hasHeight) {
                    const double h = OleGet(observed, &IGeoPoint::Get_Height) - OleGet(station, &IGeoPoint::Get_Height);
                    OleCall(aiming, &IGeoPoint::Set_Height, OleGet(begin, &IGeoPoint::Get_Height) - h);
                }
                return false;
            });
        }
    }
    SettleBeginPoints();
}

void TSurveyImports::LeaveNoStandIns()
{
    if (AddedOnlyEmptyTraverses())
        return;
    const ComPtr<IGeodesyBook> book = GetGeodesyBook();
    const ComPtr<IFieldTraverse> active = OleGet(HostEditor, &ISurveyEditor::Get_ActiveFieldTraverse);
    bool activeTakenOut = false;
    for (int i = OleGet(book, &IGeodesyBook::Get_FieldTraverseCount) - 1; i >= TraverseCountBefore; --i) {
        const ComPtr<IFieldTraverse> traverse = OleGet(book, &IGeodesyBook::Get_FieldTraverses, i);
        if (HoldsNothing(traverse.Get())) {
            activeTakenOut = activeTakenOut || (active && SameMeasuring(active.Get(), traverse.Get()));
            OleCall(book, &IGeodesyBook::DeleteFieldTraverse, i);
        } else if (const ComPtr<IFieldTraversePoint> begin = OleGet(traverse, &IFieldTraverse::Get_BeginPoint);
                   !NamedPoints.Named(begin.Get()) && !OleGet(begin, &ILinkedGeoPoint::Get_LinkedPoint)) {
            SetXY(begin.Get(), NaN, NaN);
            OleCall(begin, &IGeoPoint::Set_Height, NaN);
        }
    }
    if (activeTakenOut)
        OleCall(HostEditor, &ISurveyEditor::Set_ActiveFieldTraverse, ImportedTraverses().back().Get());
}

void TSurveyImports::SettleBeginPoints()
{
    for (const ComPtr<IFieldTraverse>& traverse : ImportedTraverses()) {
        const ComPtr<IFieldTraversePoint> begin = OleGet(traverse, &IFieldTraverse::Get_BeginPoint);
        const ComPtr<ILinkedGeoPoint> aiming = OleGet(traverse, &IFieldTraverse::Get_AimingBeginPoint);
        // A begin point that stands on another traverse's point takes its
        // place from there.
        if (OleGet(begin, &ILinkedGeoPoint::Get_LinkedPoint) || !HasXY(begin.Get()) || !HasXY(aiming.Get()))
            continue;
        // The book keeps with the begin point its leg from the begin aiming
        // point, stored when its coordinates were written: while the aiming
        // point was still the stand-in one unit north, or before a back sight,
        // a fit to known points or a chosen begin aiming point moved it. An
        // edit that places the point anew from that leg (its instrument
        // height) would then carry it off. Written again, its coordinates
        // store the leg from where the aiming point stands now. A leg
        // without a vertical angle takes its slope from the height
        // difference over its stored length, so one writing stores a length
        // only nearer the one the coordinates need (the gap shrinks by the
        // square of the slope each time): the coordinates are written until
        // the point stays where it is put.
        const ComPtr<IModelPoint> place = OleGet(begin, &IGeoPoint::Get_Position);
        TPointXY placed = PositionOf(begin.Get());
        for (int pass = 0; pass < SettlingPasses; ++pass) {
            OleCall(begin, &IGeoPoint::Set_Position, place.Get());
            const TPointXY now = PositionOf(begin.Get());
            const bool stays = std::hypot(now.X - placed.X, now.Y - placed.Y) < SettledWithin;
            placed = now;
            if (stays)
                break;
        }
    }
}
