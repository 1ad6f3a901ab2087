#pragma once
// The automation objects of drawing surfaces. TCCustomSurfaceOf<I> wraps a
// TModelSurface behind ICustomSurface (or an interface extending it) and
// forwards every member to the surface; TCModelSurface adds IModelSurface's
// mode and attachment for a plain surface that the client attaches itself.
//
// The objects are made only by their surfaces (TModelSurface::GetInterface)
// or directly by code of the program: no class factory makes them and they
// do not count for the server's lifetime. The surface and its object keep
// plain links to each other and whichever goes first clears the other's; a
// member of an object whose surface is gone fails (only Surface and Mode
// answer, with null and 0).
//
// Point lists come as Count points or as a one-dimensional array of doubles
// X0, Y0, X1, Y1, ... (SafeArrayToPoints).

#include "foundation/automation/automation_errors.h"
#include "foundation/automation/com_object_link.h"
#include "graphics/model_surface.h"
#include "platform/com/auto_object.h"
#include "platform/text/wide_string.h"
#include "typelib/surface_interfaces.h"

#include <memory>
#include <optional>
#include <span>

// The points of an array of doubles: (number of elements) div 2 points, an
// element that cannot be read or holds no double taken as 0. Nullopt when
// the array is missing, has more or fewer than one dimension, or its bounds
// cannot be read: the member then draws nothing and succeeds.
std::optional<TModelPointDynArray> SafeArrayToPoints(const TSafeArray* Array);

// The window Window names, refused ("Окно не найдено") unless it is a live
// widget of the application; nothing it points at is read before that.
QWidget* CheckedWindow(QWidget* Window);

template <class I>
class TCCustomSurfaceOf : public TAutoObject<I> {
public:
    // Keeps Surface without owning it; without one, the object makes a
    // surface of its own and owns it.
    explicit TCCustomSurfaceOf(TModelSurface* Surface) { Initialize(Surface); }

    HRESULT Surface(TModelSurface** Value) override
    {
        if (Value == nullptr)
            return E_POINTER;
        *Value = WrappedSurface();
        return S_OK;
    }
    HRESULT PointBuffer(int32_t Count, TPoint** Value) override
    {
        return Forward(Value, [&](TModelSurface& s) { *Value = s.GetDevicePointBuffer(Count); });
    }
    HRESULT ModelToDevice(double X, double Y, int32_t* DeviceX, int32_t* DeviceY) override
    {
        if (DeviceX == nullptr || DeviceY == nullptr)
            return E_POINTER;
        return Forward([&](TModelSurface& s) {
            const TPoint p = s.ModelToDevice({X, Y});
            *DeviceX = p.X;
            *DeviceY = p.Y;
        });
    }
    HRESULT ModelToDeviceArray(const TDoublePoint* ModelPoints, TPoint* DevicePoints, int32_t Count) override
    {
        if (Count > 0 && (ModelPoints == nullptr || DevicePoints == nullptr))
            return E_POINTER;
        return Forward([&](TModelSurface& s) { s.ModelToDeviceArray(ModelPoints, DevicePoints, Count); });
    }
    HRESULT DC(HDC* Value) override
    {
        return Forward(Value, [&](TModelSurface& s) { *Value = s.DC(); });
    }
    HRESULT Canvas(TCanvas** Value) override
    {
        return Forward(Value, [&](TModelSurface& s) { *Value = &s.Canvas(); });
    }
    HRESULT Graphics(TGpGraphics** Value) override
    {
        return Forward(Value, [&](TModelSurface& s) { *Value = &s.Graphics(); });
    }
    HRESULT SetPen(TColor Color, double Width, int32_t Style) override
    {
        return Forward([&](TModelSurface& s) { s.SetPen(Color, TPenStyle(Style), Width, LineCapRound); });
    }
    HRESULT SetBrush(TColor Color, int32_t Style) override
    {
        return Forward([&](TModelSurface& s) { s.SetBrush(Color, TBrushStyle(Style)); });
    }
    HRESULT SetFont(const std::u16string& Name, double Size, int32_t Style) override
    {
        return Forward([&](TModelSurface& s) { s.SetFont(WideToUtf8(Name), TFontStyles(Style), Size); });
    }
    HRESULT Line(double X1, double Y1, double X2, double Y2) override
    {
        return Forward([&](TModelSurface& s) { s.DrawLine(X1, Y1, X2, Y2); });
    }
    HRESULT PolylineArray(const TSafeArray* Points) override
    {
        return ForwardArray(Points, &TModelSurface::DrawPolyline);
    }
    HRESULT Polyline(const TDoublePoint* Points, int32_t Count) override
    {
        return ForwardPoints(Points, Count, &TModelSurface::DrawPolyline);
    }
    HRESULT BezierArray(const TSafeArray* Points) override { return ForwardArray(Points, &TModelSurface::DrawBezier); }
    HRESULT Bezier(const TDoublePoint* Points, int32_t Count) override
    {
        return ForwardPoints(Points, Count, &TModelSurface::DrawBezier);
    }
    HRESULT Arc(double Left, double Top, double Right, double Bottom, double StartX, double StartY, double EndX,
                double EndY) override
    {
        return Forward(
            [&](TModelSurface& s) { s.DrawArc({Left, Top, Right, Bottom}, {StartX, StartY}, {EndX, EndY}); });
    }
    HRESULT FramePolygonArray(const TSafeArray* Points) override
    {
        return ForwardArray(Points, &TModelSurface::FramePolygon);
    }
    HRESULT FramePolygon(const TDoublePoint* Points, int32_t Count) override
    {
        return ForwardPoints(Points, Count, &TModelSurface::FramePolygon);
    }
    HRESULT FrameRect(double Left, double Top, double Right, double Bottom) override
    {
        return ForwardRect({Left, Top, Right, Bottom}, &TModelSurface::FrameRect);
    }
    HRESULT FrameEllipse(double Left, double Top, double Right, double Bottom) override
    {
        return ForwardRect({Left, Top, Right, Bottom}, &TModelSurface::FrameEllipse);
    }
    HRESULT FillPolygonArray(const TSafeArray* Points) override
    {
        return ForwardArray(Points, &TModelSurface::FillPolygon);
    }
    HRESULT FillPolygon(const TDoublePoint* Points, int32_t Count) override
    {
        return ForwardPoints(Points, Count, &TModelSurface::FillPolygon);
    }
    HRESULT FillRect(double Left, double Top, double Right, double Bottom) override
    {
        return ForwardRect({Left, Top, Right, Bottom}, &TModelSurface::FillRect);
    }
    HRESULT FillEllipse(double Left, double Top, double Right, double Bottom) override
    {
        return ForwardRect({Left, Top, Right, Bottom}, &TModelSurface::FillEllipse);
    }
    HRESULT Text(double X, double Y, const std::u16string& Text) override
    {
        return Forward([&](TModelSurface& s) { s.DrawText({X, Y}, WideToUtf8(Text)); });
    }

protected:
    // The surface; null once it is gone.
    TModelSurface* WrappedSurface() const { return link_ ? link_->Get() : nullptr; }

    // The error of a member called after the surface is gone.
    [[noreturn]] virtual void RaiseSurfaceGone() { RaiseDetachedAutomationObject(); }

    // Runs Body on the surface: the failure result when the surface is gone
    // or Body raises.
    template <class Body>
    HRESULT Forward(Body&& body)
    {
        return this->SafeCall([&] {
            TModelSurface* surface = WrappedSurface();
            if (surface == nullptr)
                RaiseSurfaceGone();
            body(*surface);
        });
    }
    // The same for a member with a result pointer.
    template <class T, class Body>
    HRESULT Forward(T* Value, Body&& body)
    {
        if (Value == nullptr)
            return E_POINTER;
        return Forward(body);
    }

private:
    using TPointsDrawing = void (TModelSurface::*)(std::span<const TModelPoint>);
    using TRectDrawing = void (TModelSurface::*)(const TModelRect&);

    // Declared before the link, so that the link lets go of the surface
    // before an owned surface is freed.
    std::unique_ptr<TModelSurface> owned_;
    std::optional<TModelLink<TModelSurface>> link_;

    void Initialize(TModelSurface* Surface)
    {
        if (Surface == nullptr) {
            owned_ = std::make_unique<TModelSurface>();
            Surface = owned_.get();
        }
        link_.emplace(this->GetUnknown(), Surface);
    }

    HRESULT ForwardPoints(const TDoublePoint* Points, int32_t Count, TPointsDrawing Draw)
    {
        if (Count > 0 && Points == nullptr)
            return E_POINTER;
        const size_t count = Count > 0 ? size_t(Count) : 0;
        return Forward([&](TModelSurface& s) { (s.*Draw)({Points, count}); });
    }
    HRESULT ForwardArray(const TSafeArray* Points, TPointsDrawing Draw)
    {
        const std::optional<TModelPointDynArray> points = SafeArrayToPoints(Points);
        if (!points)
            return S_OK;
        return Forward([&](TModelSurface& s) { (s.*Draw)(*points); });
    }
    HRESULT ForwardRect(const TModelRect& Rect, TRectDrawing Draw)
    {
        return Forward([&](TModelSurface& s) { (s.*Draw)(Rect); });
    }
};

using TCCustomSurface = TCCustomSurfaceOf<ICustomSurface>;

class TCModelSurface : public TCCustomSurfaceOf<IModelSurface> {
public:
    using TCCustomSurfaceOf<IModelSurface>::TCCustomSurfaceOf;

    HRESULT Mode(int32_t* Value) override;
    HRESULT Attach(HDC DC, WordBool UseGdiPlus) override;
    // Window must be a live widget of the application.
    HRESULT AttachWindow(QWidget* Window, WordBool UseGdiPlus) override;
};
