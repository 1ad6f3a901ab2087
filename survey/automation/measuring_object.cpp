/*
 * Implements the IMeasuring members shared by the survey and traverse automation objects, each as
 * one read or change of the linked TMeasuring through ReadModel or ChangeModel. The two angle
 * corrections are handed out as fresh angle objects from CorrectionAngle. Each is tagged with its
 * code and bound back to this object, so AngleChanged stores a client's later change. A put
 * instead stores the given object's radians. The name is held as UTF-8 in the model and crosses
 * the interface as a wide string. The explicit instantiations at the end back the header's extern
 * template declarations.
 */
#include "survey/automation/measuring_object.h"

#include "foundation/automation/geodesy_angle.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/automation/write_back_codes.h"
#include "platform/text/wide_string.h"
#include "survey/automation/angle_radians.h"

template <class I>
ComPtr<IGeodesyAngle> TCMeasuringOf<I>::CorrectionAngle(int32_t Code, double Value)
{
    // The bound routine is TCMeasuringOf<I>::AngleChanged, so correction objects write back here
    // even when a derived object has its own write-back routine.
    return NewGeodesyAngle(Code, Value, BindToOwner(ComPtr<TCMeasuringOf>(this), &TCMeasuringOf::AngleChanged));
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_Handle(OLE_HANDLE* Value)
{
    // ReadHandle rejects a null out-pointer with E_POINTER and answers 0 when detached.
    return this->ReadHandle(Value);
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_Name(WideString* Value)
{
    // The UTF-8 name is converted on every read, and on every write below.
    return this->ReadModel(Value, [](TMeasuring& m) { return Utf8ToWide(m.Name); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_Name(const WideString& Value)
{
    return this->ChangeModel([&](TMeasuring& m) { m.Name = WideToUtf8(Value); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_HorzAngleCorrection(IGeodesyAngle** Value)
{
    // The lambda captures this because CorrectionAngle is a member; ReadModel detaches the
    // returned ComPtr into *Value.
    return this->ReadModel(
        Value, [this](TMeasuring& m) { return CorrectionAngle(macHorzAngleCorrection, m.HorzAngleCorrection); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_HorzAngleCorrection(IGeodesyAngle* Value)
{
    // Only the stored correction changes; nothing is recomputed by this put.
    return this->ChangeModel([&](TMeasuring& m) { m.HorzAngleCorrection = AngleRadians(Value); });
}

template <class I>
HRESULT TCMeasuringOf<I>::_Set_HorzAngleCorrection(IGeodesyAngle** Value)
{
    return Set_HorzAngleCorrection(Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_VertAngleCorrection(IGeodesyAngle** Value)
{
    return this->ReadModel(
        Value, [this](TMeasuring& m) { return CorrectionAngle(macVertAngleCorrection, m.VertAngleCorrection); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_VertAngleCorrection(IGeodesyAngle* Value)
{
    return this->ChangeModel([&](TMeasuring& m) { m.VertAngleCorrection = AngleRadians(Value); });
}

template <class I>
HRESULT TCMeasuringOf<I>::_Set_VertAngleCorrection(IGeodesyAngle** Value)
{
    return Set_VertAngleCorrection(Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_LengthCorrection(double* Value)
{
    return this->ReadModel(Value, [](TMeasuring& m) { return m.LengthCorrection; });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_LengthCorrection(double Value)
{
    return this->ChangeModel([&](TMeasuring& m) { m.LengthCorrection = Value; });
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_AnglesAreLeft(WordBool* Value)
{
    return this->ReadModel(Value, [](TMeasuring& m) { return m.AnglesAreLeft; });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_AnglesAreLeft(WordBool Value)
{
    return this->ChangeModel([&](TMeasuring& m) { m.AnglesAreLeft = bool(Value); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_VertAnglesAreFromZenith(WordBool* Value)
{
    // Both the get and the put go through the model's accessors rather than a field, which is
    // where a survey defers to its traverse's flag.
    return this->ReadModel(Value, [](TMeasuring& m) { return m.GetVertAnglesAreFromZenith(); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_VertAnglesAreFromZenith(WordBool Value)
{
    return this->ChangeModel([&](TMeasuring& m) { m.SetVertAnglesAreFromZenith(bool(Value)); });
}

template <class I>
HRESULT TCMeasuringOf<I>::Get_Visible(WordBool* Value)
{
    return this->ReadModel(Value, [](TMeasuring& m) { return m.Visible; });
}

template <class I>
HRESULT TCMeasuringOf<I>::Set_Visible(WordBool Value)
{
    return this->ChangeModel([&](TMeasuring& m) { m.Visible = bool(Value); });
}

template <class I>
void TCMeasuringOf<I>::AngleChanged(int32_t Code, double Value)
{
    // Plain Model() is enough because both codes name TMeasuring fields; null means the object is
    // detached.
    TMeasuring* m = this->Model();
    if (m == nullptr)
        return;
    // Codes of other write-back routines pass both tests and change nothing.
    if (Code == macHorzAngleCorrection)
        m->HorzAngleCorrection = Value;
    else if (Code == macVertAngleCorrection)
        m->VertAngleCorrection = Value;
}

// A new interface that shares these members needs its own instantiation line here and a matching
// extern declaration.
template class TCMeasuringOf<ISurvey>;
template class TCMeasuringOf<IFieldTraverse>;
