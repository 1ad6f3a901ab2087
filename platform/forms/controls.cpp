/*
 * Builds the program's controls on Qt widgets. Bounds are kept relative to the parent's client
 * area. Colour, font and show-hint can follow the parent. Qt events turn into the message dispatch
 * (Perform, WndProc, DefaultHandler) and the overridable handlers (MouseDown, KeyDown, Click...).
 * TWinControl holds child controls and their tab order, lays children out by alignment and
 * anchors, and may wrap a native inner widget whose events its filter sends down the same paths. A
 * key goes to form shortcuts first, then dialog navigation, then the form's key preview, then the
 * control. TCustomControl paints through a TControlCanvas.
 */
#include "platform/forms/controls.h"

#include "platform/system/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/system/cursor_table.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/screen_image.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/system/input_conversion.h"
#include "platform/forms/menus.h"
#include "platform/forms/posted_messages.h"
#include "platform/forms/published_properties.h"
#include "platform/widgets/scroll_bars.h"
#include "platform/text/utf32_text.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

namespace {

TPoint PointOf(const QPoint& p) { return {p.x(), p.y()}; }

// Buttons that MouseButtonOf cannot map return false and call no handler; the point is made
// relative to the client area.
bool MouseStep(TControl& control, QMouseEvent& event, bool press)
{
    TMouseButton button;
    if (!MouseButtonOf(event.button(), button))
        return false;
    TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    QPoint p = event.position().toPoint() - ClientAreaOrigin(&control);
    if (press)
        control.MouseDown(button, shift, p.x(), p.y());
    else
        control.MouseUp(button, shift, p.x(), p.y());
    return true;
}

// The key mask of dialog navigation: which DLGC_ bit lets a control keep Key.
uint32_t DialogMask(uint16_t key)
{
    switch (key) {
    case VK_TAB: return DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL: return DLGC_WANTALLKEYS;
    // Other keys give 0, which HandleKeyEvent takes as no dialog navigation.
    default: return 0;
    }
}

char32_t FirstCharacter(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // toUcs4 joins surrogate pairs, so a character outside the basic plane comes back whole.
    auto units = text.toUcs4();
    return units.isEmpty() ? 0 : char32_t(units[0]);
}

} // namespace

namespace {

TPoint OffsetIn(const TControl& control)
{
    auto* parent = control.Parent();
    // A control without a parent has no client offset.
    return parent ? parent->ClientOffset() : TPoint{};
}

void PlaceWidget(TControl& control, int left, int top, int w, int h)
{
    // A window's Left and Top are those of its frame, as x() and y() read
    // them: it is moved by its frame and sized by its client area, so that
    // bounds read and set again leave it where it was. A window without a
    // frame is placed by its client area, which is all of it.
    if (control.isWindow() && !(control.windowFlags() & Qt::FramelessWindowHint)) {
        control.resize(std::max(w, 0), std::max(h, 0));
        control.move(left, top);
        return;
    }
    // Other controls are given in the parent's client coordinates and shifted by the parent's
    // client offset (a sunken edge, say) into widget coordinates. Negative sizes become zero.
    TPoint offset = OffsetIn(control);
    control.setGeometry(left + offset.X, top + offset.Y, std::max(w, 0), std::max(h, 0));
}

} // namespace

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : QWidget(nullptr), TComponent(owner)
{
    setAttribute(Qt::WA_Hover, false);
}

TControl::~TControl()
{
    // Set before the control leaves its parent, so handlers reached meanwhile see it going.
    SetComponentState(csDestroying, true);
    if (auto* parent = Parent()) {
        parent->RemoveChild(this);
        // A shown aligned control took space from the parent's layout, so the parent is laid out
        // again without it.
        if (ControlAlign != alNone && !isHidden())
            parent->AlignControls();
    }
}

TWinControl* TControl::Parent() const
{
    return dynamic_cast<TWinControl*>(parentWidget());
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == Parent())
        return;
    if (auto* old = Parent())
        old->RemoveChild(this);
    // Read before setParent, which hides the widget and places it relative to the new parent; both
    // are restored below.
    bool wasHidden = isHidden();
    TRect bounds = BoundsRect();
    setParent(parent);
    PlaceWidget(*this, bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    if (parent) {
        parent->InsertChild(this);
        if (!wasHidden)
            QWidget::show();
        // A control that follows its parent takes the new parent's colour and font.
        if (UsesParentColor)
            ParentColorChanged();
        if (UsesParentFont)
            ParentFontChanged();
        // Anchors measure later parent resizes from these bounds and this parent size.
        AnchorRect = BoundsRect();
        AnchorParentSize = QSize(parent->ClientWidth(), parent->ClientHeight());
        parent->AlignControls();
    }
}

// x() is in the parent widget's coordinates; Left is relative to the parent's client area.
int TControl::Left() const { return x() - OffsetIn(*this).X; }

int TControl::Top() const { return y() - OffsetIn(*this).Y; }

void TControl::SetBounds(int left, int top, int w, int h)
{
    const QSize before = size();
    PlaceWidget(*this, left, top, w, h);
    // A window not shown yet gets no resize event: its children are laid
    // out now.
    if (auto* win = dynamic_cast<TWinControl*>(this); win && size() != before)
        win->AlignControls();
    if (auto* parent = Parent()) {
        // The new bounds become the base for anchoring.
        AnchorRect = BoundsRect();
        AnchorParentSize = QSize(parent->ClientWidth(), parent->ClientHeight());
        if (ControlAlign != alNone)
            parent->AlignControls();
    }
}

TRect TControl::BoundsRect() const
{
    return {Left(), Top(), Left() + Width(), Top() + Height()};
}

void TControl::SetBoundsRect(const TRect& r)
{
    SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

TRect TControl::ClientRect() const
{
    // A plain control's client area is the whole widget; TWinControl narrows it.
    return {0, 0, Width(), Height()};
}

int TControl::ClientWidth() const
{
    TRect r = ClientRect();
    return r.Right - r.Left;
}

int TControl::ClientHeight() const
{
    TRect r = ClientRect();
    return r.Bottom - r.Top;
}

void TControl::SetClientSize(int w, int h)
{
    // Adds the non-client part to the requested client size. With Width 100, ClientWidth 96 and w
    // 200, the new width is 204.
    SetBounds(Left(), Top(), w + Width() - ClientWidth(), h + Height() - ClientHeight());
}

TPoint TControl::ClientOrigin() const
{
    return PointOf(mapToGlobal(ClientAreaOrigin(this)));
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    return PointOf(mapToGlobal(QPoint(p.X, p.Y) + ClientAreaOrigin(this)));
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    return PointOf(mapFromGlobal(QPoint(p.X, p.Y)) - ClientAreaOrigin(this));
}

void TControl::SetAlign(TAlign value)
{
    if (value == ControlAlign)
        return;
    ControlAlign = value;
    if (auto* parent = Parent())
        parent->AlignControls();
}

void TControl::SetAnchors(TAnchors value)
{
    ControlAnchors = value;
    if (auto* parent = Parent()) {
        AnchorRect = BoundsRect();
        AnchorParentSize = QSize(parent->ClientWidth(), parent->ClientHeight());
    }
}

void TControl::SetVisible(bool value)
{
    // Nothing happens when the state already matches, so CM_VISIBLECHANGED is sent only on a
    // change.
    if (value == !isHidden())
        return;
    QWidget::setVisible(value);
    Perform(CM_VISIBLECHANGED, value, 0);
    if (auto* parent = Parent(); parent && ControlAlign != alNone)
        parent->AlignControls();
}

bool TControl::GetEnabled() const
{
    // Reads this widget's own disabled flag, which only setEnabled(false) on it sets; a control
    // inside a disabled parent still reads as enabled.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool value)
{
    if (value == GetEnabled())
        return;
    QWidget::setEnabled(value);
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor value)
{
    // Setting a colour directly stops following the parent; ParentColorChanged sets the flag again
    // after calling this.
    UsesParentColor = false;
    if (value == ControlColor)
        return;
    ControlColor = value;
    ColorChanged();
    Perform(CM_COLORCHANGED, 0, 0);
    // Children that follow this colour take it in turn, and through their own SetColor it reaches
    // their children.
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Children)
            if (child->UsesParentColor)
                child->ParentColorChanged();
}

void TControl::SetParentColor(bool value)
{
    UsesParentColor = value;
    if (value)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (auto* parent = Parent()) {
        SetColor(parent->Color());
        UsesParentColor = true;
    }
}

void TControl::ColorChanged()
{
    const QColor color = ToQColor(ColorToRGB(ControlColor));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    // Auto fill makes the widget paint its Window colour as background.
    setAutoFillBackground(true);
    // The inner widget's fields (an edit's text area, a list's rows) take
    // the colour too; child controls keep their own.
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->NativeWidget()) {
        QPalette inner = win->NativeWidget()->palette();
        inner.setColor(QPalette::Window, color);
        inner.setColor(QPalette::Base, color);
        win->NativeWidget()->setPalette(inner);
    }
}

void TControl::SetFont(const TFont& value)
{
    UsesParentFont = false;
    // FontApplied lets the first call apply a font even when it equals the ControlFont built by
    // default.
    if (FontApplied && value == ControlFont)
        return;
    ApplyFont(value);
}

void TControl::SetFontColor(TColor value)
{
    TFont font = ControlFont;
    font.Color = value;
    SetFont(font);
}

void TControl::SetParentFont(bool value)
{
    UsesParentFont = value;
    if (value)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    TWinControl* parent = Parent();
    // While neither the parent nor this control has a font applied, the widget keeps Qt's default
    // font.
    if (parent && (parent->FontApplied || FontApplied))
        ApplyFont(parent->Font());
}

void TControl::ApplyFont(const TFont& value)
{
    ControlFont = value;
    FontApplied = true;
    setFont(ToQFont(value));
    const QColor color = ToQColor(ColorToRGB(value.Color));
    QPalette palette = this->palette();
    // The text roles cover labels, edits and buttons, so the font colour shows on each.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    setPalette(palette);
    Perform(CM_FONTCHANGED, 0, 0);
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Children)
            if (child->UsesParentFont)
                child->ParentFontChanged();
}

void TControl::SetCursor(TCursor value)
{
    ControlCursor = value;
    // unsetCursor lets the widget show its parent's cursor.
    if (value == crDefault)
        unsetCursor();
    else
        setCursor(CursorById(value));
}

void TControl::SetHint(const std::string& value)
{
    ControlHint = value;
}

bool TControl::ShowHint() const
{
    // With the parent setting in use, the nearest ancestor that has its own setting decides.
    if (UsesParentShowHint)
        if (auto* parent = Parent())
            return parent->ShowHint();
    return ControlShowHint;
}

void TControl::SetShowHint(bool value)
{
    ControlShowHint = value;
    UsesParentShowHint = false;
}

void TControl::SetParentShowHint(bool value)
{
    UsesParentShowHint = value;
}

void TControl::SetText(const std::string& value)
{
    // Compares with GetText, which subclasses may override, so an unchanged text sends no
    // notification.
    if (value == GetText())
        return;
    ControlText = value;
    TextChanged(value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

std::string TControl::GetText() const
{
    return ControlText;
}

void TControl::TextChanged(const std::string&) {}

void TControl::SetPopupMenu(TPopupMenu* value)
{
    // The old menu's free notification is dropped; the new menu's is asked for, so that
    // Notification clears the pointer when the menu is freed.
    if (ControlPopupMenu)
        RemoveFreeNotification(ControlPopupMenu);
    ControlPopupMenu = value;
    if (value)
        FreeNotification(value);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == ControlPopupMenu)
        ControlPopupMenu = nullptr;
}

void TControl::Invalidate() { QWidget::update(); }

void TControl::Repaint() { QWidget::repaint(); }

void TControl::Update()
{
    // Sends the top window's pending paint requests now, so invalidated areas are drawn before
    // this returns.
    QApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

intptr_t TControl::Perform(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // Result starts at 0, which is what a message that nothing handles returns.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

uint32_t TControl::GetDialogCode() const { return 0; }

bool TControl::DialogKey(uint16_t, TShiftState) { return false; }

bool TControl::DialogChar(char32_t) { return false; }

void TControl::ApplyAnswerField(const std::string& value) { SetText(value); }

void TControl::RecreateWnd() { CreateWnd(); }

void TControl::CreateWnd() {}

void TControl::WndProc(TMessage& message) { DefaultHandler(message); }

void TControl::DefaultHandler(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = GetDialogCode(); break;
    case CM_DIALOGKEY:
        // HandleKeyEvent sends the key in WParam and the shift state in LParam; Result 1 means the
        // key was used.
        message.Result = DialogKey(uint16_t(message.WParam), TShiftState(message.LParam)) ? 1 : 0;
        break;
    case CM_DIALOGCHAR: message.Result = DialogChar(char32_t(message.WParam)) ? 1 : 0; break;
    case CM_ENTER: DoEnter(); break;
    case CM_EXIT: DoExit(); break;
    case WM_SIZE: Resize(); break;
    case CM_MOUSEENTER:
        if (OnMouseEnter)
            OnMouseEnter(this);
        break;
    case CM_MOUSELEAVE:
        if (OnMouseLeave)
            OnMouseLeave(this);
        break;
    default: break;
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int delta, TPoint pos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, delta, pos, handled);
    return handled;
}

void TControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TControl::KeyUp(uint16_t& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TControl::KeyPress(char32_t& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::DoContextPopup(TPoint pos, bool& handled)
{
    if (OnContextPopup)
        OnContextPopup(this, pos, handled);
}

bool TControl::HandleKeyEvent(QKeyEvent& event)
{
    // Keypad keys have virtual keys of their own, so the keypad flag is passed along.
    uint16_t key = VirtualKeyFromQtKey(event.key(), event.modifiers() & Qt::KeypadModifier);
    TShiftState shift = ShiftStateOf(event.modifiers());
    TForm* form = GetParentForm(this);
    // Any handler below may free the control. alive then becomes null, and the event is reported
    // used.
    QPointer<TControl> alive(this);
    if (key != 0) {
        // Form shortcuts come first, so a menu or action shortcut wins over the focused control.
        if (form && form->IsShortCut(key, shift))
            return true;
        // Tab, arrows, Return and Escape go to dialog navigation unless the control's dialog code
        // keeps them. A control that returns DLGC_WANTARROWS keeps the arrow keys.
        uint32_t mask = DialogMask(key);
        if (form && alive && mask && !(GetDialogCode() & mask) && form->Perform(CM_DIALOGKEY, key, shift))
            return true;
        // With key preview the form sees the key before the control and takes it by setting it to
        // 0.
        if (form && form != this && form->KeyPreview) {
            form->KeyDown(key, shift);
            if (key == 0)
                return true;
        }
        if (!alive)
            return true;
        KeyDown(key, shift);
        if (key == 0 || !alive)
            return true;
        // F1 that nothing used asks for the help of the form that has it.
        if (key == VK_F1 && !(shift & (ssShift | ssCtrl | ssAlt))) {
            if (TApplication* app = Application())
                app->InvokeHelp(form, HELP_CONTEXT, 0);
            return true;
        }
    }
    // The character stage uses the first character of the event text. An event without text is
    // reported unused to the caller.
    char32_t ch = FirstCharacter(event.text());
    if (ch == 0)
        return false;
    // With Alt held, accelerators are tried before the control sees the character.
    if (form && alive && (shift & ssAlt) && form->Perform(CM_DIALOGCHAR, ch, 0))
        return true;
    if (form && form != this && form->KeyPreview) {
        form->KeyPress(ch);
        if (ch == 0)
            return true;
    }
    if (!alive)
        return true;
    KeyPress(ch);
    if (ch == 0 || !alive)
        return true;
    // A printable character that the control does not take is offered to the form as a dialog
    // character, where other controls may take it.
    if (form && ch >= U' ' && !(GetDialogCode() & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
        form->Perform(CM_DIALOGCHAR, ch, 0))
        return true;
    return false;
}

bool TControl::event(QEvent* event)
{
    bool result = true;
    // If HandleEvent raises, result stays true and the event counts as handled.
    RunGuarded([&] { result = HandleEvent(event); });
    return result;
}

bool TControl::HandleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A control handles its own keys completely; they never travel on
        // to its parents, which would offer them to the form again.
        HandleKeyEvent(static_cast<QKeyEvent&>(*event));
        event->accept();
        return true;
    }
    case QEvent::ToolTip:
        // Hints show through the application's own timing.
        event->accept();
        return true;
    default: break;
    }
    // Messages posted to the control come as custom events, and a copy of each goes through
    // WndProc.
    if (event->type() == PostedMessageEventType()) {
        auto& posted = static_cast<TPostedMessageEvent&>(*event);
        TMessage message = posted.Message;
        WndProc(message);
        return true;
    }
    return QWidget::event(event);
}

void TControl::mousePressEvent(QMouseEvent* event)
{
    // A left press is recorded, so that a release only makes a click when the press was here too.
    if (event->button() == Qt::LeftButton)
        PressedInside = true;
    QPoint press = event->position().toPoint() - ClientAreaOrigin(this);
    LastPress = {press.x(), press.y()};
    QPointer<TControl> alive(this);
    MouseStep(*this, *event, true);
    // Automatic dragging starts on a left press, unless a MouseDown handler freed the control.
    if (alive && DragMode == dmAutomatic && event->button() == Qt::LeftButton)
        BeginDrag(false);
}

void TControl::mouseMoveEvent(QMouseEvent* event)
{
    QPoint p = event->position().toPoint() - ClientAreaOrigin(this);
    MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TControl::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<TControl> alive(this);
    // A click needs a left press here and a left release inside the widget.
    bool click = event->button() == Qt::LeftButton && PressedInside && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        PressedInside = false;
    MouseStep(*this, *event, false);
    auto* win = dynamic_cast<TWinControl*>(this);
    // A control that wraps a native widget gets no Click from here.
    if (click && alive && !(win && win->NativeWidget()))
        Click();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPointer<TControl> alive(this);
    // A double click also counts as a press, so the release that follows can make a click.
    if (event->button() == Qt::LeftButton)
        PressedInside = true;
    MouseStep(*this, *event, true);
    if (alive && event->button() == Qt::LeftButton)
        DblClick();
}

void TControl::wheelEvent(QWheelEvent* event)
{
    int delta = event->angleDelta().y();
    // Uses the vertical delta, or the horizontal one when only that moved.
    if (delta == 0)
        delta = event->angleDelta().x();
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    QPoint p = event->position().toPoint() - ClientAreaOrigin(this);
    if (DoMouseWheel(shift, delta, {p.x(), p.y()}))
        event->accept();
    else
        event->ignore();
}

void TControl::keyReleaseEvent(QKeyEvent* event)
{
    uint16_t key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    // Keys without a virtual key make no KeyUp.
    if (key == 0)
        return;
    TShiftState shift = ShiftStateOf(event->modifiers());
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview) {
        form->KeyUp(key, shift);
        if (key == 0)
            return;
    }
    KeyUp(key, shift);
}

void TControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // WM_SETFOCUS goes before CM_ENTER, so OnEnter runs with focus already here.
    Perform(WM_SETFOCUS, 0, 0);
    Perform(CM_ENTER, 0, 0);
}

void TControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    QPointer<TControl> alive(this);
    // The widget taking focus is read before CM_EXIT handlers can move focus. It goes in
    // WM_KILLFOCUS's WParam and is null when focus leaves the program's controls.
    TControl* next = FindControl(QApplication::focusWidget());
    Perform(CM_EXIT, 0, 0);
    if (alive)
        Perform(WM_KILLFOCUS, reinterpret_cast<uintptr_t>(next), 0);
}

void TControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // LParam packs the client width and height.
    Perform(WM_SIZE, 0, MakeLParam(ClientWidth(), ClientHeight()));
}

void TControl::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
}

void TControl::contextMenuEvent(QContextMenuEvent* event)
{
    bool handled = false;
    // A menu opened by keyboard gets (-1, -1) instead of a point.
    TPoint pos = event->reason() == QContextMenuEvent::Keyboard ? TPoint{-1, -1} : PointOf(event->pos());
    QPointer<TControl> alive(this);
    DoContextPopup(pos, handled);
    if (handled || !alive) {
        event->accept();
        return;
    }
    // The nearest popup menu up the parent chain is used; PopupComponent is the control the
    // request came from.
    for (TControl* control = this; control; control = control->Parent())
        if (TPopupMenu* menu = control->PopupMenu()) {
            TPoint at = PointOf(event->globalPos());
            menu->PopupComponent = this;
            menu->Popup(at.X, at.Y);
            event->accept();
            return;
        }
    event->ignore();
}

void TControl::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    Perform(CM_MOUSEENTER, 0, 0);
}

void TControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Perform(CM_MOUSELEAVE, 0, 0);
}

void TControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

// ------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    // A click focuses the control; Tab reaches it only after SetTabStop(true).
    setFocusPolicy(Qt::ClickFocus);
}

TWinControl::~TWinControl()
{
    // Children go first, as windows free the controls they hold; those left
    // are not laid out again meanwhile.
    Aligning = true;
    // Each child's destructor removes it from Children, so the back is read again on each step.
    while (!Children.empty())
        delete Children.back();
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= int(Children.size()))
        RaiseListIndexError(index);
    return Children[size_t(index)];
}

void TWinControl::InsertChild(TControl* child)
{
    Children.push_back(child);
    // Only windowed children take part in the tab order, and a new one goes last.
    if (auto* win = dynamic_cast<TWinControl*>(child)) {
        TabList.push_back(win);
        ApplyTabOrder();
    }
}

void TWinControl::RemoveChild(TControl* child)
{
    Children.erase(std::remove(Children.begin(), Children.end(), child), Children.end());
    TabList.erase(std::remove(TabList.begin(), TabList.end(), child), TabList.end());
}

TRect TWinControl::ClientRect() const
{
    // The client area is the contents rect, inside the edge margins, less the scroll bars.
    QSize bars = ScrollBarsExtent(this);
    QSize inner = contentsRect().size();
    return {0, 0, std::max(inner.width() - bars.width(), 0), std::max(inner.height() - bars.height(), 0)};
}

TPoint TWinControl::ClientOffset() const
{
    return PointOf(ClientAreaOrigin(this));
}

void TWinControl::SetSunkenEdge(bool Value)
{
    if (Value == SunkenEdge())
        return;
    // The edge is drawn in the margins; margins shrink contentsRect and so ClientRect.
    int edge = Value ? SunkenEdgeWidth : 0;
    setContentsMargins(edge, edge, edge, edge);
    // The client area changed size: a shown control lays itself out again
    // (a hidden one does when it is shown).
    if (!isVisible())
        return;
    // A resize event of the same size makes resizeEvent place the native widget and the children
    // again.
    QResizeEvent resize(size(), size());
    QApplication::sendEvent(this, &resize);
    update();
}

void TWinControl::SetTabStop(bool value)
{
    ControlTabStop = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
    // The native widget is the focus proxy, so it takes the same policy.
    if (Native)
        Native->setFocusPolicy(focusPolicy());
}

int TWinControl::TabOrder() const
{
    auto* parent = Parent();
    // A control without a parent has no tab position, and setting one does nothing.
    if (!parent)
        return -1;
    auto& list = parent->TabList;
    auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? -1 : int(found - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    auto* parent = Parent();
    if (!parent)
        return;
    auto& list = parent->TabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The control is taken out and put back at the clamped position. With 3 other controls, 7 puts
    // it last, at index 3.
    value = std::clamp(value, 0, int(list.size()));
    list.insert(list.begin() + value, this);
    parent->ApplyTabOrder();
}

void TWinControl::ApplyTabOrder()
{
    // Qt's tab chain is set pair by pair in list order.
    for (size_t i = 1; i < TabList.size(); ++i)
        QWidget::setTabOrder(TabList[i - 1], TabList[i]);
}

bool TWinControl::CanFocus() const
{
    // Only a control that is visible and enabled together with all its ancestors can take focus.
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return true;
}

std::vector<TWinControl*> TWinControl::GetTabOrderList() const
{
    std::vector<TWinControl*> list;
    for (TWinControl* child : TabList) {
        list.push_back(child);
        // Depth first: each child is followed by its own windowed children, in the order Tab
        // walks.
        std::vector<TWinControl*> inner = child->GetTabOrderList();
        list.insert(list.end(), inner.begin(), inner.end());
    }
    return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    const std::vector<TWinControl*> list = GetTabOrderList();
    if (list.empty())
        return nullptr;
    const int count = int(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    // When current is not in the list, the walk starts at the first control going forward or the
    // last going back.
    const int start = found != list.end() ? int(found - list.begin()) : goForward ? count - 1 : 0;
    int i = start;
    // At most one full round. The start control is tried last, so current comes back when no other
    // control qualifies.
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* control = list[size_t(i)];
        if (control->CanFocus() && (!checkTabStop || control->TabStop()) &&
            (!checkParent || control->Parent() == this))
            return control;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // Without the tab-stop check, only direct children may be chosen.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::SetFocus()
{
    // A control on a hidden form becomes the form's active control instead of taking focus.
    if (auto* form = GetParentForm(this); form && !form->isVisible() && form != this) {
        form->SetActiveControl(this);
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return hasFocus(); }

bool TWinControl::DialogKey(uint16_t key, TShiftState shift)
{
    // A copy is walked, because a handler may add or remove children.
    for (TWinControl* child : std::vector<TWinControl*>(TabList))
        if (child->Visible() && child->Enabled() && child->Perform(CM_DIALOGKEY, key, shift))
            return true;
    return false;
}

bool TWinControl::DialogChar(char32_t key)
{
    for (TControl* child : std::vector<TControl*>(Children))
        if (child->Visible() && child->Enabled() && child->Perform(CM_DIALOGCHAR, key, 0))
            return true;
    return false;
}

void TWinControl::AlignControls()
{
    // Guards against reentry: placing children causes resizes that would lay out again.
    if (Aligning)
        return;
    Aligning = true;
    TRect rest = ClientRect();
    // Subclasses may reserve part of the client area here.
    AdjustClientRect(rest);
    QSize client(ClientWidth(), ClientHeight());
    auto place = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* child : Children)
            if (child->ControlAlign == align && !child->isHidden())
                list.push_back(child);
        // Controls with the same alignment keep their current order: alTop by top edge, alBottom
        // from the lowest bottom edge upward, and the same for left and right.
        std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
            switch (align) {
            case alTop: return a->Top() < b->Top();
            case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft: return a->Left() < b->Left();
            case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
            default: return false;
            }
        });
        // Each control takes its band from the remaining rectangle. In a 300x200 client, an alTop
        // of height 30 and then an alLeft of width 50 leave alClient at (50,30), sized 250x170.
        for (TControl* child : list) {
            int w = child->Width(), h = child->Height();
            switch (align) {
            case alTop:
                PlaceWidget(*child, rest.Left, rest.Top, rest.Right - rest.Left, h);
                rest.Top += h;
                break;
            case alBottom:
                rest.Bottom -= h;
                PlaceWidget(*child, rest.Left, rest.Bottom, rest.Right - rest.Left, h);
                break;
            case alLeft:
                PlaceWidget(*child, rest.Left, rest.Top, w, std::max(rest.Bottom - rest.Top, 0));
                rest.Left += w;
                break;
            case alRight:
                rest.Right -= w;
                PlaceWidget(*child, rest.Right, rest.Top, w, std::max(rest.Bottom - rest.Top, 0));
                break;
            case alClient:
                PlaceWidget(*child, rest.Left, rest.Top, std::max(rest.Right - rest.Left, 0),
                                   std::max(rest.Bottom - rest.Top, 0));
                break;
            default: break;
            }
        }
    };
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
        place(align);
    // Unaligned controls move from the rectangle saved at their last placement, by how much the
    // client size has changed since.
    for (TControl* child : Children) {
        if (child->ControlAlign != alNone)
            continue;
        TAnchors anchors = child->ControlAnchors;
        TRect r = child->AnchorRect;
        int dw = client.width() - child->AnchorParentSize.width();
        int dh = client.height() - child->AnchorParentSize.height();
        if (dw == 0 && dh == 0)
            continue;
        // Anchored on the far side only, the control moves; anchored on both sides, it stretches;
        // anchored on neither, it moves by half to stay centred. With dw 40, akLeft|akRight widens
        // it by 40, and no horizontal anchor moves it 20 to the right.
        auto shift = [](int& low, int& high, bool lowAnchored, bool highAnchored, int delta) {
            if (highAnchored) {
                high += delta;
                if (!lowAnchored)
                    low += delta;
            } else if (!lowAnchored) {
                low += delta / 2;
                high += delta / 2;
            }
        };
        shift(r.Left, r.Right, anchors & akLeft, anchors & akRight, dw);
        shift(r.Top, r.Bottom, anchors & akTop, anchors & akBottom, dh);
        // PlaceWidget leaves AnchorRect and AnchorParentSize alone, so every layout measures from
        // the same base and repeated resizes do not drift.
        PlaceWidget(*child, r.Left, r.Top, std::max(r.Right - r.Left, 0), std::max(r.Bottom - r.Top, 0));
    }
    Aligning = false;
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::resizeEvent(QResizeEvent* event)
{
    if (Native) {
        // The native widget fills the client area.
        TRect r = ClientRect();
        TPoint offset = ClientOffset();
        Native->setGeometry(r.Left + offset.X, r.Top + offset.Y, r.Right - r.Left, r.Bottom - r.Top);
    }
    // Children are laid out before the WM_SIZE handlers run.
    AlignControls();
    TControl::resizeEvent(event);
}

void TWinControl::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
}

void TWinControl::SetNativeWidget(QWidget* widget)
{
    Native = widget;
    widget->setParent(this);
    TRect r = ClientRect();
    widget->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    widget->setFocusPolicy(focusPolicy());
    // The native widget takes focus for this control, and its events reach eventFilter.
    setFocusProxy(widget);
    widget->installEventFilter(this);
    widget->show();
}

bool TWinControl::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other watched objects go on as usual.
    if (watched != Native)
        return QWidget::eventFilter(watched, event);
    bool result = true;
    RunGuarded([&] { result = FilterNativeEvent(event); });
    return result;
}

bool TWinControl::FilterNativeEvent(QEvent* event)
{
    QPointer<TWinControl> alive(this);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(*event);
        // A key goes through the control's own key path first. Only a key that is left unused
        // reaches the native widget, delivered directly; the event is then accepted so it travels
        // no further.
        if (!HandleKeyEvent(key) && alive && Native)
            static_cast<QObject*>(Native)->event(event);
        event->accept();
        return true;
    }
    case QEvent::KeyRelease: keyReleaseEvent(static_cast<QKeyEvent*>(event)); return false;
    // Returning true when the control was freed stops delivery to the native widget.
    case QEvent::MouseButtonPress: MouseStep(*this, static_cast<QMouseEvent&>(*event), true); return !alive;
    case QEvent::MouseButtonDblClick: {
        MouseStep(*this, static_cast<QMouseEvent&>(*event), true);
        if (alive)
            DblClick();
        return !alive;
    }
    case QEvent::MouseButtonRelease: MouseStep(*this, static_cast<QMouseEvent&>(*event), false); return !alive;
    case QEvent::MouseMove: {
        auto& mouse = static_cast<QMouseEvent&>(*event);
        // Mouse moves are mapped from the native widget into this control's coordinates.
        QPoint p = Native->mapTo(this, mouse.position().toPoint());
        MouseMove(ShiftStateOf(mouse.modifiers(), mouse.buttons()), p.x(), p.y());
        return !alive;
    }
    case QEvent::FocusIn:
        Perform(WM_SETFOCUS, 0, 0);
        if (alive)
            Perform(CM_ENTER, 0, 0);
        return false;
    case QEvent::FocusOut: {
        TControl* next = FindControl(QApplication::focusWidget());
        Perform(CM_EXIT, 0, 0);
        if (alive)
            Perform(WM_KILLFOCUS, reinterpret_cast<uintptr_t>(next), 0);
        return false;
    }
    // An accepted event counts as handled; an ignored one goes on to the native widget.
    case QEvent::ContextMenu: contextMenuEvent(static_cast<QContextMenuEvent*>(event)); return event->isAccepted();
    case QEvent::Wheel: wheelEvent(static_cast<QWheelEvent*>(event)); return event->isAccepted();
    default: return false;
    }
}

// ---------------------------------------------------------- TCustomControl

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), ControlCanvas(std::make_unique<TControlCanvas>(this))
{
    // The canvas's paint hook calls the virtual Paint at every paint.
    PaintThroughCanvas(*ControlCanvas, [this] { Paint(); });
}

TCustomControl::~TCustomControl()
{
    // The paint hook refers to this control and its canvas, so it is cleared before they go.
    TScreenImage::Of(this).OnPaint = nullptr;
}

void TCustomControl::Paint() {}

// ------------------------------------------------------------- functions

TForm* GetParentForm(const TControl* control)
{
    // The control itself counts, so a form returns itself.
    for (QWidget* widget = const_cast<TControl*>(control); widget; widget = widget->parentWidget())
        if (auto* form = dynamic_cast<TForm*>(widget))
            return form;
    return nullptr;
}

TControl* FindControl(QWidget* widget)
{
    // A widget of the program that is no control, such as a native inner widget, maps to the
    // control that holds it.
    for (; widget; widget = widget->parentWidget())
        if (auto* control = dynamic_cast<TControl*>(widget))
            return control;
    return nullptr;
}

char32_t GetHotkey(const std::string& caption)
{
    std::u32string text = ToUtf32(caption);
    // "&&" stands for a literal ampersand and is skipped. "Save && &Quit" gives 'Q'; a trailing
    // '&' gives no key.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == U'&') {
            if (text[i + 1] != U'&')
                return char32_t(text[i + 1]);
            ++i;
        }
    return 0;
}

bool IsAccel(char32_t key, const std::string& caption)
{
    char32_t hot = GetHotkey(caption);
    // Both sides are compared in upper case, so 'q' matches "&Quit".
    return hot != 0 && QChar::toUpper(hot) == QChar::toUpper(key);
}

std::string StripHotkey(const std::string& caption)
{
    std::string result;
    // Works on bytes, which is enough because '&' is a single byte in UTF-8. "&&" becomes "&" and
    // a lone '&' is dropped, so "&File" gives "File".
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                ++i;
            else
                continue;
        }
        result += caption[i];
    }
    return result;
}

const TPropertyTable& TControl::PublishedProperties() const
{
    // Width is published here, and the base table is linked for the properties of the bases.
    static const TPropertyTable table({IntegerProperty<TControl>("Width", &TControl::Width, &TControl::SetWidth)},
                                      &TComponent::PublishedProperties());
    return table;
}
