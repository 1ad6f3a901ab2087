#pragma once
// The point automation objects: TCPoint (IPoint, device point with integer
// coordinates), TCFlatPoint (IFlatPoint, a view's flat plane), TCModelPoint
// (IModelPoint, model space), each with tag and write-back, and TCPoint3D
// (IPoint3D, a spatial point held alone).

#include "foundation/automation/geometry_value_object.h"
#include "foundation/geometry/geometry_records.h"
#include "typelib/geometry_interfaces.h"

// X and Y of a point record, as IPoint, IFlatPoint and IModelPoint have them;
// a put writes back.
template <class I, class TRecord>
class TPointObject : public TGeometryValueObject<I, TRecord> {
    using TCoordinate = decltype(TRecord::X);

public:
    using TGeometryValueObject<I, TRecord>::TGeometryValueObject;

    HRESULT Get_X(TCoordinate* Value) override
    {
        return this->ReadRecord([&](const TRecord& p) { *Value = p.X; });
    }
    HRESULT Set_X(TCoordinate Value) override
    {
        return this->ChangeRecord([&](TRecord& p) { p.X = Value; });
    }
    HRESULT Get_Y(TCoordinate* Value) override
    {
        return this->ReadRecord([&](const TRecord& p) { *Value = p.Y; });
    }
    HRESULT Set_Y(TCoordinate Value) override
    {
        return this->ChangeRecord([&](TRecord& p) { p.Y = Value; });
    }
};

class TCPoint final : public TPointObject<IPoint, TPoint> {
public:
    using TPointObject::TPointObject;

    // Distance to (X, Y), the integer coordinates taken as reals.
    HRESULT DistanceTo(double X, double Y, double* Value) override;
};

class TCFlatPoint final : public TPointObject<IFlatPoint, TFlatPoint> {
public:
    using TPointObject::TPointObject;

    HRESULT DistanceTo(double X, double Y, double* Value) override;
};

class TCModelPoint final : public TPointObject<IModelPoint, TModelPoint> {
public:
    using TPointObject::TPointObject;

    HRESULT DistanceTo(double X, double Y, double* Value) override;
};

// Only made by its class factory: no tag, no write-back.
class TCPoint3D final : public TGeometryValueObject<IPoint3D, TPoint3D> {
public:
    HRESULT Get_X(double* Value) override;
    HRESULT Set_X(double Value) override;
    HRESULT Get_Y(double* Value) override;
    HRESULT Set_Y(double Value) override;
    HRESULT Get_Z(double* Value) override;
    HRESULT Set_Z(double Value) override;
};
