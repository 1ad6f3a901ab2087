#pragma once
// Point shapes: one point, with a measure M (TShapePointM) and also a Z
// (TShapePointZ). A new point is (0, 0) with M and Z 0.

#include "foundation/geometry/geometry_records.h"
#include "graphics/shape_figure.h"

class TShapePoint : public TShapeFigure {
public:
    // The virtual constructor: the point (0, 0) linked to Set.
    explicit TShapePoint(TFigureSet* Set = nullptr);
    // The point P in no set.
    explicit TShapePoint(const TModelPoint& P);

    TShapeType GetShapeType() const override { return stPoint; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePoint>; }
    // The degenerate rectangle of the point.
    TModelRect GetExtent() override;
    // Version 1, the figure's image, X and Y, then M and Z as the type has
    // them.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    // Moves the point through SetPoint.
    void Transform(ICoordinateConvertor& Convertor) override;
    // The distance from Point to the point.
    double DistanceTo(const TModelPoint& Point, double InsideValue) override;
    // One handle (kind 0) at the point; none while the figure is protected.
    int GetAdjustPointCount() const override;
    TAdjustPoint GetAdjustPoint(int Index) const override;
    // Drags handle 0: a cross follows the point; phases 0 and 3 move it.
    void MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint, int Phase,
                         TCanvas* Canvas, TCoordinateTransformator* Transformator) override;

    // One part of the one point.
    TShapeGeometry GetGeometry() const override;
    void SetGeometry(const TShapeGeometry& Geometry) override;
    TModelPoint GetCenter() const override { return FPoint; }

    TModelPoint GetPoint() const { return FPoint; }
    double GetX() const { return FPoint.X; }
    double GetY() const { return FPoint.Y; }
    // Each changes the coordinates unless the point stays the same.
    void SetPoint(const TModelPoint& P);
    void SetX(double X);
    void SetY(double Y);

protected:
    TModelPoint FPoint{0, 0};
    // The values of the types that have them.
    double FM = 0;
    double FZ = 0;
};

class TShapePointM : public TShapePoint {
public:
    explicit TShapePointM(TFigureSet* Set = nullptr);
    TShapePointM(const TModelPoint& P, double M);

    TShapeType GetShapeType() const override { return stPointM; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePointM>; }

    double GetM() const { return FM; }
    // Changes M unless it stays the same.
    void SetM(double M);
};

class TShapePointZ : public TShapePointM {
public:
    explicit TShapePointZ(TFigureSet* Set = nullptr);
    TShapePointZ(const TModelPoint& P, double M, double Z);

    TShapeType GetShapeType() const override { return stPointZ; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePointZ>; }

    double GetZ() const { return FZ; }
    // Changes Z unless it stays the same.
    void SetZ(double Z);
};
