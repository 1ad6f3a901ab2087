/*
 * Builds and maintains a traverse's chain of points. The constructor creates the aiming begin,
 * begin, one station, end and aiming end points, each measured from the one before it, and
 * AddStation and RelinkSources keep that source chain consistent when stations change. Index
 * accessors check bounds before reaching into the owning vectors. SetFieldTraverseType rewires the
 * end points' links for the chosen type, restores the old link if this fails, and clears positions
 * the type no longer knows. The other methods walk the owned points for lists, references and
 * invalidation.
 */
#include "survey/field_traverse.h"

#include "foundation/geometry/angles.h"
#include "platform/system/exceptions.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"

#include <algorithm>
#include <string>

TFieldTraverse::TFieldTraverse(TGeodesyBook* Book)
    : TMeasuring(Book)
{
    // Created in this order, so they take consecutive identifiers.
    AimingBeginPoint = std::make_unique<TTraversePoint>(nullptr, Book, prAimingBeginPoint, this);
    // Each point's source is the point created just before it, so the chain runs aiming begin,
    // begin, station, end, aiming end.
    BeginPoint = std::make_unique<TTraversePoint>(AimingBeginPoint.get(), Book, prBeginPoint, this);
    Stations.push_back(std::make_unique<TTraversePoint>(BeginPoint.get(), Book, prStation, this));
    EndPoint = std::make_unique<TTraversePoint>(Stations[0].get(), Book, prEndPoint, this);
    AimingEndPoint = std::make_unique<TTraversePoint>(EndPoint.get(), Book, prAimingEndPoint, this);
    // The traverse is not in the book yet: the first one gets number 1.
    Name = Book ? "Ход № " + std::to_string(Book->GetFieldTraverseCount() + 1) : "Ход";
}

TFieldTraverse::~TFieldTraverse()
{
    // Owned points are released in this fixed order: surveys, stations, the special points, then
    // additional points. This differs from the reverse declaration order that implicit destruction
    // would use.
    Surveys.clear();
    Stations.clear();
    BeginPoint.reset();
    EndPoint.reset();
    AimingEndPoint.reset();
    AimingBeginPoint.reset();
    AdditionalPoints.clear();
}

bool TFieldTraverse::GetVertAnglesAreFromZenith() const { return VertAnglesAreFromZenith; }

void TFieldTraverse::SetVertAnglesAreFromZenith(bool Value) { VertAnglesAreFromZenith = Value; }

// Stations ----------------------------------------------------------------

TTraversePoint* TFieldTraverse::GetStation(int Index) const
{
    // An index outside 0..count-1 goes to RaiseListIndexError. With only the constructor's single
    // element, index 0 is the only one accepted.
    if (Index < 0 || Index >= GetStationCount())
        RaiseListIndexError(Index);
    return Stations[Index].get();
}

int TFieldTraverse::GetStationCount() const { return static_cast<int>(Stations.size()); }

TTraversePoint* TFieldTraverse::AddStation()
{
    // The new station is measured from the current last element. When the list is empty it falls
    // back to the begin point, the same source RelinkSources gives the first station.
    TTraversePoint* source = Stations.empty() ? BeginPoint.get() : Stations.back().get();
    Stations.push_back(std::make_unique<TTraversePoint>(source, Book, prStation, this));
    // The end point always hangs on the last element. Without this step it would still be measured
    // from the previous station.
    EndPoint->SetSourceStation(Stations.back().get());
    return Stations.back().get();
}

void TFieldTraverse::RelinkSources()
{
    // The whole chain is rebuilt from the front, and previous carries each station's source. With
    // an empty station list the end point ends up measured from the begin point.
    AimingBeginPoint->SetSourceStation(nullptr);
    BeginPoint->SetSourceStation(AimingBeginPoint.get());
    TTraversePoint* previous = BeginPoint.get();
    for (const auto& station : Stations) {
        station->SetSourceStation(previous);
        previous = station.get();
    }
    EndPoint->SetSourceStation(previous);
    AimingEndPoint->SetSourceStation(EndPoint.get());
}

// Surveys and additional points ---------------------------------------------

TSurvey* TFieldTraverse::GetSurvey(int Index) const
{
    if (Index < 0 || Index >= GetSurveyCount())
        RaiseListIndexError(Index);
    return Surveys[Index].get();
}

int TFieldTraverse::GetSurveyCount() const { return static_cast<int>(Surveys.size()); }

TSurvey* TFieldTraverse::AddSurvey()
{
    Surveys.push_back(std::make_unique<TSurvey>(Book, this));
    return Surveys.back().get();
}

TAdditionalPoint* TFieldTraverse::GetAdditionalPoint(int Index) const
{
    if (Index < 0 || Index >= GetAdditionalPointCount())
        RaiseListIndexError(Index);
    return AdditionalPoints[Index].get();
}

int TFieldTraverse::GetAdditionalPointCount() const { return static_cast<int>(AdditionalPoints.size()); }

void TFieldTraverse::ForEachPoint(const std::function<void(TCustomGeoPoint*)>& Proc)
{
    Proc(AimingBeginPoint.get());
    Proc(BeginPoint.get());
    Proc(EndPoint.get());
    Proc(AimingEndPoint.get());
    for (const auto& station : Stations)
        Proc(station.get());
    for (const auto& survey : Surveys)
        for (const auto& point : survey->SurveyPoints)
            Proc(point.get());
    for (const auto& point : AdditionalPoints)
        Proc(point.get());
}

void TFieldTraverse::InvalidateRangeLinksTo(const std::vector<int32_t>& Ids)
{
    // Only additional points are checked. any_of stops at the first matching id, so a point with
    // several matching links is invalidated once.
    for (const auto& point : AdditionalPoints)
        if (std::any_of(Ids.begin(), Ids.end(), [&point](int32_t id) { return point->HasRangeLinkToId(id); }))
            point->Invalidate();
}

// Type ----------------------------------------------------------------------

void TFieldTraverse::SetFieldTraverseType(int Kind)
{
    // The range test relies on the type constants running in order from opened to hanging.
    if (Kind < FieldTraverseOpened || Kind > FieldTraverseHanging)
        throw Exception("Неверный тип теодолитного хода: " + std::to_string(Kind));
    // Setting the current type again returns before any link or position is touched, so a repeated
    // call clears no coordinates.
    if (Kind == FieldTraverseType)
        return;

    // The links go first: a link refused as cyclic leaves everything as it was.
    TTraversePoint* endLink = nullptr;
    TTraversePoint* aimingEndLink = nullptr;
    // Locked ties the end point to the aiming begin point and the aiming end point to the begin
    // point. Closed ties end to begin and aiming end to aiming begin. Every other type leaves both
    // links null, which unlinks them.
    if (Kind == FieldTraverseLocked) {
        endLink = AimingBeginPoint.get();
        aimingEndLink = BeginPoint.get();
    } else if (Kind == FieldTraverseClosed) {
        endLink = BeginPoint.get();
        aimingEndLink = AimingBeginPoint.get();
    }
    // Only the end point's previous link is saved. If setting the aiming end link throws, the end
    // link is put back, the exception is rethrown, and the type stays unchanged.
    TTraversePoint* oldEndLink = EndPoint->GetLinkedPoint();
    EndPoint->SetLinkedPoint(endLink);
    try {
        AimingEndPoint->SetLinkedPoint(aimingEndLink);
    } catch (...) {
        EndPoint->SetLinkedPoint(oldEndLink);
        throw;
    }

    // The type and the orientation flag change only after both links succeed. IsAimingDirAngle is
    // set only for the type without adjoining angles and cleared for every other type.
    FieldTraverseType = static_cast<FieldTraverseConstants>(Kind);
    IsAimingDirAngle = Kind == FieldTraverseWithoutAdjoining;
    if (Kind == FieldTraverseWithoutAdjoining) {
        // No orientation: the traverse is later turned about the begin point
        // to fit its end, which keeps its coordinates.
        AimingBeginPoint->Position = {NaN, NaN};
        AimingBeginPoint->SetDirAngle(Pi);
        // The begin position is saved around SetDirAngle(0) and written back directly, so setting
        // the angle leaves the begin point where it was.
        const TModelPoint begin = BeginPoint->Position;
        BeginPoint->SetDirAngle(0);
        BeginPoint->Position = begin;
        AimingEndPoint->Position = {NaN, NaN};
        AimingEndPoint->SetDirAngle(UndefinedValue);
    } else if (Kind == FieldTraverseHanging) {
        // A hanging traverse has no known end. The end point loses its coordinates and height, and
        // the aiming end point loses its coordinates and direction angle.
        EndPoint->Position = {NaN, NaN};
        EndPoint->SetHeight(NaN);
        AimingEndPoint->Position = {NaN, NaN};
        AimingEndPoint->SetDirAngle(UndefinedValue);
    }
}

// Lists of points -------------------------------------------------------------

void TFieldTraverse::FillStationList(std::vector<TStationListItem>& List, bool WithTraverseName)
{
    // Each entry's text is the display name, with the traverse name in parentheses appended on
    // request, for example "5 (Ход № 2)".
    auto add = [&](TTraversePoint* point) {
        std::string text = point->GetDisplayName();
        if (WithTraverseName)
            text += " (" + Name + ")";
        List.push_back({text, point});
    };
    // The aiming begin is left out only for the type without adjoining angles, since its position
    // is cleared when that type is set.
    if (FieldTraverseType != FieldTraverseWithoutAdjoining)
        add(AimingBeginPoint.get());
    add(BeginPoint.get());
    // The test i + 1 < count skips the last element, which is the measured leg into the end point.
    // With a single element, no station is listed.
    for (int i = 0; i + 1 < GetStationCount(); ++i)
        add(Stations[i].get());
    // The end point is offered only in opened and without-adjoining traverses. The aiming end is
    // offered only in an opened traverse whose orientation is not given as direction angles.
    if (FieldTraverseType == FieldTraverseOpened || FieldTraverseType == FieldTraverseWithoutAdjoining) {
        add(EndPoint.get());
        if (FieldTraverseType == FieldTraverseOpened && !IsAimingDirAngle)
            add(AimingEndPoint.get());
    }
}

std::vector<TCustomGeoPoint*> TFieldTraverse::GetReferencedPoints()
{
    // Unlike ForEachPoint, this list puts the aiming end point before the end point.
    std::vector<TCustomGeoPoint*> points{AimingBeginPoint.get(), BeginPoint.get(), AimingEndPoint.get(),
                                         EndPoint.get()};
    for (const auto& station : Stations)
        points.push_back(station.get());
    for (const auto& survey : Surveys)
        for (const auto& point : survey->SurveyPoints)
            points.push_back(point.get());
    for (const auto& point : AdditionalPoints)
        points.push_back(point.get());
    return points;
}

void TFieldTraverse::RemoveReferences(TGeodesyBook* Book)
{
    // References are removed point by point through RemovePointReferences, in the order
    // GetReferencedPoints returns.
    for (TCustomGeoPoint* point : GetReferencedPoints())
        RemovePointReferences(point, Book);
}
