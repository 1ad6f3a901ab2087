#pragma once
// TKnownAddPoint: an additional point with given coordinates. Its position
// is what was stored; nothing recomputes it.

#include "survey/additional_point.h"

class TKnownAddPoint : public TAdditionalPoint {
public:
    using TAdditionalPoint::TAdditionalPoint;

    // Its automation object is a TCKnownAddPoint.
    TComClass<TCustomGeoPoint> GetComClass() override;
    // A known point has no range points: it lists none.
    bool ListRangeLinkIds(std::vector<int32_t>&) const override { return true; }
};
