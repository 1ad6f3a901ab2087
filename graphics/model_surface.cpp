// The surface's life, attachment, tools, point buffers and mapping. The
// drawing operations are in surface_drawing.cpp.

#include "graphics/model_surface.h"

#include "graphics/surface_objects.h"
#include "platform/drawing/screen_image.h"
#include "platform/text/rounding.h"

namespace {

// Canvas and DC raise this in every mode but the plain one, including while detached; being
// noreturn, callers need no value after the call.
[[noreturn]] void RaiseNotGdi() { throw ESurfaceException("Surface находится не в режиме GDI"); }

// Each pen style without a dash pattern of its own draws solid, psSolid and psInsideFrame
// included; psClear never gets here because SetPen returns before asking.
GpDashStyle DashStyleOf(TPenStyle Style)
{
    switch (Style) {
    case psDash: return DashStyleDash;
    case psDot: return DashStyleDot;
    case psDashDot: return DashStyleDashDot;
    case psDashDotDot: return DashStyleDashDotDot;
    default: return DashStyleSolid;
    }
}

// Gives no hatch for bsSolid, bsClear and every other style; SetBrush handles bsSolid before
// asking, so an empty result leaves the surface with no brush.
std::optional<GpHatchStyle> HatchOf(TBrushStyle Style)
{
    switch (Style) {
    case bsHorizontal: return HatchStyleHorizontal;
    case bsVertical: return HatchStyleVertical;
    case bsFDiagonal: return HatchStyleForwardDiagonal;
    case bsBDiagonal: return HatchStyleBackwardDiagonal;
    case bsCross: return HatchStyleCross;
    case bsDiagCross: return HatchStyleDiagonalCross;
    default: return std::nullopt;
    }
}

// The plain drawing's colour: the low three bytes.
TColor PlainColor(TColor Color) { return Color & 0x00FFFFFF; }

}  // namespace

ARGB SurfaceColorToARGB(TColor Color)
{
    // Alpha is always 255, so no TColor is ever drawn translucent in the antialiased mode.
    return MakeARGB(255, GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

TModelSurface::TModelSurface() = default;

TModelSurface::~TModelSurface() { Detach(); }

ComPtr<ICustomSurface> TModelSurface::GetInterface()
{
    const ComPtr<IUnknown> object =
        ComObject.Object([&] { return MakeModelComObject<TCModelSurface, TModelSurface>(this); });
    return QueryAs<ICustomSurface>(object.Get());
}

TPoint TModelSurface::ModelToDevice(const TModelPoint& Point)
{
    return {RoundToInt32(Point.X), RoundToInt32(Point.Y)};
}

void TModelSurface::ModelToDeviceArray(const TModelPoint* Points, TPoint* Out, int Count)
{
    // Goes through the virtual ModelToDevice point by point, so a surface that overrides only that
    // mapping still governs whole arrays.
    for (int i = 0; i < Count; ++i)
        Out[i] = ModelToDevice(Points[i]);
}

TGpPointF TModelSurface::ModelToFloatDevice(const TModelPoint& Point)
{
    // Rounds through the virtual mapping first, so float points land on the same whole pixels as
    // the plain mode's points.
    const TPoint p = ModelToDevice(Point);
    return {float(p.X), float(p.Y)};
}

void TModelSurface::ModelToFloatDeviceArray(const TModelPoint* Points, TGpPointF* Out, int Count)
{
    for (int i = 0; i < Count; ++i)
        Out[i] = ModelToFloatDevice(Points[i]);
}

void TModelSurface::Attach(HDC DC, bool UseGdiPlus) { AttachTo(DC, nullptr, UseGdiPlus); }

void TModelSurface::AttachWindow(QWidget* Window, bool UseGdiPlus) { AttachTo(0, Window, UseGdiPlus); }

void TModelSurface::AttachTo(HDC DC, QWidget* Window, bool UseGdiPlus)
{
    // Detaching first frees the old canvas or graphics object and gives back a window's context
    // before the new target is stored; a refused call therefore leaves the surface detached.
    Detach();
    if (DC == 0 && Window == nullptr)
        throw ESurfaceException("Параметр ADC не задан");
    if (DC != 0)
        DeviceContext(DC);  // refuses an id that names no context
    // With a window DC is 0 here, so dc_ stays empty until Canvas or Graphics takes the window's
    // context.
    dc_ = DC;
    window_ = Window;
    mode_ = UseGdiPlus ? smGdiPlus : smGdi;
}

void TModelSurface::Detach()
{
    canvas_.reset();
    gpPen_.reset();
    gpFont_.reset();
    gpBrush_.reset();
    // Shutdown runs only when a graphics object exists, matching the single startup that Graphics
    // made for it.
    if (graphics_) {
        graphics_.reset();
        GdiplusShutdown();
    }
    // Only a context taken from a window is given back; a context passed to Attach stays with its
    // caller.
    if (window_ != nullptr && dc_ != 0)
        ReleaseDC(window_, dc_);
    dc_ = 0;
    window_ = nullptr;
    mode_ = smDetached;
}

void TModelSurface::CheckAttached() const
{
    if (mode_ == smDetached)
        throw ESurfaceException("Метод Attach не вызван");
}

TCanvas& TModelSurface::Canvas()
{
    if (mode_ != smGdi)
        RaiseNotGdi();
    if (!canvas_) {
        // In window mode the context is taken here, on first need, and kept until Detach.
        if (window_ != nullptr && dc_ == 0)
            dc_ = GetDC(window_);
        canvas_ = std::make_unique<TCanvas>(dc_);
    }
    return *canvas_;
}

HDC TModelSurface::DC()
{
    if (mode_ != smGdi)
        RaiseNotGdi();
    return dc_;
}

TGpGraphics& TModelSurface::Graphics()
{
    if (mode_ != smGdiPlus)
        throw ESurfaceException("Surface находится не в режиме GDI+");
    if (!graphics_) {
        // A window is drawn through a context on its screen image.
        if (window_ != nullptr && dc_ == 0)
            dc_ = GetDC(window_);
        GdiplusStartup();
        // If the graphics object cannot be made, the startup is undone here, because Detach only
        // shuts down when graphics_ is set.
        try {
            graphics_ = std::make_unique<TGpGraphics>(dc_);
        } catch (...) {
            GdiplusShutdown();
            throw;
        }
        graphics_->SetSmoothingMode(SmoothingModeHighQuality);
        // graphics_ is already assigned, so the Graphics call inside SetPen, SetBrush and SetFont
        // returns it instead of starting again.
        SetPen(clBlack, psSolid, 1.0, LineCapRound);
        SetBrush(clBlack, bsSolid);
        SetFont("Arial", 0, 10);
    }
    return *graphics_;
}

void TModelSurface::SetBrush(TColor Color, TBrushStyle Style)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        canvas.Brush.Color = PlainColor(Color);
        canvas.Brush.Style = Style;
        return;
    }
    // CheckAttached has passed and the mode is not plain, so this call makes sure the graphics
    // object and its defaults exist before the brush is replaced.
    Graphics();
    // Cleared first, so a style that is neither solid nor a hatch, such as bsClear, leaves no
    // brush.
    gpBrush_.reset();
    if (Style == bsSolid) {
        gpBrush_ = TGpBrush{SurfaceColorToARGB(Color), std::nullopt, 0};
    } else if (const std::optional<GpHatchStyle> hatch = HatchOf(Style)) {
        gpBrush_ = TGpBrush{SurfaceColorToARGB(Color), hatch, 0};
    }
}

void TModelSurface::SetPen(TColor Color, TPenStyle Style, double Width, GpLineCap Cap)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        canvas.Pen.Width = RoundToInt32(Width);
        canvas.Pen.Color = PlainColor(Color);
        canvas.Pen.Style = Style;
        return;
    }
    Graphics();
    gpPen_.reset();
    if (Style == psClear)
        return;
    TGpPen pen;
    pen.Color = SurfaceColorToARGB(Color);
    pen.Width = float(Width);
    pen.StartCap = Cap;
    pen.EndCap = Cap;
    pen.DashStyle = DashStyleOf(Style);
    // Inside-frame pens draw solid, since DashStyleOf has no dash for this style, and sit inside
    // the outline.
    if (Style == psInsideFrame)
        pen.Alignment = PenAlignmentInset;
    gpPen_ = pen;
}

void TModelSurface::SetFont(const std::string& Name, TFontStyles Style, double Size)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        canvas.Font.SetSize(RoundToInt32(Size));
        canvas.Font.Name = Name;
        canvas.Font.Style = Style;
        return;
    }
    Graphics();
    gpFont_.reset();
    TGpFont font;
    // Any failure to make the named font falls back to the generic family at the same size and
    // style.
    if (CreateFont(Name, float(Size), Style, UnitPoint, font) != Ok)
        font = GenericSansSerifFont(float(Size), Style, UnitPoint);
    gpFont_ = font;
}

TPoint* TModelSurface::GetDevicePointBuffer(int Count)
{
    // The buffer only grows: with room for 10, a request for 4 returns it unchanged, and a request
    // for 12 replaces it, its old contents lost. The capacity is zeroed before allocating, so a
    // failed allocation leaves capacity 0 beside the freed buffer.
    if (Count > deviceCapacity_) {
        deviceCapacity_ = 0;
        devicePoints_.reset();
        devicePoints_ = std::make_unique_for_overwrite<TPoint[]>(Count);
        deviceCapacity_ = Count;
    }
    return devicePoints_.get();
}

TGpPointF* TModelSurface::GetFloatPointBuffer(int Count)
{
    if (Count > floatCapacity_) {
        floatCapacity_ = 0;
        floatPoints_.reset();
        floatPoints_ = std::make_unique_for_overwrite<TGpPointF[]>(Count);
        floatCapacity_ = Count;
    }
    return floatPoints_.get();
}

TPoint* TModelSurface::DevicePoints(std::span<const TModelPoint> Points)
{
    const int count = int(Points.size());
    // The result lives in the shared buffer and is overwritten by the next request for device
    // points.
    TPoint* out = GetDevicePointBuffer(count);
    ModelToDeviceArray(Points.data(), out, count);
    return out;
}

TGpPointF* TModelSurface::FloatPoints(std::span<const TModelPoint> Points)
{
    const int count = int(Points.size());
    TGpPointF* out = GetFloatPointBuffer(count);
    ModelToFloatDeviceArray(Points.data(), out, count);
    return out;
}
