// The recalculation of a traverse after a change: its stations from their
// measurements, the three closures, the surveys and additional points that
// hang on the recomputed points, and every later traverse of the book, since
// a later traverse may start from or link to points of an earlier one.

#include "survey/field_traverse.h"

#include "platform/system/exceptions.h"
#include "survey/book_dependents.h"
#include "survey/geodesy_book.h"

#include <algorithm>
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

// The identifiers of the points a recalculation from Start may have moved:
// the four special points and the stations from Start on. Surveys and
// additional points refer to points by identifier.
std::vector<int32_t> MovedIds(const TFieldTraverse& Traverse, int Start)
{
    std::vector<int32_t> ids{Traverse.AimingBeginPoint->Id, Traverse.BeginPoint->Id};
    for (int i = Start; i < Traverse.GetStationCount(); ++i)
        ids.push_back(Traverse.Stations[i]->Id);
    ids.push_back(Traverse.EndPoint->Id);
    ids.push_back(Traverse.AimingEndPoint->Id);
    return ids;
}

// Recomputes the surveys of the traverse that stand on or aim at a moved
// point. Surveys that compute from coordinates only, or lack either
// station, keep their points.
void RecalculateSurveys(TFieldTraverse& Traverse, const std::vector<int32_t>& Ids)
{
    auto moved = [&Ids](const TCustomGeoPoint* p) {
        return std::find(Ids.begin(), Ids.end(), p->Id) != Ids.end();
    };
    std::vector<TSurvey*> surveys;
    for (const auto& survey : Traverse.Surveys) {
        TCustomGeoPoint* from = survey->GetFromStation();
        TCustomGeoPoint* aiming = survey->AimingStation;
        if (!survey->FixedXYZ && from && aiming && (moved(from) || moved(aiming)))
            surveys.push_back(survey.get());
    }
    // The survey's own recalculation places each point from the station and
    // orientation, takes its height from its vertical angle (an empty one is
    // a level sight) and passes the change on to what depends on the point.
    for (TSurvey* survey : surveys)
        survey->Recalculate();
}

// The recalculation of one traverse, without the later ones.
void RecalculateTraverse(TFieldTraverse& Traverse, int Start)
{
    if (!Traverse.FixedXYZ)
        PlaceStations(Traverse, Start);
    Traverse.AdjustAngles(0);
    Traverse.AdjustCoordinates(false);
    Traverse.AdjustHeights();

    const std::vector<int32_t> ids = MovedIds(Traverse, Start);
    RecalculateSurveys(Traverse, ids);
    Traverse.InvalidateRangeLinksTo(ids);
}

} // namespace

void TFieldTraverse::Recalculate(TCustomGeoPoint* FromPoint)
{
    // One index of what depends on each point serves the whole
    // recalculation, which moves points but changes no link.
    TDependentsScope dependents(Book);
    RecalculateTraverse(*this, StartIndex(*this, FromPoint));
    // Every later traverse, in book order, from its first station. A loop
    // rather than a call per traverse, so a long book needs no deep stack.
    const int index = Book ? dependents.Dependents().IndexOf(this) : -1;
    if (index < 0)
        return;
    for (int t = index + 1; t < Book->GetFieldTraverseCount(); ++t)
        RecalculateTraverse(*Book->GetFieldTraverse(t), 0);
}

void RecalculateBook(TGeodesyBook& Book)
{
    if (Book.GetFieldTraverseCount() == 0)
        return;
    TFieldTraverse* first = Book.GetFieldTraverse(0);
    first->Recalculate(first->GetStation(0));
}
