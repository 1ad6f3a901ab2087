#pragma once
// The parallelogram automation objects: TCParallelogram (IParallelogram,
// integer corners handed out as IPoint) and TCModelParallelogram
// (IModelParallelogram, model corners as IModelPoint). They are made only by
// their class factories and hold their record alone.
//
// Corners 0 to 2 are the stored P0, P1 (the main corner) and P2; corner 3 is
// computed (P2 - P1 + P0) and cannot be set. A corner object from Corner (0
// to 2) writes its changes back into the parallelogram and keeps it alive;
// the one from MainCorner and corner 3 are detached copies.

#include "foundation/automation/geometry_value_object.h"
#include "foundation/geometry/geometry_records.h"
#include "typelib/geometry_interfaces.h"

#include <cstdint>

template <class I, class ICorner, class TRecord>
class TParallelogramObject : public TGeometryValueObject<I, TRecord> {
    using TCorner = decltype(TRecord::P0);

public:
    // A copy of P1 without write-back; a put of nil changes nothing.
    HRESULT Get_MainCorner(ICorner** Value) override;
    HRESULT Set_MainCorner(ICorner* Value) override;
    HRESULT _Set_MainCorner(ICorner** Value) override;
    // Index 0 to 3 for a get, 0 to 2 for a put, else "Point index is out of
    // valid range"; a put of nil changes nothing.
    HRESULT Get_Corner(int32_t Index, ICorner** Value) override;
    HRESULT Set_Corner(int32_t Index, ICorner* Value) override;
    HRESULT _Set_Corner(int32_t Index, ICorner** Value) override;
    // A put rebuilds the corners around the main corner, keeping the other
    // three properties.
    HRESULT Get_Width(double* Value) override;
    HRESULT Set_Width(double Value) override;
    HRESULT Get_Height(double* Value) override;
    HRESULT Set_Height(double Value) override;
    HRESULT Get_Rotation(double* Value) override;
    HRESULT Set_Rotation(double Value) override;
    HRESULT Get_Skew(double* Value) override;
    HRESULT Set_Skew(double Value) override;
    // The area.
    HRESULT Get_Square(double* Value) override;
    // InsideDistance for a point inside, else the distance to the outline.
    HRESULT DistanceTo(double X, double Y, double InsideDistance, double* Value) override;
    HRESULT IsInside(double X, double Y, WordBool* Value) override;

    // The write-back of the corner objects of Corner (0 to 2): Point becomes
    // corner Tag.
    void CornerChanged(const TCorner& Point, int32_t Tag);
};

extern template class TParallelogramObject<IParallelogram, IPoint, TParallelogram>;
extern template class TParallelogramObject<IModelParallelogram, IModelPoint, TModelParallelogram>;

class TCParallelogram final : public TParallelogramObject<IParallelogram, IPoint, TParallelogram> {};

class TCModelParallelogram final
    : public TParallelogramObject<IModelParallelogram, IModelPoint, TModelParallelogram> {};
