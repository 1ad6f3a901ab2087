// The coordinate closure of a traverse (the compass rule). The misclosure
// between the given end point and the computed end (the last element of the
// station list) is spread over the legs in proportion to their horizontal
// lengths, each share rounded to the coordinate precision; what that
// rounding leaves over goes one unit at a time to the longest legs.

#include "survey/field_traverse.h"

#include "foundation/numbers/number_format.h"
#include "platform/text/rounding.h"

#include <cmath>
#include <vector>

namespace {

// Value rounded to the precision of coordinates.
double RoundCoordinate(double Value) { return static_cast<double>(RoundNumber(-1, Value)); }

void ClearCoordinateCorrections(TFieldTraverse& Traverse)
{
    for (const auto& station : Traverse.Stations) {
        station->Fx = NaN;
        station->Fy = NaN;
        station->CorrectedX = NaN;
        station->CorrectedY = NaN;
    }
}

bool HasCorrectedPosition(TTraversePoint* Point)
{
    return !std::isnan(Point->GetCorrectedX()) && !std::isnan(Point->GetCorrectedY());
}

// The indices of the stations, longest slope length first. Lengths within
// half a hundredth compare equal and keep list order; since that equality
// is not transitive, the order is built by insertion, which needs nothing
// more of the comparison.
std::vector<int> LongestFirst(const TFieldTraverse& Traverse)
{
    auto longer = [&Traverse](int a, int b) {
        const double d = Traverse.Stations[a]->GetCorrectedLength() - Traverse.Stations[b]->GetCorrectedLength();
        return RoundToInt64(static_cast<long double>(d) * 100) > 0;
    };
    std::vector<int> order;
    for (int i = 0; i < Traverse.GetStationCount(); ++i) {
        auto at = order.end();
        while (at != order.begin() && longer(i, *(at - 1)))
            --at;
        order.insert(at, i);
    }
    return order;
}

// Brings the sum of the corrections of one coordinate (Sum) to Total, the
// rounded misclosure, one unit at a time, each leg in Order taking at most
// one unit. A unit moves its own station and every station after it.
void SpreadResidual(TFieldTraverse& Traverse, const std::vector<int>& Order, double Total, double Sum,
                    double TTraversePoint::*Correction, double TTraversePoint::*Corrected)
{
    const double unit = std::pow(10.0, -static_cast<int>(DefaultNumberPrecision));
    const double step = Total > Sum ? unit : Total < Sum ? -unit : 0;
    for (const int i : Order) {
        if (!(std::fabs(Total - Sum) > std::fabs(step) / 2))
            break;
        Traverse.Stations[i].get()->*Correction += step;
        for (int j = i; j < Traverse.GetStationCount(); ++j)
            Traverse.Stations[j].get()->*Corrected += step;
        Sum += step;
    }
}

} // namespace

bool TFieldTraverse::AdjustCoordinates(bool SkipEnd)
{
    AbsLengthDiscrepancy = NaN;
    RelativeLengthDiscrepancy = NaN;
    if (Stations.empty())
        return false;
    bool known = HasCorrectedPosition(BeginPoint.get()) && (SkipEnd || HasCorrectedPosition(EndPoint.get()));
    for (const auto& station : Stations)
        known = known && HasCorrectedPosition(station.get());
    if (!known) {
        ClearCoordinateCorrections(*this);
        return false;
    }

    TTraversePoint* last = Stations.back().get();
    const TModelPoint end = EndPoint->GetCalcPosition();
    const double fx = end.X - last->GetCorrectedX();
    const double fy = end.Y - last->GetCorrectedY();

    double total = 0;
    for (const auto& station : Stations) {
        const double length = station->GetHorzLength();
        if (std::isnan(length)) {
            ClearCoordinateCorrections(*this);
            return false;
        }
        total += length;
    }
    if (total == 0)
        return false;

    // Shares in proportion to the legs; each station moves by the shares of
    // its own leg and of every leg before it.
    double sx = 0;
    double sy = 0;
    for (const auto& station : Stations) {
        const double length = station->GetHorzLength();
        station->Fx = RoundCoordinate(length * fx / total);
        station->Fy = RoundCoordinate(length * fy / total);
        sx += station->Fx;
        sy += station->Fy;
        station->CorrectedX = station->GetCorrectedX() + sx;
        station->CorrectedY = station->GetCorrectedY() + sy;
    }

    const std::vector<int> order = LongestFirst(*this);
    SpreadResidual(*this, order, RoundCoordinate(fx), sx, &TTraversePoint::Fx, &TTraversePoint::CorrectedX);
    SpreadResidual(*this, order, RoundCoordinate(fy), sy, &TTraversePoint::Fy, &TTraversePoint::CorrectedY);
    EndPoint->Fx = last->Fx;
    EndPoint->Fy = last->Fy;

    AbsLengthDiscrepancy = RoundCoordinate(std::hypot(fx, fy));
    RelativeLengthDiscrepancy =
        std::fabs(AbsLengthDiscrepancy) <= 1e-10 ? 0 : std::fabs(RoundCoordinate(total) / AbsLengthDiscrepancy);
    return true;
}
