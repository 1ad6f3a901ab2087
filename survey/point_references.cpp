#include "survey/point_references.h"

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <vector>

namespace {

// Unlinks the points of X's link chain that are linked to Point, from the
// far end of the chain back to X.
void Unlink(TTraversePoint* X, TTraversePoint* Point)
{
    std::vector<TTraversePoint*> chain{X};
    for (TTraversePoint* p = X->GetLinkedPoint();
         p && std::find(chain.begin(), chain.end(), p) == chain.end(); p = p->GetLinkedPoint())
        chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TTraversePoint* holder = *it;
        if (holder->GetLinkedPoint() != Point)
            continue;
        // The holder keeps the place and height it showed, those the
        // point's traverse adjusted, not the point's own measured ones.
        const TModelPoint place = holder->GetCalcPosition();
        const double height = holder->GetCalcHeight();
        holder->SetLinkedPoint(nullptr);
        holder->SetPosition(place);
        holder->SetHeight(height);
    }
}

} // namespace

void RemovePointReferences(TCustomGeoPoint* Point, TGeodesyBook* Book)
{
    if (!Book)
        return;
    auto* traversePoint = dynamic_cast<TTraversePoint*>(Point);
    for (const auto& traverse : Book->FieldTraverses) {
        if (traversePoint) {
            for (TTraversePoint* x : {traverse->AimingBeginPoint.get(), traverse->BeginPoint.get(),
                                      traverse->AimingEndPoint.get(), traverse->EndPoint.get()})
                Unlink(x, traversePoint);
            for (const auto& station : traverse->Stations)
                Unlink(station.get(), traversePoint);
        }
        for (const auto& survey : traverse->Surveys) {
            if (survey->GetFromStation() == Point) {
                survey->SetFromStation(nullptr);
                survey->Recalculate();
            }
            if (survey->AimingStation == Point) {
                survey->AimingStation = nullptr;
                survey->Recalculate();
            }
        }
        for (const auto& point : traverse->AdditionalPoints)
            point->RemoveRangeLinksTo(Point);
    }
}
