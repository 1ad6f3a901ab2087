/*
 * Maps the numeric kinds of additional points to their classes and back: CreateAdditionalPoint
 * builds a point for a kind, and AdditionalPointKind recovers the kind from a point's class, with
 * intersections carrying their own kind.
 */
#include "survey/additional_point_kinds.h"

#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"
#include "survey/model_errors.h"

std::unique_ptr<TAdditionalPoint> CreateAdditionalPoint(int Kind, TFieldTraverse* Traverse,
                                                        TGeodesyBook* Book)
{
    switch (Kind) {
    case IntersectionKnownPoint:
        return std::make_unique<TKnownAddPoint>(Traverse, Book);
    case IntersectionMeasure:
        return std::make_unique<TMeasureAddPoint>(Traverse, Book);
    case IntersectionBy3Point:
        return std::make_unique<TFrom3AddPoint>(Traverse, Book);
    default:
        // Only kinds from IntersectionPolar through IntersectionInverseAngular reach the
        // intersection class; anything else raises.
        if (Kind < IntersectionPolar || Kind > IntersectionInverseAngular)
            RaiseInvalidIntersectionType(Kind);
        // The intersection's own kind counts from IntersectionPolar, so IntersectionPolar itself
        // gives kind 0.
        return std::make_unique<TIntersectionAddPoint>(Kind - IntersectionPolar, Traverse, Book);
    }
}

IntersectionConstants AdditionalPointKind(const TAdditionalPoint& Point)
{
    if (dynamic_cast<const TMeasureAddPoint*>(&Point))
        return IntersectionMeasure;
    if (dynamic_cast<const TFrom3AddPoint*>(&Point))
        return IntersectionBy3Point;
    if (const auto* intersection = dynamic_cast<const TIntersectionAddPoint*>(&Point))
        return intersection->GetIntersectionKind();
    // TKnownAddPoint is never tested: it is the fallback.
    return IntersectionKnownPoint;
}
