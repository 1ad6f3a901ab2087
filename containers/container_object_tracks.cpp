// The container automation object: the tracks and the interactive zoom and
// pan, which run the container's modal track loop.

#include "containers/container_object.h"

#include "containers/custom_container.h"
#include "foundation/automation/geometry_conversions.h"
#include "graphics/automation/shape_objects.h"
#include "platform/com/ole_errors.h"

namespace {

// The fixed cursor Cursor while it lives, the one before afterwards.
class TFixedCursorSwap {
public:
    // Saves the container's fixed cursor, sets Cursor, and restores the saved one in the
    // destructor, so the cursor comes back even when the modal loop throws, as on cancel; copying
    // is deleted so the restore happens exactly once.
    TFixedCursorSwap(TCustomContainer& Container, TCursor Cursor) : C(Container), Saved(Container.GetFixedCursor())
    {
        C.SetFixedCursor(Cursor);
    }
    ~TFixedCursorSwap() { C.SetFixedCursor(Saved); }
    TFixedCursorSwap(const TFixedCursorSwap&) = delete;
    TFixedCursorSwap& operator=(const TFixedCursorSwap&) = delete;

private:
    // Held by reference: the swap must not outlive the container.
    TCustomContainer& C;
    // The cursor to restore, read before the new one is set.
    TCursor Saved;
};

// A shape the container tracked, as the member's interface I.
template <class I>
ComPtr<I> ShapeResult(const std::unique_ptr<TShapeFigure>& Shape)
{
    const ComPtr<I> result = GetShapeFigureInterface(Shape.get()).template As<I>();
    if (!result)
        throw EOleSysError(E_NOINTERFACE, "Фигура имеет неподдерживаемый формат");
    return result;
}

// Only the low eight bits are kept: 257 becomes shape type 1.
TShapeType ShapeTypeArg(int32_t ShapeType) { return TShapeType(uint8_t(ShapeType)); }

// Flat rectangles here keep Top above Bottom, so centre (10, 20) with radius 5 gives Left 5, Top
// 25, Right 15, Bottom 15.
TFlatRect BoundingSquare(double X, double Y, double Radius) { return {X - Radius, Y + Radius, X + Radius, Y - Radius}; }

} // namespace

// Shared body of every Track member: a null Value gives E_POINTER, *Value is cleared first, and a
// missing container leaves it null. body runs the container's modal tracker and builds the result,
// which is wrapped in ComPtr<I> and detached so the caller receives the reference.
template <class I, class Body>
HRESULT TCCustomContainer::Track(I** Value, Body&& body)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] {
        TCustomContainer* container = Container();
        if (container == nullptr)
            return;
        // Only EAbort is caught here, leaving *Value null; any other exception reaches SafeCall.
        try {
            *Value = ComPtr<I>(body(*container)).Detach();
        } catch (const EAbort&) {
            // Cancelled, or a click where a figure was asked for.
        }
    });
}

// --- Tracking ----------------------------------------------------------------

HRESULT TCCustomContainer::TrackPoint(int32_t, IFlatPoint** Value)
{
    // The trailing int argument of this and every other Track member below is ignored; points and
    // rects are converted with 0 and an empty last argument.
    return Track(Value, [](TCustomContainer& c) { return FlatPointToIFlatPoint(c.TrackPoint(0), 0, {}); });
}

HRESULT TCCustomContainer::TrackModelPoint(int32_t, IModelPoint** Value)
{
    return Track(Value, [](TCustomContainer& c) { return ModelPointToIModelPoint(c.TrackModelPoint(0), 0, {}); });
}

HRESULT TCCustomContainer::TrackMultipoint(int32_t, IShapeMultipoint** Value)
{
    // Tracks with shape type stMultiPoint; the result must support IShapeMultipoint.
    return Track(Value, [](TCustomContainer& c) { return ShapeResult<IShapeMultipoint>(c.TrackMultipoint(stMultiPoint, 0)); });
}

HRESULT TCCustomContainer::TrackModelMultipoint(int32_t, IShapeMultipoint** Value)
{
    return Track(Value, [](TCustomContainer& c) {
        return ShapeResult<IShapeMultipoint>(c.TrackModelMultipoint(stMultiPoint, 0));
    });
}

HRESULT TCCustomContainer::TrackDividedRect(int32_t DivisionsX, int32_t DivisionsY, int32_t, IFlatRect** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        // Division counts go to the tracker unchanged.
        return FlatRectToIFlatRect(c.TrackDividedRect(DivisionsX, DivisionsY, 0), 0, {});
    });
}

HRESULT TCCustomContainer::TrackRectangleShape(int32_t ShapeType, int32_t DivisionsX, int32_t DivisionsY, int32_t,
                                               IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        // ShapeType is cut to a byte before it reaches the tracker.
        return ShapeResult<IShapePolyline>(c.TrackRectangleShape(ShapeTypeArg(ShapeType), DivisionsX, DivisionsY, 0));
    });
}

HRESULT TCCustomContainer::TrackFilledRect(int32_t, IFlatRect** Value)
{
    // The filled rect comes back as a plain IFlatRect, like the divided one.
    return Track(Value, [](TCustomContainer& c) { return FlatRectToIFlatRect(c.TrackFilledRect(0), 0, {}); });
}

HRESULT TCCustomContainer::TrackFilledRectangleShape(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolygon>(c.TrackFilledRectangleShape(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackCell(IFlatPoint* CellSize, WordBool Snap, int32_t, IFlatRect** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        // size starts at zero and is filled from CellSize; the WordBool Snap becomes a C++ bool.
        TFlatPoint size{};
        IFlatPointToFlatPoint(CellSize, size);
        return FlatRectToIFlatRect(c.TrackCell(size, bool(Snap), 0), 0, {});
    });
}

HRESULT TCCustomContainer::TrackAspectRect(int32_t Width, int32_t Height, int32_t, IFlatRect** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return FlatRectToIFlatRect(c.TrackAspectRect(Width, Height, 0), 0, {});
    });
}

HRESULT TCCustomContainer::TrackViewRect(int32_t, IFlatRect** Value)
{
    // TrackViewRect takes no transform kind.
    return Track(Value, [](TCustomContainer& c) { return FlatRectToIFlatRect(c.TrackViewRect(), 0, {}); });
}

HRESULT TCCustomContainer::TrackCircle(int32_t, IFlatRect** Value)
{
    return Track(Value, [](TCustomContainer& c) {
        double x = 0, y = 0, radius = 0;
        // The tracker returns centre and radius through the references; the automation result is
        // the circle's bounding square.
        c.TrackCircle(x, y, radius, 0);
        return FlatRectToIFlatRect(BoundingSquare(x, y, radius), 0, {});
    });
}

HRESULT TCCustomContainer::TrackCircleShape(int32_t ShapeType, int32_t, IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        // The outline comes back as IShapePolyline; the filled variants below ask for
        // IShapePolygon, and ShapeResult rejects a figure lacking the asked interface.
        return ShapeResult<IShapePolyline>(c.TrackCircleShape(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackFilledCircle(int32_t, IFlatRect** Value)
{
    return Track(Value, [](TCustomContainer& c) {
        double x = 0, y = 0, radius = 0;
        // As in TrackCircle, the filled circle is reported as its bounding square.
        c.TrackFilledCircle(x, y, radius, 0);
        return FlatRectToIFlatRect(BoundingSquare(x, y, radius), 0, {});
    });
}

HRESULT TCCustomContainer::TrackFilledCircleShape(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolygon>(c.TrackFilledCircleShape(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackEllipseRect(int32_t, IFlatRect** Value)
{
    // Ellipses tracked as rects return the tracker's rectangle directly, with no centre and radius
    // step.
    return Track(Value, [](TCustomContainer& c) { return FlatRectToIFlatRect(c.TrackEllipseRect(0), 0, {}); });
}

HRESULT TCCustomContainer::TrackEllipseShape(int32_t ShapeType, int32_t, IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolyline>(c.TrackEllipseShape(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackFilledEllipseRect(int32_t, IFlatRect** Value)
{
    return Track(Value, [](TCustomContainer& c) { return FlatRectToIFlatRect(c.TrackFilledEllipseRect(0), 0, {}); });
}

HRESULT TCCustomContainer::TrackFilledEllipseShape(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolygon>(c.TrackFilledEllipseShape(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackSegment(int32_t ShapeType, int32_t, IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        // Segments, polylines and their model variants all return IShapePolyline.
        return ShapeResult<IShapePolyline>(c.TrackSegment(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackModelSegment(int32_t ShapeType, int32_t, IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolyline>(c.TrackModelSegment(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackPolyline(int32_t ShapeType, int32_t, IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolyline>(c.TrackPolyline(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackModelPolyline(int32_t ShapeType, int32_t, IShapePolyline** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolyline>(c.TrackModelPolyline(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackPolygon(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        // Polygon trackers, filled or not, return IShapePolygon.
        return ShapeResult<IShapePolygon>(c.TrackPolygon(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackModelPolygon(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolygon>(c.TrackModelPolygon(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackFilledPolygon(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolygon>(c.TrackFilledPolygon(ShapeTypeArg(ShapeType), 0));
    });
}

HRESULT TCCustomContainer::TrackModelFilledPolygon(int32_t ShapeType, int32_t, IShapePolygon** Value)
{
    return Track(Value, [&](TCustomContainer& c) {
        return ShapeResult<IShapePolygon>(c.TrackModelFilledPolygon(ShapeTypeArg(ShapeType), 0));
    });
}

// --- Interactive zoom and pan -----------------------------------------------

HRESULT TCCustomContainer::ZoomInByRect()
{
    return Act([](TCustomContainer& c) {
        // The fixed cursor 102 is set only for the zoom loop and restored when cursor goes out of
        // scope, also on an exception.
        TFixedCursorSwap cursor(c, 102);
        c.ZoomInByRect();
    });
}

HRESULT TCCustomContainer::ZoomOutByRect()
{
    return Act([](TCustomContainer& c) {
        TFixedCursorSwap cursor(c, 103);
        // Same pattern with cursor 103.
        c.ZoomOutByRect();
    });
}

HRESULT TCCustomContainer::TrackMasterRect()
{
    // No cursor swap: the container's current fixed cursor stays.
    return Act([](TCustomContainer& c) { c.TrackMasterRect(); });
}

HRESULT TCCustomContainer::PickAndDragPan(WordBool* Value)
{
    // Completion gives VARIANT_TRUE; a std::exception from the drag gives VARIANT_FALSE rather
    // than an error HRESULT.
    return Read(Value, VARIANT_FALSE, [](TCustomContainer& c) {
        try {
            c.PickAndDragPan();
            return VARIANT_TRUE;
        } catch (const std::exception&) {
            return VARIANT_FALSE;
        }
    });
}

HRESULT TCCustomContainer::Get_FixedCursor(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.GetFixedCursor()); });
}

HRESULT TCCustomContainer::Set_FixedCursor(int32_t Value)
{
    // Only the low 16 bits are kept: 65538 becomes cursor 2.
    return Act([&](TCustomContainer& c) { c.SetFixedCursor(TCursor(uint16_t(Value))); });
}

