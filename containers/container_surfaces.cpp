// The container's drawing surfaces: binding to the target's device context
// and the flat kinds' mapping.

#include "containers/container_surfaces.h"

#include "containers/container_surface_object.h"
#include "containers/custom_container.h"
#include "platform/forms/control_canvas.h"

// Raised by RequireContainer and by a surface automation object whose surface is gone.
void RaiseContainerNotAvailable() { throw Exception("Контейнер не доступен"); }

ComPtr<ICustomSurface> TContainerSurface::GetInterface()
{
    // The factory lambda makes a TCContainerSurface around this surface when ComObject needs one;
    // the object is then queried for ICustomSurface.
    const ComPtr<IUnknown> object =
        ComObject.Object([&] { return MakeModelComObject<TCContainerSurface, TModelSurface>(this); });
    return QueryAs<ICustomSurface>(object.Get());
}

TCustomContainer& TContainerSurface::RequireContainer() const
{
    // Once Container is null, every member that goes through here throws instead of touching the
    // container.
    if (Container == nullptr)
        RaiseContainerNotAvailable();
    return *Container;
}

void TContainerSurface::BindKind(TContainerSurfaceKind Kind, bool UseGdiPlus)
{
    TCustomContainer& container = RequireContainer();
    const HDC dc = container.SurfaceTargetDC(Kind);
    bool& flag = container.SurfaceUseGdiPlus[Kind];
    // Reattaches only when detached, when the kind's target DC changed, or when the GDI+ choice
    // differs; the choice is stored per kind in the container, so a surface recreated for that
    // kind binds the same way.
    if (Mode() == smDetached || dc != AttachedDC() || UseGdiPlus != flag) {
        flag = UseGdiPlus;
        Attach(dc, UseGdiPlus);
    }
}

bool TContainerSurface::KindUseGdiPlus(TContainerSurfaceKind Kind) const
{
    return RequireContainer().SurfaceUseGdiPlus[Kind];
}

TPoint TContainerScreenModelSurface::ModelToDevice(const TModelPoint& Point)
{
    // The screen model surface takes model points as flat points, using transform kind 0.
    return RequireContainer().FlatToDevice(Point);
}

void TContainerScreenModelSurface::ModelToDeviceArray(const TModelPoint* Points, TPoint* Out, int Count)
{
    RequireContainer().GetTransformator(0).FlatToDevice(Count, Points, Out);
}

// --- The container's side ------------------------------------------------

HDC TCustomContainer::SurfaceTargetDC(TContainerSurfaceKind Kind)
{
    // Screen kinds draw on the window canvas, memory kinds on the paint bitmap, and the content
    // kinds fall to the default, the content bitmap.
    switch (Kind) {
    case cskScreenDevice:
    case cskScreenModel: return Canvas()->GetHandle();
    case cskMemoryDevice:
    case cskMemoryModel: return PaintBitmap().Canvas().GetHandle();
    default: return GetContentBitmap().Canvas().GetHandle();
    }
}

TContainerSurface* TCustomContainer::Surface(TContainerSurfaceKind Kind)
{
    // Surfaces are created on first request, one per kind, and rebound on every request so a
    // changed DC or GDI+ choice takes effect before the caller draws.
    std::unique_ptr<TContainerSurface>& surface = Surfaces[Kind];
    if (!surface) {
        switch (Kind) {
        case cskScreenDevice: surface = std::make_unique<TContainerScreenDeviceSurface>(this); break;
        case cskScreenModel: surface = std::make_unique<TContainerScreenModelSurface>(this); break;
        case cskMemoryDevice: surface = std::make_unique<TContainerMemoryDeviceSurface>(this); break;
        case cskMemoryModel: surface = std::make_unique<TContainerMemoryModelSurface>(this); break;
        case cskContentDevice: surface = std::make_unique<TContainerContentDeviceSurface>(this); break;
        case cskContentModel: surface = std::make_unique<TContainerContentModelSurface>(this); break;
        }
    }
    surface->Bind(SurfaceUseGdiPlus[Kind]);
    return surface.get();
}

TContainerSurface* TCustomContainer::GetScreenDeviceSurface() { return Surface(cskScreenDevice); }
TContainerSurface* TCustomContainer::GetScreenModelSurface() { return Surface(cskScreenModel); }
TContainerSurface* TCustomContainer::GetMemoryDeviceSurface() { return Surface(cskMemoryDevice); }
TContainerSurface* TCustomContainer::GetMemoryModelSurface() { return Surface(cskMemoryModel); }
TContainerSurface* TCustomContainer::GetContentDeviceSurface() { return Surface(cskContentDevice); }
TContainerSurface* TCustomContainer::GetContentModelSurface() { return Surface(cskContentModel); }

void TCustomContainer::FreeSurfaces(TContainerSurfaceKind Device, TContainerSurfaceKind Model)
{
    Surfaces[Device].reset();
    Surfaces[Model].reset();
}

void TCustomContainer::ContentBitmapReplaced()
{
    // The content surfaces are dropped so the next request creates new ones bound to the new
    // bitmap's DC.
    FreeSurfaces(cskContentDevice, cskContentModel);
    ContentBitmapLink.reset();
}
