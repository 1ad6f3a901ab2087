#pragma once
// The automation objects of shape figures form one chain of classes, each a
// template over the interface its most derived class declares, so that
// every level implements its own interface's members once:
//
//   TCShapeFigureOf<I>          IShapeFigure      every shape
//     TCShapePoint              IShapePoint       point shapes
//     TCShapeMultipoint         IShapeMultipoint  multipoints
//     TCShapeMultipartOf<I>     IShapeMultipart   polylines and polygons
//       TCShapePolyline         IShapePolyline
//       TCShapePolygon          IShapePolygon
//
// An object owns a detached copy of the shape it was made for (no set, so
// no undo and no shape file behind it): what a client changes changes only
// that copy. No class factory makes these objects and they do not keep the
// program running; they come from GetShapeFigureInterface and Clone.
//
// The copy carries a link in the program's table of live objects: its
// Handle, and the way the program recognises one of its own shape objects
// handed back to it by its identity, whatever the object reports.

#include <memory>
#include <optional>
#include <type_traits>

#include "foundation/automation/com_object_link.h"
#include "graphics/shape_figure.h"
#include "platform/com/auto_object.h"
#include "typelib/shape_interfaces.h"

// The shape an automation object holds.
struct TShapeHolder {
    std::unique_ptr<TShapeFigure> Figure;
    TComObjectLink ComObject{this};
};

// IShapeFigure for a shape of any kind. I is IShapeFigure or an interface
// that extends it.
template <class I>
class TCShapeFigureOf : public TAutoObject<I> {
public:
    // The figure's selected flag; a put changes it only when it differs.
    HRESULT Get_Selected(WordBool* Value) override;
    HRESULT Set_Selected(WordBool Value) override;
    // The held figure's type. A put (of the low byte) converts the figure
    // to that type unless it has it already; the object keeps its class.
    HRESULT Get_ShapeType(int32_t* Value) override;
    HRESULT Set_ShapeType(int32_t Value) override;
    // The value of the figure's set, 0 outside a set (always, for a copy);
    // a put does nothing outside a set.
    HRESULT Get_Data(int32_t* Value) override;
    HRESULT Set_Data(int32_t Value) override;
    // Detached points: the mean of the shape's points.
    HRESULT Get_Center(IModelPoint** Value) override;
    HRESULT Get_CenterPoint(IModelPoint** Value) override;
    // A detached rectangle: the extent.
    HRESULT Get_Extent(IModelRect** Value) override;
    // The id of the held shape in the table of live objects.
    HRESULT Get_Handle(OLE_HANDLE* Value) override;
    HRESULT Get_HasZ(WordBool* Value) override;
    HRESULT Get_HasM(WordBool* Value) override;
    // The distance to the shape; 0 inside a polygon.
    HRESULT DistanceTo(double X, double Y, double* Value) override;
    // A new object of this class with a second copy of the shape.
    HRESULT Clone(IShapeFigure** Value) override;
    // Relations with another of the program's shape objects (E_INVALIDARG
    // for any other object). A nil Shape is neither inside nor met, and
    // lies at 1.7e308.
    HRESULT IsInside(IShapeFigure* Shape, double Tolerance, WordBool* Value) override;
    HRESULT Intersects(IShapeFigure* Shape, double Tolerance, WordBool* Value) override;
    HRESULT DistanceToShape(IShapeFigure* Shape, double* Value) override;

    TShapeFigure& Figure() const { return *FShape.Figure; }

protected:
    // Holds a copy of Figure, or a new empty shape of DefaultType for null.
    TCShapeFigureOf(TShapeFigure* Figure, TShapeType DefaultType);

    // A new object of this object's class holding a copy of Figure.
    virtual ComPtr<IShapeFigure> NewObject(TShapeFigure& Figure) = 0;

    // The held figure as a shape of the family of TShape (TShapePoint,
    // TShapeMultipoint, TShapeMultipart); fails with E_FAIL for a figure of
    // another kind, which a ShapeType put may have given the object.
    template <class TShape>
    TShape& FigureOfKind() const
    {
        auto* shape = dynamic_cast<TShape*>(&Figure());
        if (shape == nullptr)
            RaiseOtherShapeKind(Figure());
        return *shape;
    }

    // A get: *Value := Read() inside the failure convention, the result
    // cleared first; E_POINTER for no place. Read may return a ComPtr,
    // whose reference goes to the caller, or a bool for a WordBool.
    template <class T, class F>
    HRESULT ReadValue(T* Value, F&& Read)
    {
        if (Value == nullptr)
            return E_POINTER;
        return this->SafeCall([&] {
            *Value = T{};
            if constexpr (std::is_pointer_v<T>)
                *Value = Read().Detach();
            else
                *Value = T(Read());
        });
    }

    [[noreturn]] static void RaiseOtherShapeKind(const TShapeFigure& Figure);

private:
    // The figure of another of the program's shape objects; null for nil.
    static TShapeFigure* OtherFigure(IShapeFigure* Shape);

    TShapeHolder FShape;
    std::optional<TModelLink<TShapeHolder>> FLink;
};

extern template class TCShapeFigureOf<IShapePoint>;
extern template class TCShapeFigureOf<IShapeMultipoint>;
extern template class TCShapeFigureOf<IShapePolyline>;
extern template class TCShapeFigureOf<IShapePolygon>;

// A new object of class T holding a copy of Figure, as its IShapeFigure.
template <class T>
ComPtr<IShapeFigure> MakeShapeObject(TShapeFigure* Figure)
{
    return ComPtr<IShapeFigure>(MakeComObject<T>(Figure));
}
