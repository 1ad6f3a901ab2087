// The class map of the survey model: which automation class each model
// class makes for itself, and the making of that object on the first
// request.

#include "survey/automation/custom_geo_point_object.h"
#include "survey/automation/field_traverse_object.h"
#include "survey/automation/linked_traverse_point_object.h"
#include "survey/automation/survey_object.h"
#include "survey/automation/survey_point_object.h"
#include "survey/automation/traverse_point_object.h"

TComClass<TCustomGeoPoint> TCustomGeoPoint::GetComClass()
{
    return &MakeModelComObject<TCCustomGeoPoint, TCustomGeoPoint>;
}

ComPtr<IGeoPoint> TCustomGeoPoint::GetComObject()
{
    return ComObject.Object([&] { return GetComClass()(this); }).As<IGeoPoint>();
}

TComClass<TCustomGeoPoint> TSurveyPoint::GetComClass()
{
    return &MakeModelComObject<TCSurveyPoint, TCustomGeoPoint>;
}

TComClass<TCustomGeoPoint> TTraversePoint::GetComClass()
{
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
