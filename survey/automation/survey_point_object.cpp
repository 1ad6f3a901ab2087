/*
 * Hands out the automation object of the survey that owns the point.
 */
#include "survey/automation/survey_point_object.h"

#include "survey/survey.h"
#include "typelib/measuring_interfaces.h"

HRESULT TCSurveyPoint::Get_Survey(ISurvey** Value)
{
    return ReadModel<TSurveyPoint>(Value, [](TSurveyPoint& p) { return ComObjectAs<ISurvey>(p.Survey); });
}
