#pragma once
// TCMeasuringOf<I>: IMeasuring, what the automation objects of a survey and
// of a traverse share (I is ISurvey or IFieldTraverse). None of its members
// recomputes anything: the corrections and flags take effect at the next
// recalculation or the next model operation that reads them.

#include "survey/automation/model_auto_object.h"
#include "survey/measuring.h"
#include "typelib/measuring_interfaces.h"

#include <cstdint>

template <class I>
class TCMeasuringOf : public TModelAutoObject<I, TMeasuring> {
public:
    using TModelAutoObject<I, TMeasuring>::TModelAutoObject;

    HRESULT Get_Handle(OLE_HANDLE* Value) override;
    // Stored values.
    HRESULT Get_Name(WideString* Value) override;
    HRESULT Set_Name(const WideString& Value) override;
    // The stored corrections as angle objects (codes macHorzAngleCorrection,
    // macVertAngleCorrection); a put stores the angle object's Radians.
    HRESULT Get_HorzAngleCorrection(IGeodesyAngle** Value) override;
    HRESULT Set_HorzAngleCorrection(IGeodesyAngle* Value) override;
    HRESULT _Set_HorzAngleCorrection(IGeodesyAngle** Value) override;
    HRESULT Get_VertAngleCorrection(IGeodesyAngle** Value) override;
    HRESULT Set_VertAngleCorrection(IGeodesyAngle* Value) override;
    HRESULT _Set_VertAngleCorrection(IGeodesyAngle** Value) override;
    HRESULT Get_LengthCorrection(double* Value) override;
    HRESULT Set_LengthCorrection(double Value) override;
    HRESULT Get_AnglesAreLeft(WordBool* Value) override;
    HRESULT Set_AnglesAreLeft(WordBool Value) override;
    // A traverse's own flag; a survey answers its traverse's and ignores a
    // put.
    HRESULT Get_VertAnglesAreFromZenith(WordBool* Value) override;
    HRESULT Set_VertAnglesAreFromZenith(WordBool Value) override;
    HRESULT Get_Visible(WordBool* Value) override;
    HRESULT Set_Visible(WordBool Value) override;

    // The write-back of the correction angle objects: the code's correction
    // is stored; any other code, or a detached object, does nothing. (A
    // traverse's own angles write back through its own routine.)
    void AngleChanged(int32_t Code, double Value);

private:
    // A fresh angle object of this measuring holding Value, writing back Code.
    ComPtr<IGeodesyAngle> CorrectionAngle(int32_t Code, double Value);
};

extern template class TCMeasuringOf<ISurvey>;
extern template class TCMeasuringOf<IFieldTraverse>;
