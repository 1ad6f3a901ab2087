#pragma once
// TCTraversePoint: the automation object of a station of a traverse and of
// its begin and end points (IFieldTraversePoint). The members that store do
// not recompute anything: the values take effect when the traverse is
// recalculated. The corrections and corrected values are those of the last
// recalculation.
//
// The back vertical angle is asymmetric on purpose: a get hands out the
// corrected elevation (the vertical correction added, turned from a zenith
// distance when the traverse says so), while a put and a change written
// back store the raw back vertical angle.

#include "survey/automation/custom_survey_point_object.h"
#include "survey/traverse_point.h"

class TCTraversePoint final : public TCCustomSurveyPointOf<IFieldTraversePoint> {
public:
    using TCCustomSurveyPointOf::TCCustomSurveyPointOf;

    // Stored values.
    HRESULT Get_BackLength(double* Value) override;
    HRESULT Set_BackLength(double Value) override;
    // The corrected back elevation (code pacBackVertAngle); a put stores the
    // angle object's Radians as the back vertical angle.
    HRESULT Get_BackVertAngle(IGeodesyAngle** Value) override;
    HRESULT Set_BackVertAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_BackVertAngle(IGeodesyAngle** Value) override;
    HRESULT Get_InstrumentHeight(double* Value) override;
    HRESULT Set_InstrumentHeight(double Value) override;
    HRESULT Get_BackVaneHeight(double* Value) override;
    HRESULT Set_BackVaneHeight(double Value) override;
    // The coordinate increments of the leg into the point after the angular
    // closure.
    HRESULT Get_DX(double* Value) override;
    HRESULT Get_DY(double* Value) override;
    // The stored corrections.
    HRESULT Get_Fa(double* Value) override;
    HRESULT Get_Fx(double* Value) override;
    HRESULT Get_Fy(double* Value) override;
    HRESULT Get_Fh(double* Value) override;
    // The adjusted coordinates and height.
    HRESULT Get_CorrectedX(double* Value) override;
    HRESULT Get_CorrectedY(double* Value) override;
    HRESULT Get_CorrectedH(double* Value) override;
    // The direction of the adjusted leg (code pacCorrectedDirAngle: its
    // changes go nowhere).
    HRESULT Get_CorrectedDirAngle(IGeodesyAngle** Value) override;
    // The increments and height difference with their corrections added.
    HRESULT Get_CorrectedDX(double* Value) override;
    HRESULT Get_CorrectedDY(double* Value) override;
    HRESULT Get_CorrectedDH(double* Value) override;

private:
    // A get of a value of the traverse point.
    template <class F>
    HRESULT ReadStation(double* Value, F&& Read)
    {
        return ReadModel<TTraversePoint>(Value, Read);
    }
    // A put of a value of the traverse point.
    template <class F>
    HRESULT ChangeStation(F&& Change)
    {
        return ChangeModel<TTraversePoint>(Change);
    }
};
