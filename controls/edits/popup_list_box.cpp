/*
 * Turns every press, move and release on the dropdown list into a highlight through FollowMouse. A
 * left release then hands the choice to the owner. The list never takes the focus, so the owning
 * edit keeps the keyboard.
 */
#include "controls/edits/popup_list_box.h"

#include "controls/edits/complex_edit.h"

#include <QApplication>
#include <QMouseEvent>

TPopupListBox::TPopupListBox(TComponent* owner) : TListBox(owner)
{
    SetSunkenBorder(false);
    SetPlainBorder(true);
    SetTabStop(false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void TPopupListBox::FollowMouse(int x, int y)
{
    TPoint offset = ClientOffset();
    // ItemAtPos works in client coordinates, so the client offset is removed first. With true, a
    // point past the last row highlights nothing.
    SetItemIndex(ItemAtPos({x - offset.X, y - offset.Y}, true));
}

void TPopupListBox::MouseDown(TMouseButton button, TShiftState, int x, int y)
{
    if (button == mbLeft)
        FollowMouse(x, y);
}

void TPopupListBox::MouseMove(TShiftState, int x, int y)
{
    FollowMouse(x, y);
}

void TPopupListBox::MouseUp(TMouseButton button, TShiftState, int, int)
{
    if (button != mbLeft)
        return;
    // A complex edit takes the highlighted row itself. Any other windowed owner gets a synthetic
    // Return key press, sent to its native widget when it has one.
    if (auto* edit = dynamic_cast<TCustomComplexEdit*>(Owner())) {
        edit->AcceptPopupChoice();
    } else if (auto* control = dynamic_cast<TWinControl*>(Owner())) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(control->NativeWidget() ? control->NativeWidget() : control, &enter);
    }
}

// No context menu opens inside a popup.
void TPopupListBox::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}

void TPopupListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler is not called, so a double click does nothing beyond the press and release
    // around it.
    event->accept();
}
