#pragma once
// TCContainerSurface: the automation object of a container's drawing
// surface (IContainerSurface). It draws as any surface object does and adds
// the choice of the antialiased mode. It does not own its surface; once the
// container has let the surface go (its window or bitmap went away, or the
// container itself), the drawing members fail with "Контейнер не доступен"
// and UseGdiPlus answers false.

#include "graphics/surface_objects.h"
#include "typelib/surface_interfaces.h"

class TContainerSurface;

class TCContainerSurface final : public TCCustomSurfaceOf<IContainerSurface> {
public:
    explicit TCContainerSurface(TModelSurface* Surface) : TCCustomSurfaceOf<IContainerSurface>(Surface) {}

    HRESULT Get_UseGdiPlus(WordBool* Value) override;
    HRESULT Set_UseGdiPlus(WordBool Value) override;

protected:
    [[noreturn]] void RaiseSurfaceGone() override;

private:
    TContainerSurface* ContainerSurface() const;
};
