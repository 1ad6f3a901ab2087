/*
 * Implements the polyline and polygon members on top of TCShapeFigureOf. Each member reaches the
 * held figure through Multipart, which fails with E_FAIL once a ShapeType put has turned the
 * figure into another kind. Counts and points pass straight to TShapeMultipart. Z and M go through
 * a cast only after HasZ or HasM says the figure carries them. Points handed out bind PointChanged
 * together with a reference to this object. TCShapePolyline and TCShapePolygon add length,
 * perimeter and area, and make an object of their own class for Clone.
 */
#include "graphics/automation/shape_multipart_objects.h"

#include <algorithm>

#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/owner_callback.h"
#include "graphics/shape_multipart.h"
#include "platform/com/ole_errors.h"
#include "platform/com/safe_array.h"

namespace {

// Turns a client's IModelPoint argument into a plain model point the shape can take.
TModelPoint PointOf(IModelPoint* Value)
{
    TModelPoint p;
    IModelPointToModelPoint(Value, p);
    return p;
}

// Whether an element of this type (its reference, array and vector flags
// aside) holds an integer.
bool IsIntegerType(VARTYPE Type)
{
    // The flags are masked off, so VT_I4 | VT_BYREF still counts as an integer; floating, string
    // and empty types do not.
    switch (Type & ~(VT_BYREF | VT_ARRAY | VT_VECTOR)) {
    case VT_I2:
    case VT_I4:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
        return true;
    default:
        return false;
    }
}

}  // namespace

template <class I>
TShapeMultipart& TCShapeMultipartOf<I>::Multipart() const
{
    return this->template FigureOfKind<TShapeMultipart>();
}

template <class I>
void TCShapeMultipartOf<I>::PointChanged(const TModelPoint& Point, int32_t Tag)
{
    // Writes by running index alone, not by the part and index the point was read with.
    Multipart().SetPointByIndex(Tag, Point);
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Get_PointCount(int32_t* Value)
{
    return this->ReadValue(Value, [&] { return Multipart().GetPointCount(); });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Get_PartCount(int32_t* Value)
{
    return this->ReadValue(Value, [&] { return Multipart().GetPartCount(); });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Set_PartCount(int32_t Value)
{
    return this->SafeCall([&] { Multipart().SetPartCount(std::max(Value, 1)); });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Get_PartPointCount(int32_t Part, int32_t* Value)
{
    return this->ReadValue(Value, [&] { return Multipart().GetPartPointCount(Part); });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Set_PartPointCount(int32_t Part, int32_t Value)
{
    return this->SafeCall([&] { Multipart().SetPartPointCount(Part, Value); });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Set_PartPointCounts(TSafeArray* Value)
{
    return this->SafeCall([&] {
        TShapeMultipart& shape = Multipart();
        int32_t low = 0, high = 0;
        // A nil or multi-dimensional array, or one whose bounds cannot be read, is ignored without
        // error.
        if (Value == nullptr || Value->DimCount() != 1 || FAILED(Value->GetLBound(1, &low)) ||
            FAILED(Value->GetUBound(1, &high)))
            return;
        // Polygon parts need at least 3 points and polyline parts 2; smaller counts are raised to
        // that minimum.
        const int least = shape.IsPolygon() ? 3 : 2;
        // i is 64-bit so that the loop still ends when high is the largest int32.
        for (int64_t i = low; i <= high; ++i) {
            const int32_t index = int32_t(i);
            OleVariant element;
            // Elements that cannot be fetched or that hold no integer type are skipped, and their
            // part keeps its count.
            if (FAILED(Value->GetElement({&index, 1}, element)) || !IsIntegerType(element.Type()))
                continue;
            int32_t count;
            try {
                count = element.Dereferenced().AsInt32();
            } catch (const EOleSysError&) {
                continue;  // an element that reads as no integer is skipped like any other
            }
            // The part number is the offset from the lower bound. For example, bounds 1..3 holding
            // {5, 1, 7} on a polygon set parts 0, 1 and 2 to 5, 3 and 7 points.
            shape.SetPartPointCount(int(i - low), std::max(count, least));
        }
    });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Get_Point(int32_t Part, int32_t Index, IModelPoint** Value)
{
    return this->ReadValue(Value, [&] {
        TShapeMultipart& shape = Multipart();
        // The tag is the point's running index over all parts: Part 1, Index 2 after a 4-point
        // part 0 gives index 6. The bound ComPtr keeps this object alive while the point lives.
        return ModelPointToIModelPoint(shape.GetPoint(Part, Index), shape.GetPointIndex(Part, Index),
                                       BindToOwner(ComPtr<TCShapeMultipartOf>(this), &TCShapeMultipartOf::PointChanged));
    });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Set_Point(int32_t Part, int32_t Index, IModelPoint* Value)
{
    return this->SafeCall([&] { Multipart().SetPoint(Part, Index, PointOf(Value)); });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::_Set_Point(int32_t Part, int32_t Index, IModelPoint** Value)
{
    // The by-reference form forwards the referenced point; a null reference passes a nil point.
    return Set_Point(Part, Index, Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Get_Z(int32_t Part, int32_t Index, double* Value)
{
    return this->ReadValue(Value, [&] {
        TShapeMultipart& shape = Multipart();
        // The cast relies on HasZ being true only for a TShapeMultipartZ; shapes without Z read 0.
        return shape.HasZ() ? static_cast<TShapeMultipartZ&>(shape).GetZ(Part, Index) : 0.0;
    });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Set_Z(int32_t Part, int32_t Index, double Value)
{
    return this->SafeCall([&] {
        TShapeMultipart& shape = Multipart();
        // Without Z the put is dropped rather than failing.
        if (shape.HasZ())
            static_cast<TShapeMultipartZ&>(shape).SetZ(Part, Index, Value);
    });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Get_M(int32_t Part, int32_t Index, double* Value)
{
    return this->ReadValue(Value, [&] {
        TShapeMultipart& shape = Multipart();
        // Same rule as Get_Z, with HasM guarding the cast to TShapeMultipartM.
        return shape.HasM() ? static_cast<TShapeMultipartM&>(shape).GetM(Part, Index) : 0.0;
    });
}

template <class I>
HRESULT TCShapeMultipartOf<I>::Set_M(int32_t Part, int32_t Index, double Value)
{
    return this->SafeCall([&] {
        TShapeMultipart& shape = Multipart();
        if (shape.HasM())
            static_cast<TShapeMultipartM&>(shape).SetM(Part, Index, Value);
    });
}

// Explicit instantiations matching the header's extern declarations.
template class TCShapeMultipartOf<IShapePolyline>;
template class TCShapeMultipartOf<IShapePolygon>;

// --- TCShapePolyline ----------------------------------------------------------------

TCShapePolyline::TCShapePolyline(TShapeFigure* Figure) : TCShapeMultipartOf(Figure, stPolyLine) {}

// Clone's factory: the new polyline object copies Figure in its constructor.
ComPtr<IShapeFigure> TCShapePolyline::NewObject(TShapeFigure& Figure)
{
    return MakeShapeObject<TCShapePolyline>(&Figure);
}

HRESULT TCShapePolyline::Get_Length(double* Value)
{
    return ReadValue(Value, [&] { return Multipart().GetLength(); });
}

HRESULT TCShapePolyline::Get_Length3D(double* Value)
{
    return ReadValue(Value, [&] {
        TShapeMultipart& shape = Multipart();
        // Only stPolyLineZ counts Z; any other type gets the planar length.
        return shape.GetShapeType() == stPolyLineZ ? shape.GetLength3D() : shape.GetLength();
    });
}

// --- TCShapePolygon -----------------------------------------------------------------

TCShapePolygon::TCShapePolygon(TShapeFigure* Figure) : TCShapeMultipartOf(Figure, stPolygon) {}

ComPtr<IShapeFigure> TCShapePolygon::NewObject(TShapeFigure& Figure)
{
    return MakeShapeObject<TCShapePolygon>(&Figure);
}

HRESULT TCShapePolygon::Get_Perimeter(double* Value)
{
    return ReadValue(Value, [&] { return Multipart().GetPerimeter(); });
}

HRESULT TCShapePolygon::Get_Perimeter3D(double* Value)
{
    return ReadValue(Value, [&] {
        TShapeMultipart& shape = Multipart();
        // Same choice as Get_Length3D, keyed on stPolygonZ.
        return shape.GetShapeType() == stPolygonZ ? shape.GetPerimeter3D() : shape.GetPerimeter();
    });
}

HRESULT TCShapePolygon::Get_Area(double* Value)
{
    return ReadValue(Value, [&] { return Multipart().GetArea(); });
}

HRESULT TCShapePolygon::Simplify(WordBool* Value)
{
    // Changes the held copy in place; the bool result leaves through ReadValue as a WordBool.
    return ReadValue(Value, [&] { return Multipart().Simplify(false, true); });
}
