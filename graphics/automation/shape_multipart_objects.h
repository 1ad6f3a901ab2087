#pragma once
// The automation objects of polylines and polygons. Z and M members read 0
// and change nothing on shapes without them. A point handed out is tagged
// with its running index over all parts and writes a client's changes back
// to the point that index names when the change comes (after the parts
// change it may name another point); it keeps the shape object alive.

#include "graphics/automation/shape_figure_object.h"

class TShapeMultipart;

// IShapeMultipart for a polyline or polygon. I is IShapePolyline or
// IShapePolygon.
template <class I>
class TCShapeMultipartOf : public TCShapeFigureOf<I> {
public:
    HRESULT Get_PointCount(int32_t* Value) override;
    // A put below 1 makes one part.
    HRESULT Get_PartCount(int32_t* Value) override;
    HRESULT Set_PartCount(int32_t Value) override;
    HRESULT Get_PartPointCount(int32_t Part, int32_t* Value) override;
    HRESULT Set_PartPointCount(int32_t Part, int32_t Value) override;
    // Sets the point count of part i - the lower bound from element i of a
    // one-dimensional array, at least 3 for a polygon and 2 otherwise;
    // elements that are not integers are skipped, and an array of another
    // shape is ignored. The parts stay as many as they are: an element
    // beyond the last part fails after the earlier parts changed.
    HRESULT Set_PartPointCounts(TSafeArray* Value) override;
    HRESULT Get_Point(int32_t Part, int32_t Index, IModelPoint** Value) override;
    HRESULT Set_Point(int32_t Part, int32_t Index, IModelPoint* Value) override;
    HRESULT _Set_Point(int32_t Part, int32_t Index, IModelPoint** Value) override;
    HRESULT Get_Z(int32_t Part, int32_t Index, double* Value) override;
    HRESULT Set_Z(int32_t Part, int32_t Index, double Value) override;
    HRESULT Get_M(int32_t Part, int32_t Index, double* Value) override;
    HRESULT Set_M(int32_t Part, int32_t Index, double Value) override;

    // The write-back of the points handed out: moves the point of running
    // index Tag.
    void PointChanged(const TModelPoint& Point, int32_t Tag);

protected:
    using TCShapeFigureOf<I>::TCShapeFigureOf;

    TShapeMultipart& Multipart() const;
};

extern template class TCShapeMultipartOf<IShapePolyline>;
extern template class TCShapeMultipartOf<IShapePolygon>;

class TCShapePolyline final : public TCShapeMultipartOf<IShapePolyline> {
public:
    // Holds a copy of Figure; a new polyline for null.
    explicit TCShapePolyline(TShapeFigure* Figure);

    HRESULT Get_Length(double* Value) override;
    // The spatial length for a polyline with Z, the length for the others.
    HRESULT Get_Length3D(double* Value) override;

protected:
    ComPtr<IShapeFigure> NewObject(TShapeFigure& Figure) override;
};

class TCShapePolygon final : public TCShapeMultipartOf<IShapePolygon> {
public:
    // Holds a copy of Figure; a new polygon for null.
    explicit TCShapePolygon(TShapeFigure* Figure);

    HRESULT Get_Perimeter(double* Value) override;
    // The spatial perimeter for a polygon with Z, the perimeter for the
    // others.
    HRESULT Get_Perimeter3D(double* Value) override;
    HRESULT Get_Area(double* Value) override;
    // Rebuilds the rings, merging collinear points, without force; whether
    // anything changed.
    HRESULT Simplify(WordBool* Value) override;

protected:
    ComPtr<IShapeFigure> NewObject(TShapeFigure& Figure) override;
};
