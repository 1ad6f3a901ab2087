// What a container has still to draw, and how its window shows the back
// buffer.

#include "containers/custom_container.h"

#include "foundation/rect_operations.h"
#include "platform/control_canvas.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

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
    if (IsEmptyRect(FPendingRect) || UpdateCount > 0)
        return;
    if (Refresh)
        UpdateScrollBars();
    // An erase asked for and not yet done is kept until a pass starts.
    FPendingErase = Erase || (FPendingErase && !FContentStarted);
    FContentStarted = false;
    FContentComplete = false;
    if (Refresh && QApplication::widgetAt(QCursor::pos()) == this) {
        const QPoint pointer = mapFromGlobal(QCursor::pos());
        MouseMove(0, pointer.x(), pointer.y());
    }
}

void TCustomContainer::RedrawAll(bool Erase, bool Refresh)
{
    InvalidateContent({0, 0, ContentBitmap->GetWidth(), ContentBitmap->GetHeight()}, Erase, Refresh);
}

void TCustomContainer::Paint() { Canvas()->Draw(0, 0, *ContentBitmap); }
