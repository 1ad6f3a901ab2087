// The drawing pipeline of a container: what is still to be drawn, the
// content pass into the back buffer, and painting through a per-paint copy
// so that temporary marks never damage the content.

#include "containers/custom_container.h"

#include "containers/clip_scope.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/system/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/raster_operations.h"
#include "platform/drawing/screen_image.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

namespace {

// Repaints the client area at once. The content fills it alone: the scroll
// bars and the edge around it are left as they are.
void RepaintClientArea(TCustomContainer& Container)
{
    const TRect client = Container.ClientRect();
    Container.repaint(QRect(ClientAreaOrigin(&Container), QSize(client.Width(), client.Height())));
}

}  // namespace

void TCustomContainer::InvalidateContent(const TRect& Rect, bool Erase, bool Refresh)
{
    if (!Visible() || Loading() || Destroying() || !CanDrawContent())
        return;
    TRect pending = RectUnion(FPendingRect, Rect);
    pending.Left = std::max(pending.Left, 0);
    pending.Top = std::max(pending.Top, 0);
    pending.Right = std::min(pending.Right, ContentBitmap->GetWidth());
    pending.Bottom = std::min(pending.Bottom, ContentBitmap->GetHeight());
    FPendingRect = pending;
    if (IsEmptyRect(FPendingRect))
        return;
    // An erase asked for is never lost: until a pass starts (and inside an
    // update bracket) the requests add up.
    if (FUpdateCount > 0) {
        FPendingErase = FPendingErase || Erase;
        return;
    }
    if (Refresh)
        UpdateScrollBars();
    SuperSampleTile = 2147483647;
    FPendingErase = Erase || (FPendingErase && !FContentStarted);
    FContentStarted = false;
    FContentComplete = false;
    Refresher().Wake();
    if (Refresh && QApplication::widgetAt(QCursor::pos()) == this) {
        const QPoint pointer = mapFromGlobal(QCursor::pos());
        MouseMove(0, pointer.x(), pointer.y());
    }
}

void TCustomContainer::RedrawAll(bool Erase, bool Refresh)
{
    InvalidateContent({0, 0, ContentBitmap->GetWidth(), ContentBitmap->GetHeight()}, Erase, Refresh);
}

// A bracket keeps what was pending when it opened and makes it again, with
// everything collected inside, at its end.
void TCustomContainer::BeginUpdate() { ++FUpdateCount; }

void TCustomContainer::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0 && !IsEmptyRect(FPendingRect))
        InvalidateContent(FPendingRect, FPendingErase, true);
}

bool TCustomContainer::IsRefreshPending() const { return Refresher().IsActive(); }

bool TCustomContainer::DrawContent(TCanvas&, const TRect&, TDeadline) { return true; }

void TCustomContainer::DrawPendingContent(TDeadline Deadline)
{
    DrawContentPass(ContentBitmap->Canvas(), FPendingRect, Deadline, true, false);
}

void TCustomContainer::DrawContentPass(TCanvas& Canvas, TRect& Rect, TDeadline Deadline, bool DrawGridToo,
                                       bool NoScreenCopy)
{
    if (FContentComplete)
        return;
    // Floating-point traps are never enabled, so no control word needs
    // resetting after foreign drawing code.
    const bool started = FContentStarted;
    try {
        AlignBrushOrigin(Canvas, FViewOrigin, FViewScale);
        const HDC dc = Canvas.GetHandle();
        TClipScope clip(dc);
        if (!IsEmptyRect(Rect))
            IntersectClipRect(dc, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
        if (!FContentStarted) {
            if (FPendingErase) {
                Canvas.Brush.Color = Color();
                Canvas.Brush.Style = bsSolid;
                Canvas.FillRect(Rect);
            }
            if (FShowGrid && DrawGridToo)
                DrawGrid(Canvas, Rect, true, 0, 0);
            DoBeforeContentDraw();
            FContentStarted = true;
        }
        if (DrawContent(Canvas, Rect, Deadline)) {
            FContentComplete = true;
            FPendingRect = EmptyRect;
        }
        if (FContentComplete) {
            if (FShowGrid && DrawGridToo)
                DrawGrid(Canvas, Rect, false, 0, 0);
            DoAfterContentDraw();
        }
    } catch (...) {
        HandleCurrentException();
    }
    if (NoScreenCopy || &Canvas != &ContentBitmap->Canvas())
        return;
    if (started && !FContentComplete)
        CopyToScreen(Rect);
    else
        RepaintClientArea(*this);
}

void TCustomContainer::CopyToScreen(const TRect& Rect)
{
    const HDC screen = GetDC(this);
    BitBlt(screen, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), ContentBitmap->Canvas().GetHandle(), Rect.Left,
           Rect.Top, SRCCOPY);
    ScreenCopyOnly = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{ScreenCopyOnly};
    ReleaseDC(this, screen);
}

TBitmap& TCustomContainer::PaintBitmap()
{
    if (!PaintCopy)
        PaintCopy = std::make_unique<TBitmap>();
    if (!FPaintCopyValid) {
        FPaintCopyValid = true;
        TBitmap& content = GetContentBitmap();
        PaintCopy->SetSize(content.GetWidth(), content.GetHeight());
        PaintCopy->Canvas().Draw(0, 0, content);
    }
    return *PaintCopy;
}

void TCustomContainer::Paint()
{
    // The screen image already holds a direct copy of the back buffer.
    if (ScreenCopyOnly)
        return;
    FPaintCopyValid = false;
    if (!CanDrawContent())
        return;
    DoBeforePaint();
    DrawMasterFrame(PaintBitmap().Canvas());
    DrawTracks();
    BeforeShowContent();
    Canvas()->Draw(0, 0, FPaintCopyValid && PaintCopy ? *PaintCopy : GetContentBitmap());
    if (CrossCursorVisible && CrossCursorPos.X >= 0 && Enabled())
        DrawCrossCursor(*Canvas());
    DoAfterPaint();
}
