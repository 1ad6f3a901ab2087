#pragma once
// The automation interfaces of shape figures: any shape (IShapeFigure), a
// point (IShapePoint), a multipoint (IShapeMultipoint), polylines and
// polygons (IShapeMultipart, with IShapePolyline and IShapePolygon). All
// are dual interfaces; their functions follow their base's in the order
// below. They stand outside the program's type library: no class factory
// makes their objects and no type information describes them; the objects
// come only from the program (the container's tracking operations).
//
// Indexes and counts are zero-based 32-bit integers; points travel as
// IModelPoint objects, rectangles as IModelRect objects.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "typelib/ole_handle.h"

#include <cstdint>

class IModelPoint;
class IModelRect;
class TSafeArray;

inline constexpr IID IID_IShapeFigure = GuidLiteral("{77706002-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IShapePoint = GuidLiteral("{77706004-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IShapeMultipoint = GuidLiteral("{77706006-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IShapeMultipart = GuidLiteral("{77706008-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IShapePolyline = GuidLiteral("{7770600A-170B-11D7-A13A-0050BF5A903A}");
inline constexpr IID IID_IShapePolygon = GuidLiteral("{7770600C-170B-11D7-A13A-0050BF5A903A}");

// Any shape figure.
class IShapeFigure : public IDispatch {
public:
    static constexpr GUID Iid = IID_IShapeFigure;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Selected(WordBool* Value) = 0;
    virtual HRESULT Set_Selected(WordBool Value) = 0;
    // One of the shape type codes; a put converts the shape.
    virtual HRESULT Get_ShapeType(int32_t* Value) = 0;
    virtual HRESULT Set_ShapeType(int32_t Value) = 0;
    // The value the shape's figure set keeps for it.
    virtual HRESULT Get_Data(int32_t* Value) = 0;
    virtual HRESULT Set_Data(int32_t Value) = 0;
    virtual HRESULT Get_Center(IModelPoint** Value) = 0;
    virtual HRESULT Get_CenterPoint(IModelPoint** Value) = 0;
    virtual HRESULT Get_Extent(IModelRect** Value) = 0;
    // Identifies the shape while it lives.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;
    virtual HRESULT Get_HasZ(WordBool* Value) = 0;
    virtual HRESULT Get_HasM(WordBool* Value) = 0;
    virtual HRESULT DistanceTo(double X, double Y, double* Value) = 0;
    virtual HRESULT Clone(IShapeFigure** Value) = 0;
    virtual HRESULT IsInside(IShapeFigure* Shape, double Tolerance, WordBool* Value) = 0;
    virtual HRESULT Intersects(IShapeFigure* Shape, double Tolerance, WordBool* Value) = 0;
    virtual HRESULT DistanceToShape(IShapeFigure* Shape, double* Value) = 0;

protected:
    ~IShapeFigure() = default;
};

// A point shape.
class IShapePoint : public IShapeFigure {
public:
    static constexpr GUID Iid = IID_IShapePoint;
    using BaseInterface = IShapeFigure;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Point(IModelPoint** Value) = 0;
    virtual HRESULT Set_Point(IModelPoint* Value) = 0;
    virtual HRESULT _Set_Point(IModelPoint** Value) = 0;
    virtual HRESULT Get_X(double* Value) = 0;
    virtual HRESULT Set_X(double Value) = 0;
    virtual HRESULT Get_Y(double* Value) = 0;
    virtual HRESULT Set_Y(double Value) = 0;
    virtual HRESULT Get_Z(double* Value) = 0;
    virtual HRESULT Set_Z(double Value) = 0;
    virtual HRESULT Get_M(double* Value) = 0;
    virtual HRESULT Set_M(double Value) = 0;

protected:
    ~IShapePoint() = default;
};

// A multipoint shape.
class IShapeMultipoint : public IShapeFigure {
public:
    static constexpr GUID Iid = IID_IShapeMultipoint;
    using BaseInterface = IShapeFigure;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_PointCount(int32_t* Value) = 0;
    virtual HRESULT Set_PointCount(int32_t Value) = 0;
    virtual HRESULT Get_Point(int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Set_Point(int32_t Index, IModelPoint* Value) = 0;
    virtual HRESULT _Set_Point(int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Get_Z(int32_t Index, double* Value) = 0;
    virtual HRESULT Set_Z(int32_t Index, double Value) = 0;
    virtual HRESULT Get_M(int32_t Index, double* Value) = 0;
    virtual HRESULT Set_M(int32_t Index, double Value) = 0;

protected:
    ~IShapeMultipoint() = default;
};

// A shape of parts: a polyline or a polygon.
class IShapeMultipart : public IShapeFigure {
public:
    static constexpr GUID Iid = IID_IShapeMultipart;
    using BaseInterface = IShapeFigure;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_PointCount(int32_t* Value) = 0;
    virtual HRESULT Get_PartCount(int32_t* Value) = 0;
    virtual HRESULT Set_PartCount(int32_t Value) = 0;
    virtual HRESULT Get_PartPointCount(int32_t Part, int32_t* Value) = 0;
    virtual HRESULT Set_PartPointCount(int32_t Part, int32_t Value) = 0;
    // One point count per part, from the first part on.
    virtual HRESULT Set_PartPointCounts(TSafeArray* Value) = 0;
    virtual HRESULT Get_Point(int32_t Part, int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Set_Point(int32_t Part, int32_t Index, IModelPoint* Value) = 0;
    virtual HRESULT _Set_Point(int32_t Part, int32_t Index, IModelPoint** Value) = 0;
    virtual HRESULT Get_Z(int32_t Part, int32_t Index, double* Value) = 0;
    virtual HRESULT Set_Z(int32_t Part, int32_t Index, double Value) = 0;
    virtual HRESULT Get_M(int32_t Part, int32_t Index, double* Value) = 0;
    virtual HRESULT Set_M(int32_t Part, int32_t Index, double Value) = 0;

protected:
    ~IShapeMultipart() = default;
};

// A polyline.
class IShapePolyline : public IShapeMultipart {
public:
    static constexpr GUID Iid = IID_IShapePolyline;
    using BaseInterface = IShapeMultipart;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Length(double* Value) = 0;
    virtual HRESULT Get_Length3D(double* Value) = 0;

protected:
    ~IShapePolyline() = default;
};

// A polygon.
class IShapePolygon : public IShapeMultipart {
public:
    static constexpr GUID Iid = IID_IShapePolygon;
    using BaseInterface = IShapeMultipart;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Perimeter(double* Value) = 0;
    virtual HRESULT Get_Perimeter3D(double* Value) = 0;
    virtual HRESULT Get_Area(double* Value) = 0;
    virtual HRESULT Simplify(WordBool* Value) = 0;

protected:
    ~IShapePolygon() = default;
};
