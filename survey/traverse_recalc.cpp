// The recalculation of a traverse after a change: its stations from their
// measurements, the three closures, the surveys and additional points of
// the whole book that hang on the recomputed points, and every later
// traverse of the book, since a later traverse may start from or link to
// points of an earlier one.

#include "survey/field_traverse.h"

#include "platform/system/exceptions.h"
#include "survey/additional_point.h"
#include "survey/book_dependents.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// The first element of the station list that a change at FromPoint moves.
int StartIndex(const TFieldTraverse& Traverse, const TCustomGeoPoint* FromPoint)
{
    if (FromPoint == Traverse.BeginPoint.get() || FromPoint == Traverse.AimingBeginPoint.get())
        return 0;
    const int count = Traverse.GetStationCount();
    if (FromPoint == Traverse.EndPoint.get() || FromPoint == Traverse.AimingEndPoint.get())
        return std::max(count - 1, 0);
    for (int i = 0; i < count; ++i)
        if (Traverse.Stations[i].get() == FromPoint)
            return i;
    return 0;
}

// Places the stations from Start on by their measurements, each from the
// one before it as just recomputed.
void PlaceStations(TFieldTraverse& Traverse, int Start)
{
    for (int i = Start; i < Traverse.GetStationCount(); ++i) {
        TTraversePoint* station = Traverse.Stations[i].get();
        // A station whose measurements fail is left as the failure left it,
        // so that one bad station does not stop the others.
        try {
            station->PlaceFromMeasurements();
        } catch (const Exception&) {
        }
    }
}

// The identifiers of the points a recalculation may have moved: the four
// special points and every station. The stations from the changed one on
// are placed again, but the closures spread their corrections over the
// whole traverse, so the stations before it move as well. Surveys and
// additional points refer to points by identifier.
std::vector<int32_t> MovedIds(const TFieldTraverse& Traverse)
{
    std::vector<int32_t> ids{Traverse.AimingBeginPoint->Id, Traverse.BeginPoint->Id};
    for (const auto& station : Traverse.Stations)
        ids.push_back(station->Id);
    ids.push_back(Traverse.EndPoint->Id);
    ids.push_back(Traverse.AimingEndPoint->Id);
    return ids;
}

// The surveys that stand on or aim at a moved point and are placed from
// them: those of every traverse of the book, in book order, whichever
// traverse comes first; without a book, the traverse's own. Surveys that
// compute from coordinates only, or lack either station, keep their points.
std::vector<TSurvey*> SurveysOnMovedPoints(TFieldTraverse& Traverse, TBookDependents* Dependents,
                                           const std::vector<int32_t>& Ids)
{
    auto moved = [&Ids](const TCustomGeoPoint* p) {
        return p && std::find(Ids.begin(), Ids.end(), p->Id) != Ids.end();
    };
    auto follows = [&moved](const TSurvey& Survey) {
        const TCustomGeoPoint* from = Survey.GetFromStation();
        const TCustomGeoPoint* aiming = Survey.AimingStation;
        return !Survey.FixedXYZ && from && aiming && (moved(from) || moved(aiming));
    };
    std::vector<TSurvey*> surveys;
    if (!Dependents) {
        for (const auto& survey : Traverse.Surveys)
            if (follows(*survey))
                surveys.push_back(survey.get());
        return surveys;
    }
    std::map<std::pair<int, int>, TSurvey*> inBookOrder;
    for (const int32_t id : Ids)
        for (const auto& place : Dependents->SurveysOn(id))
            if (follows(*place.Survey))
                inBookOrder.emplace(std::pair{place.TraverseIndex, place.SurveyIndex}, place.Survey);
    for (const auto& entry : inBookOrder)
        surveys.push_back(entry.second);
    return surveys;
}

// Marks dirty the additional points with a range point linked to a moved
// point: those of every traverse of the book; without a book, the
// traverse's own.
void InvalidateRangePoints(TFieldTraverse& Traverse, TBookDependents* Dependents, const std::vector<int32_t>& Ids)
{
    if (!Dependents) {
        Traverse.InvalidateRangeLinksTo(Ids);
        return;
    }
    for (const int32_t id : Ids)
        Dependents->ForEachRangePointOn(id, 0, [](TAdditionalPoint* point) { point->Invalidate(); });
}

// The recalculation of one traverse, without the later ones. Dependents is
// the index of the traverse's book; a traverse outside its book (or without
// one) reaches only its own surveys and additional points.
void RecalculateTraverse(TFieldTraverse& Traverse, int Start, TBookDependents* Dependents)
{
    if (Dependents && Dependents->IndexOf(&Traverse) < 0)
        Dependents = nullptr;
    if (!Traverse.FixedXYZ)
        PlaceStations(Traverse, Start);
    Traverse.AdjustAngles(0);
    Traverse.AdjustCoordinates(false);
    Traverse.AdjustHeights();

    const std::vector<int32_t> ids = MovedIds(Traverse);
    // The survey's own recalculation places each point from the station and
    // orientation, takes its height from its vertical angle (an empty one is
    // a level sight) and passes the change on to what depends on the point.
    for (TSurvey* survey : SurveysOnMovedPoints(Traverse, Dependents, ids))
        survey->Recalculate();
    InvalidateRangePoints(Traverse, Dependents, ids);
}

} // namespace

void TFieldTraverse::Recalculate(TCustomGeoPoint* FromPoint)
{
    // One index of what depends on each point serves the whole
    // recalculation, which moves points but changes no link.
    TDependentsScope dependents(Book);
    TBookDependents* index = Book ? &dependents.Dependents() : nullptr;
    RecalculateTraverse(*this, StartIndex(*this, FromPoint), index);
    // Every later traverse, in book order, from its first station. A loop
    // rather than a call per traverse, so a long book needs no deep stack.
    const int place = index ? index->IndexOf(this) : -1;
    if (place < 0)
        return;
    for (int t = place + 1; t < Book->GetFieldTraverseCount(); ++t)
        RecalculateTraverse(*Book->GetFieldTraverse(t), 0, index);
}

void RecalculateBook(TGeodesyBook& Book)
{
    if (Book.GetFieldTraverseCount() == 0)
        return;
    TFieldTraverse* first = Book.GetFieldTraverse(0);
    first->Recalculate(first->GetStation(0));
}
