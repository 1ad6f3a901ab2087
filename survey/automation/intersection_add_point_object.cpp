/*
 * Each get reads a field of the intersection point. Each put goes through the model's setter
 * rather than writing the field, so the model's own checks and updates run.
 */
#include "survey/automation/intersection_add_point_object.h"

#include "survey/intersection_add_point.h"

HRESULT TCIntersectionAddPoint::Get_Param1(double* Value)
{
    return ReadModel<TIntersectionAddPoint>(Value, [](TIntersectionAddPoint& p) { return p.Param1; });
}

HRESULT TCIntersectionAddPoint::Set_Param1(double Value)
{
    return ChangeModel<TIntersectionAddPoint>([&](TIntersectionAddPoint& p) { p.SetParam1(Value); });
}

HRESULT TCIntersectionAddPoint::Get_Param2(double* Value)
{
    return ReadModel<TIntersectionAddPoint>(Value, [](TIntersectionAddPoint& p) { return p.Param2; });
}

HRESULT TCIntersectionAddPoint::Set_Param2(double Value)
{
    return ChangeModel<TIntersectionAddPoint>([&](TIntersectionAddPoint& p) { p.SetParam2(Value); });
}

HRESULT TCIntersectionAddPoint::Get_AdditionalParam(int32_t* Value)
{
    return ReadModel<TIntersectionAddPoint>(
        Value, [](TIntersectionAddPoint& p) { return static_cast<int32_t>(p.GetAdditionalParam()); });
}

HRESULT TCIntersectionAddPoint::Set_AdditionalParam(int32_t Value)
{
    // Only the low byte reaches the setter, so 257 becomes 1 (left) and 256 becomes 0 (right), and
    // both then pass the model's check.
    return ChangeModel<TIntersectionAddPoint>(
        [&](TIntersectionAddPoint& p) { p.SetAdditionalParam(static_cast<int32_t>(Value & 0xFF)); });
}
