#pragma once
// The automation objects of the additional points of a traverse: what they
// all share (IAdditionalPoint, their kind), and the object of a point with
// known coordinates, which has nothing more. The chain continues with the
// points built on range points (range_add_point_object.h):
//
//   TCCustomGeoPointOf<I>              IGeoPoint
//     TCAdditionalPointOf<I>           IAdditionalPoint
//       TCKnownAddPoint                IKnownAdditionalPoint
//       TCRangeAddPointOf<I>           IRangeAdditionalPoint
//         TCFrom3AddPoint              IBy3PointAdditionalPoint
//         TCMeasureAddPoint            IMeasureAdditionalPoint
//         TCIntersectionAddPoint       IIntersectionAdditionalPoint
//
// A position is read through IGeoPoint's Position, which recomputes a point
// whose data changed; no member here recomputes at once.

#include "survey/automation/custom_geo_point_object.h"

template <class I>
class TCAdditionalPointOf : public TCCustomGeoPointOf<I> {
public:
    using TCCustomGeoPointOf<I>::TCCustomGeoPointOf;

    // IntersectionKnownPoint, IntersectionMeasure, IntersectionBy3Point, or
    // an intersection's kind (3 to 11).
    HRESULT Get_AdditionalPointType(IntersectionConstants* Value) override;
};

extern template class TCAdditionalPointOf<IKnownAdditionalPoint>;
extern template class TCAdditionalPointOf<IBy3PointAdditionalPoint>;
extern template class TCAdditionalPointOf<IMeasureAdditionalPoint>;
extern template class TCAdditionalPointOf<IIntersectionAdditionalPoint>;

// The object of a point with known coordinates.
class TCKnownAddPoint final : public TCAdditionalPointOf<IKnownAdditionalPoint> {
public:
    using TCAdditionalPointOf::TCAdditionalPointOf;
};
