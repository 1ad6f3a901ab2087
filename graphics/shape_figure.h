#pragma once
// TShapeFigure: the base of the figures whose geometry is one of the shape
// types (points, multipoints, polylines, polygons; plain, with a measure M
// per point, or with Z and M). Type questions go through the type code,
// never through the class tree: the M class of a family derives from the
// plain one and the Z class from the M class, so a polyline with measures is
// not a TShapePolyline.
//
// Every change runs in one BeginUpdate/EndUpdate pair whose flags name what
// it touches: coordinates (kind 4), Z (kind 5), M (kind 6); protection is
// checked before anything changes.

#include <string>

#include "foundation/geometry/geometry_records.h"
#include "graphics/figure.h"
#include "graphics/shape_types.h"

// The geometry of a shape in one form for every family: its parts (a point
// is one part of one point, a multipoint one part of all its points) with
// the M and Z values parallel to them; M or Z is empty when the type has
// none.
struct TShapeGeometry {
    TModelPointDynMatrix Parts;
    TDoubleDynMatrix M;
    TDoubleDynMatrix Z;
};

// Caches of the flag word that shapes keep.
inline constexpr int ShapeExtentCache = 0;      // cleared when a coordinate change ends
inline constexpr int ShapeZRangeCache = 1;      // cleared when a Z change ends
inline constexpr int ShapePointCountCache = 2;  // multiparts
inline constexpr int ShapeAreaCache = 3;        // polygons; cleared when a coordinate change ends

class TShapeFigure : public TFigure {
public:
    using TFigure::TFigure;

    virtual TShapeType GetShapeType() const = 0;
    // The caption of the type.
    std::string GetCaption() const override;

    TShapeType GetBaseShapeType() const { return TShapeTypeBase(GetShapeType()); }
    bool IsPolyline() const { return IsPolylineShapeType(GetShapeType()); }
    bool IsPolygon() const { return IsPolygonShapeType(GetShapeType()); }
    bool HasM() const { return ShapeTypeHasM(GetShapeType()); }
    bool HasZ() const { return ShapeTypeHasZ(GetShapeType()); }

    // Takes the data of a shape figure, converted to this figure's type when
    // its type differs, through the stream image, as one change; a source
    // that is not a shape figure is ignored.
    void Assign(const TFigure* Source) override;

    // The shape as parts with M and Z (see TShapeGeometry).
    virtual TShapeGeometry GetGeometry() const = 0;
    // Replaces the points and, where given and the type has them, the M and
    // Z values, as one change; a point shape takes the first point. Values
    // not given are 0.
    virtual void SetGeometry(const TShapeGeometry& Geometry) = 0;

    // --- Relations -----------------------------------------------------
    // Distances are measured with DistanceTo and an InsideValue of 0.

    // The point of a point shape, the mean of the points of any other.
    virtual TModelPoint GetCenter() const = 0;
    // Whether this shape lies within Other (within Tolerance of it where
    // Other is no polygon).
    bool IsInside(TShapeFigure& Other, double Tolerance);
    // Whether the two shapes meet: a point or multipoint lies within the
    // other, or an edge of one crosses an edge of the other.
    bool Intersects(TShapeFigure& Other, double Tolerance);
    // The least distance between the two shapes' points and outlines, as
    // far as their vertices show it; 1.7e308 when there is nothing to
    // measure.
    double DistanceToShape(TShapeFigure& Other);

protected:
    // Body as one change of the coordinates and of Z and M as the type has
    // them, after the protection check.
    template <class TBody>
    void ModifyAll(const std::string& Caption, TBody&& Body)
    {
        CheckNotProtected();
        Modify(Caption, true, HasZ(), HasM(), Body);
    }
};

// Refusal texts and captions of shapes.
inline constexpr const char* ShapePointIndexText = "Недопустимый номер точки";
inline constexpr const char* ShapePartIndexText = "Недопустимый номер контура";
inline constexpr const char* ShapeMCountText = "Количество точек и соответствующих им мер различно";
inline constexpr const char* ShapeZCountText = "Количество точек и соответствующих им высотных отметок различно";
inline constexpr const char* ShapeNegativeCountText = "Отрицательное число точек в контуре недопустимо";
inline constexpr const char* ShapePartCountsText =
    "Суммарное число точек в Points и сумма длин контуров в PartCounts разные";
inline constexpr const char* ShapeOnlyPolylinesText = "Данная операция может быть применена только для полилиний";
inline constexpr const char* ShapeOnlyPolygonsText = "Данная операция может быть применена только для полигонов";

inline constexpr const char* SetPointCaption = "Изменение координат точки фигуры";
inline constexpr const char* SetShapeMCaption = "Изменение меры фигуры";
inline constexpr const char* SetPointMCaption = "Изменение меры точки фигуры";
inline constexpr const char* SetShapeZCaption = "Изменение z-координаты фигуры";
inline constexpr const char* SetPointZCaption = "Изменение z-координаты точки фигуры";
inline constexpr const char* SetPointsCaption = "Изменение координат фигуры";
inline constexpr const char* SetPointCountCaption = "Изменение числа точек в фигуре";
inline constexpr const char* SetPartCountCaption = "Изменение числа контуров фигуры";
inline constexpr const char* InsertPointCaption = "Добавление точки в фигуру";
inline constexpr const char* DeletePointCaption = "Удаление точки в фигуре";
inline constexpr const char* DeletePartCaption = "Удаление контура фигуры";
inline constexpr const char* TransformShapeCaption = "Преобразование координат фигуры";
inline constexpr const char* MoveAdjustPointCaption = "Перемещение точки настройки";
inline constexpr const char* DeleteAdjustPointsCaption = "Удаление точек настройки";
