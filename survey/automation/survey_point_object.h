#pragma once
// TCSurveyPoint: the automation object of a point of a picket survey
// (ISurveyPoint).

#include "survey/automation/custom_survey_point_object.h"

class ISurvey;

class TCSurveyPoint final : public TCCustomSurveyPointOf<ISurveyPoint> {
public:
    using TCCustomSurveyPointOf::TCCustomSurveyPointOf;

    // The object of the point's survey.
    HRESULT Get_Survey(ISurvey** Value) override;
};
