// The height closure of a traverse: the misclosure between the given height
// of the end point and the computed one (the last element of the station
// list) is spread over the legs in proportion to their horizontal lengths,
// or equally when a length is missing. The corrections are not rounded.

#include "survey/field_traverse.h"

#include <cmath>

namespace {

void ClearHeightCorrections(TFieldTraverse& Traverse)
{
    for (const auto& station : Traverse.Stations) {
        station->Fh = NaN;
        station->CorrectedH = NaN;
    }
    Traverse.EndPoint->Fh = NaN;
    Traverse.EndPoint->CorrectedH = NaN;
}

} // namespace

void TFieldTraverse::AdjustHeights()
{
    HeightDiscrepancy = NaN;
    bool known = !Stations.empty();
    for (const auto& station : Stations)
        known = known && !std::isnan(station->GetCalcHeight());
    if (!known) {
        ClearHeightCorrections(*this);
        return;
    }

    double total = 0;
    bool equalWeights = false;
    for (const auto& station : Stations) {
        const double length = station->GetHorzLength();
        equalWeights = equalWeights || std::isnan(length);
        total += length;
    }
    equalWeights = equalWeights || total == 0;
    if (equalWeights)
        total = GetStationCount();

    const double end = EndPoint->GetCalcHeight();
    if (std::isnan(end)) {
        ClearHeightCorrections(*this);
        return;
    }
    TTraversePoint* last = Stations.back().get();
    const double fh = end - last->GetCalcHeight();
    HeightDiscrepancy = fh;

    double sh = 0;
    for (const auto& station : Stations) {
        const double weight = equalWeights ? 1 : station->GetHorzLength();
        station->Fh = fh * weight / total;
        sh += station->Fh;
        station->CorrectedH = station->Height + sh;
    }
    EndPoint->Fh = last->Fh;
    EndPoint->CorrectedH = last->CorrectedH;
    FullLength = total;
}
