/*
 * Resizes the sibling on a splitter's aligned side by dragging. MouseDown finds that sibling and
 * records the press position in parent coordinates, its starting size and the largest allowed
 * size. MouseMove turns the mouse position into a clamped size and either applies it or moves a
 * line widget, per ResizeStyle. MouseUp removes the line and applies the final size. Control is
 * non-null only between a left press that found a neighbour and its release.
 */
#include "platform/widgets/splitter.h"

#include "platform/forms/control_canvas.h"

#include <QBrush>
#include <QPalette>

#include <algorithm>

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner)
{
    resize(3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

TSplitter::~TSplitter()
{
    delete Line;
}

void TSplitter::SetMinSize(int value)
{
    Minimum = std::max(value, 1);
}

void TSplitter::Resize()
{
    // Aligned to an edge at last: the cursor follows the direction.
    SetCursor(Horizontal() ? crHSplit : crVSplit);
    TGraphicControl::Resize();
}

void TSplitter::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
}

TControl* TSplitter::Neighbour() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    const TRect b = BoundsRect();
    // Probes one pixel outside the aligned side: alLeft looks at Left - 1 and alRight at Right,
    // the first pixel past the splitter, along the splitter's top row or left column.
    TPoint p{b.Left, b.Top};
    switch (Align()) {
    case alLeft: --p.X; break;
    case alRight: p.X = b.Right; break;
    case alTop: --p.Y; break;
    case alBottom: p.Y = b.Bottom; break;
    default: return nullptr;
    }
    const bool before = Align() == alLeft || Align() == alTop;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (control == this || !control->Visible() || !control->Enabled())
            continue;
        TRect r = control->BoundsRect();
        // A control shrunk to nothing is still found at its edge.
        if (r.Right == r.Left)
            (before ? r.Left : r.Right) += before ? -1 : 1;
        if (r.Bottom == r.Top)
            (before ? r.Top : r.Bottom) += before ? -1 : 1;
        if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom)
            return control;
    }
    return nullptr;
}

int TSplitter::MaxSize() const
{
    TWinControl* parent = Parent();
    const bool horizontal = Horizontal();
    auto extent = [horizontal](const TControl* c) { return horizontal ? c->Width() : c->Height(); };
    // The room beyond the splitter: what the client-aligned control fills,
    // or else the parent's size less every control aligned across it.
    int room = -1;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (TControl* c = parent->Controls(i); c->Visible() && c->Align() == alClient)
            room = std::max(room, extent(c));
    // Without a client-aligned control, e.g. a parent width of 600 minus a 150 tree and this
    // 3-pixel splitter leaves 447.
    if (room < 0) {
        room = horizontal ? parent->ClientWidth() : parent->ClientHeight();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            const bool across = horizontal ? c->Align() == alLeft || c->Align() == alRight
                                           : c->Align() == alTop || c->Align() == alBottom;
            if (c->Visible() && across)
                room -= extent(c);
        }
    }
    // Called only after Neighbour found a parent. Example: tree 150, client-aligned view 400 and
    // MinSize 30 give 520, so the view keeps 30 pixels.
    return extent(Control) + room - Minimum;
}

int TSplitter::ParentPos(int x, int y) const
{
    // Parent coordinates, so the drag distance does not depend on where the splitter itself sits
    // during the drag.
    return Horizontal() ? Left() + x : Top() + y;
}

int TSplitter::SizeAt(int x, int y) const
{
    const int delta = ParentPos(x, y) - DownPos;
    // Example: alLeft, StartSize 150, press at 153 and mouse at 183 give 180. alRight subtracts,
    // so moving right shrinks the control. std::max runs last, so MinSize wins if Largest is below
    // it.
    const int size = Align() == alLeft || Align() == alTop ? StartSize + delta : StartSize - delta;
    return std::max(std::min(size, Largest), Minimum);
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && (Control = Neighbour())) {
        DownPos = ParentPos(x, y);
        StartSize = Horizontal() ? Control->Width() : Control->Height();
        // Largest is fixed at the press; sizes applied during the drag do not change it.
        Largest = MaxSize();
        NewSize = StartSize;
        if (ResizeStyle == rsLine || ResizeStyle == rsPattern) {
            Line = new QWidget(Parent());
            QPalette palette = Line->palette();
            palette.setBrush(QPalette::Window,
                             QBrush(Qt::black, ResizeStyle == rsPattern ? Qt::Dense4Pattern : Qt::SolidPattern));
            Line->setPalette(palette);
            Line->setAutoFillBackground(true);
            ShowLine(NewSize);
            Line->show();
        }
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y)
{
    if (Control) {
        NewSize = SizeAt(x, y);
        // rsUpdate resizes on every move; rsNone keeps NewSize but shows nothing until the
        // release.
        if (ResizeStyle == rsUpdate)
            ApplySize(NewSize);
        else if (Line)
            ShowLine(NewSize);
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Control) {
        // The line goes before the final resize, and Control is cleared so that later moves are
        // ignored.
        delete Line;
        Line = nullptr;
        ApplySize(SizeAt(x, y));
        Control = nullptr;
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TSplitter::ShowLine(int size)
{
    // Where the splitter would lie with the control at that size.
    const int shift = Align() == alLeft || Align() == alTop ? size - StartSize : StartSize - size;
    const QPoint origin = pos();
    if (Horizontal())
        Line->setGeometry(origin.x() + shift, origin.y(), width(), height());
    else
        Line->setGeometry(origin.x(), origin.y() + shift, width(), height());
    Line->raise();
}

void TSplitter::ApplySize(int size)
{
    if (!Control)
        return;
    const int current = Horizontal() ? Control->Width() : Control->Height();
    // An unchanged size returns early, so OnMoved fires only for a real change.
    if (size == current)
        return;
    const TRect r = Control->BoundsRect();
    switch (Align()) {
    case alLeft: Control->SetWidth(size); break;
    case alTop: Control->SetHeight(size); break;
    // Kept against the far edge, so the order of the aligned controls
    // stays as it was.
    case alRight: Control->SetBounds(r.Right - size, r.Top, size, r.Bottom - r.Top); break;
    case alBottom: Control->SetBounds(r.Left, r.Bottom - size, r.Right - r.Left, size); break;
    default: return;
    }
    if (OnMoved)
        OnMoved(this);
}
