/*
 * Backs the UseGdiPlus property of a container surface's automation object: reading answers false
 * once the surface is gone, writing rebinds only on a change, and RaiseSurfaceGone raises the
 * container-not-available exception.
 */
#include "containers/container_surface_object.h"

#include "containers/container_surfaces.h"

TContainerSurface* TCContainerSurface::ContainerSurface() const
{
    return static_cast<TContainerSurface*>(WrappedSurface());
}

HRESULT TCContainerSurface::Get_UseGdiPlus(WordBool* Value)
{
    if (Value == nullptr)
        return E_POINTER;
    return SafeCall([&] {
        TContainerSurface* surface = ContainerSurface();
        *Value = surface != nullptr && surface->GetUseGdiPlus();
    });
}

HRESULT TCContainerSurface::Set_UseGdiPlus(WordBool Value)
{
    return SafeCall([&] {
        TContainerSurface* surface = ContainerSurface();
        // Bind runs only when the asked mode differs from the current one, so setting the current
        // value does nothing.
        if (surface != nullptr && bool(Value) != surface->GetUseGdiPlus())
            surface->Bind(bool(Value));
    });
}

void TCContainerSurface::RaiseSurfaceGone() { RaiseContainerNotAvailable(); }
