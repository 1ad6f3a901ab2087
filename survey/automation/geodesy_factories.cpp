/*
 * Registers the class factory of each survey automation class, and the editor's window class only
 * when the editor has installed its registration hook.
 */
#include "survey/automation/geodesy_factories.h"

#include "foundation/automation/automation_factories.h"
#include "survey/automation/field_traverse_object.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/automation/intersection_add_point_object.h"
#include "survey/automation/measure_add_point_object.h"
#include "survey/automation/survey_object.h"
#include "survey/automation/survey_point_object.h"
#include "survey/automation/traverse_point_object.h"
#include "typelib/library_ids.h"

void RegisterGeodesyFactories()
{
    RegisterCoClassFactory<TCGeodesyBook>(CLSID_GeodesyBook);
    RegisterCoClassFactory<TCFieldTraverse>(CLSID_FieldTraverse);
    RegisterCoClassFactory<TCTraversePoint>(CLSID_FieldTraversePoint);
    RegisterCoClassFactory<TCSurveyPoint>(CLSID_SurveyPoint);
    RegisterGeodesyAngleFactory();
    RegisterCoClassFactory<TCCustomGeoPoint>(CLSID_GeoPoint);
    RegisterCoClassFactory<TCSurvey>(CLSID_Survey);
    RegisterCoClassFactory<TCKnownAddPoint>(CLSID_KnownAdditionalPoint);
    RegisterCoClassFactory<TCMeasureAddPoint>(CLSID_MeasureAdditionalPoint);
    RegisterCoClassFactory<TCFrom3AddPoint>(CLSID_By3PointAdditionalPoint);
    RegisterCoClassFactory<TCIntersectionAddPoint>(CLSID_IntersectionAdditionalPoint);
    RegisterCoClassFactory<TCLinkedTraversePoint>(CLSID_LinkedGeoPoint);
    // An empty hook skips only the SurveyEditor registration; the registrations above run either
    // way.
    if (const auto& registerEditor = SurveyEditorFactoryRegistration())
        RegisterCoClassFactory(CLSID_SurveyEditor, registerEditor);
}

std::function<void(TComClassInfo)>& SurveyEditorFactoryRegistration()
{
    // The function-local static is created on the first call, and every call returns that same
    // object, so what the editor assigns through the reference is what RegisterGeodesyFactories
    // later reads.
    static std::function<void(TComClassInfo)> registration;
    return registration;
}
