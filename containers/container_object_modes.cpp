// The container automation object: flashing and ripples, the surfaces
// and the mode handlers.

#include "containers/container_object.h"

#include "containers/container_mode_com.h"
#include "containers/container_object_arguments.h"
#include "containers/custom_container.h"
#include "platform/com/safe_array.h"
#include "platform/com/variant.h"
#include "platform/text/wide_string.h"
#include "typelib/surface_interfaces.h"

#include <type_traits>

#include <vector>

namespace {

// The points of a one-dimensional array of numbers taken in pairs: each
// element converted to T, one that cannot be read or converted left 0; a
// missing last Y is 0. Empty for no array, another number of dimensions or
// unreadable bounds.
template <class TPointRecord>
std::vector<TPointRecord> ArrayPoints(const TSafeArray* Array, VARTYPE Type)
{
    // Worked example: bounds 0..4 give five elements and three points; elements 0 and 1 fill point
    // 0, 2 and 3 fill point 1, and element 4 is the X of point 2, whose Y stays 0. A null array,
    // more than one dimension, a failed bound read or an upper bound below the lower one all give
    // an empty result.
    int32_t low = 0, high = 0;
    if (Array == nullptr || Array->DimCount() != 1 || FAILED(Array->GetLBound(1, &low)) ||
        FAILED(Array->GetUBound(1, &high)) || high < low)
        return {};
    // Computed in 64 bits so that bounds spanning the whole int32 range do not overflow the count.
    const int64_t elements = int64_t(high) - low + 1;
    // Value-initialised points, so any coordinate skipped below keeps 0.
    std::vector<TPointRecord> points(size_t((elements + 1) / 2), TPointRecord{});
    for (int64_t k = 0; k < elements; ++k) {
        const int32_t index = int32_t(low + k);
        OleVariant element, value;
        // An element that cannot be read, or cannot be converted to Type, is skipped rather than
        // failing the whole array.
        if (FAILED(Array->GetElement({&index, 1}, element)) || FAILED(VariantChangeType(value, element, Type)))
            continue;
        // k counts from the lower bound, so pairing starts at the array's first element whatever
        // its lower bound is: even offsets are the X and odd offsets the Y of point k / 2.
        auto& coordinate = k % 2 == 0 ? points[size_t(k / 2)].X : points[size_t(k / 2)].Y;
        using TCoordinate = std::remove_reference_t<decltype(coordinate)>;
        // VT_I4 is read as a 32-bit integer and anything else as a double, then cast to the
        // record's coordinate type.
        coordinate = Type == VT_I4 ? TCoordinate(value.AsInt32()) : TCoordinate(value.AsDouble());
    }
    return points;
}

} // namespace

// --- Flashing and ripples ------------------------------------------------------

HRESULT TCCustomContainer::FlashPoint(int32_t X, int32_t Y)
{
    // One point is passed with High 0, the index of the last point, with no callback data and no
    // duplicate skipping.
    return Act([&](TCustomContainer& c) {
        const TPoint p{X, Y};
        c.FlashPoints(&p, 0, nullptr, {}, false);
    });
}

HRESULT TCCustomContainer::FlashFlatPoint(double X, double Y)
{
    return Act([&](TCustomContainer& c) {
        const TFlatPoint p{X, Y};
        c.FlashFlatPoints(&p, 0, nullptr, {}, false);
    });
}

// The third argument is not used; the point goes through transform kind 0.
HRESULT TCCustomContainer::FlashModelPoint(double X, double Y, int32_t)
{
    return Act([&](TCustomContainer& c) {
        const TModelPoint p{X, Y};
        c.FlashModelPoints(&p, 0, 0, nullptr, {}, false);
    });
}

HRESULT TCCustomContainer::FlashPoints(const TSafeArray* Coordinates)
{
    return Act([&](TCustomContainer& c) {
        // An empty or unusable array flashes nothing; the size minus one becomes High, and
        // duplicates are skipped because a point drawn twice in one pass with the XOR pen would
        // cancel its own square.
        const std::vector<TPoint> points = ArrayPoints<TPoint>(Coordinates, VT_I4);
        if (!points.empty())
            c.FlashPoints(points.data(), int(points.size()) - 1, nullptr, {}, true);
    });
}

HRESULT TCCustomContainer::FlashFlatPoints(const TSafeArray* Coordinates)
{
    return Act([&](TCustomContainer& c) {
        const std::vector<TFlatPoint> points = ArrayPoints<TFlatPoint>(Coordinates, VT_R8);
        if (!points.empty())
            c.FlashFlatPoints(points.data(), int(points.size()) - 1, nullptr, {}, true);
    });
}

HRESULT TCCustomContainer::FlashModelPoints(const TSafeArray* Coordinates, int32_t)
{
    return Act([&](TCustomContainer& c) {
        const std::vector<TModelPoint> points = ArrayPoints<TModelPoint>(Coordinates, VT_R8);
        if (!points.empty())
            c.FlashModelPoints(points.data(), int(points.size()) - 1, 0, nullptr, {}, true);
    });
}

HRESULT TCCustomContainer::RipplePoint(int32_t X, int32_t Y)
{
    return Act([&](TCustomContainer& c) { c.RipplePoint({X, Y}); });
}

HRESULT TCCustomContainer::RippleFlatPoint(double X, double Y)
{
    return Act([&](TCustomContainer& c) { c.RippleFlatPoint({X, Y}); });
}

HRESULT TCCustomContainer::RippleModelPoint(double X, double Y, int32_t)
{
    // As with the flash, the third argument is ignored and transform kind 0 is used.
    return Act([&](TCustomContainer& c) { c.RippleModelPoint({X, Y}, 0); });
}

// --- Surfaces ----------------------------------------------------------------

namespace {

// Surface must not be null; every caller here passes the result of TCustomContainer::Surface,
// which creates the surface when it is missing.
ComPtr<IContainerSurface> SurfaceInterface(TContainerSurface* Surface)
{
    return Surface->GetInterface().As<IContainerSurface>();
}

} // namespace

HRESULT TCCustomContainer::Get_ContentModelSurface(IContainerSurface** Value)
{
    // Each read goes through TCustomContainer::Surface, which rebinds the surface to the current
    // target DC before its interface is handed out.
    return ReadObject(Value, [](TCustomContainer& c) { return SurfaceInterface(c.GetContentModelSurface()); });
}

HRESULT TCCustomContainer::Get_ContentDeviceSurface(IContainerSurface** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) { return SurfaceInterface(c.GetContentDeviceSurface()); });
}

HRESULT TCCustomContainer::Get_ScreenModelSurface(IContainerSurface** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) { return SurfaceInterface(c.GetScreenModelSurface()); });
}

HRESULT TCCustomContainer::Get_ScreenDeviceSurface(IContainerSurface** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) { return SurfaceInterface(c.GetScreenDeviceSurface()); });
}

HRESULT TCCustomContainer::Get_MemoryModelSurface(IContainerSurface** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) { return SurfaceInterface(c.GetMemoryModelSurface()); });
}

HRESULT TCCustomContainer::Get_MemoryDeviceSurface(IContainerSurface** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) { return SurfaceInterface(c.GetMemoryDeviceSurface()); });
}

// --- Mode handlers -------------------------------------------------------------

HRESULT TCCustomContainer::Get_ModeHandler(IContainerModeHandler** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) {
        TContainerModeHandler* handler = c.ModeHandler();
        // No active mode handler gives a null interface rather than an error.
        return handler ? handler->GetInterface() : nullptr;
    });
}

// Tag and Data default to -1.
HRESULT TCCustomContainer::SetModeHandler(IContainerModeHandler* Handler) { return SetModeHandlerEx(Handler, -1, -1); }

HRESULT TCCustomContainer::SetModeHandlerEx(IContainerModeHandler* Handler, int32_t Tag, int32_t Data)
{
    return Act([&](TCustomContainer& c) {
        // If the argument does not map to a container mode handler, the current mode is left
        // unchanged.
        if (TContainerModeHandler* handler = ArgumentHandler(c, Handler))
            c.SetModeHandler(handler, Tag, Data);
    });
}

HRESULT TCCustomContainer::SetModeByName(const std::u16string& Name, int32_t Tag, int32_t Data)
{
    return Act([&](TCustomContainer& c) {
        // An empty name is ignored; otherwise it goes to the container as UTF-8.
        if (!Name.empty())
            c.SetModeByName(WideToUtf8(Name), Tag, Data);
    });
}

HRESULT TCCustomContainer::Get_ModeHandlerCount(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return c.GetModeHandlerCount(); });
}

HRESULT TCCustomContainer::Get_ModeHandlers(int32_t Index, IContainerModeHandler** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) { return c.GetModeHandler(Index)->GetInterface(); });
}

HRESULT TCCustomContainer::AddModeHandler(IContainerModeEvents* Events, IContainerModeHandler** Value)
{
    // Value is cleared before the early returns, so a null Events or a missing container yields
    // S_OK with a null handler, and an Events object without IContainerModeEvents yields
    // E_NOINTERFACE.
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    if (Events == nullptr || Container() == nullptr)
        return S_OK;
    const ComPtr<IContainerModeEvents> events = QueryAs<IContainerModeEvents>(Events);
    if (!events)
        return E_NOINTERFACE;
    return ReadObject(Value, [&](TCustomContainer& c) {
        // The new handler keeps its events sink and is handed to the container, which takes
        // ownership through the unique_ptr.
        auto handler = std::make_unique<TContainerModeCOM>(&c, 0);
        handler->Events = events;
        // The raw pointer is taken before the move, because handler is empty afterwards.
        TContainerModeHandler* added = handler.get();
        c.RegisterModeHandler(std::move(handler));
        return added->GetInterface();
    });
}
