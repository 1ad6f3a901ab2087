/*
 * Answers a survey point's measurement queries from the survey that owns it: its standing station,
 * orientation, instrument height and measuring. A point with no survey gets no station, an
 * undefined orientation and a NaN instrument height.
 */
#include "survey/survey_point.h"

#include "foundation/geometry/angles.h"
#include "survey/survey.h"

TSurveyPoint::TSurveyPoint(TSurvey* Survey, TGeodesyBook* Book)
    : TCustomSurveyPoint(Book)
    , Survey(Survey)
{
    // TSurvey::GetOrientation tests Role to find an aiming begin point, so a survey point never
    // serves as one.
    Role = prSurveyPoint;
}

TCustomGeoPoint* TSurveyPoint::GetSourceStation() const
{
    return Survey ? Survey->GetFromStation() : nullptr;
}

double TSurveyPoint::GetDirAngle() { return DirAngle; }

double TSurveyPoint::GetCorrectedLength() const { return Length + LengthCorrection(); }

double TSurveyPoint::GetBaseDirAngle() { return Survey ? Survey->GetOrientation() : UndefinedValue; }

double TSurveyPoint::GetCorrectedVertAngle()
{
    return IsUndefined(VertAngle) ? 0 : ElevationOf(VertAngle);
}

double TSurveyPoint::GetInstrumentHeight() const { return Survey ? Survey->InstrumentHeight : NaN; }

TMeasuring* TSurveyPoint::GetMeasuring() const { return Survey; }
