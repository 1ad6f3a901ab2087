#pragma once
// TControl, TWinControl and TCustomControl: the visual components of forms,
// each a QWidget. A control has an owner (who frees it) and a parent window
// (where it is shown); its bounds are in its parent's client coordinates.
//
// Input reaches a control through overridable steps (MouseDown, KeyDown,
// KeyPress, DoEnter, Resize...) whose base versions fire the named events,
// and through its message handler WndProc, which also receives posted and
// sent messages. Keys go first to the form's shortcuts, then to dialog
// navigation unless the control wants them (GetDialogCode), then to the
// form's KeyDown when KeyPreview is set, then to the control.

#include "platform/drawing/colors.h"
#include "platform/forms/components.h"
#include "platform/drawing/canvas_tools.h"
#include "platform/drawing/point_rect.h"
#include "platform/forms/messages.h"
#include "platform/system/shift_state.h"
#include "platform/system/standard_cursors.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWinControl;
class TForm;
class TPopupMenu;
class TControlCanvas;
class QKeyEvent;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

enum TDragMode : uint8_t { dmManual, dmAutomatic };
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

using TStartDragEvent = std::function<void(TObject* Sender)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The width of a control's sunken edge.
inline constexpr int SunkenEdgeWidth = 2;

// The wheel turns by this delta per notch.
inline constexpr int WHEEL_DELTA = 120;

class TControl : public QWidget, public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const;
    virtual void SetParent(TWinControl* AParent);

    // Bounds in the parent's client coordinates (screen coordinates for a
    // form), right and bottom exclusive.
    int Left() const;
    int Top() const;
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
    void SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
    void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
    void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const;
    void SetBoundsRect(const TRect& Rect);

    // The client area in the control's own coordinates, without scroll bars.
    virtual TRect ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int AWidth, int AHeight);
    TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint Point) const;
    TPoint ScreenToClient(TPoint Point) const;

    TAlign Align() const { return ControlAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return ControlAnchors; }
    void SetAnchors(TAnchors Value);

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents up to a shown window.
    bool Showing() const { return isVisible(); }

    bool Enabled() const { return GetEnabled(); }
    virtual bool GetEnabled() const;
    virtual void SetEnabled(bool Value);

    // The background colour. Once set (or taken from the parent) it fills
    // the control's window and its native widget's background.
    TColor Color() const { return ControlColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return UsesParentColor; }
    void SetParentColor(bool Value);
    // The font of the control's texts, its colour the text colour. Setting
    // it ends ParentFont; with ParentFont the control follows its parent's
    // font. A control whose font was never set, nor taken from a parent
    // whose font was, shows the window system's default font. A change
    // reaches the control's handler as CM_FONTCHANGED.
    const TFont& Font() const { return ControlFont; }
    void SetFont(const TFont& Value);
    // The same font in another colour.
    void SetFontColor(TColor Value);
    bool ParentFont() const { return UsesParentFont; }
    void SetParentFont(bool Value);

    TCursor Cursor() const { return ControlCursor; }
    void SetCursor(TCursor Value);

    // The hint shows its part before "|" (the whole text when there is
    // none) while ShowHint is on for the control and the application.
    const std::string& Hint() const { return ControlHint; }
    void SetHint(const std::string& Value);
    bool ShowHint() const;
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return UsesParentShowHint; }
    void SetParentShowHint(bool Value);

    // Caption and Text are one property.
    std::string Text() const { return GetText(); }
    void SetText(const std::string& Value);
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }

    TPopupMenu* PopupMenu() const { return ControlPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // Marks the whole control for painting / paints it now / paints what is
    // pending now.
    void Invalidate();
    void Repaint();
    void Update();

    // Hands a message to WndProc and returns its Result.
    intptr_t Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam);

    // Dialog navigation: the keys the control keeps (DLGC_ flags); a
    // dialog key (Return, Escape, Tab, arrows) or an accelerator character
    // offered to the control; true when it acted.
    virtual uint32_t GetDialogCode() const;
    virtual bool DialogKey(uint16_t Key, TShiftState Shift);
    virtual bool DialogChar(char32_t Key);

    // Takes a value that the modal responder gave for this control's name.
    virtual void ApplyAnswerField(const std::string& Value);

    // Publishes Width.
    const TPropertyTable& PublishedProperties() const override;

    // Rebuilds what the control derived from its style properties.
    void RecreateWnd();

    // Dragging: with dmAutomatic a left press starts it. BeginDrag runs the
    // drag at once (Immediate) or once the mouse has moved Threshold pixels
    // (-1: the system's 4) with the button held; it ends on the button's
    // release (a drop where the control under the mouse accepted) or on
    // Escape (no drop).
    TDragMode DragMode = dmManual;
    // The cursor while this control is dragged over a target that accepts it.
    TCursor DragCursor = crDrag;
    void BeginDrag(bool Immediate, int Threshold = -1);
    bool Dragging() const { return InDrag; }
    virtual void DoStartDrag();
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DoEndDrag(TObject* Target, int X, int Y);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnResize;
    TContextPopupEvent OnContextPopup;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // The input steps; the base versions fire the events above. Key = 0
    // after KeyDown or KeyPress means the key was used up.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void Resize();
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);

    // Runs a key event through the whole key path (shortcuts, dialog keys,
    // key preview, this control); true when something used it.
    bool HandleKeyEvent(QKeyEvent& Event);

protected:
    // The message handler; the default passes to DefaultHandler, which
    // answers WM_GETDLGCODE and CM_DIALOGKEY / CM_DIALOGCHAR through the
    // virtuals above and ignores the rest.
    virtual void WndProc(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    virtual std::string GetText() const;
    virtual void TextChanged(const std::string& Value);

    // Called by RecreateWnd.
    virtual void CreateWnd();

    // Applies the control's colour to its palette.
    virtual void ColorChanged();

    // Every event of the control passes here; what its handlers raise is
    // handled before it could reach Qt.
    bool event(QEvent* Event) override;
    virtual bool HandleEvent(QEvent* Event);
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TWinControl;
    void UpdateToolTip();
    void ParentColorChanged();
    void ParentFontChanged();
    void ApplyFont(const TFont& Value);
    bool PressedInside = false;
    bool InDrag = false;
    TPoint LastPress;  // where the last press was, client coordinates
    TAlign ControlAlign = alNone;
    TAnchors ControlAnchors = akLeft | akTop;
    TColor ControlColor = 0x8000000F;  // clBtnFace
    bool UsesParentColor = false;
    bool UsesParentFont = true;
    TFont ControlFont;
    bool FontApplied = false;  // the widget shows ControlFont
    TCursor ControlCursor = crDefault;
    std::string ControlHint;
    bool ControlShowHint = false;
    bool UsesParentShowHint = true;
    std::string ControlText;
    TPopupMenu* ControlPopupMenu = nullptr;
    TRect AnchorRect;       // bounds when the anchors were last taken
    QSize AnchorParentSize; // the parent's client size then
};

// A control that can hold other controls and take the focus.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return int(Children.size()); }
    TControl* Controls(int Index) const;

    bool TabStop() const { return ControlTabStop; }
    void SetTabStop(bool Value);
    // Place in the parent's tab sequence; -1 for a control without parent.
    int TabOrder() const;
    void SetTabOrder(int Value);

    bool CanFocus() const;
    virtual void SetFocus();

    // The windowed controls inside this one in tab order, each followed by
    // the controls inside it.
    std::vector<TWinControl*> GetTabOrderList() const;
    // The control after (GoForward) or before CurControl in that order,
    // wrapping around, that can take the focus: with CheckTabStop only tab
    // stops, with CheckParent only this control's own children. Without
    // CurControl in the order the search starts at its end. nullptr when
    // there is none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent) const;
    // Focuses the next control so found; the search is kept to this
    // control's children when it does not check tab stops (arrow keys).
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    // Whether this control (or its native inner widget) has the focus.
    bool Focused() const;

    // Lays out the aligned children in the client area that
    // AdjustClientRect leaves: first the alTop ones (top to bottom), then
    // alBottom, alLeft, alRight, each taking its edge of what is left, and
    // alClient fills the rest; a hidden child takes no room. Children
    // without alignment follow their anchors.
    void AlignControls();

    // Offers a dialog key or character to every child, in tab order, until
    // one acts.
    bool DialogKey(uint16_t Key, TShiftState Shift) override;
    bool DialogChar(char32_t Key) override;

    // The client area less the scroll bars that are shown.
    TRect ClientRect() const override;

    // Where the client area begins inside the window (inside the sunken
    // edge, below a form's menu bar); children's bounds are counted from
    // there.
    virtual TPoint ClientOffset() const;

    // The sunken edge around the client area of a control with a single
    // border, SunkenEdgeWidth pixels on each side: the client area, the
    // client coordinates, the scroll bars and the children lie inside it,
    // and the window draws it at every paint.
    bool SunkenEdge() const { return !contentsMargins().isNull(); }
    void SetSunkenEdge(bool Value);

    // The native widget that does this control's work (an edit line, a
    // button...); it fills the client area, takes the focus for the control
    // and its input runs through the control's key path and mouse steps.
    QWidget* NativeWidget() const { return Native; }

protected:
    // Narrows Rect, the client area, to the part the aligned children fill
    // (a panel keeps its bevels out of it); the default keeps it whole.
    virtual void AdjustClientRect(TRect& Rect) const;
    void SetNativeWidget(QWidget* Widget);
    void resizeEvent(QResizeEvent* Event) override;
    void childEvent(QChildEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The native widget's events, before it gets them; true eats one.
    virtual bool FilterNativeEvent(QEvent* Event);

private:
    friend class TControl;
    void InsertChild(TControl* Child);
    void RemoveChild(TControl* Child);
    void ApplyTabOrder();
    std::vector<TControl*> Children;   // in creation order
    std::vector<TWinControl*> TabList; // in tab order
    bool ControlTabStop = false;
    QWidget* Native = nullptr;
    bool Aligning = false;
};

// A windowed control that paints itself: its window shows its screen
// image, and Paint draws on Canvas into that image for every paint.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TControlCanvas* Canvas() const { return ControlCanvas.get(); }

protected:
    // Paints the control through Canvas; the canvas is clipped to the area
    // being painted.
    virtual void Paint();

private:
    std::unique_ptr<TControlCanvas> ControlCanvas;
};

// The form a control lies on; nullptr when it lies on none.
TForm* GetParentForm(const TControl* Control);

// The control that is this QWidget or holds it as its native widget.
TControl* FindControl(QWidget* Widget);

// The accelerator character of Caption: the character after a single
// "&"; 0 when there is none.
char32_t GetHotkey(const std::string& Caption);

// Whether Key is the accelerator of Caption: the character after a single
// "&", compared without regard to case.
bool IsAccel(char32_t Key, const std::string& Caption);

// Caption without its "&" accelerator marks ("&&" stays one "&").
std::string StripHotkey(const std::string& Caption);

// A new control of class T owned by Owner and named Name, placed on Parent at
// the given bounds and shown: how dialogs built in code lay out their parts.
template <class T>
T* PlaceControl(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top, int Width,
                int Height)
{
    auto* control = new T(Owner);
    control->SetName(Name);
    control->SetParent(Parent);
    control->SetBounds(Left, Top, Width, Height);
    control->Show();
    return control;
}
