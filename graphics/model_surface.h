#pragma once
// TModelSurface: a drawing target in model coordinates. The rest of the
// system draws lines, polylines, polygons, Béziers, rectangles, ellipses,
// arcs and texts on it with a current pen, brush and font.
//
// A surface is attached to a device context or to a window, and draws in
// one of two modes: plain drawing through a canvas (whole pixels, no
// antialiasing), or antialiased drawing through a graphics object. Every
// model point reaches the device through ModelToDevice; the base class only
// rounds the coordinates, and surfaces of a view override the mapping with
// their coordinate chain, which then governs both modes.
//
// Colours are TColor values; the top byte is ignored in both modes, so
// system colour codes are not resolved. The surface never owns the device
// context or the window it draws on.

#include "foundation/automation/com_object_link.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/gdiplus.h"
#include "platform/system/exceptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class ICustomSurface;
class QWidget;

// The surface's refusals: "Параметр ADC не задан", "Метод Attach не вызван",
// "Surface находится не в режиме GDI", "Surface находится не в режиме GDI+".
class ESurfaceException : public Exception {
public:
    using Exception::Exception;
};

// The antialiased drawing's colour of a TColor: opaque, with the low three
// bytes as red, green and blue; the top byte is ignored.
ARGB SurfaceColorToARGB(TColor Color);

class TModelSurface {
public:
    enum : uint8_t { smDetached = 0, smGdi = 1, smGdiPlus = 2 };

    TModelSurface();
    // Clears the automation object's link, detaches and frees the buffers.
    virtual ~TModelSurface();
    TModelSurface(const TModelSurface&) = delete;
    TModelSurface& operator=(const TModelSurface&) = delete;

    // The automation object, made on the first request; it keeps a plain
    // link to this surface, and whichever goes first clears the other's.
    TComObjectLink ComObject{this};
    virtual ComPtr<ICustomSurface> GetInterface();

    // One model point to one device pixel: both coordinates rounded to the
    // nearest integer, halves to the even one.
    virtual TPoint ModelToDevice(const TModelPoint& Point);
    // Count points through ModelToDevice, in index order.
    virtual void ModelToDeviceArray(const TModelPoint* Points, TPoint* Out, int Count);
    // ModelToDevice with the integers as floats: the antialiased drawing
    // uses whole-pixel coordinates too.
    TGpPointF ModelToFloatDevice(const TModelPoint& Point);
    void ModelToFloatDeviceArray(const TModelPoint* Points, TGpPointF* Out, int Count);

    // --- Attachment ---
    uint8_t Mode() const { return mode_; }
    // The device context attached; 0 when detached or attached to a window.
    HDC AttachedDC() const { return window_ == nullptr ? dc_ : 0; }
    // Detaches first; DC must name a live device context.
    void Attach(HDC DC, bool UseGdiPlus);
    // The same for a window; its device context is taken when first needed.
    void AttachWindow(QWidget* Window, bool UseGdiPlus);
    // Frees the canvas and the graphics object with its pen, brush and font,
    // gives a window's device context back; nothing when detached.
    void Detach();
    // Raises "Метод Attach не вызван" while detached.
    void CheckAttached() const;

    // --- The objects the surface draws through, made on first use ---
    // Plain mode only.
    TCanvas& Canvas();
    // Plain mode only; a window's context once Canvas has taken it, else 0.
    HDC DC();
    // Antialiased mode only; made with smoothing and the default pen (black,
    // solid, 1.0, round caps), brush (black, solid) and font ("Arial", 10
    // points).
    TGpGraphics& Graphics();

    // --- Pen, brush and font ---
    // Hatches on a transparent background; bsClear leaves no brush in the
    // antialiased mode.
    void SetBrush(TColor Color, TBrushStyle Style);
    // Width rounded to whole pixels in the plain mode, which ignores Cap;
    // psClear leaves no pen in the antialiased mode.
    void SetPen(TColor Color, TPenStyle Style, double Width, GpLineCap Cap);
    // Size in points; an unknown family draws in the generic sans-serif one.
    void SetFont(const std::string& Name, TFontStyles Style, double Size);

    // The antialiased mode's tools; none while the style is clear.
    const std::optional<TGpPen>& GdiPlusPen() const { return gpPen_; }
    const std::optional<TGpBrush>& GdiPlusBrush() const { return gpBrush_; }
    const std::optional<TGpFont>& GdiPlusFont() const { return gpFont_; }

    // --- Drawing in model coordinates ---
    // Polylines and polygons draw nothing without points, Béziers nothing
    // with three points or fewer. Outlines need a pen, fills and texts a
    // brush.
    void DrawLine(double X1, double Y1, double X2, double Y2);
    void DrawPolyline(std::span<const TModelPoint> Points);
    void DrawPolygon(std::span<const TModelPoint> Points, bool Filled);
    void DrawBezier(std::span<const TModelPoint> Points);
    // Ellipses and arcs lie in the device rectangle spanned by the images of
    // (Left, Top) and (Right, Bottom).
    void DrawEllipse(const TModelRect& Rect, bool Filled);
    // Counter-clockwise on the device from the radial through Start to the
    // radial through End; the whole ellipse when the two coincide.
    void DrawArc(const TModelRect& Rect, const TModelPoint& Start, const TModelPoint& End);
    // Text (UTF-8) in the brush colour with its top-left corner at Point, on
    // a transparent background.
    void DrawText(const TModelPoint& Point, const std::string& Text);

    void FramePolygon(std::span<const TModelPoint> Points) { DrawPolygon(Points, false); }
    void FillPolygon(std::span<const TModelPoint> Points) { DrawPolygon(Points, true); }
    void FrameEllipse(const TModelRect& Rect) { DrawEllipse(Rect, false); }
    void FillEllipse(const TModelRect& Rect) { DrawEllipse(Rect, true); }
    // The polygon of the corners (Left, Top), (Right, Top), (Right, Bottom),
    // (Left, Bottom), each mapped on its own.
    void FrameRect(const TModelRect& Rect);
    void FillRect(const TModelRect& Rect);

    // --- Point buffers: reused by every drawing call, they only grow ---
    // Room for at least Count points; valid until the next drawing call.
    TPoint* GetDevicePointBuffer(int Count);
    TGpPointF* GetFloatPointBuffer(int Count);
    int DevicePointCapacity() const { return deviceCapacity_; }
    int FloatPointCapacity() const { return floatCapacity_; }

private:
    HDC dc_ = 0;
    QWidget* window_ = nullptr;
    uint8_t mode_ = smDetached;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<TGpGraphics> graphics_;
    std::optional<TGpPen> gpPen_;
    std::optional<TGpBrush> gpBrush_;
    std::optional<TGpFont> gpFont_;
    std::unique_ptr<TPoint[]> devicePoints_;
    std::unique_ptr<TGpPointF[]> floatPoints_;
    int deviceCapacity_ = 0;
    int floatCapacity_ = 0;

    void AttachTo(HDC DC, QWidget* Window, bool UseGdiPlus);
    // The device points of Points, in the integer buffer.
    TPoint* DevicePoints(std::span<const TModelPoint> Points);
    TGpPointF* FloatPoints(std::span<const TModelPoint> Points);
    TRect DeviceRect(const TModelRect& Rect);
    TGpRectF FloatDeviceRect(const TModelRect& Rect);
};
