#pragma once
// Making shape figures by type code: empty ones, ellipses and rectangles.
// Every factory makes a figure of the exact class of the code, in no set,
// owned by the caller, and raises "Фигура имеет неподдерживаемый формат"
// for a code outside its list.

#include <memory>

#include "foundation/geometry/geometry_records.h"
#include "graphics/shape_figure.h"

inline constexpr const char* ShapeUnsupportedFormatText = "Фигура имеет неподдерживаемый формат";

// The points of an ellipse whose point count is not given.
inline constexpr int DefaultEllipsePointCount = 90;

// The new figure of any of the twelve codes: the point (0, 0), a multipoint
// of the one point (0, 0), a polyline of one part of 2 points and a polygon
// of one part of 3 points, all at (0, 0).
std::unique_ptr<TShapeFigure> CreateShapeFigure(TShapeType ShapeType);
// The same for the codes of one family: 8, 18, 28; 3, 13, 23; 5, 15, 25;
// and polylines and polygons together.
std::unique_ptr<TShapeFigure> CreateMultipointShape(TShapeType ShapeType);
std::unique_ptr<TShapeFigure> CreatePolylineShape(TShapeType ShapeType);
std::unique_ptr<TShapeFigure> CreatePolygonShape(TShapeType ShapeType);
std::unique_ptr<TShapeFigure> CreateMultipartShape(TShapeType ShapeType);

// A one-part polyline or polygon of PointCount points on the ellipse with
// the given centre and radii (DefaultEllipsePointCount below 1). Point i
// lies at the angle -2 pi i / PointCount from the X axis, so the outline
// starts at (CenterX + RadiusX, CenterY) and runs clockwise (Y up); a
// polyline gets a last point repeating the first. M and Z are 0.
std::unique_ptr<TShapeFigure> CreateEllipseShape(double CenterX, double CenterY, double RadiusX, double RadiusY,
                                                 int PointCount, TShapeType ShapeType);
// A one-part polyline or polygon along the sides of Rect: from the top-left
// corner clockwise, each side cut into Divisions + 1 equal pieces (a
// negative Divisions counts as 0); a polyline gets a last point repeating
// the first.
std::unique_ptr<TShapeFigure> CreateRectangleShape(const TModelRect& Rect, int Divisions, TShapeType ShapeType);
