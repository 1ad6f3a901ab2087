// The class map of the survey model: which automation class each model
// class makes for itself, and the making of that object on the first
// request.

#include "survey/automation/additional_point_object.h"
#include "survey/automation/custom_geo_point_object.h"
#include "survey/automation/field_traverse_object.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/automation/intersection_add_point_object.h"
#include "survey/automation/linked_traverse_point_object.h"
#include "survey/automation/measure_add_point_object.h"
#include "survey/automation/range_add_point_object.h"
#include "survey/automation/survey_object.h"
#include "survey/automation/survey_point_object.h"
#include "survey/automation/traverse_point_object.h"
#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"

// Each model class returns a pointer to the MakeModelComObject instance for its automation class.
// The second template argument is the model base the factory takes, so every point factory shares
// the TComClass<TCustomGeoPoint> type and the derived point classes below can return theirs.
TComClass<TCustomGeoPoint> TCustomGeoPoint::GetComClass()
{
    return &MakeModelComObject<TCCustomGeoPoint, TCustomGeoPoint>;
}

ComPtr<IGeoPoint> TCustomGeoPoint::GetComObject()
{
    // The lambda makes the object only when ComObject holds none yet, so GetComClass is consulted
    // at the first request and later calls return the same object cast to IGeoPoint.
    return ComObject.Object([&] { return GetComClass()(this); }).As<IGeoPoint>();
}

TComClass<TCustomGeoPoint> TSurveyPoint::GetComClass()
{
    return &MakeModelComObject<TCSurveyPoint, TCustomGeoPoint>;
}

TComClass<TCustomGeoPoint> TTraversePoint::GetComClass()
{
    // Only the two aiming roles get the linked-point class over ILinkedGeoPoint; every other role
    // gets TCTraversePoint. Example: Role prAimingEndPoint yields TCLinkedTraversePoint.
    if (Role == prAimingBeginPoint || Role == prAimingEndPoint)
        return &MakeModelComObject<TCLinkedTraversePoint, TCustomGeoPoint>;
    return &MakeModelComObject<TCTraversePoint, TCustomGeoPoint>;
}

ComPtr<IMeasuring> TMeasuring::GetComObject()
{
    return ComObject.Object([&] { return GetComClass()(this); }).As<IMeasuring>();
}

TComClass<TMeasuring> TSurvey::GetComClass() { return &MakeModelComObject<TCSurvey, TMeasuring>; }

TComClass<TMeasuring> TFieldTraverse::GetComClass() { return &MakeModelComObject<TCFieldTraverse, TMeasuring>; }

TComClass<TCustomGeoPoint> TKnownAddPoint::GetComClass()
{
    return &MakeModelComObject<TCKnownAddPoint, TCustomGeoPoint>;
}

TComClass<TCustomGeoPoint> TMeasureAddPoint::GetComClass()
{
    return &MakeModelComObject<TCMeasureAddPoint, TCustomGeoPoint>;
}

TComClass<TCustomGeoPoint> TFrom3AddPoint::GetComClass()
{
    return &MakeModelComObject<TCFrom3AddPoint, TCustomGeoPoint>;
}

TComClass<TCustomGeoPoint> TIntersectionAddPoint::GetComClass()
{
    return &MakeModelComObject<TCIntersectionAddPoint, TCustomGeoPoint>;
}

ComPtr<IGeodesyBook> TGeodesyBook::GetComObject()
{
    // The book has no GetComClass; its factory is named here directly, with the same
    // make-on-first-request pattern.
    return ComObject.Object([&] { return MakeModelComObject<TCGeodesyBook, TGeodesyBook>(this); }).As<IGeodesyBook>();
}
