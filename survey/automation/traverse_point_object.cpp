/*
 * Maps each property of a traverse point's automation object onto its TTraversePoint model. Double
 * values pass through ReadStation and ChangeStation, which forward to ReadModel and ChangeModel.
 * Angle properties call ReadModel directly and wrap the model's radians with PointAngle and a
 * property code. The corrected increments and height difference are summed from the model on every
 * get.
 */
#include "survey/automation/traverse_point_object.h"

#include "foundation/automation/write_back_codes.h"
#include "survey/automation/angle_radians.h"

HRESULT TCTraversePoint::Get_BackLength(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.BackLength; });
}

HRESULT TCTraversePoint::Set_BackLength(double Value)
{
    return ChangeStation([&](TTraversePoint& p) { p.BackLength = Value; });
}

HRESULT TCTraversePoint::Get_BackVertAngle(IGeodesyAngle** Value)
{
    // ReadStation only yields doubles, hence ReadModel here; this is captured because PointAngle
    // is a member.
    return ReadModel<TTraversePoint>(
        Value, [this](TTraversePoint& p) { return PointAngle(pacBackVertAngle, p.GetCorrectedBackVertAngle()); });
}

HRESULT TCTraversePoint::Set_BackVertAngle(IGeodesyAngle* Value)
{
    // No correction is undone, so putting back the object a get returned stores the corrected
    // elevation as the raw angle.
    return ChangeStation([&](TTraversePoint& p) { p.BackVertAngle = AngleRadians(Value); });
}

HRESULT TCTraversePoint::_Set_BackVertAngle(IGeodesyAngle** Value)
{
    // A nil pointer passes nil on instead of being dereferenced.
    return Set_BackVertAngle(Value != nullptr ? *Value : nullptr);
}

HRESULT TCTraversePoint::Get_InstrumentHeight(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.InstrumentHeight; });
}

HRESULT TCTraversePoint::Set_InstrumentHeight(double Value)
{
    return ChangeStation([&](TTraversePoint& p) { p.InstrumentHeight = Value; });
}

HRESULT TCTraversePoint::Get_BackVaneHeight(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.BackVaneHeight; });
}

HRESULT TCTraversePoint::Set_BackVaneHeight(double Value)
{
    return ChangeStation([&](TTraversePoint& p) { p.BackVaneHeight = Value; });
}

HRESULT TCTraversePoint::Get_DX(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetDXDY().X; });
}

HRESULT TCTraversePoint::Get_DY(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetDXDY().Y; });
}

HRESULT TCTraversePoint::Get_Fa(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.Fa; });
}

HRESULT TCTraversePoint::Get_Fx(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.Fx; });
}

HRESULT TCTraversePoint::Get_Fy(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.Fy; });
}

HRESULT TCTraversePoint::Get_Fh(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.Fh; });
}

HRESULT TCTraversePoint::Get_CorrectedX(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetCorrectedX(); });
}

HRESULT TCTraversePoint::Get_CorrectedY(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetCorrectedY(); });
}

HRESULT TCTraversePoint::Get_CorrectedH(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetCorrectedH(); });
}

HRESULT TCTraversePoint::Get_CorrectedDirAngle(IGeodesyAngle** Value)
{
    return ReadModel<TTraversePoint>(
        Value, [this](TTraversePoint& p) { return PointAngle(pacCorrectedDirAngle, p.GetCorrectedDirAngle()); });
}

HRESULT TCTraversePoint::Get_CorrectedDX(double* Value)
{
    // Example: an increment of 12.50 with Fx -0.02 reads 12.48; the sum is never stored.
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetDXDY().X + p.Fx; });
}

HRESULT TCTraversePoint::Get_CorrectedDY(double* Value)
{
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetDXDY().Y + p.Fy; });
}

HRESULT TCTraversePoint::Get_CorrectedDH(double* Value)
{
    // As with the increments: a GetDH of 1.305 with Fh 0.004 reads 1.309.
    return ReadStation(Value, [](TTraversePoint& p) { return p.GetDH() + p.Fh; });
}
