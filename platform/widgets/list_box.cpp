/*
 * Keeps a vector of strings, one selected index (Selected, -1 for none) and the first row shown
 * (Top), and draws the visible rows itself inside an optional border. Keys, left clicks, the wheel
 * and WM_VSCROLL messages all end in SetItemIndex or SetTopIndex. Each setter that changes how
 * many rows fit calls UpdateScrollBar, so the bar's range, page and position match Top, and then
 * Invalidate. ClientRect and ClientOffset take Edge() off the client area, so row coordinates
 * start inside the border.
 */
#include "platform/widgets/list_box.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/gdi_state.h"
#include "platform/widgets/scroll_bars.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>

TListBox::TListBox(TComponent* owner) : TCustomControl(owner)
{
    SetTabStop(true);
    SetColor(clWindow);
    resize(121, 97);
}

void TListBox::SetItems(std::vector<std::string> value)
{
    ListItems = std::move(value);
    // Shrinking the list moves the selection to the new last row; an empty list gives Count()-1 =
    // -1, which means no selection, and -1 stays -1.
    Selected = std::min(Selected, Count() - 1);
    // Top is clamped only to an existing row (0 when empty), not to the last full page that
    // SetTopIndex allows.
    Top = std::clamp(Top, 0, std::max(Count() - 1, 0));
    UpdateScrollBar();
    Invalidate();
}

void TListBox::SetItemIndex(int value)
{
    // Any out-of-range value, Count included, becomes -1 and clears the selection.
    value = value < 0 || value >= Count() ? -1 : value;
    if (value >= 0) {
        // Scrolls only as far as needed: with 5 rows shown and Top 10, selecting 17 sets Top to 13
        // so row 17 is the last one visible, and selecting 8 sets Top to 8.
        int rows = std::max(VisibleRows(), 1);
        if (value < Top)
            SetTopIndex(value);
        else if (value >= Top + rows)
            SetTopIndex(value - rows + 1);
    }
    if (value == Selected)
        return;
    Selected = value;
    Invalidate();
}

void TListBox::SetTopIndex(int value)
{
    // last is the Top that shows the final full page: 20 rows with 5 visible give 15, and fewer
    // rows than fit give 0, so the list never scrolls past its end.
    int last = std::max(Count() - std::max(VisibleRows(), 1), 0);
    value = std::clamp(value, 0, last);
    if (value == Top)
        return;
    Top = value;
    UpdateScrollBar();
    Invalidate();
}

void TListBox::SetStyle(TListBoxStyle value)
{
    ListStyle = value;
    UpdateScrollBar();
    Invalidate();
}

int TListBox::ItemHeight()
{
    if (ListStyle == lbOwnerDrawFixed && FixedHeight > 0)
        return FixedHeight;
    // The height of "Gg" covers both ascenders and descenders; the minimum of 1 keeps VisibleRows
    // and ItemAtPos from dividing by zero.
    return std::max(Canvas()->TextHeight("Gg"), 1);
}

void TListBox::SetItemHeight(int value)
{
    FixedHeight = std::max(value, 0);
    UpdateScrollBar();
    Invalidate();
}

void TListBox::SetSunkenBorder(bool value)
{
    Sunken = value;
    UpdateScrollBar();
    Invalidate();
}

void TListBox::SetPlainBorder(bool value)
{
    Plain = value;
    UpdateScrollBar();
    Invalidate();
}

TRect TListBox::ClientRect() const
{
    TRect r = TCustomControl::ClientRect();
    int edge = Edge();
    // The height always loses two edges; the width loses two edges without the scroll bar and one
    // with it. For example, width 121 with a sunken edge of 2 and no bar gives 117.
    bool bar = ScrollBarVisible(const_cast<TListBox*>(this), SB_VERT);
    return {0, 0, std::max(r.Right - edge - (bar ? 0 : edge), 0), std::max(r.Bottom - 2 * edge, 0)};
}

TPoint TListBox::ClientOffset() const
{
    return {Edge(), Edge()};
}

int TListBox::VisibleRows()
{
    // Counts whole rows only: a client height of 90 and a row height of 16 give 5.
    return ClientHeight() / ItemHeight();
}

int TListBox::ItemAtPos(TPoint pos, bool existing)
{
    // pos is in client coordinates, and Top turns the visible row into a list index: Top 3, y 40
    // and a row height of 16 give 3 + 2 = 5.
    int index = pos.Y < 0 ? -1 : Top + pos.Y / ItemHeight();
    if (index >= 0 && index < Count())
        return index;
    // Rows past the end and any negative y give Count, or -1 when existing is set.
    return existing ? -1 : Count();
}

TRect TListBox::ItemRect(int index)
{
    int h = ItemHeight();
    // The rect is not clipped: rows above Top get negative tops, and rows below the view lie past
    // ClientHeight.
    int top = (index - Top) * h;
    return {0, top, ClientWidth(), top + h};
}

void TListBox::UpdateScrollBar()
{
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(Count() - 1, 0);
    // The page is the number of whole rows, at least 1, and nMax is the last index, so the thumb
    // spans one page of the list.
    info.nPage = unsigned(std::max(VisibleRows(), 1));
    info.nPos = Top;
    SetScrollInfo(this, SB_VERT, info);
}

void TListBox::Resize()
{
    // How many rows fit depends on the height, so the page size is refreshed before the base
    // handling.
    UpdateScrollBar();
    TCustomControl::Resize();
}

void TListBox::Paint()
{
    TControlCanvas& canvas = *Canvas();
    TPoint offset = ClientOffset();
    if (Edge() > 0) {
        TRect whole{0, 0, Width(), Height()};
        if (Sunken) {
            DrawEdge(canvas.GetHandle(), whole, EDGE_SUNKEN, BF_RECT);
        } else {
            canvas.Brush.Color = clWindowFrame;
            canvas.FrameRect(whole);
        }
    }
    // Moves the origin inside the border so that ClientRect and ItemRect, which start at 0,0, land
    // within it; it is put back at the end so later drawing is not shifted.
    SetViewportOrgEx(canvas.GetHandle(), offset.X, offset.Y, nullptr);
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    int h = ItemHeight();
    // Rounds up so that a partly visible last row is drawn too: a client height of 90 with rows of
    // 16 draws 6 rows, where VisibleRows says 5.
    int rows = (ClientHeight() + h - 1) / h;
    for (int n = 0; n < rows && Top + n < Count(); ++n) {
        int index = Top + n;
        // Only the selected row gets a state, selected and focused together, whether or not the
        // control has focus.
        TOwnerDrawState state = index == Selected ? TOwnerDrawState(odSelected | odFocused) : TOwnerDrawState(0);
        DrawItem(index, ItemRect(index), state);
    }
    SetViewportOrgEx(canvas.GetHandle(), 0, 0, nullptr);
}

void TListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    // Owner drawing needs both the style and a handler; an owner-drawn list without OnDrawItem
    // draws plain text rows.
    if (ListStyle == lbOwnerDrawFixed && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TControlCanvas& canvas = *Canvas();
    bool selected = state & odSelected;
    canvas.Brush.Color = selected ? clHighlight : Color();
    canvas.Font.Color = selected ? clHighlightText : clWindowText;
    canvas.FillRect(rect);
    // The text starts 2 pixels in from the row's left edge and is clipped to the row.
    canvas.TextRect(rect, rect.Left + 2, rect.Top, ListItems[size_t(index)]);
}

void TListBox::KeyDown(uint16_t& key, TShiftState shift)
{
    // The base handler runs first; keys other than the six below return without being consumed.
    TCustomControl::KeyDown(key, shift);
    int rows = std::max(VisibleRows(), 1);
    int target = Selected;
    switch (key) {
    case VK_UP: target = Selected < 0 ? 0 : Selected - 1; break;
    case VK_DOWN: target = Selected + 1; break;
    // A page step is rows-1, so the last row of one page becomes the first of the next. With
    // nothing selected, Up and Page Up go to row 0, Down goes to 0 (-1 + 1), and Page Down goes to
    // row rows-1.
    case VK_PRIOR: target = Selected < 0 ? 0 : Selected - (rows - 1); break;
    case VK_NEXT: target = Selected < 0 ? rows - 1 : Selected + (rows - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    default: return;
    }
    // Clamping keeps Up on row 0 and Down on the last row in place; an empty list selects nothing,
    // but the key is still consumed.
    if (Count() > 0)
        SetItemIndex(std::clamp(target, 0, Count() - 1));
    key = 0;
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        if (focusPolicy() != Qt::NoFocus && CanFocus())
            SetFocus();
        // Mouse coordinates include the border, so Edge is taken off to reach client coordinates;
        // a click below the last row keeps the current selection.
        int index = ItemAtPos({x - Edge(), y - Edge()}, true);
        if (index >= 0)
            SetItemIndex(index);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

bool TListBox::DoMouseWheel(TShiftState shift, int delta, TPoint pos)
{
    if (TCustomControl::DoMouseWheel(shift, delta, pos))
        return true;
    // Each wheel event scrolls one row whatever its delta, and it is always reported as handled.
    SetTopIndex(Top + (delta > 0 ? -1 : 1));
    return true;
}

void TListBox::WndProc(TMessage& message)
{
    if (message.Msg == WM_VSCROLL) {
        int rows = std::max(VisibleRows(), 1);
        // The low word of WParam holds the scroll code; the high word holds the thumb position
        // used by SB_THUMBTRACK and SB_THUMBPOSITION.
        switch (int(message.WParam & 0xFFFF)) {
        case SB_LINEUP: SetTopIndex(Top - 1); break;
        case SB_LINEDOWN: SetTopIndex(Top + 1); break;
        case SB_PAGEUP: SetTopIndex(Top - rows); break;
        case SB_PAGEDOWN: SetTopIndex(Top + rows); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTopIndex(int(message.WParam >> 16)); break;
        case SB_TOP: SetTopIndex(0); break;
        // Count is past any valid Top; SetTopIndex clamps it to the last full page.
        case SB_BOTTOM: SetTopIndex(Count()); break;
        default: break;
        }
        // WM_VSCROLL never reaches the base handler.
        return;
    }
    TCustomControl::WndProc(message);
}
