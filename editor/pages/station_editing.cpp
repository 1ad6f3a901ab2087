#include "editor/pages/station_editing.h"

#include "foundation/numbers/values.h"
#include "platform/system/exceptions.h"
#include "platform/text/integer_text.h"
#include "survey/automation/station_deletion.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"

#include <algorithm>
#include <cstdint>

namespace {

// The number S gets when it becomes a visible station.
std::string StationNumber(const TTraversePoint& S, int NewCount)
{
    if (const TCustomGeoPoint* source = S.GetSourceStation()) {
        try {
            return std::to_string(int64_t(StrToInt(source->GetDisplayName())) + 1);
        } catch (const EConvertError&) {
            // A name that is no number: numbered by the count below.
        }
    }
    return std::to_string(NewCount - 1);
}

// Element 0 goes and the begin point takes its place in the traverse.
void DeleteFirstStation(TFieldTraverse& Traverse)
{
    TTraversePoint* begin = Traverse.BeginPoint.get();
    TTraversePoint* first = Traverse.GetStation(0);
    ConfirmPointReferencesRemoval(begin, Traverse.Book, Traverse.Name, &Traverse);
    RemovePointReferences(begin, Traverse.Book);
    Traverse.ReplacePointReferences(first, begin);
    Traverse.GetStation(1)->SetSourceStation(first->GetSourceStation());
    Traverse.Stations.erase(Traverse.Stations.begin());
}

} // namespace

TTraversePoint* AppendTraverseStation(TFieldTraverse& Traverse)
{
    TTraversePoint* end = Traverse.EndPoint.get();
    TTraversePoint* aimingEnd = Traverse.AimingEndPoint.get();
    TTraversePoint* p = Traverse.AddStation();
    auto* s = static_cast<TTraversePoint*>(p->GetSourceStation());
    if (s->Role == prStation)
        s->SetNumber(StationNumber(*s, Traverse.GetStationCount()));

    // The end row moves up to the new station's row: the angle taken at the
    // end goes with it. The instrument height at the end is kept in S,
    // which now stands for the new station's standing row; P, the new leg
    // into the end point, starts without one.
    p->SetHorzAngle(aimingEnd->GetHorzAngle());
    aimingEnd->HorzAngle = UndefinedValue;
    end->InstrumentHeight = NaN;
    // A known end point stays the point it is, with its name and kind. The
    // end of a hanging traverse is only the last point reached: the kind
    // given there goes with the row to S, and the new end starts unnamed.
    if (Traverse.GetFieldTraverseType() == FieldTraverseHanging) {
        s->KindCode = end->KindCode;
        s->KindDescription = end->KindDescription;
        end->KindCode = -1;
        end->KindDescription.clear();
        end->SetNumber("");
    }
    return p;
}

int StationOfRow(int Row) { return Row > 1 ? (Row - 2) / 2 : -1; }

void DeleteTraverseStationStep(TFieldTraverse& Traverse, int K)
{
    if (K < 0) {
        DeleteFirstStation(Traverse);
        return;
    }
    // The last element's references are those to the end point, which the
    // deletion asks about itself.
    if (K < Traverse.GetStationCount() - 1)
        ConfirmPointReferencesRemoval(Traverse.GetStation(K), Traverse.Book, Traverse.Name);
    DeleteTraverseStation(Traverse, K);
}

namespace {

// The elements DeleteSelectedTraverseStations deletes from a list of Count
// elements for RowPairs, in its order. The begin point's pair 0 stands for
// the begin point, which cannot go: it deletes nothing, and least of all
// element 0, the station of another row.
std::vector<int> SelectedDeletionSteps(int Count, std::vector<int> RowPairs)
{
    std::sort(RowPairs.begin(), RowPairs.end());
    RowPairs.erase(std::unique(RowPairs.begin(), RowPairs.end()), RowPairs.end());
    std::vector<int> steps;
    for (auto pair = RowPairs.rbegin(); pair != RowPairs.rend() && Count >= 2; ++pair) {
        const int k = *pair - 1;
        if (k < 0 || k > Count - 1)
            continue;
        steps.push_back(k);
        --Count;
    }
    return steps;
}

} // namespace

bool DeleteSelectedTraverseStations(TFieldTraverse& Traverse, std::vector<int> RowPairs)
{
    const std::vector<int> steps = SelectedDeletionSteps(Traverse.GetStationCount(), std::move(RowPairs));
    for (int k : steps)
        DeleteTraverseStationStep(Traverse, k);
    return !steps.empty();
}

void ConfirmSelectedStationsDeletion(TFieldTraverse& Traverse, std::vector<int> RowPairs)
{
    int count = Traverse.GetStationCount();
    std::vector<TCustomGeoPoint*> asked;
    for (int k : SelectedDeletionSteps(count, std::move(RowPairs))) {
        // The point each step asks about, as DeleteTraverseStationStep does.
        TTraversePoint* point = k < count - 1 ? Traverse.GetStation(k) : Traverse.EndPoint.get();
        --count;
        if (std::find(asked.begin(), asked.end(), point) != asked.end())
            continue;
        asked.push_back(point);
        ConfirmPointReferencesRemoval(point, Traverse.Book, Traverse.Name);
    }
}
