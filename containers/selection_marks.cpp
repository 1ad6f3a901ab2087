// The selection marks of a layered container: the frame with its 24
// handles, the markers of a figure's adjust points, and the search for the
// adjust point under the pointer.

#include "containers/layered_container.h"

#include "foundation/geometry/geometry_settings.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/rect_handles.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/canvas.h"

#include <cstdlib>

namespace {

// The brush of the shear bars: red $FF, green and blue $80.
constexpr TColor ShearHandleColor = 0x8080FF;
// Points closer than this to the last marker (in x and in y) get none.
constexpr int AdjustMarkerSpacing = 3;

// Handle indexes 0 to 7 stretch and 8 to 15 rotate; from 16 up they shear, with 16, 17, 20 and 21
// drawn as horizontal bars and the rest as vertical ones.
bool IsStretchHandle(int Index) { return Index < 8; }
bool IsRotateHandle(int Index) { return Index >= 8 && Index < 16; }
bool IsHorizontalShearHandle(int Index) { return Index == 16 || Index == 17 || Index == 20 || Index == 21; }

void DrawFrameHandle(TCanvas& Canvas, int Index, const TPoint& P)
{
    if (IsStretchHandle(Index)) {
        Canvas.Brush.Color = clLime;
        // Right and bottom are exclusive, so -3 to +4 gives a 7-pixel square centred on P; the
        // shear bars below are 9 x 5 and 5 x 9.
        Canvas.Rectangle(P.X - 3, P.Y - 3, P.X + 4, P.Y + 4);
    } else if (IsRotateHandle(Index)) {
        Canvas.Brush.Color = clAqua;
        Canvas.Ellipse(P.X - 3, P.Y - 3, P.X + 4, P.Y + 4);
    } else if (IsHorizontalShearHandle(Index)) {
        Canvas.Brush.Color = ShearHandleColor;
        Canvas.Rectangle(P.X - 4, P.Y - 2, P.X + 5, P.Y + 3);
    } else {
        Canvas.Brush.Color = ShearHandleColor;
        Canvas.Rectangle(P.X - 2, P.Y - 4, P.X + 3, P.Y + 5);
    }
}

// A marker of AdjustPointStyle: squares (0..2) or circles (3..5) of 7, 9
// and 11 pixels; kind 4 gets a plus sign.
void DrawAdjustMarker(TCanvas& Canvas, const TPoint& P, uint8_t Kind)
{
    // Styles above 5 fall back to 0. For example, style 4 gives grow 1: a circle 9 pixels across.
    const int style = AdjustPointStyle <= 5 ? AdjustPointStyle : 0;
    const int grow = style % 3;
    const TRect box{P.X - 3 - grow, P.Y - 3 - grow, P.X + 4 + grow, P.Y + 4 + grow};
    Canvas.Brush.Color = AdjustPointColors[Kind];
    if (style < 3)
        Canvas.Rectangle(box);
    else
        Canvas.Ellipse(box);
    if (Kind != 4)
        return;
    // LineTo leaves out its end point, so each arm spans P - a to P + b - 1, which is even round
    // P; with grow 1 that is from P - 2 to P + 2.
    const int a = grow + 1;
    const int b = grow + 2;
    Canvas.MoveTo(P.X, P.Y - a);
    Canvas.LineTo(P.X, P.Y + b);
    Canvas.MoveTo(P.X - a, P.Y);
    Canvas.LineTo(P.X + b, P.Y);
}

// Half-open like a device rect: a point on the right or bottom edge is outside.
bool Inside(const TRect& R, const TPoint& P) { return R.Left <= P.X && P.X < R.Right && R.Top <= P.Y && P.Y < R.Bottom; }

}  // namespace

void TLayeredContainer::DrawSelectionMarks(TCanvas& Canvas, bool FrameMode, const TFlatRect& Frame,
                                           const TAdjustPointDynArray* AdjustPoints, TContainerLayer* Layer)
{
    // Without a layer nothing is drawn. In frame mode an empty frame draws nothing; otherwise a
    // null point array draws nothing.
    if (!Layer)
        return;
    if (FrameMode) {
        if (!IsEmptyFlatRect(Frame))
            DrawFrameMarks(Canvas, Frame);
    } else if (AdjustPoints) {
        DrawAdjustPointMarks(Canvas, *AdjustPoints);
    }
}

void TLayeredContainer::DrawFrameMarks(TCanvas& Canvas, const TFlatRect& Frame)
{
    TRect r;
    FlatRectToDevice(Frame, r);
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psDot;
    Canvas.Brush.Style = bsClear;
    // A dotted outline 2 pixels outside the frame on every side, with an exclusive right and
    // bottom.
    Canvas.Rectangle(r.Left - 2, r.Top - 2, r.Right + 3, r.Bottom + 3);
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Style = bsSolid;
    for (int i = 0; i < RectHandleCount; ++i) {
        TPoint p{0, 0};
        GetHandlePoint(r, i, p);
        DrawFrameHandle(Canvas, i, p);
    }
}

void TLayeredContainer::DrawAdjustPointMarks(TCanvas& Canvas, const TAdjustPointDynArray& Points)
{
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = bsSolid;
    // An empty clip rect is taken as no clipping, and the whole client area is used instead.
    TRect visible = Canvas.GetClipRect();
    if (IsEmptyRect(visible))
        visible = ClientRect();
    TContainerTransformator& transformator = GetTransformator(0);
    bool anyDrawn = false;
    TPoint last{0, 0};
    bool previousSkippedKind0 = false;
    for (const TAdjustPoint& point : Points) {
        const TModelPoint model{point.X, point.Y};
        TPoint p;
        transformator.ModelToDevice(1, &model, &p);
        // Kinds without a colour (3 and above 4) get no marker.
        bool draw = point.Kind < AdjustPointColors.size() && point.Kind != 3 && Inside(visible, p);
        // Kind 2 always passes. Other kinds need to be more than 3 pixels from the last drawn
        // marker on at least one axis: with the last marker at 100, 100, a point at 102, 103 is
        // skipped and one at 104, 100 is drawn.
        if (draw)
            draw = point.Kind == 2 || !anyDrawn || std::abs(p.X - last.X) > AdjustMarkerSpacing ||
                   std::abs(p.Y - last.Y) > AdjustMarkerSpacing;
        // A kind-4 point that directly follows a skipped kind-0 point is skipped as well.
        if (draw && point.Kind == 4 && previousSkippedKind0)
            draw = false;
        // Updated for every point, so the flag only ever covers the point just before.
        previousSkippedKind0 = point.Kind == 0 && !draw;
        if (!draw)
            continue;
        DrawAdjustMarker(Canvas, p, point.Kind);
        anyDrawn = true;
        last = p;
    }
}

int TLayeredContainer::FindNearestAdjustPoint(TContainerLayer* Layer, const TAdjustPointDynArray& Points,
                                              TAdjustPointKinds Kinds, const TModelPoint& Point)
{
    int nearest = -1;
    double nearestDistance = 0;
    for (int i = 0; i < int(Points.size()); ++i) {
        // Kinds at or beyond the size of the bitset are never tested against it.
        if (Points[i].Kind >= Kinds.size() || !Kinds.test(Points[i].Kind))
            continue;
        const double distance = ModelPointDistance(Point, {Points[i].X, Points[i].Y});
        // The strict comparison keeps the first of equally near points.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    // Only the nearest point is held against the pick tolerance, which depends on the point and on
    // the layer's transform kind. If it is too far away, the result is -1, even when Points is
    // empty.
    if (nearest >= 0 && nearestDistance < GetModelPickTolerance(Point, LayerTransformKind(Layer)))
        return nearest;
    return -1;
}
