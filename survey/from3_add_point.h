#pragma once
// TFrom3AddPoint: the fourth corner of the parallelogram on three range
// points, range point 2 + (range point 0 - range point 1).

#include "survey/range_add_point.h"

class TFrom3AddPoint : public TRangeAddPoint {
public:
    // A point with three unknown, unlinked range points.
    TFrom3AddPoint(TFieldTraverse* Traverse, TGeodesyBook* Book);

    // The fourth corner; (NaN, NaN) while a range point is unknown.
    void Calculate() override;

    // Its automation object is a TCFrom3AddPoint.
    TComClass<TCustomGeoPoint> GetComClass() override;
};
