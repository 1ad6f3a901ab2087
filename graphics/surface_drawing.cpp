// The drawing operations of a surface, in both modes. Every model point
// goes through the virtual mapping into the surface's point buffers.

#include "graphics/model_surface.h"

#include "graphics/clear_brush.h"
#include "foundation/geometry/rect_operations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The direction of Point seen from Centre, in degrees counter-clockwise on
// the device (Y grows downward).
double DeviceDegrees(const TGpPointF& Centre, const TGpPointF& Point)
{
    return std::atan2(-(double(Point.Y) - Centre.Y), double(Point.X) - Centre.X) * 180 / std::numbers::pi;
}

std::span<const TPoint> Span(const TPoint* Points, size_t Count) { return {Points, Count}; }

}  // namespace

TRect TModelSurface::DeviceRect(const TModelRect& Rect)
{
    const TPoint a = ModelToDevice({Rect.Left, Rect.Top});
    const TPoint b = ModelToDevice({Rect.Right, Rect.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

// The device rectangle with its width and height made positive: a model
// rectangle has its Top above its Bottom, which a mapping that does not
// turn Y over puts the other way round.
TGpRectF TModelSurface::FloatDeviceRect(const TModelRect& Rect)
{
    const TGpPointF a = ModelToFloatDevice({Rect.Left, Rect.Top});
    const TGpPointF b = ModelToFloatDevice({Rect.Right, Rect.Bottom});
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

void TModelSurface::DrawLine(double X1, double Y1, double X2, double Y2)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        const TPoint a = ModelToDevice({X1, Y1});
        const TPoint b = ModelToDevice({X2, Y2});
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
        return;
    }
    TGpGraphics& graphics = Graphics();
    if (!gpPen_)
        return;
    const TGpPointF a = ModelToFloatDevice({X1, Y1});
    const TGpPointF b = ModelToFloatDevice({X2, Y2});
    graphics.DrawLine(*gpPen_, a.X, a.Y, b.X, b.Y);
}

void TModelSurface::DrawPolyline(std::span<const TModelPoint> Points)
{
    CheckAttached();
    if (Points.empty())
        return;
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        canvas.Polyline(Span(DevicePoints(Points), Points.size()));
        return;
    }
    TGpGraphics& graphics = Graphics();
    if (gpPen_)
        graphics.DrawLines(*gpPen_, FloatPoints(Points), int(Points.size()));
}

void TModelSurface::DrawPolygon(std::span<const TModelPoint> Points, bool Filled)
{
    CheckAttached();
    if (Points.empty())
        return;
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        const std::span<const TPoint> points = Span(DevicePoints(Points), Points.size());
        if (Filled) {
            canvas.Polygon(points);
        } else {
            TClearBrush outline(canvas);
            canvas.Polygon(points);
        }
        return;
    }
    TGpGraphics& graphics = Graphics();
    const TGpPointF* points = FloatPoints(Points);
    if (Filled && gpBrush_)
        graphics.FillPolygon(*gpBrush_, points, int(Points.size()));
    if (gpPen_)
        graphics.DrawPolygon(*gpPen_, points, int(Points.size()));
}

void TModelSurface::DrawBezier(std::span<const TModelPoint> Points)
{
    CheckAttached();
    if (Points.size() <= 3)
        return;
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        canvas.PolyBezier(Span(DevicePoints(Points), Points.size()));
        return;
    }
    TGpGraphics& graphics = Graphics();
    if (gpPen_)
        graphics.DrawBeziers(*gpPen_, FloatPoints(Points), int(Points.size()));
}

void TModelSurface::DrawEllipse(const TModelRect& Rect, bool Filled)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        const TRect r = DeviceRect(Rect);
        if (Filled) {
            canvas.Ellipse(r);
        } else {
            TClearBrush outline(canvas);
            canvas.Ellipse(r);
        }
        return;
    }
    TGpGraphics& graphics = Graphics();
    const TGpRectF r = FloatDeviceRect(Rect);
    if (Filled && gpBrush_)
        graphics.FillEllipse(*gpBrush_, r.X, r.Y, r.Width, r.Height);
    if (gpPen_)
        graphics.DrawEllipse(*gpPen_, r.X, r.Y, r.Width, r.Height);
}

void TModelSurface::DrawArc(const TModelRect& Rect, const TModelPoint& Start, const TModelPoint& End)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        const TRect r = DeviceRect(Rect);
        const TPoint s = ModelToDevice(Start);
        const TPoint e = ModelToDevice(End);
        canvas.Arc(r.Left, r.Top, r.Right, r.Bottom, s.X, s.Y, e.X, e.Y);
        return;
    }
    TGpGraphics& graphics = Graphics();
    if (!gpPen_)
        return;
    const TGpRectF r = FloatDeviceRect(Rect);
    const TGpPointF centre{r.X + r.Width / 2, r.Y + r.Height / 2};
    const double start = DeviceDegrees(centre, ModelToFloatDevice(Start));
    double end = DeviceDegrees(centre, ModelToFloatDevice(End));
    if (end < start)
        end += 360;
    // The graphics object measures angles clockwise, so the counter-clockwise
    // arc from the start radial is drawn clockwise from the end radial. Two
    // radials that coincide give the whole ellipse.
    const double sweep = end == start ? 360 : end - start;
    graphics.DrawArc(*gpPen_, r.X, r.Y, r.Width, r.Height, float(-end), float(sweep));
}

void TModelSurface::DrawText(const TModelPoint& Point, const std::string& Text)
{
    CheckAttached();
    if (mode_ == smGdi) {
        TCanvas& canvas = Canvas();
        const TPoint p = ModelToDevice(Point);
        canvas.Font.Color = canvas.Brush.Color;
        // On a transparent background: with the brush's own colour behind it
        // the text would come out as a solid box.
        TClearBrush transparent(canvas);
        canvas.TextOut(p.X, p.Y, Text);
        return;
    }
    TGpGraphics& graphics = Graphics();
    if (!gpBrush_)
        return;
    const TGpPointF p = ModelToFloatDevice(Point);
    graphics.DrawString(Text, *gpFont_, {p.X, p.Y, 0, 0}, *gpBrush_);
}

void TModelSurface::FrameRect(const TModelRect& Rect) { FramePolygon(ModelRectCorners(Rect)); }

void TModelSurface::FillRect(const TModelRect& Rect) { FillPolygon(ModelRectCorners(Rect)); }
