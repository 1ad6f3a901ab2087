/*
 * Paints and drives one tool bar button. Mouse steps set Pressed, Hot and ArrowPress; Paint turns
 * them into raised, sunken or checked faces, and Click turns a press into a toggle, OnClick or the
 * action's Execute. Any change that moves buttons (style, wrap, parent, bounds, visibility) hands
 * over to the owning TToolBar's ArrangeButtons, which calls SetBounds back while its Arranging
 * flag is up, and only then is the size applied. A button's group is worked out on demand from its
 * neighbours on the bar, and a linked action pushes its state in through ActionChanged.
 */
#include "platform/widgets/tool_button.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/image_list.h"
#include "platform/forms/menus.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

void Fill(TCanvas& canvas, TColor color, const TRect& r)
{
    canvas.Brush.Color = color;
    canvas.FillRect(r);
}

// The classic face of a check button that is down: the button face and its
// highlight in a one-pixel checkerboard.
void FillChecked(TCanvas& canvas, const TRect& r)
{
    // The start column alternates with the row: with r.Left 1, row 1 lights columns 2, 4, 6 and
    // row 2 lights columns 1, 3, 5.
    Fill(canvas, clBtnFace, r);
    canvas.Brush.Color = clBtnHighlight;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left + (y & 1); x < r.Right; x += 2)
            canvas.FillRect({x, y, x + 1, y + 1});
}

} // namespace

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner)
{
    resize(23, 22);
}

TToolButton::~TToolButton()
{
    // The button leaves the action's clients first, then its bar, which rearranges the remaining
    // buttons to close the gap.
    SetAction(nullptr);
    SetParent(nullptr);
}

TToolBar* TToolButton::ToolBar() const
{
    return dynamic_cast<TToolBar*>(parentWidget());
}

void TToolButton::SetParent(TWinControl* parent)
{
    // The old bar is read before reparenting, because afterwards ToolBar() returns the new parent;
    // both bars then rearrange.
    TToolBar* old = ToolBar();
    TGraphicControl::SetParent(parent);
    if (LinkedAction && parent)
        SetVisible(LinkedAction->Visible());
    if (old)
        old->ArrangeButtons();
    if (TToolBar* bar = ToolBar())
        bar->ArrangeButtons();
}

void TToolButton::SetBounds(int left, int top, int width, int height)
{
    TToolBar* bar = ToolBar();
    // A size set from outside an arrangement is not applied: a separator or divider keeps the
    // width as its own, and the bar places everything again, calling back with Arranging set. The
    // width and height given to other buttons are dropped, as theirs come from the bar.
    if (bar && !bar->Arranging) {
        if (ButtonStyle == tbsSeparator || ButtonStyle == tbsDivider)
            SeparatorWidth = width;
        bar->ArrangeButtons();
        return;
    }
    TGraphicControl::SetBounds(left, top, width, height);
}

int TToolButton::RowWidth() const
{
    const TToolBar* bar = ToolBar();
    switch (ButtonStyle) {
    case tbsSeparator:
    case tbsDivider: return SeparatorWidth;
    // With the bar's ButtonWidth 23, a drop-down button is 23 + 14 = 37 wide.
    case tbsDropDown: return (bar ? bar->ButtonWidth() : Width()) + DropDownWidth;
    default: return bar ? bar->ButtonWidth() : Width();
    }
}

void TToolButton::SetStyle(TToolButtonStyle value)
{
    ButtonStyle = value;
    if (TToolBar* bar = ToolBar())
        bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetDown(bool value)
{
    if (value == IsDown)
        return;
    IsDown = value;
    // Only going down clears the others; setting a grouped button up leaves its group with none
    // down.
    if (value && Grouped && ButtonStyle == tbsCheck)
        for (TToolButton* other : Group())
            if (other != this && other->IsDown) {
                other->IsDown = false;
                other->Invalidate();
            }
    Invalidate();
}

void TToolButton::SetImageIndex(int value)
{
    Image = value;
    Invalidate();
}

void TToolButton::SetWrap(bool value)
{
    WrapAfter = value;
    if (TToolBar* bar = ToolBar())
        bar->ArrangeButtons();
}

void TToolButton::SetDropdownMenu(TPopupMenu* value)
{
    // Free notification makes Notification clear Menu when the menu is destroyed; the old menu
    // stops notifying this button.
    if (Menu)
        Menu->RemoveFreeNotification(this);
    Menu = value;
    if (Menu)
        Menu->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == Menu)
        Menu = nullptr;
}

void TToolButton::SetAction(TAction* value)
{
    // The same action again returns here, so the button is never added to its clients twice.
    if (value == LinkedAction)
        return;
    if (LinkedAction)
        LinkedAction->RemoveClient(this);
    LinkedAction = value;
    if (value) {
        value->AddClient(this);
        ActionChanged();
    }
}

void TToolButton::ActionChanged()
{
    if (!LinkedAction)
        return;
    SetCaption(LinkedAction->Caption());
    SetHint(LinkedAction->Hint);
    SetImageIndex(LinkedAction->ImageIndex);
    SetEnabled(LinkedAction->Enabled());
    // SetDown runs the group rule, so a checked action also raises the other buttons of its group.
    SetDown(LinkedAction->Checked());
    // A button without a bar is no window of its own yet: showing it would
    // open one.
    if (Parent())
        SetVisible(LinkedAction->Visible());
}

std::vector<TToolButton*> TToolButton::Group() const
{
    auto inGroup = [](const TToolButton* b) { return b->Grouped && b->ButtonStyle == tbsCheck; };
    TToolBar* bar = ToolBar();
    // A button off a bar, or not a grouped check button, is a group of one.
    if (!bar || !inGroup(this))
        return {const_cast<TToolButton*>(this)};
    std::vector<TToolButton*> row;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        row.push_back(bar->Buttons(i));
    auto at = std::find(row.begin(), row.end(), this);
    auto first = at, last = at + 1;
    // The run grows left and right over grouped check buttons, counting hidden ones too: for A and
    // B grouped check buttons, then a plain C, then a grouped check D, B's group is {A, B} and D's
    // is {D}.
    while (first != row.begin() && inGroup(*(first - 1)))
        --first;
    while (last != row.end() && inGroup(*last))
        ++last;
    return {first, last};
}

void TToolButton::Click()
{
    // Reading ArrowPress also clears it: a press that opened the menu gives no click, and the next
    // press is judged afresh.
    if (std::exchange(ArrowPress, false))
        return;
    if (ButtonStyle == tbsSeparator || ButtonStyle == tbsDivider || !Enabled())
        return;
    // A grouped button only ever goes down, even when pressed while down; an ungrouped one
    // toggles.
    if (ButtonStyle == tbsCheck)
        SetDown(Grouped ? true : !IsDown);
    // An OnClick of the button's own takes the place of the action.
    if (OnClick)
        OnClick(this);
    else if (LinkedAction)
        LinkedAction->Execute();
}

bool TToolButton::CheckMenuDropdown()
{
    if (!Menu)
        return false;
    OpenMenu();
    return true;
}

void TToolButton::OpenMenu()
{
    if (!Menu)
        return;
    // The QPointer turns null if the button is deleted while the menu runs; after that no member
    // may be touched.
    QPointer<TToolButton> alive(this);
    MenuOpen = true;
    // Repaint paints at once, so the arrow shows sunken while the menu is up.
    Repaint();
    TPoint at = ClientToScreen({0, Height()});
    Menu->PopupComponent = this;
    Menu->Popup(at.X, at.Y);
    if (!alive)
        return;
    MenuOpen = false;
    Invalidate();
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && ButtonStyle != tbsSeparator && ButtonStyle != tbsDivider) {
        // With a width of 37, presses from x = 23 on are on the arrow and only open the menu; the
        // face is not shown pressed.
        ArrowPress = ButtonStyle == tbsDropDown && x >= Width() - DropDownWidth;
        if (!ArrowPress) {
            Pressed = true;
            Invalidate();
        }
    }
    // The base step may run handlers that delete the button, hence the check before opening the
    // menu.
    QPointer<TToolButton> alive(this);
    TGraphicControl::MouseDown(button, shift, x, y);
    if (alive && ArrowPress)
        OpenMenu();
}

void TToolButton::MouseMove(TShiftState shift, int x, int y)
{
    // Moves that still arrive from outside the button clear Hot, so Paint shows a held press
    // raised again until the mouse returns.
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (inside != Hot) {
        Hot = inside;
        Invalidate();
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        Pressed = false;
        // Releasing outside the button also drops ArrowPress, so a stale flag cannot swallow a
        // later click.
        if (x < 0 || y < 0 || x >= Width() || y >= Height())
            ArrowPress = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TToolButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        Hot = message.Msg == CM_MOUSEENTER;
        Invalidate();
        break;
    case CM_ENABLEDCHANGED: Invalidate(); break;
    case CM_VISIBLECHANGED:
        if (TToolBar* bar = ToolBar())
            bar->ArrangeButtons();
        break;
    default: break;
    }
    TGraphicControl::WndProc(message);
}

void TToolButton::PaintArrow(TCanvas& canvas, const TRect& r, bool pressed)
{
    // Three rows of 5, 3 and 1 pixels make a downward arrow near the middle: for an arrow rect
    // from 23 to 37 and 0 to 22, x = 28 and y = 10, and a pressed arrow moves one pixel right and
    // down.
    const int x = (r.Left + r.Right) / 2 - 2 + (pressed ? 1 : 0);
    const int y = (r.Top + r.Bottom) / 2 - 1 + (pressed ? 1 : 0);
    const TColor color = Enabled() ? clBtnText : clGrayText;
    for (int row = 0; row < 3; ++row)
        Fill(canvas, color, {x + row, y + row, x + 5 - row, y + row + 1});
}

void TToolButton::Paint()
{
    TCanvas& canvas = *Canvas();
    const TToolBar* bar = ToolBar();
    const TRect r = ClientRect();
    canvas.Brush.Style = bsSolid;
    // Separators show only the bar's colour.
    Fill(canvas, bar ? bar->Color() : clBtnFace, r);
    if (ButtonStyle == tbsSeparator)
        return;
    if (ButtonStyle == tbsDivider) {
        // An etched line two pixels wide in the middle: a width of 8 puts the shadow at x 3 and
        // the highlight at x 4.
        const int x = r.Width() / 2 - 1;
        Fill(canvas, clBtnShadow, {x, r.Top, x + 1, r.Bottom});
        Fill(canvas, clBtnHighlight, {x + 1, r.Top, x + 2, r.Bottom});
        return;
    }
    const bool flat = bar && bar->Flat();
    const bool enabled = Enabled();
    // A press shows sunken only while the mouse stays over the button.
    const bool shownDown = IsDown || (Pressed && Hot);
    TRect face = r;
    if (ButtonStyle == tbsDropDown)
        face.Right -= DropDownWidth;
    auto edge = [&](TRect area, bool down, bool hot) {
        HDC dc = canvas.GetHandle();
        if (flat) {
            if (down)
                DrawEdge(dc, area, BDR_SUNKENOUTER, BF_RECT);
            else if (hot && enabled)
                DrawEdge(dc, area, BDR_RAISEDINNER, BF_RECT);
        } else {
            DrawEdge(dc, area, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        }
    };
    // The checkerboard marks a button that is down but not being pressed; a disabled one that is
    // down shows the plain face.
    if (IsDown && !(Pressed && Hot) && enabled)
        FillChecked(canvas, {face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1});
    edge(face, shownDown, Hot);
    if (ButtonStyle == tbsDropDown) {
        const TRect arrow{face.Right, r.Top, r.Right, r.Bottom};
        // The arrow part sinks only while its menu is open, not with a press on the face.
        edge(arrow, MenuOpen, Hot);
        PaintArrow(canvas, arrow, MenuOpen);
    }
    const TCustomImageList* images = bar ? bar->Images() : nullptr;
    // The picture is centred on the face and moves one pixel when sunken: a 16×16 picture on a
    // 23×22 face starts at (3, 3). An index outside the list draws nothing.
    if (images && Image >= 0 && Image < images->Count()) {
        const int shift = shownDown ? 1 : 0;
        const int x = face.Left + (face.Width() - images->GetWidth()) / 2 + shift;
        const int y = face.Top + (face.Height() - images->GetHeight()) / 2 + shift;
        images->Draw(canvas, x, y, Image, enabled);
    }
}
