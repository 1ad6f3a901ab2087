#pragma once
// The automation objects of point and multipoint shapes. Z and M members
// read 0 and change nothing on shapes without them. The points handed out
// write a client's changes back into the shape (a multipoint's are tagged
// with their index) and keep the shape object alive while they live.

#include "graphics/automation/shape_figure_object.h"

class TCShapePoint final : public TCShapeFigureOf<IShapePoint> {
public:
    // Holds a copy of Figure; a new point (0, 0) for null.
    explicit TCShapePoint(TShapeFigure* Figure);

    HRESULT Get_Point(IModelPoint** Value) override;
    // A nil point raises "COM object is empty".
    HRESULT Set_Point(IModelPoint* Value) override;
    HRESULT _Set_Point(IModelPoint** Value) override;
    HRESULT Get_X(double* Value) override;
    HRESULT Set_X(double Value) override;
    HRESULT Get_Y(double* Value) override;
    HRESULT Set_Y(double Value) override;
    HRESULT Get_Z(double* Value) override;
    HRESULT Set_Z(double Value) override;
    HRESULT Get_M(double* Value) override;
    HRESULT Set_M(double Value) override;

    // The write-back of the points handed out: moves the point.
    void PointChanged(const TModelPoint& Point, int32_t Tag);

protected:
    ComPtr<IShapeFigure> NewObject(TShapeFigure& Figure) override;
};

class TCShapeMultipoint final : public TCShapeFigureOf<IShapeMultipoint> {
public:
    // Holds a copy of Figure; a new multipoint of one point for null.
    explicit TCShapeMultipoint(TShapeFigure* Figure);

    // A put below 1 makes one point.
    HRESULT Get_PointCount(int32_t* Value) override;
    HRESULT Set_PointCount(int32_t Value) override;
    // "Индекс списка слишком велик (%d)" for an index outside the points,
    // also when a point handed out writes back after the points changed.
    HRESULT Get_Point(int32_t Index, IModelPoint** Value) override;
    HRESULT Set_Point(int32_t Index, IModelPoint* Value) override;
    HRESULT _Set_Point(int32_t Index, IModelPoint** Value) override;
    HRESULT Get_Z(int32_t Index, double* Value) override;
    HRESULT Set_Z(int32_t Index, double Value) override;
    HRESULT Get_M(int32_t Index, double* Value) override;
    HRESULT Set_M(int32_t Index, double Value) override;

    // The write-back of the points handed out: moves point Tag.
    void PointChanged(const TModelPoint& Point, int32_t Tag);

protected:
    ComPtr<IShapeFigure> NewObject(TShapeFigure& Figure) override;
};
