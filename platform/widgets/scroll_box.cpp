/*
 * Scrolls a container by shifting its children's bounds, so children always sit in visible client
 * coordinates while Position holds each axis's offset (0 horizontal, 1 vertical). ScrollTo clamps
 * a target, moves every child by the difference and resyncs the bars. Bar actions arrive through
 * WndProc and Scroll, and Resize resyncs the bars because the client size is each bar's page.
 */
#include "platform/widgets/scroll_box.h"

#include "platform/forms/messages.h"
#include "platform/widgets/scroll_bars.h"

#include <algorithm>

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {}

void TScrollBox::SetLineStep(int bar, int value) { Line[bar] = std::max(value, 1); }

int TScrollBox::ContentExtent(int bar) const
{
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        if (!child->Visible())
            continue;
        extent = std::max(extent, bar == 0 ? child->Left() + child->Width() : child->Top() + child->Height());
    }
    // Children's bounds are shifted by -Position, so adding Position back gives content
    // coordinates: a child with Top 50 and Height 100 at position 200 ends at 350.
    return extent + Position[bar];
}

int TScrollBox::ClientExtent(int bar) const { return bar == 0 ? ClientWidth() : ClientHeight(); }

void TScrollBox::ScrollTo(int bar, int value)
{
    // The largest position is content minus client, never below 0: content 350 with a client of
    // 200 allows 0..150.
    value = std::clamp(value, 0, std::max(ContentExtent(bar) - ClientExtent(bar), 0));
    // Old minus new: scrolling from 0 to 40 gives -40, which moves every child up by 40 pixels.
    const int delta = Position[bar] - value;
    Position[bar] = value;
    if (delta != 0) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            if (bar == 0)
                child->SetBounds(child->Left() + delta, child->Top(), child->Width(), child->Height());
            else
                child->SetBounds(child->Left(), child->Top() + delta, child->Width(), child->Height());
        }
    }
    UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, which comes back here.
    if (Updating)
        return;
    Updating = true;
    // Two passes, because a bar shown in the first shrinks the other axis's client extent, so the
    // second pass sees the final page sizes.
    for (int pass = 0; pass < 2; ++pass)
        for (int bar : {SB_HORZ, SB_VERT}) {
            const int index = bar == SB_HORZ ? 0 : 1;
            TScrollInfo info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMax = std::max(ContentExtent(index), 1) - 1;
            info.nPage = unsigned(std::max(ClientExtent(index), 0));
            info.nPos = Position[index];
            SetScrollInfo(this, bar, info);
        }
    Updating = false;
    // A grown client can leave a position past the new maximum; ScrollTo clamps it, and its own
    // UpdateScrollBars call runs now that Updating is clear.
    for (int bar : {0, 1})
        if (Position[bar] > std::max(ContentExtent(bar) - ClientExtent(bar), 0))
            ScrollTo(bar, Position[bar]);
}

void TScrollBox::Scroll(int bar, int code, int track)
{
    const int page = std::max(ClientExtent(bar), 1);
    switch (code) {
    case SB_LINEUP: ScrollTo(bar, Position[bar] - Line[bar]); break;
    case SB_LINEDOWN: ScrollTo(bar, Position[bar] + Line[bar]); break;
    case SB_PAGEUP: ScrollTo(bar, Position[bar] - page); break;
    case SB_PAGEDOWN: ScrollTo(bar, Position[bar] + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(bar, track); break;
    case SB_TOP: ScrollTo(bar, 0); break;
    case SB_BOTTOM: ScrollTo(bar, ContentExtent(bar)); break;
    default: break;
    }
}

void TScrollBox::WndProc(TMessage& message)
{
    if (message.Msg == WM_VSCROLL || message.Msg == WM_HSCROLL) {
        Scroll(message.Msg == WM_VSCROLL ? 1 : 0, int(message.WParam & 0xFFFF), int(message.WParam >> 16));
        return;
    }
    TWinControl::WndProc(message);
}

void TScrollBox::Resize()
{
    TWinControl::Resize();
    UpdateScrollBars();
}
