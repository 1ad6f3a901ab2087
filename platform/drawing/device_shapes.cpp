// Lines and figures of a device context, drawn as the other system's GDI
// drew them: whole pixels, no antialiasing, right and bottom edges left out.

#include "platform/drawing/device_context.h"

#include "platform/drawing/system_colors.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

QRect Normalized(const TRect& R)
{
    const int l = std::min(R.Left, R.Right), r = std::max(R.Left, R.Right);
    const int t = std::min(R.Top, R.Bottom), b = std::max(R.Top, R.Bottom);
    return QRect(l, t, r - l, b - t);
}

std::vector<QPoint> ToQPoints(const TPoint* Points, int Count)
{
    std::vector<QPoint> points;
    points.reserve(Count);
    for (int i = 0; i < Count; ++i)
        points.emplace_back(Points[i].X, Points[i].Y);
    return points;
}

QRectF PointsBounds(const QPoint* Points, int Count)
{
    QRectF bounds(Points[0], Points[0]);
    for (int i = 1; i < Count; ++i)
        bounds |= QRectF(Points[i], Points[i]);
    return bounds;
}

bool HasBrush(const TBrush& Brush) { return Brush.Style != bsClear || Brush.Bitmap; }

}  // namespace

void TDeviceContext::UseFill()
{
    if (HasBrush(state_.Brush))
        UseBrush();
    else
        UseNoBrush();
}

void TDeviceContext::ThinSegment(QPoint From, QPoint To)
{
    const int dx = To.x() - From.x(), dy = To.y() - From.y();
    if (dx == 0 && dy == 0)
        return;
    // The painter leaves out the end that lies further along the major
    // axis, whichever way the line runs. A line running the other way is
    // drawn back from one step short of its end, both ends included, so
    // that its start is painted and its end is not.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const bool backward = xMajor ? dx < 0 : dy < 0;
    if (!backward || painter_.transform().type() > QTransform::TxTranslate) {
        UsePen(false);
        painter_.drawLine(From, To);
        return;
    }
    const double steps = xMajor ? std::abs(dx) : std::abs(dy);
    UsePen(true);
    painter_.drawLine(QPointF(To.x() - dx / steps, To.y() - dy / steps), QPointF(From));
}

void TDeviceContext::LineTo(int X, int Y)
{
    const QPoint from(state_.CurrentPosition.X, state_.CurrentPosition.Y), to(X, Y);
    state_.CurrentPosition = {X, Y};
    if (state_.Pen.Style == psClear || !BeginGdi(state_.Rop2))
        return;
    Stroke([&] {
        if (PenIsThin()) {
            ThinSegment(from, to);
        } else {
            UsePen();
            painter_.drawLine(from, to);
        }
    });
    if (trackTouched_) {
        const double m = PenMargin();
        MarkTouched(QRectF(from, to).normalized().adjusted(-m, -m, m, m));
    }
}

void TDeviceContext::Polyline(const TPoint* Points, int Count)
{
    if (Count < 2 || state_.Pen.Style == psClear || !BeginGdi(state_.Rop2))
        return;
    const std::vector<QPoint> points = ToQPoints(Points, Count);
    const TPenStyle style = state_.Pen.Style;
    const bool dashed = style == psDash || style == psDot || style == psDashDot || style == psDashDotDot;
    Stroke([&] {
        if (PenIsThin() && !dashed) {
            // Each piece leaves out its end, which the next one starts with.
            for (int i = 1; i < Count; ++i)
                ThinSegment(points[i - 1], points[i]);
        } else {
            // A dash pattern runs on across the corners.
            UsePen();
            painter_.drawPolyline(points.data(), Count);
        }
    });
    const double m = PenMargin();
    MarkTouched(PointsBounds(points.data(), Count).adjusted(-m, -m, m, m));
}

void TDeviceContext::PolyPolyline(const TPoint* Points, const int* Counts, int Parts)
{
    for (int i = 0; i < Parts; Points += Counts[i], ++i)
        Polyline(Points, Counts[i]);
}

void TDeviceContext::Polygon(const TPoint* Points, int Count) { PolyPolygon(Points, &Count, 1); }

void TDeviceContext::PolyPolygon(const TPoint* Points, const int* Counts, int Parts)
{
    QPainterPath path;
    path.setFillRule(state_.PolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (int i = 0; i < Parts; Points += Counts[i], ++i) {
        if (Counts[i] < 2)
            continue;
        path.moveTo(Points[0].X, Points[0].Y);
        for (int k = 1; k < Counts[i]; ++k)
            path.lineTo(Points[k].X, Points[k].Y);
        path.closeSubpath();
    }
    if (path.isEmpty() || !BeginGdi(state_.Rop2))
        return;
    Stroke([&] {
        UsePen();
        UseFill();
        painter_.drawPath(path);
    });
    const double m = PenMargin();
    MarkTouched(path.boundingRect().adjusted(-m, -m, m, m));
}

bool TDeviceContext::PolyBezier(const TPoint* Points, int Count)
{
    if (Count < 4 || (Count - 1) % 3 != 0)
        return false;
    QPainterPath path(QPointF(Points[0].X, Points[0].Y));
    for (int i = 1; i + 2 < Count; i += 3)
        path.cubicTo(Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y, Points[i + 2].X, Points[i + 2].Y);
    if (state_.Pen.Style == psClear || !BeginGdi(state_.Rop2))
        return true;
    Stroke([&] {
        UsePen();
        UseNoBrush();
        painter_.drawPath(path);
    });
    const double m = PenMargin();
    MarkTouched(path.controlPointRect().adjusted(-m, -m, m, m));
    return true;
}

void TDeviceContext::FigureInRect(const TRect& R, const std::function<void(QPainter&, const QRectF&)>& Draw)
{
    const QRect r = Normalized(R);
    if (r.isEmpty() || !BeginGdi(state_.Rop2))
        return;
    const bool brush = HasBrush(state_.Brush);
    if (state_.Pen.Style == psClear) {
        if (!brush)
            return;
        // Without a pen the figure loses its last column and row.
        UseNoPen();
        UseBrush();
        Draw(painter_, QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
    } else {
        // The pen runs through the centres of the outermost pixels, or a
        // wide one is kept inside the rectangle.
        const double inset = state_.Pen.Style == psInsideFrame && !PenIsThin() ? state_.Pen.Width / 2.0 : 0.5;
        Stroke([&] {
            UsePen();
            UseFill();
            Draw(painter_, QRectF(r).adjusted(inset, inset, -inset, -inset));
        });
    }
    const double m = PenMargin();
    MarkTouched(QRectF(r).adjusted(-m, -m, m, m));
}

void TDeviceContext::Rectangle(const TRect& R)
{
    const QRect r = Normalized(R);
    if (state_.Pen.Style != psClear && PenIsThin() && !r.isEmpty()) {
        // The inside and the frame apart, so that mixing modes such as
        // xor touch every pixel once.
        if (!BeginGdi(state_.Rop2))
            return;
        if (HasBrush(state_.Brush) && r.width() > 2 && r.height() > 2) {
            UseNoPen();
            UseBrush();
            painter_.drawRect(r.adjusted(1, 1, -1, -1));
        }
        Stroke([&] {
            UseNoBrush();
            UsePen();
            painter_.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
        });
        MarkTouched(QRectF(r).adjusted(-1, -1, 1, 1));
        return;
    }
    FigureInRect(R, [](QPainter& p, const QRectF& f) { p.drawRect(f); });
}

void TDeviceContext::RoundRect(const TRect& R, int CornerWidth, int CornerHeight)
{
    FigureInRect(R, [&](QPainter& p, const QRectF& f) { p.drawRoundedRect(f, CornerWidth / 2.0, CornerHeight / 2.0); });
}

void TDeviceContext::Ellipse(const TRect& R)
{
    FigureInRect(R, [](QPainter& p, const QRectF& f) { p.drawEllipse(f); });
}

namespace {

enum { ArcKind, PieKind, ChordKind };

// The angle, in degrees counter-clockwise on the screen, of the point of
// an ellipse (centre C, half-axes A and B) where the radial through P
// meets it, as the painter's arcs measure it (on the circle the ellipse
// is squeezed from).
double EllipseAngle(QPointF C, double A, double B, TPoint P)
{
    const double theta = std::atan2(-(P.Y - C.y()), P.X - C.x());
    return std::atan2(A * std::sin(theta), B * std::cos(theta)) * 180 / std::numbers::pi;
}

}  // namespace

void TDeviceContext::ArcFigure(const TRect& R, TPoint Start, TPoint End, int Kind)
{
    const QRect n = Normalized(R);
    const QPointF centre(n.x() + n.width() / 2.0, n.y() + n.height() / 2.0);
    const double a = n.width() / 2.0, b = n.height() / 2.0;
    const double start = EllipseAngle(centre, a, b, Start);
    const double end = EllipseAngle(centre, a, b, End);
    double sweep = std::fmod(end - start + 720, 360);
    if (sweep < 1e-9)
        sweep = 360;
    if (state_.ArcDirection == AD_CLOCKWISE)
        sweep -= 360;
    if (sweep == 0)
        sweep = -360;
    const bool closed = Kind != ArcKind;
    if (!closed && state_.Pen.Style == psClear)
        return;
    const TBrush brush = state_.Brush;
    if (!closed)
        state_.Brush.Style = bsClear, state_.Brush.Bitmap = nullptr;
    FigureInRect(R, [&](QPainter& p, const QRectF& f) {
        QPainterPath path;
        if (Kind == PieKind)
            path.moveTo(f.center());
        else
            path.arcMoveTo(f, start);
        path.arcTo(f, start, sweep);
        if (closed)
            path.closeSubpath();
        p.drawPath(path);
    });
    state_.Brush = brush;
}

void TDeviceContext::Arc(const TRect& R, TPoint Start, TPoint End) { ArcFigure(R, Start, End, ArcKind); }
void TDeviceContext::Pie(const TRect& R, TPoint Start, TPoint End) { ArcFigure(R, Start, End, PieKind); }
void TDeviceContext::Chord(const TRect& R, TPoint Start, TPoint End) { ArcFigure(R, Start, End, ChordKind); }

void TDeviceContext::FillRect(const TRect& R, const TBrush& Brush)
{
    const QRect r(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    if (r.isEmpty() || !HasBrush(Brush) || !SetUpPainter(R2_COPYPEN))
        return;
    // A solid colour is stored straight where the device allows it, else
    // takes the painter's fast fill; either leaves the painter's pen and
    // brush as they are. A solid fill has no gaps for the background to show
    // through, and an opaque background mode would send the fill down the
    // painter's general path at several times the cost.
    if (Brush.Style == bsSolid && !Brush.Bitmap) {
        const QColor& color = FillColor(Brush.Color);
        if (plainFill_) {
            FillPlain(r, fillPixel_);
        } else {
            UseBackground(TRANSPARENT);
            painter_.fillRect(r, color);
        }
    } else {
        UseBackground(state_.BkMode);
        UseNoPen();
        painter_.setBrush(ToQBrush(Brush));
        appliedBrush_ = Brush;
        painter_.drawRect(r);
    }
    MarkTouched(r);
}

void TDeviceContext::FillPlain(const QRect& Logical, QRgb Pixel)
{
    const TPlainFill& f = *plainFill_;
    const int left = std::max(Logical.left() + f.Shift.x(), f.Bounds.left());
    const int right = std::min(Logical.right() + f.Shift.x(), f.Bounds.right());
    const int top = std::max(Logical.top() + f.Shift.y(), f.Bounds.top());
    const int bottom = std::min(Logical.bottom() + f.Shift.y(), f.Bounds.bottom());
    if (left > right)
        return;
    uchar* line = f.Bits + top * f.Stride;
    for (int y = top; y <= bottom; ++y, line += f.Stride)
        std::fill_n(reinterpret_cast<QRgb*>(line) + left, right - left + 1, Pixel);
}

const QColor& TDeviceContext::FillColor(TColor Color)
{
    if (fillColorOf_ != Color) {
        fillColor_ = ToQColor(Color);
        fillPixel_ = fillColor_.rgb();
        fillColorOf_ = Color;
        if ((Color & 0xFF000000) == clSystemColor)
            fillColorOf_.reset();
    }
    return fillColor_;
}

void TDeviceContext::FrameRect(const TRect& R, const TBrush& Brush)
{
    if (R.Right <= R.Left || R.Bottom <= R.Top)
        return;
    FillRect({R.Left, R.Top, R.Right, R.Top + 1}, Brush);
    FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Brush);
    FillRect({R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Brush);
    FillRect({R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Brush);
}

void TDeviceContext::FillRegion(const QRegion& LogicalRegion, const TBrush& Brush)
{
    for (const QRect& r : LogicalRegion)
        FillRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, Brush);
}

TColor TDeviceContext::GetPixel(int X, int Y)
{
    const QPoint p = DeviceTransform().map(QPoint(X, Y));
    if (!DrawableRegion().contains(p))
        return CLR_INVALID;
    return FromQColor(QColor::fromRgb(Device().pixel(p)));
}

void TDeviceContext::SetPixel(int X, int Y, TColor Color)
{
    if (!BeginGdi(R2_COPYPEN))
        return;
    painter_.fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
    MarkTouched(QRectF(X, Y, 1, 1));
}
