#pragma once
// The additional points of a traverse (points fixed by intersections and
// similar constructions): what they share (IAdditionalPoint, on top of
// IGeoPoint), known points, points built on range (reference) points, and
// of those measured points, points from three points and intersections.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "typelib/enums.h"
#include "typelib/library_ids.h"
#include "typelib/point_interfaces.h"

#include <cstdint>

class IGeodesyAngle;
class IModelPoint;

class IAdditionalPoint : public IGeoPoint {
public:
    static constexpr GUID Iid = IID_IAdditionalPoint;
    using BaseInterface = IGeoPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_AdditionalPointType(IntersectionConstants* Value) = 0;

protected:
    ~IAdditionalPoint() = default;
};

// A point with known coordinates; no members of its own.
class IKnownAdditionalPoint : public IAdditionalPoint {
public:
    static constexpr GUID Iid = IID_IKnownAdditionalPoint;
    using BaseInterface = IAdditionalPoint;
    static const TDispatchTable& DispatchTable();

protected:
    ~IKnownAdditionalPoint() = default;
};

// A point computed from range points, each given by coordinates or as a
// link to another point of the book; Index runs from 0 to RangePointCount-1.
class IRangeAdditionalPoint : public IAdditionalPoint {
public:
    static constexpr GUID Iid = IID_IRangeAdditionalPoint;
    using BaseInterface = IAdditionalPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_RangePointCount(int32_t* Value) = 0;
    virtual HRESULT Get_RangePoints(int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Set_RangePoints(int32_t Index, IModelPoint* Value) = 0;
    virtual HRESULT _Set_RangePoints(int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Get_RangeLinkToPoints(int32_t Index, IGeoPoint** Value) = 0;
    virtual HRESULT Set_RangeLinkToPoints(int32_t Index, IGeoPoint* Value) = 0;
    virtual HRESULT _Set_RangeLinkToPoints(int32_t Index, IGeoPoint** Value) = 0;

protected:
    ~IRangeAdditionalPoint() = default;
};

// A point fixed by an angle and a distance measured from a standing point.
class IMeasureAdditionalPoint : public IRangeAdditionalPoint {
public:
    static constexpr GUID Iid = IID_IMeasureAdditionalPoint;
    using BaseInterface = IRangeAdditionalPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_AimingDirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_AimingDirAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_AimingDirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_Length(double* Value) = 0;
    virtual HRESULT Set_Length(double Value) = 0;
    virtual HRESULT Get_HorzAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_HorzAngle(IGeodesyAngle* Value) = 0;
    // Unlike every other put by reference of the library, this one takes the
    // angle object itself.
    virtual HRESULT _Set_HorzAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT Get_DirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_DirAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_DirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_VertAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_VertAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_VertAngle(IGeodesyAngle** Value) = 0;

protected:
    ~IMeasureAdditionalPoint() = default;
};

// A point computed from three points; no members of its own.
class IBy3PointAdditionalPoint : public IRangeAdditionalPoint {
public:
    static constexpr GUID Iid = IID_IBy3PointAdditionalPoint;
    using BaseInterface = IRangeAdditionalPoint;
    static const TDispatchTable& DispatchTable();

protected:
    ~IBy3PointAdditionalPoint() = default;
};

// An intersection; what the parameters mean depends on its kind.
class IIntersectionAdditionalPoint : public IRangeAdditionalPoint {
public:
    static constexpr GUID Iid = IID_IIntersectionAdditionalPoint;
    using BaseInterface = IRangeAdditionalPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Param1(double* Value) = 0;
    virtual HRESULT Set_Param1(double Value) = 0;
    virtual HRESULT Get_Param2(double* Value) = 0;
    virtual HRESULT Set_Param2(double Value) = 0;
    // A byte (0 to 255); a put keeps the low 8 bits.
    virtual HRESULT Get_AdditionalParam(int32_t* Value) = 0;
    virtual HRESULT Set_AdditionalParam(int32_t Value) = 0;

protected:
    ~IIntersectionAdditionalPoint() = default;
};
