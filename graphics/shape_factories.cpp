/*
 * Builds empty shape figures from a type code, and one-part polylines or polygons traced along an
 * ellipse or a rectangle. CreateShapeFigure is the only mapping from each of the twelve codes to a
 * class. Each family factory first checks the code against its list and then calls
 * CreateShapeFigure. The outline builders compute the points, append a copy of the first point for
 * polylines only, and hand the single part to a new multipart figure through SetGeometry.
 */
#include "graphics/shape_factories.h"

#include <cmath>
#include <numbers>

#include "graphics/shape_multipart.h"
#include "graphics/shape_point.h"
#include "platform/system/exceptions.h"

namespace {

template <class TShape>
std::unique_ptr<TShapeFigure> Make()
{
    return std::make_unique<TShape>();
}

// Refuses a code that is not one of Codes.
void CheckCode(TShapeType ShapeType, std::initializer_list<TShapeType> Codes)
{
    // A linear scan over the listed codes; a code that is not listed raises the unsupported-format
    // text.
    for (TShapeType code : Codes)
        if (code == ShapeType)
            return;
    throw Exception(ShapeUnsupportedFormatText);
}

// A new polyline or polygon of ShapeType with the one part Points.
std::unique_ptr<TShapeFigure> OnePartShape(TModelPointDynArray Points, TShapeType ShapeType)
{
    std::unique_ptr<TShapeFigure> shape = CreateMultipartShape(ShapeType);
    // Empty M and Z leave every value 0.
    shape->SetGeometry({{std::move(Points)}, {}, {}});
    return shape;
}

}  // namespace

std::unique_ptr<TShapeFigure> CreateShapeFigure(TShapeType ShapeType)
{
    // Plain, Z and M variants each have their own class; the default raises for any code outside
    // these twelve.
    switch (ShapeType) {
    case stPoint: return Make<TShapePoint>();
    case stPolyLine: return Make<TShapePolyline>();
    case stPolygon: return Make<TShapePolygon>();
    case stMultiPoint: return Make<TShapeMultipoint>();
    case stPointZ: return Make<TShapePointZ>();
    case stPolyLineZ: return Make<TShapePolylineZ>();
    case stPolygonZ: return Make<TShapePolygonZ>();
    case stMultiPointZ: return Make<TShapeMultipointZ>();
    case stPointM: return Make<TShapePointM>();
    case stPolyLineM: return Make<TShapePolylineM>();
    case stPolygonM: return Make<TShapePolygonM>();
    case stMultiPointM: return Make<TShapeMultipointM>();
    default: throw Exception(ShapeUnsupportedFormatText);
    }
}

std::unique_ptr<TShapeFigure> CreateMultipointShape(TShapeType ShapeType)
{
    CheckCode(ShapeType, {stMultiPoint, stMultiPointZ, stMultiPointM});
    return CreateShapeFigure(ShapeType);
}

std::unique_ptr<TShapeFigure> CreatePolylineShape(TShapeType ShapeType)
{
    CheckCode(ShapeType, {stPolyLine, stPolyLineZ, stPolyLineM});
    return CreateShapeFigure(ShapeType);
}

std::unique_ptr<TShapeFigure> CreatePolygonShape(TShapeType ShapeType)
{
    CheckCode(ShapeType, {stPolygon, stPolygonZ, stPolygonM});
    return CreateShapeFigure(ShapeType);
}

std::unique_ptr<TShapeFigure> CreateMultipartShape(TShapeType ShapeType)
{
    CheckCode(ShapeType, {stPolyLine, stPolygon, stPolyLineZ, stPolygonZ, stPolyLineM, stPolygonM});
    return CreateShapeFigure(ShapeType);
}

std::unique_ptr<TShapeFigure> CreateEllipseShape(double CenterX, double CenterY, double RadiusX, double RadiusY,
                                                 int PointCount, TShapeType ShapeType)
{
    CheckCode(ShapeType, {stPolyLine, stPolygon, stPolyLineZ, stPolygonZ, stPolyLineM, stPolygonM});
    // A zero or negative count takes the default of 90 points.
    if (PointCount < 1)
        PointCount = DefaultEllipsePointCount;
    TModelPointDynArray points(PointCount);
    for (int i = 0; i < PointCount; ++i) {
        // The angle steps negatively, so the outline runs clockwise. With 4 points the angles are
        // 0, -pi/2, -pi and -3pi/2, giving (Cx+Rx, Cy), (Cx, Cy-Ry), (Cx-Rx, Cy) and (Cx, Cy+Ry).
        const double a = -2 * std::numbers::pi * i / PointCount;
        points[i] = {CenterX + RadiusX * std::cos(a), CenterY + RadiusY * std::sin(a)};
    }
    // A polygon ring closes by itself, while a polyline needs the repeated point to draw its last
    // side.
    if (IsPolylineShapeType(ShapeType))
        points.push_back(points.front());
    return OnePartShape(std::move(points), ShapeType);
}

std::unique_ptr<TShapeFigure> CreateRectangleShape(const TModelRect& Rect, int Divisions, TShapeType ShapeType)
{
    CheckCode(ShapeType, {stPolyLine, stPolygon, stPolyLineZ, stPolygonZ, stPolyLineM, stPolygonM});
    // There are q points per side; Divisions 1 gives q = 2 and 8 points before closing.
    const std::size_t q = std::size_t(std::max(Divisions, 0)) + 1;
    const double left = Rect.Left, top = Rect.Top, right = Rect.Right, bottom = Rect.Bottom;
    // The sides run in this order: top left to right, right top to bottom, bottom right to left,
    // left bottom to top. Each side starts at its corner and stops before the next one, so every
    // corner appears once.
    TModelPointDynArray points(4 * q);
    for (std::size_t s = 0; s < q; ++s) {
        // t runs 0, 1/q, ..., (q-1)/q; with q = 2 the top side holds the top-left corner and the
        // top midpoint.
        const double t = double(s) / q;
        points[s] = {left + (right - left) * t, top};
        points[q + s] = {right, top + (bottom - top) * t};
        points[2 * q + s] = {right + (left - right) * t, bottom};
        points[3 * q + s] = {left, bottom + (top - bottom) * t};
    }
    if (IsPolylineShapeType(ShapeType))
        points.push_back(points.front());
    return OnePartShape(std::move(points), ShapeType);
}
