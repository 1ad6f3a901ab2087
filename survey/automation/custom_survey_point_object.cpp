/*
 * Implements the measurement members of survey and traverse point objects on top of the
 * linked-point level. Scalars pass through ReadModel and ChangeModel on the model viewed as
 * TCustomSurveyPoint. Angles go out as fresh objects made by PointAngle, each bound back to this
 * object, so an edit arrives in AngleChanged with the code the get gave it. Horizontal angles,
 * whether put or written back, pass through HorzAngleFor before the point's setter sees them.
 */
#include "survey/automation/custom_survey_point_object.h"

#include "foundation/automation/geodesy_angle.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/automation/write_back_codes.h"
#include "survey/automation/angle_radians.h"
#include "survey/automation/left_angles.h"
#include "survey/measuring.h"
#include "survey/traverse_point.h"

namespace {

// A horizontal angle handed in for Point, mirrored for its measuring.
double HorzAngleFor(const TCustomSurveyPoint& Point, double Angle)
{
    // A point with no measuring passes false, so it is handled as under right angles.
    const TMeasuring* measuring = Point.GetMeasuring();
    return MirrorForLeftAngles(measuring && measuring->AnglesAreLeft, Angle);
}

} // namespace

template <class I>
ComPtr<IGeodesyAngle> TCCustomSurveyPointOf<I>::PointAngle(int32_t Code, double Value)
{
    // The callback holds a ComPtr to this object, not to the point, and AngleChanged looks the
    // point up again when it fires, so a fired callback finds the current model or none.
    return NewGeodesyAngle(Code, Value,
                           BindToOwner(ComPtr<TCCustomSurveyPointOf>(this), &TCCustomSurveyPointOf::AngleChanged));
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_DirAngle(IGeodesyAngle** Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(
        Value, [this](TCustomSurveyPoint& p) { return PointAngle(pacDirAngle, p.DirAngle); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_DirAngle(IGeodesyAngle* Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>(
        [&](TCustomSurveyPoint& p) { p.SetDirAngle(GeodesyAngleToRadians(Value)); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::_Set_DirAngle(IGeodesyAngle** Value)
{
    // The by-reference put forwards a nil outer pointer as a nil angle, so both forms of the put
    // handle a missing angle identically.
    return Set_DirAngle(Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_Length(double* Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(Value, [](TCustomSurveyPoint& p) { return p.Length; });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_Length(double Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>([&](TCustomSurveyPoint& p) { p.SetLength(Value); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_VertAngle(IGeodesyAngle** Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(
        Value, [this](TCustomSurveyPoint& p) { return PointAngle(pacVertAngle, p.VertAngle); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_VertAngle(IGeodesyAngle* Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>(
        [&](TCustomSurveyPoint& p) { p.SetVertAngle(AngleRadians(Value)); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::_Set_VertAngle(IGeodesyAngle** Value)
{
    return Set_VertAngle(Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_HorzAngle(IGeodesyAngle** Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(
        Value, [this](TCustomSurveyPoint& p) { return PointAngle(pacHorzAngle, p.HorzAngle); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_HorzAngle(IGeodesyAngle* Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>(
        [&](TCustomSurveyPoint& p) { p.SetHorzAngle(HorzAngleFor(p, GeodesyAngleToRadians(Value))); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::_Set_HorzAngle(IGeodesyAngle** Value)
{
    return Set_HorzAngle(Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_HorzLength(double* Value)
{
    // Computed by the point on each read rather than read from a stored field.
    return this->template ReadModel<TCustomSurveyPoint>(Value,
                                                        [](TCustomSurveyPoint& p) { return p.GetHorzLength(); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_HorzLength(double Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>([&](TCustomSurveyPoint& p) { p.SetHorzLength(Value); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_VaneHeight(double* Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(Value, [](TCustomSurveyPoint& p) { return p.VaneHeight; });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_VaneHeight(double Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>([&](TCustomSurveyPoint& p) { p.SetVaneHeight(Value); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_SourceStation(IGeoPoint** Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(
        Value, [](TCustomSurveyPoint& p) { return ComObjectAs<IGeoPoint>(p.GetSourceStation()); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Get_DH(double* Value)
{
    return this->template ReadModel<TCustomSurveyPoint>(Value, [](TCustomSurveyPoint& p) { return p.GetDH(); });
}

template <class I>
HRESULT TCCustomSurveyPointOf<I>::Set_DH(double Value)
{
    return this->template ChangeModel<TCustomSurveyPoint>([&](TCustomSurveyPoint& p) { p.SetDH(Value); });
}

template <class I>
void TCCustomSurveyPointOf<I>::AngleChanged(int32_t Code, double Value)
{
    // Null when no survey point is attached; the change is then dropped.
    auto* p = this->template ModelOrNull<TCustomSurveyPoint>();
    if (p == nullptr)
        return;
    switch (Code) {
    case pacDirAngle:
        p->SetDirAngle(Value);
        break;
    case pacHorzAngle:
        // Goes through the same HorzAngleFor as Set_HorzAngle, so a value edited on a handed-out
        // angle is stored as a put of it would be.
        p->SetHorzAngle(HorzAngleFor(*p, Value));
        break;
    case pacVertAngle:
        p->SetVertAngle(Value);
        break;
    case pacBackVertAngle:
        // Only a traverse point has a back vertical angle; for a survey point the cast fails and
        // the code is ignored.
        if (auto* station = dynamic_cast<TTraversePoint*>(p))
            station->BackVertAngle = Value;
        break;
    default:
        break;
    }
}

template class TCCustomSurveyPointOf<ICustomSurveyPoint>;
template class TCCustomSurveyPointOf<ISurveyPoint>;
template class TCCustomSurveyPointOf<IFieldTraversePoint>;
