#pragma once
// TCSurvey: the automation object of a picket survey (ISurvey). Only the
// model operations named recompute anything; a put of a standing or aiming
// station stores the link.

#include "survey/automation/measuring_object.h"

class TSurvey;

class TCSurvey final : public TCMeasuringOf<ISurvey> {
public:
    using TCMeasuringOf::TCMeasuringOf;

    // The standing station's object; nil when none. A put takes a station
    // of the survey's own traverse (its station list or one of its four
    // special points) and the survey follows the station's instrument
    // height while it has none of its own; nil clears it. Any other point
    // fails with the station messages and changes nothing.
    HRESULT Get_FromStation(IGeoPoint** Value) override;
    HRESULT Set_FromStation(IGeoPoint* Value) override;
    HRESULT _Set_FromStation(IGeoPoint** Value) override;
    // The orientation point's object; nil when none. A put takes any
    // traverse point of the survey's book ("Точкой наведения может быть
    // только станция хода" for other points) and only stores it; nil
    // clears it.
    HRESULT Get_AimingStation(IGeoPoint** Value) override;
    HRESULT Set_AimingStation(IGeoPoint* Value) override;
    HRESULT _Set_AimingStation(IGeoPoint** Value) override;
    HRESULT Get_SurveyPointCount(int32_t* Value) override;
    // Point Index's object; an Index outside the points fails with the
    // list-index error.
    HRESULT Get_SurveyPoints(int32_t Index, ISurveyPoint** Value) override;
    // Stored values.
    HRESULT Get_Limb(double* Value) override;
    HRESULT Set_Limb(double Value) override;
    HRESULT Get_InstrumentHeight(double* Value) override;
    HRESULT Set_InstrumentHeight(double Value) override;
    // Appends a new empty point and returns its object.
    HRESULT AddSurveyPoint(ISurveyPoint** Value) override;
    // Removes every reference to point Index from the book, then frees it
    // (its object becomes detached).
    HRESULT DeleteSurveyPoint(int32_t Index) override;
};
