// The central view change and panning by dragging the back buffer.

#include "containers/custom_container.h"

#include "containers/view_animation.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/forms/control_canvas.h"
#include "platform/system/input_queue.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// The rectangle spanned by two corners given in any order.
TRect NormalRect(TPoint A, TPoint B)
{
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

}  // namespace

void TCustomContainer::SetView(const TFlatPoint& Origin, int Animation, double Scale)
{
    // Near-zero scales are ignored before validation, which would otherwise clamp them up to
    // 1e-33.
    if (std::fabs(Scale) <= 1e-12)
        return;
    Scale = ValidateScale(Scale);
    if (SameView(Scale, FViewScale) && SameView(Origin.X, FViewOrigin.X) && SameView(Origin.Y, FViewOrigin.Y))
        return;
    TFlatRect extent;
    GetFullExtent(extent);
    // Animation needs a non-zero Animation, no refresh pending and a non-empty full extent.
    const bool animate = Animation != 0 && !IsRefreshPending() && !IsEmptyFlatRect(extent);
    const bool zoomingIn = FViewScale < Scale;
    const TRect client = ClientRect();
    TRect r1 = client, r2 = client;
    const TFlatRect oldVisible = GetVisibleRect();
    // The master frame is drawn into the content bitmap, the picture the animation reads.
    if (animate)
        DrawMasterFrame(ContentBitmap->Canvas());
    // Pushed before origin and scale change, so the history holds the view being left.
    PushView();
    const TFlatPoint oldOrigin = FViewOrigin;
    const double oldScale = FViewScale;
    FViewOrigin = Origin;
    FViewScale = Scale;
    // Both rectangles start as the client rectangle. Zooming in, r2 becomes the new view's
    // rectangle in the old view's pixels; otherwise r1 becomes the old visible rectangle in the
    // new view's pixels.
    if (zoomingIn) {
        // The new view's rectangle in the old view's pixels.
        const TFlatRect v = GetVisibleRect();
        auto old = [&](double x, double y) {
            return TCoordinateTransformator::CalcFlatPointToDevice(oldOrigin, {0, 0}, oldScale, {x, y});
        };
        r2 = NormalRect(old(v.Left, v.Top), old(v.Right, v.Bottom));
    } else {
        FlatRectToDevice(oldVisible, r1);
    }
    if (animate && isVisible() && FUpdateCount == 0) {
        TDirectDrawing direct(*this);
        AnimateRect(*Canvas(), r2, r1, ContentBitmap->Canvas(), r2, Color(), Animation == 1);
    }
    ViewChanged();
    // The buffer is reused only when the content was complete and the scale is unchanged; r2 is
    // then the client rectangle and r1 the old view in new pixels.
    if (!FContentComplete || Scale != oldScale) {
        RedrawAll(true, true);
        return;
    }
    const int w = ContentBitmap->GetWidth(), h = ContentBitmap->GetHeight();
    if (oldOrigin.Y == Origin.Y) {
        // Example: scale 2, origin X from 100 to 110: the old left edge maps to (100 - 110) * 2 =
        // -20, so the buffer shifts 20 pixels left and the 20-pixel strip on the right is
        // invalidated.
        const int dx = r1.Left - r2.Left;
        ShiftBuffer(dx, 0);
        InvalidateContent(dx > 0 ? TRect{0, 0, dx, h} : TRect{w + dx, 0, w, h}, true, true);
    } else if (oldOrigin.X == Origin.X) {
        const int dy = r1.Top - r2.Top;
        ShiftBuffer(0, dy);
        InvalidateContent(dy > 0 ? TRect{0, 0, w, dy} : TRect{0, h + dy, w, h}, true, true);
    } else {
        RedrawAll(true, true);
    }
}

void TCustomContainer::ShiftBuffer(int DX, int DY)
{
    // The copy goes through a temporary bitmap because source and destination are the same bitmap;
    // the uncovered strip keeps its old pixels until it is invalidated.
    TBitmap copy;
    copy.SetSize(ContentBitmap->GetWidth(), ContentBitmap->GetHeight());
    copy.Canvas().Draw(0, 0, *ContentBitmap);
    ContentBitmap->Canvas().Draw(DX, DY, copy);
}

void TCustomContainer::SetMasterContainer(TCustomContainer* Value) { FMasterContainer = Value; }

void TCustomContainer::DrawMasterFrame(TCanvas& Canvas)
{
    TCustomContainer* master = FMasterContainer;
    if (!master)
        return;
    const TFlatRect visible = master->GetVisibleRect();
    if (IsEmptyFlatRect(visible))
        return;
    TRect r;
    FlatRectToDevice(visible, r);
    Canvas.Brush.Style = bsClear;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Color = clMaroon;
    Canvas.Pen.Width = 2;
    // A 2-pixel maroon outline of the master's visible area in this container's pixels, with a
    // clear brush so the content stays visible.
    Canvas.Rectangle(r);
}

// Restores the cursor and the mouse capture of a drag, also when it fails.
// The window canvas gives its context back after every frame, so no clip
// region outlives the drag.
class TCustomContainer::TDragScope {
public:
    TDragScope(TCustomContainer& Container, TCursor Cursor)
        : Owner(Container), SavedCursor(Container.Cursor())
    {
        // The cursor is saved before it changes; the destructor releases the capture first and
        // restores the cursor after.
        Owner.SetCursor(Cursor);
        SetCapture(&Owner);
    }
    ~TDragScope()
    {
        ReleaseCapture();
        Owner.SetCursor(SavedCursor);
    }
    TDragScope(const TDragScope&) = delete;
    TDragScope& operator=(const TDragScope&) = delete;

private:
    TCustomContainer& Owner;
    TCursor SavedCursor;
};

void TCustomContainer::DragPan(bool Force, TMouseButton Button)
{
    // An unforced left-button drag whose button is already up by now does nothing.
    if (Button == mbLeft && !Force && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    // The message ending the drag: mbLeft and mbRight their own button-up, any other button the
    // middle one.
    const uint32_t release = Button == mbLeft ? WM_LBUTTONUP : Button == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
    TPoint offset{0, 0};
    {
        TDragScope scope(*this, CursorPanning);
        TDirectDrawing direct(*this);
        // Master frame and tracks go into the content bitmap, so the dragged picture carries them.
        DrawMasterFrame(ContentBitmap->Canvas());
        DrawTracks(*ContentBitmap);
        const TPoint start = LastMouseDown;
        // Only the drag's own input is read; the rest is dropped, while
        // paint, timer and posted events go on.
        TInputLoopScope loop;
        for (;;) {
            const TMsg msg = GetMessage();
            if (msg.Message == release)
                break;
            if (msg.Message != WM_MOUSEMOVE)
                continue;
            // The offset is the press point minus the pointer: moving the mouse 30 pixels right
            // gives -30. The buffer stays untouched; only the window is painted shifted, and its
            // context is given back after each frame.
            offset = {start.X - LParamX(msg.LParam), start.Y - LParamY(msg.LParam)};
            PaintShifted(GetContentBitmap(), offset, 0, 0, nullptr);
            Canvas()->FreeHandle();
        }
    }
    // After the scope ends, with cursor and capture restored, the buffer moves by the last offset
    // and the origin follows. Example: dragged 30 right and 10 down at scale 2, offset (-30, -10):
    // the buffer shifts by (30, 10), origin X drops by 15 and Y, pointing up, rises by 5.
    ShiftBuffer(-offset.X, -offset.Y);
    PushView();
    FViewOrigin = {FViewOrigin.X + offset.X / FViewScale, FViewOrigin.Y - offset.Y / FViewScale};
    // During tracking ViewChanged is skipped, but the redraw is requested either way.
    if (!Tracking)
        ViewChanged();
    RedrawAll(true, true);
}

void TCustomContainer::PickAndDragPan()
{
    // The press that picks the point also starts the drag: its release
    // and the moves between stay queued for the drag.
    TInputLoopScope gesture;
    {
        // The cursor is fixed only while the point is picked; DragPan is forced so it runs without
        // checking the left button.
        TFixedCursorScope cursor(*this, CursorPan);
        TrackPoint(0);
    }
    DragPan(true, mbLeft);
}

void TCustomContainer::TrackMasterRect()
{
    TCustomContainer* master = FMasterContainer;
    if (!master)
        return;
    // The rectangle is tracked with the master's client aspect ratio, then shown on the master.
    const TFlatRect r = TrackAspectRect(master->ClientWidth(), master->ClientHeight(), 0);
    master->ShowRect(r);
    Invalidate();
}

void TCustomContainer::DragMasterView()
{
    TCustomContainer* master = FMasterContainer;
    if (!master || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const TFlatRect visible = master->GetVisibleRect();
    if (IsEmptyFlatRect(visible))
        return;
    TRect frame;
    FlatRectToDevice(visible, frame);
    TRect last = frame;
    {
        TDragScope scope(*this, CursorMasterPanning);
        TDirectDrawing direct(*this);
        TDirectDrawing directOnMaster(*master);
        TControlCanvas& canvas = *Canvas();
        canvas.Pen.Style = psSolid;
        // With an XOR pen, drawing the same rectangle again erases it; each move redraws the
        // previous outline, then the new one.
        canvas.Pen.Mode = pmXor;
        canvas.Pen.Width = 2;
        canvas.Pen.Color = 0x7F7FFF;
        canvas.Brush.Style = bsClear;
        canvas.Brush.Color = Color();
        const TPoint start = LastMouseDown;
        TInputLoopScope loop;
        for (;;) {
            const TMsg msg = GetMessage();
            if (msg.Message == WM_LBUTTONUP)
                break;
            if (msg.Message != WM_MOUSEMOVE)
                continue;
            const TPoint d{start.X - LParamX(msg.LParam), start.Y - LParamY(msg.LParam)};
            // The mouse delta is scaled from the frame's pixels to the master's client pixels: a
            // frame 50 pixels wide over a 500-pixel client, mouse moved 5 right, gives d.X = -5
            // and shift.X = 50.
            const TPoint shift{-int(std::floor(double(master->ClientWidth()) * d.X / frame.Width())),
                               -int(std::floor(double(master->ClientHeight()) * d.Y / frame.Height()))};
            master->PaintShifted(master->GetContentBitmap(), shift, 0, 0, nullptr);
            master->Canvas()->FreeHandle();
            canvas.Rectangle(last);
            canvas.Pen.Color = 0xFFFF7F;
            // The new outline is the starting frame moved by the mouse delta.
            last = {frame.Left - d.X, frame.Top - d.Y, frame.Right - d.X, frame.Bottom - d.Y};
            canvas.Rectangle(last);
            canvas.FreeHandle();
        }
    }
    // After release, the master's origin becomes the flat point under the last outline's top-left
    // corner, at its own scale and without animation.
    master->SetView(DeviceToFlat({last.Left, last.Top}), 0, master->ViewScale());
    Invalidate();
    master->RedrawAll(true, true);
}
