#pragma once
// The container's six drawing surfaces, for outside code that draws on a
// container without handling device contexts (the container's automation
// clients). They differ in where they draw (the window, the per-paint copy
// or the content bitmap) and in the coordinates they take (device pixels,
// or the container's flat plane through the current view).
//
// Each kind exists at most once per container, made on first ask and owned
// by the container, which binds it again to the right device context at
// every ask (TCustomContainer::GetScreenDeviceSurface and the others): ask
// for the surface before each use. A surface whose window or bitmap went
// away is freed by the container; one that has lost its container refuses
// to bind with "Контейнер не доступен".

#include "graphics/model_surface.h"

#include <cstdint>

class TCustomContainer;

enum TContainerSurfaceKind : uint8_t {
    cskScreenDevice,
    cskScreenModel,
    cskMemoryDevice,
    cskMemoryModel,
    cskContentDevice,
    cskContentModel,
};
inline constexpr int ContainerSurfaceKindCount = 6;

// Raises "Контейнер не доступен".
[[noreturn]] void RaiseContainerNotAvailable();

class TContainerSurface : public TModelSurface {
public:
    explicit TContainerSurface(TCustomContainer* AContainer) : Container(AContainer) {}

    // Plain link; cleared when the container lets the surface go.
    TCustomContainer* Container;

    // The automation object of a container surface (IContainerSurface).
    ComPtr<ICustomSurface> GetInterface() override;
    // Attaches to the target's current device context when that changed,
    // when detached, or when UseGdiPlus differs from the container's flag
    // of the kind (which then takes UseGdiPlus); else keeps pen, brush and
    // font as they are.
    virtual void Bind(bool UseGdiPlus) = 0;
    // The container's flag of the kind.
    virtual bool GetUseGdiPlus() = 0;

protected:
    void BindKind(TContainerSurfaceKind Kind, bool UseGdiPlus);
    bool KindUseGdiPlus(TContainerSurfaceKind Kind) const;
    TCustomContainer& RequireContainer() const;
};

// The window's canvas in device pixels.
class TContainerScreenDeviceSurface : public TContainerSurface {
public:
    using TContainerSurface::TContainerSurface;
    void Bind(bool UseGdiPlus) override { BindKind(cskScreenDevice, UseGdiPlus); }
    bool GetUseGdiPlus() override { return KindUseGdiPlus(cskScreenDevice); }
};

// The window's canvas in flat coordinates: mapped as the container shows
// its plane (FlatToDevice), arrays through its transformator of kind 0.
class TContainerScreenModelSurface : public TContainerSurface {
public:
    using TContainerSurface::TContainerSurface;
    void Bind(bool UseGdiPlus) override { BindKind(cskScreenModel, UseGdiPlus); }
    bool GetUseGdiPlus() override { return KindUseGdiPlus(cskScreenModel); }
    TPoint ModelToDevice(const TModelPoint& Point) override;
    void ModelToDeviceArray(const TModelPoint* Points, TPoint* Out, int Count) override;
};

// The content bitmap in flat coordinates.
class TContainerContentModelSurface : public TContainerScreenModelSurface {
public:
    using TContainerScreenModelSurface::TContainerScreenModelSurface;
    void Bind(bool UseGdiPlus) override { BindKind(cskContentModel, UseGdiPlus); }
    bool GetUseGdiPlus() override { return KindUseGdiPlus(cskContentModel); }
};

// The per-paint copy in flat coordinates.
class TContainerMemoryModelSurface : public TContainerScreenModelSurface {
public:
    using TContainerScreenModelSurface::TContainerScreenModelSurface;
    void Bind(bool UseGdiPlus) override { BindKind(cskMemoryModel, UseGdiPlus); }
    bool GetUseGdiPlus() override { return KindUseGdiPlus(cskMemoryModel); }
};

// The per-paint copy in device pixels.
class TContainerMemoryDeviceSurface : public TContainerSurface {
public:
    using TContainerSurface::TContainerSurface;
    void Bind(bool UseGdiPlus) override { BindKind(cskMemoryDevice, UseGdiPlus); }
    bool GetUseGdiPlus() override { return KindUseGdiPlus(cskMemoryDevice); }
};

// The content bitmap in device pixels.
class TContainerContentDeviceSurface : public TContainerSurface {
public:
    using TContainerSurface::TContainerSurface;
    void Bind(bool UseGdiPlus) override { BindKind(cskContentDevice, UseGdiPlus); }
    bool GetUseGdiPlus() override { return KindUseGdiPlus(cskContentDevice); }
};
