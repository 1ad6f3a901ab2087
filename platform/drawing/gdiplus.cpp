/*
 * Provides GDI+-style drawing on a device context's QPainter. TGpGraphics keeps its own transform,
 * clip and smoothing mode, while the painter is shared. Begin claims the painter and reapplies
 * this object's setup when the claim reports it. Each setter calls ForgetPainterSetup so the next
 * Begin applies the change. Shapes become QPainterPaths that go through StrokePath or FillPath,
 * and Touch then marks the device area they cover. Every status passes through Done.
 */
#include "platform/drawing/gdiplus.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/fonts.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

int& UseCount()
{
    static int count = 0;
    return count;
}

QColor ToQColor(ARGB Color)
{
    // Alpha is in the top byte, so 0x80FF0000 is red at alpha 128.
    return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF, (Color >> 24) & 0xFF);
}

Qt::PenCapStyle ToQCap(GpLineCap Cap)
{
    switch (Cap) {
    case LineCapSquare: return Qt::SquareCap;
    case LineCapRound: return Qt::RoundCap;
    // Every cap other than square and round is drawn flat.
    default: return Qt::FlatCap;
    }
}

QPen ToQPen(const TGpPen& Pen)
{
    // Only StartCap is read here. DrawLines applies the end cap separately.
    QPen pen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, ToQCap(Pen.StartCap), Qt::MiterJoin);
    // Dash lengths in pen widths, as the other system drew them.
    switch (Pen.DashStyle) {
    // Qt dash patterns are measured in pen widths, so {3, 1} means a dash three widths long and a
    // gap one width long.
    case DashStyleDash: pen.setDashPattern({3, 1}); break;
    case DashStyleDot: pen.setDashPattern({1, 1}); break;
    case DashStyleDashDot: pen.setDashPattern({3, 1, 1, 1}); break;
    case DashStyleDashDotDot: pen.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    default: break;
    }
    return pen;
}

QBrush HatchBrush(const TGpBrush& Brush)
{
    static constexpr Qt::BrushStyle patterns[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const int style = *Brush.Hatch;
    // Hatch styles 0 to 5 map to the Qt patterns. Any other value fills solid.
    return QBrush(ToQColor(Brush.Fore), style >= 0 && style < 6 ? patterns[style] : Qt::SolidPattern);
}

// A pen kept inside the outline: the outline moved in by half its width.
QRectF Inset(const QRectF& R, const TGpPen& Pen)
{
    if (Pen.Alignment != PenAlignmentInset)
        return R;
    // Example: a 4-wide pen on (0, 0, 100, 50) strokes the rectangle (2, 2, 96, 46).
    const double h = Pen.Width / 2.0;
    return R.adjusted(h, h, -h, -h);
}

// The painter's arc angle (counter-clockwise, on the circle the ellipse is
// squeezed from) of the radial at Degrees clockwise from the X axis.
double PainterAngle(double Degrees, double A, double B)
{
    // The angle is negated because Degrees runs clockwise on a y-down screen, while the painter's
    // angles run counter-clockwise.
    const double phi = -Degrees * std::numbers::pi / 180;
    // Example: 45 degrees on an ellipse with a = 100 and b = 50 gives atan2(-70.7, 35.4), about
    // -63.4 degrees.
    return std::atan2(A * std::sin(phi), B * std::cos(phi)) * 180 / std::numbers::pi;
}

QPolygonF ToPolygon(const TGpPointF* Points, int Count)
{
    QPolygonF polygon;
    for (int i = 0; i < Count; ++i)
        polygon << QPointF(Points[i].X, Points[i].Y);
    return polygon;
}

}  // namespace

void GdiplusStartup() { ++UseCount(); }

void GdiplusShutdown()
{
    // The count never goes below zero, so extra shutdowns do nothing.
    if (UseCount() > 0)
        --UseCount();
}

int GdiplusUseCount() { return UseCount(); }

GpStatus CreateFont(const std::string& Family, float EmSize, int Style, GpUnit Unit, TGpFont& Font)
{
    // The family is checked before the size, so an unknown family with size 0 reports
    // FontFamilyNotFound.
    if (!IsFontFaceKnown(Family))
        return FontFamilyNotFound;
    if (EmSize <= 0)
        return InvalidParameter;
    Font = {Family, EmSize, Style, Unit};
    return Ok;
}

TGpFont GenericSansSerifFont(float EmSize, int Style, GpUnit Unit) { return {"", EmSize, Style, Unit}; }

// The constructor looks the context up once, at creation.
TGpGraphics::TGpGraphics(HDC DC) : dc_(DC) { DeviceContext(DC); }

// The painter setup is forgotten because the context's claim may still refer to this object.
TGpGraphics::~TGpGraphics()
{
    // The context may be gone already; if not, a later object at this
    // address must not take its painter for set up.
    if (TDeviceContext* dc = FindDeviceContext(dc_))
        dc->ForgetPainterSetup();
}

void TGpGraphics::Touch(const QRectF& Own, double Margin)
{
    // The rectangle is mapped through this object's transform, padded by Margin for stroke
    // overhang, and rounded out to whole pixels.
    DeviceContext(dc_).MarkTouchedDevice(
        transform_.mapRect(Own).adjusted(-Margin, -Margin, Margin, Margin).toAlignedRect());
}

QPainter* TGpGraphics::Begin()
{
    TDeviceContext& dc = DeviceContext(dc_);
    QPainter& p = dc.Painter();
    // An inactive painter yields null, which every drawing call reports as GenericError.
    if (!p.isActive())
        return nullptr;
    if (dc.Claim(this)) {
        p.resetTransform();
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setBackgroundMode(Qt::TransparentMode);
        QRegion clip = dc.DrawableRegion();
        if (clip_)
            clip &= clipTransform_.map(QRegion(clip_->toAlignedRect()));
        p.setClipRegion(clip);
        p.setTransform(transform_);
        // Only the high-quality and anti-alias modes smooth shapes and images. Text is always
        // antialiased.
        const bool smooth = smoothing_ == SmoothingModeHighQuality || smoothing_ == SmoothingModeAntiAlias;
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    return &p;
}

GpStatus TGpGraphics::SetSmoothingMode(GpSmoothingMode Mode)
{
    if (Mode < SmoothingModeDefault || Mode > SmoothingModeAntiAlias)
        return Done(InvalidParameter);
    smoothing_ = Mode;
    DeviceContext(dc_).ForgetPainterSetup();
    return Done(Ok);
}

GpStatus TGpGraphics::SetTransform(const TGpMatrix& M)
{
    transform_ = QTransform(M.M11, M.M12, M.M21, M.M22, M.DX, M.DY);
    DeviceContext(dc_).ForgetPainterSetup();
    return Done(Ok);
}

GpStatus TGpGraphics::ResetTransform() { return SetTransform(TGpMatrix()); }

GpStatus TGpGraphics::Prepend(const QTransform& Step)
{
    // Step * transform_ applies Step first, in the current local coordinates. Example: after
    // ScaleTransform(2, 2), TranslateTransform(10, 0) moves drawing 20 device units.
    transform_ = Step * transform_;
    DeviceContext(dc_).ForgetPainterSetup();
    return Done(Ok);
}

GpStatus TGpGraphics::TranslateTransform(float DX, float DY) { return Prepend(QTransform::fromTranslate(DX, DY)); }
GpStatus TGpGraphics::ScaleTransform(float SX, float SY) { return Prepend(QTransform::fromScale(SX, SY)); }
GpStatus TGpGraphics::RotateTransform(float Degrees) { return Prepend(QTransform().rotate(Degrees)); }

TGpMatrix TGpGraphics::GetTransform() const
{
    const QTransform& t = transform_;
    return {float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()), float(t.dy())};
}

GpStatus TGpGraphics::SetClipRect(const TGpRectF& Rect)
{
    clip_ = QRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height);
    // The current transform is recorded together with the rectangle.
    clipTransform_ = transform_;
    DeviceContext(dc_).ForgetPainterSetup();
    return Done(Ok);
}

GpStatus TGpGraphics::ResetClip()
{
    clip_.reset();
    DeviceContext(dc_).ForgetPainterSetup();
    return Done(Ok);
}

GpStatus TGpGraphics::StrokePath(const QPainterPath& Path, const TGpPen& Pen)
{
    QPainter* p = Begin();
    if (!p)
        return Done(GenericError);
    p->strokePath(Path, ToQPen(Pen));
    Touch(Path.boundingRect(), Pen.Width);
    return Done(Ok);
}

GpStatus TGpGraphics::FillPath(const QPainterPath& Path, const TGpBrush& Brush)
{
    QPainter* p = Begin();
    if (!p)
        return Done(GenericError);
    // A hatch's background first, then its lines.
    if (!Brush.Hatch) {
        p->fillPath(Path, ToQColor(Brush.Fore));
    } else {
        // The hatch background is painted only when its alpha is non-zero.
        if ((Brush.Back >> 24) != 0)
            p->fillPath(Path, ToQColor(Brush.Back));
        p->fillPath(Path, HatchBrush(Brush));
    }
    // The 1-pixel margin covers antialiased edges.
    Touch(Path.boundingRect(), 1);
    return Done(Ok);
}

GpStatus TGpGraphics::DrawLine(const TGpPen& Pen, float X1, float Y1, float X2, float Y2)
{
    const TGpPointF points[] = {{X1, Y1}, {X2, Y2}};
    return DrawLines(Pen, points, 2);
}

GpStatus TGpGraphics::DrawLines(const TGpPen& Pen, const TGpPointF* Points, int Count)
{
    if (Count < 2)
        return Done(InvalidParameter);
    const QPolygonF polygon = ToPolygon(Points, Count);
    QPainterPath path;
    path.addPolygon(polygon);
    // StartCap is drawn at both ends of the whole polyline.
    if (Pen.EndCap == Pen.StartCap)
        return StrokePath(path, Pen);
    // A different end cap: the last piece drawn again with it.
    StrokePath(path, Pen);
    TGpPen end = Pen;
    end.StartCap = Pen.EndCap;
    // The last segment is stroked again with StartCap set to EndCap, because ToQPen reads only
    // StartCap.
    QPainterPath last(polygon[Count - 2]);
    last.lineTo(polygon[Count - 1]);
    return StrokePath(last, end);
}

GpStatus TGpGraphics::DrawPolygon(const TGpPen& Pen, const TGpPointF* Points, int Count)
{
    // Two points are enough here, since the closed path then strokes out and back.
    if (Count < 2)
        return Done(InvalidParameter);
    QPainterPath path;
    path.addPolygon(ToPolygon(Points, Count));
    path.closeSubpath();
    return StrokePath(path, Pen);
}

GpStatus TGpGraphics::FillPolygon(const TGpBrush& Brush, const TGpPointF* Points, int Count, GpFillMode Mode)
{
    // Filling needs at least three points to enclose an area.
    if (Count < 3)
        return Done(InvalidParameter);
    QPainterPath path;
    path.setFillRule(Mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(ToPolygon(Points, Count));
    path.closeSubpath();
    return FillPath(path, Brush);
}

GpStatus TGpGraphics::DrawBeziers(const TGpPen& Pen, const TGpPointF* Points, int Count)
{
    // The count must be one start point plus three points per curve, so 7 points make two curves.
    if (Count < 4 || (Count - 1) % 3 != 0)
        return Done(InvalidParameter);
    QPainterPath path(QPointF(Points[0].X, Points[0].Y));
    for (int i = 1; i + 2 < Count; i += 3)
        path.cubicTo(Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y, Points[i + 2].X, Points[i + 2].Y);
    return StrokePath(path, Pen);
}

GpStatus TGpGraphics::DrawRectangle(const TGpPen& Pen, float X, float Y, float Width, float Height)
{
    QPainterPath path;
    path.addRect(Inset(QRectF(X, Y, Width, Height), Pen));
    return StrokePath(path, Pen);
}

// Unlike DrawRectangle, the fill is never inset.
GpStatus TGpGraphics::FillRectangle(const TGpBrush& Brush, float X, float Y, float Width, float Height)
{
    QPainterPath path;
    path.addRect(X, Y, Width, Height);
    return FillPath(path, Brush);
}

GpStatus TGpGraphics::DrawEllipse(const TGpPen& Pen, float X, float Y, float Width, float Height)
{
    QPainterPath path;
    path.addEllipse(Inset(QRectF(X, Y, Width, Height), Pen));
    return StrokePath(path, Pen);
}

GpStatus TGpGraphics::FillEllipse(const TGpBrush& Brush, float X, float Y, float Width, float Height)
{
    QPainterPath path;
    path.addEllipse(X, Y, Width, Height);
    return FillPath(path, Brush);
}

GpStatus TGpGraphics::DrawArc(const TGpPen& Pen, float X, float Y, float Width, float Height, float StartAngle,
                              float SweepAngle)
{
    if (Width <= 0 || Height <= 0)
        return Done(InvalidParameter);
    const QRectF r(X, Y, Width, Height);
    const double a = Width / 2.0, b = Height / 2.0;
    const double start = PainterAngle(StartAngle, a, b);
    double sweep;
    // A sweep of 360 degrees or more is a full turn, with its sign flipped for the painter's
    // direction.
    if (std::abs(SweepAngle) >= 360) {
        sweep = SweepAngle > 0 ? -360 : 360;
    } else {
        // Clockwise on the screen is negative for the painter.
        sweep = PainterAngle(StartAngle + SweepAngle, a, b) - start;
        if (SweepAngle > 0 && sweep > 0)
            sweep -= 360;
        if (SweepAngle < 0 && sweep < 0)
            sweep += 360;
    }
    QPainterPath path;
    // arcMoveTo starts the path on the arc, so no line is drawn from the origin.
    path.arcMoveTo(r, start);
    path.arcTo(r, start, sweep);
    return StrokePath(path, Pen);
}

QFont TGpGraphics::ToQFont(const TGpFont& Font, const QPaintDevice& Device) const
{
    QFont font(FontFamilyFor(Font.Family));
    font.setBold(Font.Style & FontStyleBold);
    font.setItalic(Font.Style & FontStyleItalic);
    font.setUnderline(Font.Style & FontStyleUnderline);
    font.setStrikeOut(Font.Style & FontStyleStrikeout);
    // Points become pixels at 96 per inch, so 12 points give 16 pixels.
    const double pixels = Font.Unit == UnitPoint ? Font.EmSize * 96.0 / 72.0 : Font.EmSize;
    // The size is converted back to points at the device's logical DPI, so the text is that many
    // device pixels tall. For example, 16 pixels at 120 DPI is 9.6 points.
    font.setPointSizeF(pixels * 72.0 / Device.logicalDpiY());
    return font;
}

GpStatus TGpGraphics::DrawString(const std::string& Text, const TGpFont& Font, const TGpRectF& Layout,
                                 const TGpBrush& Brush)
{
    QPainter* p = Begin();
    if (!p)
        return Done(GenericError);
    const QFont font = ToQFont(Font, *p->device());
    p->setFont(font);
    p->setPen(ToQColor(Brush.Fore));
    const QString text = QString::fromStdString(Text);
    // A positive width wraps the text inside the box. A height of 0 or less leaves the box
    // effectively unbounded.
    if (Layout.Width > 0)
        p->drawText(QRectF(Layout.X, Layout.Y, Layout.Width, Layout.Height > 0 ? Layout.Height : 1e6),
                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    else
        p->drawText(QPointF(Layout.X, Layout.Y + QFontMetricsF(font, p->device()).ascent()), text);
    // The text's extent is not computed, so the whole device is marked as changed.
    DeviceContext(dc_).MarkTouchedDevice(DeviceContext(dc_).DeviceBounds());
    return Done(Ok);
}

GpStatus TGpGraphics::MeasureString(const std::string& Text, const TGpFont& Font, TGpRectF& Bounds)
{
    TDeviceContext& dc = DeviceContext(dc_);
    const QFontMetricsF metrics(ToQFont(Font, dc.Device()), &dc.Device());
    // Measures a single unwrapped line: its advance and the font height, at the origin.
    Bounds = {0, 0, float(metrics.horizontalAdvance(QString::fromStdString(Text))), float(metrics.height())};
    return Done(Ok);
}

GpStatus TGpGraphics::DrawImage(const TBitmap& Picture, const TGpPointF Corners[3], const TGpRectF& Source, bool Smooth)
{
    if (Picture.Empty() || Source.Width <= 0 || Source.Height <= 0)
        return Done(InvalidParameter);
    QPainter* p = Begin();
    if (!p)
        return Done(GenericError);
    // The source rectangle onto the parallelogram: its X axis along the top
    // edge, its Y axis along the left edge.
    const QPointF o(Corners[0].X, Corners[0].Y);
    const QPointF ux = (QPointF(Corners[1].X, Corners[1].Y) - o) / Source.Width;
    const QPointF uy = (QPointF(Corners[2].X, Corners[2].Y) - o) / Source.Height;
    // The translate applies first, then the parallelogram map, then this object's transform.
    // Example: Source (10, 10, 20, 20) with corners (0, 0), (40, 0) and (0, 40) gives ux = (2, 0)
    // and uy = (0, 2), so source point (30, 30) lands at (40, 40).
    const QTransform place = QTransform::fromTranslate(-Source.X, -Source.Y) *
                             QTransform(ux.x(), ux.y(), uy.x(), uy.y(), o.x(), o.y()) * transform_;
    // save and restore put back the setup from Begin, so the claim stays valid without
    // ForgetPainterSetup.
    p->save();
    p->setTransform(place);
    p->setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
    const QRectF source(Source.X, Source.Y, Source.Width, Source.Height);
    p->drawImage(source, Picture.Image(), source);
    p->restore();
    DeviceContext(dc_).MarkTouchedDevice(DeviceContext(dc_).DeviceBounds());
    return Done(Ok);
}
