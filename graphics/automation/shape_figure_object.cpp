/*
 * Wraps one shape figure as an automation object that answers the IShapeFigure members for every
 * shape kind; the point, multipoint and multipart classes add their own members on top. The
 * constructor places a copy or a fresh figure in FShape and then links the object's identity to
 * it, which is how OtherFigure later finds the figure behind a shape object a client passes back.
 * Getters run through ReadValue and setters through SafeCall, so failures come back as HRESULTs. A
 * ShapeType put may swap the held figure for a converted one.
 */
#include "graphics/automation/shape_figure_object.h"

#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/handle_table.h"
#include "graphics/shape_conversion.h"
#include "graphics/shape_factories.h"
#include "platform/com/ole_errors.h"
#include "platform/text/format.h"

namespace {

constexpr const char* ShapeTypeOfFileShapeText =
    "Смена типа возможна только для фигур, созданных отдельно от шейп-файла";
constexpr const char* NotAShapeObjectText = "Объект не является фигурой, созданной этой программой";
constexpr const char* OtherShapeKindText = "Операция неприменима к фигуре типа \"%s\"";

}  // namespace

template <class I>
TCShapeFigureOf<I>::TCShapeFigureOf(TShapeFigure* Figure, TShapeType DefaultType)
{
    // The figure is held by unique ownership: a given Figure is only cloned from and stays the
    // caller's, and a null one gets a new figure of DefaultType.
    FShape.Figure.reset(Figure != nullptr ? static_cast<TShapeFigure*>(Figure->Clone(false))
                                          : CreateShapeFigure(DefaultType).release());
    // The link is made only after the figure is in place, so a lookup through this object's
    // identity finds a holder that already has its figure.
    FLink.emplace(this->GetUnknown(), &FShape);
}

template <class I>
void TCShapeFigureOf<I>::RaiseOtherShapeKind(const TShapeFigure& Figure)
{
    // Raises E_FAIL with the figure's caption in the message, for example when a polygon member is
    // called after a ShapeType put turned the figure into a point.
    throw EOleSysError(E_FAIL, Format(OtherShapeKindText, {Figure.GetCaption()}));
}

template <class I>
TShapeFigure* TCShapeFigureOf<I>::OtherFigure(IShapeFigure* Shape)
{
    if (Shape == nullptr)
        return nullptr;
    // Recognised by identity: a client's own IShapeFigure never names one
    // of the program's shapes, whatever Handle it reports.
    const ComPtr<IUnknown> identity = QueryAs<IUnknown>(Shape);
    // The chain stops at the first miss: no link for this identity, no live object for its handle,
    // or no TShapeHolder as owner. Any miss is E_INVALIDARG, unlike a null Shape, which gives
    // null.
    const TModelLinkBase* link = FindModelLink(identity.Get());
    const TComObjectLink* model = link != nullptr ? AutomationHandles().Find(link->Handle()) : nullptr;
    TShapeHolder* holder = model != nullptr ? model->Owner<TShapeHolder>() : nullptr;
    if (holder == nullptr)
        throw EOleSysError(E_INVALIDARG, NotAShapeObjectText);
    return holder->Figure.get();
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_Selected(WordBool* Value)
{
    return ReadValue(Value, [&] { return Figure().Selected(); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Set_Selected(WordBool Value)
{
    return this->SafeCall([&] {
        if (Figure().Selected() != bool(Value))
            Figure().SetSelected(bool(Value));
    });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_ShapeType(int32_t* Value)
{
    return ReadValue(Value, [&] { return Figure().GetShapeType(); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Set_ShapeType(int32_t Value)
{
    return this->SafeCall([&] {
        // Only the low byte counts, so 0x10D and 0x0D ask for the same type.
        const TShapeType type = TShapeType(Value & 0xFF);
        if (type == Figure().GetShapeType())
            return;
        // Checked after the equal-type test, so putting a figure's own type succeeds even inside a
        // set.
        if (Figure().Set() != nullptr)
            throw Exception(ShapeTypeOfFileShapeText);
        std::unique_ptr<TShapeFigure> converted = ConvertShapeFigure(&Figure(), type);
        if (!converted)
            throw Exception(ShapeUnsupportedFormatText);
        // The old figure is freed here; the holder and its link stay.
        FShape.Figure = std::move(converted);
    });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_Data(int32_t* Value)
{
    // A set keeps client values as pointers; only such values come back.
    return ReadValue(Value, [&] { return int32_t(reinterpret_cast<intptr_t>(Figure().Data())); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Set_Data(int32_t Value)
{
    // The int is widened to a pointer-sized value and stored as the data pointer; Get_Data narrows
    // it back.
    return this->SafeCall([&] { Figure().SetData(reinterpret_cast<void*>(intptr_t(Value))); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_Center(IModelPoint** Value)
{
    // Tag 0 and an empty callback give a point with no write-back, so changing it leaves the
    // figure alone.
    return ReadValue(Value, [&] { return ModelPointToIModelPoint(Figure().GetCenter(), 0, {}); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_CenterPoint(IModelPoint** Value)
{
    return Get_Center(Value);
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_Extent(IModelRect** Value)
{
    return ReadValue(Value, [&] { return ModelRectToIModelRect(Figure().GetExtent(), 0, {}); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_Handle(OLE_HANDLE* Value)
{
    // Read from the holder's link, not from the figure, so it stays the same across a ShapeType
    // put.
    return ReadValue(Value, [&] { return FShape.ComObject.Handle(); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_HasZ(WordBool* Value)
{
    return ReadValue(Value, [&] { return Figure().HasZ(); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Get_HasM(WordBool* Value)
{
    return ReadValue(Value, [&] { return Figure().HasM(); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::DistanceTo(double X, double Y, double* Value)
{
    return ReadValue(Value, [&] { return Figure().DistanceTo({X, Y}, 0); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Clone(IShapeFigure** Value)
{
    // NewObject builds an object of the derived class, whose constructor clones the figure, so
    // each object holds its own copy.
    return ReadValue(Value, [&] { return NewObject(Figure()); });
}

template <class I>
HRESULT TCShapeFigureOf<I>::IsInside(IShapeFigure* Shape, double Tolerance, WordBool* Value)
{
    return ReadValue(Value, [&] {
        TShapeFigure* other = OtherFigure(Shape);
        // A null Shape gives false without consulting this figure.
        return other != nullptr && Figure().IsInside(*other, Tolerance);
    });
}

template <class I>
HRESULT TCShapeFigureOf<I>::Intersects(IShapeFigure* Shape, double Tolerance, WordBool* Value)
{
    return ReadValue(Value, [&] {
        TShapeFigure* other = OtherFigure(Shape);
        return other != nullptr && Figure().Intersects(*other, Tolerance);
    });
}

template <class I>
HRESULT TCShapeFigureOf<I>::DistanceToShape(IShapeFigure* Shape, double* Value)
{
    return ReadValue(Value, [&] {
        TShapeFigure* other = OtherFigure(Shape);
        return other != nullptr ? Figure().DistanceToShape(*other) : UndefinedValue;
    });
}

// Explicit instantiations for the four interfaces the header declares extern, so other files link
// against these.
template class TCShapeFigureOf<IShapePoint>;
template class TCShapeFigureOf<IShapeMultipoint>;
template class TCShapeFigureOf<IShapePolyline>;
template class TCShapeFigureOf<IShapePolygon>;
