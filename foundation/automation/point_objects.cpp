/*
 * Defines the distances of the three planar point objects and the members of the spatial point,
 * each run inside ReadRecord or ChangeRecord.
 */
#include "foundation/automation/point_objects.h"

#include "foundation/geometry/point_operations.h"

HRESULT TCPoint::DistanceTo(double X, double Y, double* Value)
{
    // The integer X and Y are converted to reals, so the model-point distance function serves the
    // device point too.
    return ReadRecord([&](const TPoint& p) {
        *Value = ModelPointDistance({static_cast<double>(p.X), static_cast<double>(p.Y)}, {X, Y});
    });
}

HRESULT TCFlatPoint::DistanceTo(double X, double Y, double* Value)
{
    return ReadRecord([&](const TFlatPoint& p) { *Value = FlatPointDistance(p, {X, Y}); });
}

HRESULT TCModelPoint::DistanceTo(double X, double Y, double* Value)
{
    return ReadRecord([&](const TModelPoint& p) { *Value = ModelPointDistance(p, {X, Y}); });
}

HRESULT TCPoint3D::Get_X(double* Value)
{
    return ReadRecord([&](const TPoint3D& p) { *Value = p.X; });
}

HRESULT TCPoint3D::Set_X(double Value)
{
    // ChangeRecord still calls DoChange, which does nothing here: a TCPoint3D has only a default
    // constructor and so never has a write-back.
    return ChangeRecord([&](TPoint3D& p) { p.X = Value; });
}

HRESULT TCPoint3D::Get_Y(double* Value)
{
    return ReadRecord([&](const TPoint3D& p) { *Value = p.Y; });
}

HRESULT TCPoint3D::Set_Y(double Value)
{
    return ChangeRecord([&](TPoint3D& p) { p.Y = Value; });
}

HRESULT TCPoint3D::Get_Z(double* Value)
{
    return ReadRecord([&](const TPoint3D& p) { *Value = p.Z; });
}

HRESULT TCPoint3D::Set_Z(double Value)
{
    return ChangeRecord([&](TPoint3D& p) { p.Z = Value; });
}
