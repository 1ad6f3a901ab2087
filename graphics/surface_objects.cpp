/*
 * Helpers and members of the surface automation objects. SafeArrayToPoints turns a one-dimensional
 * array of doubles into points for the ...Array drawing members. CheckedWindow refuses a widget
 * the application does not know. TCModelSurface either reads the wrapped surface's mode or passes
 * attachment to it through Forward.
 */
#include "graphics/surface_objects.h"

#include <QApplication>
#include <QWidget>

std::optional<TModelPointDynArray> SafeArrayToPoints(const TSafeArray* Array)
{
    int32_t low = 0, high = 0;
    if (Array == nullptr || Array->DimCount() != 1 || FAILED(Array->GetLBound(1, &low)) ||
        FAILED(Array->GetUBound(1, &high)))
        return std::nullopt;
    // Counted in 64 bits so that wide bounds cannot overflow int32; a high below low gives no
    // points.
    const int64_t elements = int64_t(high) - low + 1;
    // An odd count drops the last element: bounds 0..4 give 5 elements and 2 points, and element 4
    // is never read.
    TModelPointDynArray points(elements > 0 ? size_t(elements / 2) : 0);
    for (size_t k = 0; k < points.size() * 2; ++k) {
        const int32_t index = int32_t(low + int64_t(k));
        OleVariant value;
        if (FAILED(Array->GetElement({&index, 1}, value)) || value.Type() != VT_R8)
            continue;
        double& coordinate = k % 2 == 0 ? points[k / 2].X : points[k / 2].Y;
        coordinate = value.AsDouble();
    }
    return points;
}

QWidget* CheckedWindow(QWidget* Window)
{
    if (!QApplication::allWidgets().contains(Window))
        throw Exception("Окно не найдено");
    return Window;
}

HRESULT TCModelSurface::Mode(int32_t* Value)
{
    if (Value == nullptr)
        return E_POINTER;
    const TModelSurface* surface = WrappedSurface();
    *Value = surface != nullptr ? surface->Mode() : int32_t(TModelSurface::smDetached);
    return S_OK;
}

HRESULT TCModelSurface::Attach(HDC DC, WordBool UseGdiPlus)
{
    return Forward([&](TModelSurface& s) { s.Attach(DC, bool(UseGdiPlus)); });
}

HRESULT TCModelSurface::AttachWindow(QWidget* Window, WordBool UseGdiPlus)
{
    return Forward([&](TModelSurface& s) {
        // A null window is the surface's own refusal.
        s.AttachWindow(Window != nullptr ? CheckedWindow(Window) : nullptr, bool(UseGdiPlus));
    });
}
