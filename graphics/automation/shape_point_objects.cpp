/*
 * Implements the point and multipoint objects over TCShapeFigureOf. Every member reaches the held
 * figure through FigureOfKind, so after a ShapeType put to another kind each member fails with
 * E_FAIL. Points handed out by Get_Point carry a callback bound to this object, and PointChanged
 * writes a client's change back through it. The multipoint version tags each point with its index
 * and checks that index again on write-back. Z and M are read or written through a cast only when
 * HasZ or HasM holds.
 */
#include "graphics/automation/shape_point_objects.h"

#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/owner_callback.h"
#include "graphics/shape_multipoint.h"
#include "graphics/shape_point.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"

namespace {

// Raises unless Index names one of Count points.
void CheckListIndex(int32_t Index, int Count)
{
    // With Count 3, indices 0 to 2 pass, and 3 or -1 raise an Exception that carries the index in
    // its message.
    if (Index < 0 || Index >= Count)
        throw Exception(Format("Индекс списка слишком велик (%d)", {Index}));
}

// The model point an IModelPoint argument holds.
TModelPoint PointOf(IModelPoint* Value)
{
    TModelPoint p;
    IModelPointToModelPoint(Value, p);
    return p;
}

}  // namespace

// --- TCShapePoint ------------------------------------------------------------------

TCShapePoint::TCShapePoint(TShapeFigure* Figure) : TCShapeFigureOf(Figure, stPoint) {}

// Clone's factory: a new TCShapePoint whose constructor copies Figure.
ComPtr<IShapeFigure> TCShapePoint::NewObject(TShapeFigure& Figure)
{
    return MakeShapeObject<TCShapePoint>(&Figure);
}

void TCShapePoint::PointChanged(const TModelPoint& Point, int32_t)
{
    // The tag is ignored: a point shape has one point, so any point handed out moves it.
    FigureOfKind<TShapePoint>().SetPoint(Point);
}

HRESULT TCShapePoint::Get_Point(IModelPoint** Value)
{
    return ReadValue(Value, [&] {
        // Tag 0 goes unused by PointChanged. The ComPtr to this object inside the callback keeps
        // the shape object alive while the client holds the point.
        return ModelPointToIModelPoint(FigureOfKind<TShapePoint>().GetPoint(), 0,
                                       BindToOwner(ComPtr<TCShapePoint>(this), &TCShapePoint::PointChanged));
    });
}

HRESULT TCShapePoint::Set_Point(IModelPoint* Value)
{
    // PointOf runs before SetPoint, so a failing read leaves the figure unchanged.
    return SafeCall([&] { FigureOfKind<TShapePoint>().SetPoint(PointOf(Value)); });
}

HRESULT TCShapePoint::_Set_Point(IModelPoint** Value)
{
    // A null reference becomes a nil point and takes Set_Point's path.
    return Set_Point(Value != nullptr ? *Value : nullptr);
}

HRESULT TCShapePoint::Get_X(double* Value)
{
    return ReadValue(Value, [&] { return FigureOfKind<TShapePoint>().GetX(); });
}

HRESULT TCShapePoint::Set_X(double Value)
{
    return SafeCall([&] { FigureOfKind<TShapePoint>().SetX(Value); });
}

HRESULT TCShapePoint::Get_Y(double* Value)
{
    return ReadValue(Value, [&] { return FigureOfKind<TShapePoint>().GetY(); });
}

HRESULT TCShapePoint::Set_Y(double Value)
{
    return SafeCall([&] { FigureOfKind<TShapePoint>().SetY(Value); });
}

HRESULT TCShapePoint::Get_Z(double* Value)
{
    return ReadValue(Value, [&] {
        TShapePoint& point = FigureOfKind<TShapePoint>();
        // HasZ decides the cast to TShapePointZ; a point without Z reads 0.
        return point.HasZ() ? static_cast<TShapePointZ&>(point).GetZ() : 0.0;
    });
}

HRESULT TCShapePoint::Set_Z(double Value)
{
    return SafeCall([&] {
        TShapePoint& point = FigureOfKind<TShapePoint>();
        // A put on a point without Z is dropped, not an error.
        if (point.HasZ())
            static_cast<TShapePointZ&>(point).SetZ(Value);
    });
}

HRESULT TCShapePoint::Get_M(double* Value)
{
    return ReadValue(Value, [&] {
        TShapePoint& point = FigureOfKind<TShapePoint>();
        return point.HasM() ? static_cast<TShapePointM&>(point).GetM() : 0.0;
    });
}

HRESULT TCShapePoint::Set_M(double Value)
{
    return SafeCall([&] {
        TShapePoint& point = FigureOfKind<TShapePoint>();
        if (point.HasM())
            static_cast<TShapePointM&>(point).SetM(Value);
    });
}

// --- TCShapeMultipoint ---------------------------------------------------------------

TCShapeMultipoint::TCShapeMultipoint(TShapeFigure* Figure) : TCShapeFigureOf(Figure, stMultiPoint) {}

ComPtr<IShapeFigure> TCShapeMultipoint::NewObject(TShapeFigure& Figure)
{
    return MakeShapeObject<TCShapeMultipoint>(&Figure);
}

void TCShapeMultipoint::PointChanged(const TModelPoint& Point, int32_t Tag)
{
    TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
    // Rechecked at write-back because the count may have shrunk since the point was handed out.
    // For example, point 4 read from 5 points fails after Set_PointCount(3).
    CheckListIndex(Tag, shape.GetPointCount());
    shape.SetPointAt(Tag, Point);
}

HRESULT TCShapeMultipoint::Get_PointCount(int32_t* Value)
{
    return ReadValue(Value, [&] { return FigureOfKind<TShapeMultipoint>().GetPointCount(); });
}

HRESULT TCShapeMultipoint::Set_PointCount(int32_t Value)
{
    return SafeCall([&] {
        TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
        // An unchanged count skips SetPointCount entirely.
        const int count = std::max(Value, 1);
        if (count != shape.GetPointCount())
            shape.SetPointCount(count);
    });
}

HRESULT TCShapeMultipoint::Get_Point(int32_t Index, IModelPoint** Value)
{
    return ReadValue(Value, [&] {
        TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
        // The index is checked before the read and then becomes the point's tag for PointChanged.
        CheckListIndex(Index, shape.GetPointCount());
        return ModelPointToIModelPoint(shape.GetPointAt(Index), Index,
                                       BindToOwner(ComPtr<TCShapeMultipoint>(this), &TCShapeMultipoint::PointChanged));
    });
}

HRESULT TCShapeMultipoint::Set_Point(int32_t Index, IModelPoint* Value)
{
    return SafeCall([&] { FigureOfKind<TShapeMultipoint>().SetPointAt(Index, PointOf(Value)); });
}

HRESULT TCShapeMultipoint::_Set_Point(int32_t Index, IModelPoint** Value)
{
    // The by-reference form forwards the referenced point; a null reference passes a nil point.
    return Set_Point(Index, Value != nullptr ? *Value : nullptr);
}

HRESULT TCShapeMultipoint::Get_Z(int32_t Index, double* Value)
{
    return ReadValue(Value, [&] {
        TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
        // HasZ decides the cast to TShapeMultipointZ; without Z every index reads 0.
        return shape.HasZ() ? static_cast<TShapeMultipointZ&>(shape).GetZ(Index) : 0.0;
    });
}

HRESULT TCShapeMultipoint::Set_Z(int32_t Index, double Value)
{
    return SafeCall([&] {
        TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
        // Without Z the put is dropped rather than failing.
        if (shape.HasZ())
            static_cast<TShapeMultipointZ&>(shape).SetZ(Index, Value);
    });
}

HRESULT TCShapeMultipoint::Get_M(int32_t Index, double* Value)
{
    return ReadValue(Value, [&] {
        TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
        // Same rule as Get_Z, with HasM guarding the cast to TShapeMultipointM.
        return shape.HasM() ? static_cast<TShapeMultipointM&>(shape).GetM(Index) : 0.0;
    });
}

HRESULT TCShapeMultipoint::Set_M(int32_t Index, double Value)
{
    return SafeCall([&] {
        TShapeMultipoint& shape = FigureOfKind<TShapeMultipoint>();
        if (shape.HasM())
            static_cast<TShapeMultipointM&>(shape).SetM(Index, Value);
    });
}
