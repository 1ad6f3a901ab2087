/*
 * Calculate places the point at the corner opposite range point 1. For example, range points
 * (0,0), (2,0) and (2,3) give (0,3).
 */
#include "survey/from3_add_point.h"

#include "foundation/geometry/point_operations.h"

TFrom3AddPoint::TFrom3AddPoint(TFieldTraverse* Traverse, TGeodesyBook* Book)
    : TRangeAddPoint(Traverse, 3, Book)
{
}

void TFrom3AddPoint::Calculate()
{
    const TModelPoint p0 = GetRangePoint(0);
    const TModelPoint p1 = GetRangePoint(1);
    const TModelPoint p2 = GetRangePoint(2);
    if (IsNanModelPoint(p0) || IsNanModelPoint(p1) || IsNanModelPoint(p2))
        Position = {NaN, NaN};
    else
        Position = {p2.X + (p0.X - p1.X), p2.Y + (p0.Y - p1.Y)};
}
