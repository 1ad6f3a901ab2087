#pragma once
// TSurveyPoint: a point of a picket survey, measured from the survey's
// standing station and oriented on its aiming station.

#include "survey/custom_survey_point.h"

class TSurvey;

class TSurveyPoint : public TCustomSurveyPoint {
public:
    TSurveyPoint(TSurvey* Survey, TGeodesyBook* Book);

    TSurvey* Survey;

    // The survey's standing station.
    TCustomGeoPoint* GetSourceStation() const override;
    // The stored direction angle.
    double GetDirAngle() override;
    // Length plus the survey's length correction.
    double GetCorrectedLength() const override;
    // The orientation: the direction from the aiming station to the
    // standing station, so that an effective horizontal angle of 0 points
    // from the standing station to the aiming station.
    double GetBaseDirAngle() override;
    // 0 when no vertical angle is measured.
    double GetCorrectedVertAngle() override;
    // The survey's instrument height.
    double GetInstrumentHeight() const override;
    TMeasuring* GetMeasuring() const override;
    // TCSurveyPoint.
    TComClass<TCustomGeoPoint> GetComClass() override;
};
