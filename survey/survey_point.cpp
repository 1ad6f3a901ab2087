#include "survey/survey_point.h"

#include "foundation/angles.h"
#include "foundation/directions.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"

#include <cmath>

TSurveyPoint::TSurveyPoint(TSurvey* Survey, TGeodesyBook* Book)
    : TCustomSurveyPoint(Book)
    , Survey(Survey)
{
    Role = prSurveyPoint;
}

TCustomGeoPoint* TSurveyPoint::GetSourceStation() const
{
    return Survey ? Survey->GetFromStation() : nullptr;
}

double TSurveyPoint::GetDirAngle() { return DirAngle; }

double TSurveyPoint::GetCorrectedLength() const { return Length + LengthCorrection(); }

double TSurveyPoint::GetBaseDirAngle()
{
    if (!Survey)
        return UndefinedValue;
    TCustomGeoPoint* from = Survey->GetFromStation();
    TCustomGeoPoint* aiming = Survey->AimingStation;
    auto* aimingBegin = dynamic_cast<TCustomSurveyPoint*>(aiming);
    if (aimingBegin && aimingBegin->Role != prAimingBeginPoint)
        aimingBegin = nullptr;
    const bool directionGiven = Survey->Traverse && Survey->Traverse->IsAimingDirAngle;

    if (from && aiming && !(directionGiven && aimingBegin) && !std::isnan(aiming->GetCorrectedX()) &&
        !std::isnan(aiming->GetCorrectedY()) && !std::isnan(from->GetCorrectedX()) &&
        !std::isnan(from->GetCorrectedY()))
        return DirectionAngle(aiming->GetCorrectedPosition(), from->GetCorrectedPosition(), true);
    // The traverse's own orientation: the aiming begin point holds the
    // direction from the begin point to it.
    if (aimingBegin) {
        const double d = aimingBegin->GetDirAngle();
        return IsUndefined(d) ? UndefinedValue : static_cast<double>(d - Pi);
    }
    return UndefinedValue;
}

double TSurveyPoint::GetCorrectedVertAngle()
{
    return IsUndefined(VertAngle) ? 0 : ElevationOf(VertAngle);
}

double TSurveyPoint::GetInstrumentHeight() const { return Survey ? Survey->InstrumentHeight : NaN; }

TMeasuring* TSurveyPoint::GetMeasuring() const { return Survey; }
