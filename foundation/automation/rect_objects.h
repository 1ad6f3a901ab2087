#pragma once
// The rectangle automation objects, each with tag and write-back: TCRect
// (IRect, device rectangle with integer sides, Y down), TCFlatRect
// (IFlatRect, a view's flat plane) and TCModelRect (IModelRect, model
// space), the real ones with Y up (Top is Ymax). Every put stores its side
// and writes back.

#include "foundation/automation/geometry_value_object.h"
#include "foundation/geometry/geometry_records.h"
#include "typelib/geometry_interfaces.h"

class TCRect final : public TGeometryValueObject<IRect, TRect> {
public:
    using TGeometryValueObject::TGeometryValueObject;

    HRESULT Get_Left(int32_t* Value) override;
    HRESULT Set_Left(int32_t Value) override;
    HRESULT Get_Top(int32_t* Value) override;
    HRESULT Set_Top(int32_t Value) override;
    HRESULT Get_Right(int32_t* Value) override;
    HRESULT Set_Right(int32_t Value) override;
    HRESULT Get_Bottom(int32_t* Value) override;
    HRESULT Set_Bottom(int32_t Value) override;
    // Second names: Xmin is Left, Xmax Right, Ymin Bottom, Ymax Top.
    HRESULT Get_Xmin(int32_t* Value) override;
    HRESULT Set_Xmin(int32_t Value) override;
    HRESULT Get_Xmax(int32_t* Value) override;
    HRESULT Set_Xmax(int32_t Value) override;
    HRESULT Get_Ymin(int32_t* Value) override;
    HRESULT Set_Ymin(int32_t Value) override;
    HRESULT Get_Ymax(int32_t* Value) override;
    HRESULT Set_Ymax(int32_t Value) override;
    // Right - Left and Bottom - Top (device order), saturating at the
    // 32-bit limits instead of overflowing.
    HRESULT Get_Width(int32_t* Value) override;
    HRESULT Get_Height(int32_t* Value) override;
    // InsideDistance for a point inside, else the distance to the outline.
    HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) override;
    // Borders included.
    HRESULT IsInside(double X, double Y, WordBool* Value) override;
};

// The members IFlatRect and IModelRect share: the sides, Width (Right -
// Left) and Height (Top - Bottom).
template <class I>
class TRealRectObject : public TGeometryValueObject<I, TDoubleRect> {
public:
    using TGeometryValueObject<I, TDoubleRect>::TGeometryValueObject;

    HRESULT Get_Xmin(double* Value) override;
    HRESULT Set_Xmin(double Value) override;
    HRESULT Get_Xmax(double* Value) override;
    HRESULT Set_Xmax(double Value) override;
    HRESULT Get_Ymin(double* Value) override;
    HRESULT Set_Ymin(double Value) override;
    HRESULT Get_Ymax(double* Value) override;
    HRESULT Set_Ymax(double Value) override;
    HRESULT Get_Width(double* Value) override;
    HRESULT Get_Height(double* Value) override;
};

extern template class TRealRectObject<IFlatRect>;
extern template class TRealRectObject<IModelRect>;

class TCFlatRect final : public TRealRectObject<IFlatRect> {
public:
    using TRealRectObject::TRealRectObject;

    HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) override;
    HRESULT IsInside(double X, double Y, WordBool* Value) override;
};

class TCModelRect final : public TRealRectObject<IModelRect> {
public:
    using TRealRectObject::TRealRectObject;

    HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) override;
    HRESULT IsInside(double X, double Y, WordBool* Value) override;
};
