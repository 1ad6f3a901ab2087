/*
 * Implements the base of the edits that carry up-down arrows, a drop button, a postfix area and a
 * popup, on top of the platform mask edit. While the edit is not being edited, or is empty in its
 * none state, a face widget lies over the native line and draws the display text itself; the frame
 * is painted through a separate control canvas. The arrows, button and postfix area are made when
 * first needed and laid out from the right by ArrangeParts, which also sets the text margins.
 * Changes start a modify timer, and CheckModified raises OnModify with a reason only when
 * GetCommitText differs from the last committed text. Subclasses supply CheckValue, UpDown,
 * GoToLimit, IsValidChar, GetCommitText and the popup hooks.
 */
#include "controls/edits/complex_edit.h"

#include "controls/edits/complex_edit_parts.h"
#include "controls/edits/modify_timer.h"
#include "controls/edits/popup_list_box.h"
#include "controls/windows/themed_parts.h"
#include "platform/system/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/screen_image.h"
#include "platform/drawing/draw_text.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/input_conversion.h"
#include "platform/text/utf32_text.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"
#include "platform/system/key_state.h"
#include "platform/forms/popup_window.h"
#include "platform/widgets/up_down.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>


TCustomComplexEdit::TCustomComplexEdit(TComponent* owner) : TCustomMaskEdit(owner)
{
    // The face must exist before ApplyLook, whose UpdateFace does nothing while Face is null.
    Face = new TEditFace(this);
    FrameCanvas = std::make_unique<TControlCanvas>(this);
    PaintThroughCanvas(*FrameCanvas, [this] { PaintFrame(*FrameCanvas); });
    ApplyLook();
    AdjustSize();
}

TCustomComplexEdit::~TCustomComplexEdit()
{
    // The popup is closed and the modify timer stopped, and the screen image's paint handler
    // dropped, so that none of them calls into the edit after it is gone.
    CloseUp(false);
    StopModifyTimer(this);
    TScreenImage::Of(this).OnPaint = nullptr;
}

// ------------------------------------------------------------ reporting

void TCustomComplexEdit::CheckModified(TModifyReason reason)
{
    // Nothing is reported while the owner loads; Loaded takes the committed text afterwards.
    if (Owner() && (Owner()->ComponentState() & csLoading))
        return;
    CheckValue();
    // Only a commit text that differs from the last one reported raises OnModify, so the timer,
    // Enter and exit together report one change once.
    if (GetCommitText() == Committed)
        return;
    Committed = GetCommitText();
    DoModify(reason);
}

void TCustomComplexEdit::SetModifyTimeout(int value)
{
    // Clamped to 0..1000000; e.g. -5 becomes 0.
    Timeout = std::clamp(value, 0, 1000000);
}

void TCustomComplexEdit::SetModifyByUpDown(bool value)
{
    ReportSteps = value;
}

void TCustomComplexEdit::SetAllowNone(bool value)
{
    bool changed = value != NoneAllowed;
    NoneAllowed = value;
    // Turning none off lets the subclass replace an empty text, which is no longer allowed.
    if (changed && !value)
        CheckValue();
}

bool TCustomComplexEdit::GetNone()
{
    return NoneAllowed && EditText().empty();
}

void TCustomComplexEdit::SetNone(bool value)
{
    // Does nothing unless none is allowed and the state would change.
    if (!NoneAllowed || value == GetNone())
        return;
    if (value) {
        // The empty text becomes the committed one, so making the edit none raises no OnModify.
        SetEditText("");
        Committed = GetCommitText();
    } else {
        // Clearing the permission makes CheckValue put a value in place of the empty text; setting
        // it again restores the permission without emptying the text.
        SetAllowNone(false);
        SetAllowNone(true);
    }
    UpdateFace();
}

std::string TCustomComplexEdit::GetDisplayText()
{
    return EditText();
}

void TCustomComplexEdit::GoToLimit(uint8_t) {}

void TCustomComplexEdit::RunQuietly(const std::function<void()>& call)
{
    // UpdatingText stays set for the call and returns to its earlier value afterwards, even on an
    // exception; Change does not report and SetEnabled is ignored while it is set.
    QScopedValueRollback<bool> updating(UpdatingText, true);
    call();
}

void TCustomComplexEdit::SetEditTextQuietly(const std::string& value)
{
    RunQuietly([&] { SetEditText(value); });
}

void TCustomComplexEdit::PerformUpDown(TUpDownDirection direction)
{
    // OnChange is silenced during the step and Change runs once afterwards, only when the commit
    // text moved; a step that leaves it as it was fires nothing.
    std::string before = GetCommitText();
    {
        QScopedValueRollback<TNotifyEvent> silent(OnChange, nullptr);
        UpDown(direction);
    }
    if (GetCommitText() == before)
        return;
    TCustomEdit::Change();
    // Without ModifyByUpDown the step is reported later, by CheckModified on Enter or exit.
    if (ReportSteps)
        CheckModified(mrUpDown);
}

void TCustomComplexEdit::ArrangeParts()
{
    int w = ClientWidth(), h = ClientHeight();
    // With themes and a single border the parts overlap the edge by one pixel on each side: t is
    // that overlap and the laid-out area grows by 2, e.g. a 96x17 client gives 98x19 starting at
    // -1.
    int t = Border == bsSingle && ThemesEnabled() ? 1 : 0;
    if (t == 1) {
        w += 2;
        h += 2;
    }
    // x follows the left edge of the leftmost part shown, so the postfix area ends where the
    // arrows or the button begin.
    int x = w - t;
    // The parts are made when they are first shown.
    if (ShowButton && isVisible())
        MakeButton();
    if (ButtonPanel) {
        ButtonPanel->SetVisible(ShowButton);
        if (ShowButton) {
            // E.g. w 98, ButtonSize 17 and t 1 give x 80, a panel from 80 to 97 across the full
            // height.
            x = w - ButtonSize - t;
            ButtonPanel->SetBounds(x, -t, ButtonSize, h);
            // Under themes the button starts one pixel left of its panel and is one pixel wider.
            int left = ThemesEnabled() ? -1 : 0;
            DropButton->SetBounds(left, 0, ButtonPanel->Width() - left, ButtonPanel->Height());
            ButtonPanel->raise();
        }
    }
    if (ShowArrows && isVisible())
        MakeArrows();
    if (ArrowsPanel) {
        ArrowsPanel->SetVisible(ShowArrows);
        if (ShowArrows) {
            // The arrows sit left of the button when both show.
            x = w - ArrowsSize - (ShowButton ? ButtonSize : 0) - t;
            ArrowsPanel->SetBounds(x, -t, ArrowsSize, h);
            ArrowsControl->SetBounds(0, 0, ArrowsSize, h);
            ArrowsPanel->raise();
        }
    }
    if (PostfixArea) {
        PostfixArea->SetBounds(x - PostfixArea->Width(), -t, PostfixArea->Width(), h);
        PostfixArea->raise();
    }
    // Margins come last since they depend on which parts show and on the postfix width.
    UpdateMargins();
}

void TCustomComplexEdit::CheckValue() {}

void TCustomComplexEdit::UpDown(TUpDownDirection) {}

bool TCustomComplexEdit::IsValidChar(char32_t)
{
    return true;
}

void TCustomComplexEdit::ButtonClick()
{
    DropDown();
}

std::string TCustomComplexEdit::GetCommitText()
{
    return EditText();
}

void TCustomComplexEdit::DoModify(TModifyReason reason)
{
    if (OnModify)
        OnModify(this, reason);
}

void TCustomComplexEdit::PaintPostfix(TCanvas& canvas, const TRect& rect)
{
    // A disabled themed edit shows the parent background behind the postfix, as the face does.
    if (!Enabled() && Border == bsSingle && ThemesEnabled() && Parent()) {
        DrawParentBackground(this, canvas, rect);
        return;
    }
    canvas.Brush.Color = Color();
    canvas.FillRect(rect);
}

TControl* TCustomComplexEdit::CreatePopup()
{
    return nullptr;
}

void TCustomComplexEdit::DestroyPopup(TControl* control)
{
    delete control;
}

void TCustomComplexEdit::PreparePopup(TControl*) {}

bool TCustomComplexEdit::NormalizeComboItem(std::string&)
{
    return true;
}

// -------------------------------------------------------- editing state

void TCustomComplexEdit::SetEditorEnabled(bool value)
{
    EditorOn = value;
    UpdateEnabledState();
}

void TCustomComplexEdit::SetEnabled(bool value)
{
    // The same value, or a call while text is being set quietly, is ignored.
    if (value == OwnEnabled || UpdatingText)
        return;
    {
        QScopedValueRollback<bool> updating(UpdatingText, true);
        OwnEnabled = value;
    }
    UpdateEnabledState();
    TFont font = Font();
    font.Color = value ? clWindowText : clGrayText;
    SetFont(font);
    // A themed edit keeps the window colour when disabled; the face and frame pick their disabled
    // colours themselves.
    SetColor(value || ThemesEnabled() ? clWindow : clBtnFace);
    ApplyLook();
    UpdateMargins();
    // The message reaches WndProc's enabled-changed branch, which runs UpdateEnabledState again
    // after the base.
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TCustomComplexEdit::SetReadOnly(bool value)
{
    OwnReadOnly = value;
    TCustomMaskEdit::SetReadOnly(value);
    UpdateEnabledState();
}

void TCustomComplexEdit::UpdateEnabledState()
{
    QWidget::setEnabled(OwnEnabled);
    // The button follows CanEdit alone while the arrows also need EditorOn, so an edit whose
    // editor is off can still press its button but cannot step.
    if (DropButton)
        DropButton->SetEnabled(CanEdit());
    if (ArrowsControl)
        ArrowsControl->SetEnabled(CanEdit() && EditorOn);
    UpdateFace();
}

void TCustomComplexEdit::FocusEdit()
{
    QWidget* focused = QApplication::focusWidget();
    // Focus already in the edit or one of its children is left where it is, keeping the caret and
    // selection.
    if (focused && (focused == this || isAncestorOf(focused)))
        return;
    if (CanFocus())
        SetFocus();
}

// ------------------------------------------------------------- parts

void TCustomComplexEdit::SetButtonKey(TShortCut value)
{
    DropKey = value;
}

void TCustomComplexEdit::SetArrowsShow(bool value)
{
    if (value == ShowArrows)
        return;
    ShowArrows = value;
    ArrangeParts();
}

void TCustomComplexEdit::SetArrowsWidth(int value)
{
    if (value == ArrowsSize)
        return;
    ArrowsSize = value;
    ArrangeParts();
}

void TCustomComplexEdit::SetButtonShow(bool value)
{
    if (value == ShowButton)
        return;
    ShowButton = value;
    ArrangeParts();
}

void TCustomComplexEdit::SetButtonWidth(int value)
{
    if (value == ButtonSize)
        return;
    ButtonSize = value;
    ArrangeParts();
}

std::string TCustomComplexEdit::ButtonHint() const
{
    return DropButton ? DropButton->Hint() : std::string();
}

void TCustomComplexEdit::SetButtonHint(const std::string& value)
{
    if (!value.empty())
        MakeButton();
    if (DropButton)
        DropButton->SetHint(value);
}

TBitmap& TCustomComplexEdit::ButtonBitmap()
{
    MakeButton();
    return DropButton->Glyph();
}

void TCustomComplexEdit::SetButtonBitmap(const TBitmap* value)
{
    MakeButton();
    // Transparent is set on a local bitmap filled from value, not on value itself; a null value
    // clears the glyph.
    TBitmap copy;
    if (value) {
        copy.Assign(*value);
        copy.Transparent = true;
    }
    DropButton->SetGlyph(value ? &copy : nullptr);
}

int TCustomComplexEdit::PostfixWidth() const
{
    return PostfixArea ? PostfixArea->Width() : 0;
}

void TCustomComplexEdit::SetPostfixWidth(int value)
{
    value = std::max(value, 0);
    if (value == PostfixWidth())
        return;
    // The postfix area is made at the first width above 0 and kept; a later 0 narrows it to
    // nothing.
    if (!PostfixArea) {
        PostfixArea = new TPostfixControl(this, this);
        PostfixArea->SetParent(this);
        PostfixArea->SetBounds(0, 0, 10, 17);
        PostfixArea->Show();
    }
    PostfixArea->SetWidth(value);
    ArrangeParts();
}

TWinControl* TCustomComplexEdit::MakePartPanel(int Width)
{
    auto* panel = new TWinControl(this);
    panel->SetParent(this);
    // Parked far left and hidden until ArrangeParts places and shows it.
    panel->SetBounds(-1000, 0, Width, 17);
    panel->SetColor(clBtnFace);
    // A click on the arrows or the button leaves the focus in the edit, so
    // that its keys (and those of an open popup) keep reaching it.
    panel->setFocusPolicy(Qt::NoFocus);
    panel->Hide();
    return panel;
}

void TCustomComplexEdit::MakeArrows()
{
    if (ArrowsPanel)
        return;
    ArrowsPanel = MakePartPanel(ArrowsSize);
    ArrowsControl = new TUpDown(ArrowsPanel);
    ArrowsControl->SetParent(ArrowsPanel);
    ArrowsControl->Min = -32767;
    ArrowsControl->Max = 32767;
    ArrowsControl->SetBounds(0, 0, ArrowsSize, 17);
    // The up-down's own position is not used: each click goes to ArrowClicked with whether the
    // upper button was hit.
    ArrowsControl->OnClick = [this](TObject*, TUDBtnType button) { ArrowClicked(button == btNext); };
    UpdateEnabledState();
}

void TCustomComplexEdit::MakeButton()
{
    if (ButtonPanel)
        return;
    ButtonPanel = MakePartPanel(ButtonSize);
    DropButton = new TComboSpeedButton(ButtonPanel, this);
    DropButton->SetParent(ButtonPanel);
    DropButton->SetBounds(0, 0, ButtonSize, 17);
    DropButton->Margin = 0;
    DropButton->OnClick = [this](TObject*) { ButtonPressed(); };
    UpdateEnabledState();
}

void TCustomComplexEdit::ArrowClicked(bool upper)
{
    FocusEdit();
    // An open popup closes without accepting its choice before the step.
    CloseUp(false);
    TUpDownDirection direction;
    // Ctrl picks the large step and Shift the small one; Ctrl wins when both are held.
    if (KeyIsDown(VK_CONTROL))
        direction = upper ? uddLargeUp : uddLargeDown;
    else if (KeyIsDown(VK_SHIFT))
        direction = upper ? uddSmallUp : uddSmallDown;
    else
        direction = upper ? uddUp : uddDown;
    PerformUpDown(direction);
}

void TCustomComplexEdit::ButtonPressed()
{
    FocusEdit();
    std::string before = EditText();
    ButtonClick();
    // As in PerformUpDown, only a click that changed the text fires Change and, with
    // ModifyByUpDown, a modification.
    if (EditText() == before)
        return;
    TCustomEdit::Change();
    if (ReportSteps)
        CheckModified(mrUpDown);
}

std::pair<int, int> TCustomComplexEdit::GetMargins() const
{
    // The right margin adds the shown arrows and button, one pixel more for a button alone, and
    // the postfix; e.g. button 17 without arrows and postfix 20 give 38. A borderless edit keeps
    // one pixel on the left.
    int right = (ShowArrows ? ArrowsSize : 0) + (ShowButton ? ButtonSize : 0) + (ShowButton && !ShowArrows ? 1 : 0) +
                PostfixWidth();
    int left = Border == bsNone ? 1 : 0;
    return {left, right};
}

void TCustomComplexEdit::UpdateMargins()
{
    auto [left, right] = GetMargins();
    SetMargins(left, right);
}

// ------------------------------------------------------------- look

void TCustomComplexEdit::SetBorderStyle(TBorderStyle value)
{
    // Only bsNone and bsSingle are used; any other style becomes bsSingle.
    value = value == bsNone ? bsNone : bsSingle;
    if (value == Border)
        return;
    Border = value;
    QResizeEvent resize(size(), size());
    QApplication::sendEvent(this, &resize);
    AdjustSize();
    ArrangeParts();
    update();
}

void TCustomComplexEdit::SetAutoSize(bool value)
{
    AutoHeight = value;
    AdjustSize();
}

void TCustomComplexEdit::SetScrollBars(TScrollStyle value)
{
    if (value == Bars)
        return;
    Bars = value;
    RecreateWnd();
}

TRect TCustomComplexEdit::ClientRect() const
{
    // The single border takes 2 pixels on each side; e.g. 100x21 gives a 96x17 client. Smaller
    // sizes clamp at 0.
    int edge = Border == bsSingle ? 2 : 0;
    return {0, 0, std::max(Width() - 2 * edge, 0), std::max(Height() - 2 * edge, 0)};
}

TPoint TCustomComplexEdit::ClientOffset() const
{
    int edge = Border == bsSingle ? 2 : 0;
    return {edge, edge};
}

void TCustomComplexEdit::AdjustSize()
{
    if (!AutoHeight || Multiline())
        return;
    // 21 pixels at 96 dpi, scaled to the screen with integer division; e.g. 144 dpi gives 31, less
    // 4 without a border. Multi-line edits keep their height.
    int height = ScreenPixelsPerInch * 21 / 96 - (Border == bsNone ? 4 : 0);
    if (height != Height())
        SetHeight(height);
}

// The native line draws the text while the edit edits; it has no frame of
// its own (the edit draws its edge) and shows the edit's font and colours.
void TCustomComplexEdit::ApplyLook()
{
    QPalette palette;
    palette.setColor(QPalette::Base, ToQColor(ColorToRGB(Color())));
    palette.setColor(QPalette::Text, ToQColor(ColorToRGB(Font().Color)));
    if (QLineEdit* line = Line()) {
        line->setFrame(false);
        line->setPalette(palette);
    }
    if (QPlainTextEdit* lines = Lines()) {
        lines->setFrameShape(QFrame::NoFrame);
        lines->setPalette(palette);
        lines->setHorizontalScrollBarPolicy(Bars == ssHorizontal || Bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                    : Qt::ScrollBarAlwaysOff);
        lines->setVerticalScrollBarPolicy(Bars == ssVertical || Bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);
    }
    UpdateFace();
}

void TCustomComplexEdit::UpdateFace()
{
    if (!Face)
        return;
    TPoint offset = ClientOffset();
    TRect client = ClientRect();
    Face->setGeometry(offset.X, offset.Y, client.Width(), client.Height());
    // The face hides the native line while the edit is not being edited, and also during editing
    // while the edit is none; the parts are raised above it so they stay on top.
    Face->setVisible(!IsEditing || GetNone());
    Face->raise();
    for (TWinControl* part : {static_cast<TWinControl*>(PostfixArea), ArrowsPanel, ButtonPanel})
        if (part)
            part->raise();
    Face->update();
    update();
}

void TCustomComplexEdit::PaintFace(TCanvas& canvas)
{
    bool none = GetNone();
    canvas.Font = Font();
    if (none)
        canvas.Font.Color = clGrayText;
    TRect client = ClientRect();
    if (!OwnEnabled && ThemesEnabled() && Parent()) {
        DrawParentBackground(this, canvas, client);
    } else {
        canvas.Brush.Color = OwnEnabled ? TColor(clWindow) : TColor(clBtnFace);
        canvas.FillRect(client);
    }
    std::string text = GetDisplayText();
    // One password character stands for each code point, not each byte, so a multi-byte character
    // masks as one.
    if (PasswordChar() && !none) {
        std::u32string masked(ToUtf32(text).size(), PasswordChar());
        text = ToUtf8(masked);
    }
    int b = Border == bsSingle ? 1 : 0;
    auto [left, right] = GetMargins();
    int width = canvas.TextWidth(text);
    // Left: the text starts L + B into the face. Right: e.g. client 96, right margin 17, text 40,
    // L 0 and B 1 give 96 - 17 - 40 - 1 - 1 = 37. Centre: the middle of the room left of the
    // parts.
    int x = client.Left + left + b;
    if (Alignment() == taRightJustify)
        x = client.Right - right - width - (left + b) - b;
    else if (Alignment() == taCenter)
        x = (client.Right + client.Left - right - width) / 2;
    // x never falls below 1, so a text wider than its room starts at the left and loses its end.
    x = std::max(x, 1);
    TRect r{x, b, client.Right - PostfixWidth(), client.Bottom};
    canvas.Brush.Style = bsClear;
    unsigned format = DT_EDITCONTROL | DT_NOPREFIX;
    if (!Multiline())
        format |= DT_SINGLELINE;
    else if (WordWrap())
        format |= DT_WORDBREAK;
    // A line too long for the room left of the arrows and the button would
    // lose its last characters unmarked (a number would read as another
    // one): it ends in an ellipsis within that room.
    if (!Multiline() && x + width > client.Right - right) {
        r.Right = client.Right - right;
        format |= DT_END_ELLIPSIS;
    }
    DrawText(canvas.GetHandle(), text, r, format);
    canvas.Brush.Style = bsSolid;
}

int TCustomComplexEdit::TextFitWidth(const std::string& text) const
{
    // As PaintFace lays a line out: a right-aligned text ends L + 2B short
    // of the parts at the right and must still start L + B into the face.
    const int b = Border == bsSingle ? 1 : 0;
    const auto [left, right] = GetMargins();
    const double width = QFontMetricsF(ToQFont(Font())).horizontalAdvance(QString::fromStdString(text));
    // E.g. a text 40.2 wide rounds to 41; with L 0, B 1, a right margin of 17 and a 4-pixel border
    // (Width 100, client 96) the edit needs 41 + 3 + 17 + 4 = 65.
    return int(std::ceil(width)) + 2 * left + 3 * b + right + (Width() - ClientRect().Width());
}

void TCustomComplexEdit::PaintFrame(TCanvas& canvas)
{
    // The whole control is filled first; the face covers the client area, so this fill shows in
    // the border.
    TRect whole{0, 0, Width(), Height()};
    canvas.Brush.Color = OwnEnabled ? Color() : TColor(clBtnFace);
    canvas.FillRect(whole);
    if (Border != bsSingle)
        return;
    if (ThemesEnabled()) {
        canvas.Brush.Color = OwnEnabled ? TColor(clBtnShadow) : TColor(clInactiveBorder);
        canvas.FrameRect(whole);
    } else {
        DrawEdge(canvas.GetHandle(), whole, EDGE_SUNKEN, BF_RECT);
    }
}

// --------------------------------------------------------- platform steps

void TCustomComplexEdit::Loaded()
{
    TCustomMaskEdit::Loaded();
    AdjustSize();
    UpdateEnabledState();
    ArrangeParts();
    // The committed text starts as the loaded value, so loading never reports a modification.
    Committed = GetCommitText();
}

void TCustomComplexEdit::Notification(TComponent* component, TOperation operation)
{
    TCustomMaskEdit::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Popup and PopupHost freed elsewhere are forgotten so the edit holds no pointer to a freed
    // component.
    if (component == Popup) {
        Popup = nullptr;
        OwnPopup = false;
    }
    if (component == PopupHost)
        PopupHost = nullptr;
}

void TCustomComplexEdit::Change()
{
    // While loading or setting text quietly only the face is refreshed: no change event and no
    // modify timer.
    if ((Owner() && (Owner()->ComponentState() & csLoading)) || UpdatingText) {
        UpdateFace();
        return;
    }
    TCustomMaskEdit::Change();
    StartModifyTimer(this);
    UpdateFace();
}

void TCustomComplexEdit::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    ApplyLook();
    UpdateMargins();
    AdjustSize();
}

bool TCustomComplexEdit::FormDialogKey(uint16_t key, TShiftState shift)
{
    TForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGKEY, key, shift);
}

void TCustomComplexEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // With the popup open the navigation keys are sent to it as key presses and swallowed, so the
    // caret stays while the list is browsed.
    if (DroppedDown() && Popup) {
        switch (key) {
        case VK_HOME:
        case VK_END:
        case VK_DOWN:
        case VK_UP:
        case VK_NEXT:
        case VK_PRIOR:
        case VK_LEFT:
        case VK_RIGHT: {
            QKeyEvent event(QEvent::KeyPress, QtKeyFromVirtualKey(key), QtModifiersOf(shift));
            QApplication::sendEvent(Popup, &event);
            key = 0;
            return;
        }
        default: break;
        }
    }
    TShortCut shortCut = ShortCut(key, shift);
    // F4 or the DropKey shortcut acts as a press of the button when the edit is editable.
    if ((shortCut == VK_F4 || shortCut == DropKey) && CanEdit()) {
        key = 0;
        ButtonPressed();
        return;
    }
    // Keys skip the mask edit when the edit cannot be edited or its editor is off; in the latter
    // case Backspace and Delete are swallowed so they cannot change the text.
    if (!CanEdit() || !EditorOn) {
        if (CanEdit() && (key == VK_BACK || key == VK_DELETE))
            key = 0;
        else
            TControl::KeyDown(key, shift);
        return;
    }
    if (!Multiline()) {
        bool ctrl = shift & ssCtrl;
        // Shift counts only without Ctrl. Page Up and Down give a large step, or a normal one with
        // Shift; with Ctrl, Page Up, Page Down and Home call GoToLimit with 0, 1 and 2. Home alone
        // and other keys go on.
        bool shifted = (shift & ssShift) && !ctrl;
        bool stepped = true;
        switch (key) {
        case VK_UP: PerformUpDown(ctrl ? uddLargeUp : shifted ? uddSmallUp : uddUp); break;
        case VK_DOWN: PerformUpDown(ctrl ? uddLargeDown : shifted ? uddSmallDown : uddDown); break;
        case VK_PRIOR:
            if (ctrl)
                GoToLimit(0);
            else
                PerformUpDown(shifted ? uddUp : uddLargeUp);
            break;
        case VK_NEXT:
            if (ctrl)
                GoToLimit(1);
            else
                PerformUpDown(shifted ? uddDown : uddLargeDown);
            break;
        case VK_HOME:
            if (!ctrl)
                stepped = false;
            else
                GoToLimit(2);
            break;
        default: stepped = false; break;
        }
        if (stepped) {
            key = 0;
            return;
        }
        if (key == VK_RETURN) {
            key = 0;
            // CheckModified and the form's dialog key may run handlers that destroy the edit; the
            // guard keeps later steps off a freed object.
            QPointer<TCustomComplexEdit> alive(this);
            // With no Enter reporting, or with the list open, Enter goes to the form as a dialog
            // key; otherwise it reports a modification and reaches the form only with
            // mbrEnableDialogEnter.
            if (ModifyByReturn == mbrNone || DroppedDown()) {
                FormDialogKey(VK_RETURN, shift);
            } else {
                CheckModified(mrEnter);
                if (alive && ModifyByReturn == mbrEnableDialogEnter)
                    FormDialogKey(VK_RETURN, shift);
            }
            // The character that follows the key (a choice in a shown list).
            char32_t character = U'\r';
            if (alive)
                KeyPress(character);
            return;
        }
    }
    TCustomMaskEdit::KeyDown(key, shift);
}

void TCustomComplexEdit::KeyPress(char32_t& key)
{
    // Escape closes an open popup without accepting it, or else goes to the form as a dialog key.
    if (key == 0x1B) {
        key = 0;
        if (DroppedDown())
            CloseUp(false);
        else
            FormDialogKey(VK_ESCAPE, 0);
        return;
    }
    // Enter with the list open takes its selected entry and closes the popup accepting it.
    if (key == U'\r' && DroppedDown() && ComboList()) {
        key = 0;
        ComboItemSelected(*ComboList());
        CloseUp(true);
        return;
    }
    // Printable characters are refused when the editor is off or the subclass rejects them;
    // control characters pass.
    if (key >= U' ' && (!EditorOn || !IsValidChar(key))) {
        key = 0;
        return;
    }
    if (CanEdit())
        TCustomMaskEdit::KeyPress(key);
}

// The native line's wheel comes to the edit itself (the line has no use
// for it), so that MousePos is always in the edit's window coordinates.
bool TCustomComplexEdit::FilterNativeEvent(QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return TCustomMaskEdit::FilterNativeEvent(event);
    auto& wheel = static_cast<QWheelEvent&>(*event);
    QPointF at = NativeWidget()->mapTo(this, wheel.position().toPoint());
    QWheelEvent copy(at, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                     wheel.modifiers(), wheel.phase(), wheel.inverted());
    QApplication::sendEvent(this, &copy);
    return true;
}

bool TCustomComplexEdit::DoMouseWheel(TShiftState shift, int delta, TPoint pos)
{
    TPoint offset = ClientOffset();
    // With the list open the wheel scrolls it one line per event and moves the highlight under the
    // mouse; false leaves the wheel unhandled.
    if (TPopupListBox* list = DroppedDown() ? ComboList() : nullptr) {
        list->SetTopIndex(list->TopIndex() + (delta > 0 ? -1 : 1));
        TPoint p = list->ScreenToClient(ClientToScreen(pos));
        list->FollowMouse(p.X, p.Y);
        return false;
    }
    pos = {pos.X - offset.X, pos.Y - offset.Y};
    if (!CanEdit() || !EditorOn)
        return false;
    TRect client = ClientRect();
    // The wheel steps only with the pointer within 30 pixels sideways and 50 above or below the
    // client area; e.g. on a 96-wide client x 120 still steps, x 130 does not.
    if (pos.X < client.Left - 30 || pos.X >= client.Right + 30 || pos.Y < client.Top - 50 ||
        pos.Y >= client.Bottom + 50)
        return false;
    // Here Shift is checked before Ctrl.
    if (delta > 0)
        PerformUpDown(shift & ssShift ? uddSmallUp : shift & ssCtrl ? uddLargeUp : uddUp);
    else if (delta < 0)
        PerformUpDown(shift & ssShift ? uddSmallDown : shift & ssCtrl ? uddLargeDown : uddDown);
    return true;
}

void TCustomComplexEdit::DoEnter()
{
    // Focus taken with the left button down does not select all the text, so the click can place
    // the caret; AutoSelect is restored afterwards.
    bool autoSelect = AutoSelect;
    if (KeyIsDown(VK_LBUTTON))
        AutoSelect = false;
    IsEditing = true;
    UpdateFace();
    TCustomMaskEdit::DoEnter();
    AutoSelect = autoSelect;
}

void TCustomComplexEdit::DoExit()
{
    QPointer<TCustomComplexEdit> alive(this);
    // A move between the parts of one edit (the angle edit's fields) is no
    // leaving of the edit: it neither reports a modification nor fires the
    // edit's OnExit, so a grid that edits a cell with it keeps it open.
    // Leaving the edit from a part leaves the whole edit too.
    TWinControl* group = FocusGroup();
    QWidget* next = QApplication::focusWidget();
    // Leaving means focus went nowhere or outside the group: the outer complex edit for a part,
    // the edit itself otherwise.
    const bool leaving = !next || (next != group && !group->isAncestorOf(next));
    if (leaving)
        CheckModified(mrExit);
    if (!alive)
        return;
    IsEditing = false;
    UpdateFace();
    // A move within the edit's own parts ends here; a part left for a sibling part still runs its
    // own DoExit, but not the outer edit's.
    if (!leaving && group == this)
        return;
    TCustomMaskEdit::DoExit();
    // A part left for outside the group also runs the outer edit's DoExit, so the outer edit
    // reports and fires its OnExit.
    if (auto* outer = dynamic_cast<TCustomComplexEdit*>(group); alive && leaving && outer && outer != this)
        outer->DoExit();
}

TWinControl* TCustomComplexEdit::FocusGroup()
{
    TWinControl* parent = Parent();
    // An edit whose parent's parent is a complex edit is a part of it, and that outer edit is the
    // group.
    if (parent && dynamic_cast<TCustomComplexEdit*>(parent->Parent()))
        return parent->Parent();
    return this;
}

void TCustomComplexEdit::KillFocus(TControl* next)
{
    CheckValue();
    TWinControl* group = FocusGroup();
    // The popup closes only when focus leaves the group.
    if (!next || (next != group && !group->isAncestorOf(next)))
        CloseUp(false);
}

bool TCustomComplexEdit::IsOwnPart(const QWidget* widget) const
{
    // Walks up the widget parents, so any child of the edit, its popup host or its popup counts.
    for (; widget; widget = widget->parentWidget())
        if (widget == this || widget == PopupHost || widget == Popup)
            return true;
    return false;
}

void TCustomComplexEdit::CancelMode(TControl* sender)
{
    // A cancel-mode from inside the edit or its popup leaves the popup open.
    if (sender && IsOwnPart(sender))
        return;
    CloseUp(false);
}

uint32_t TCustomComplexEdit::GetDialogCode() const
{
    uint32_t code = TCustomMaskEdit::GetDialogCode();
    // All keys, Enter included, are asked for when Enter reports or the list is open, and the
    // arrow keys while it is dropped down.
    if (ModifyByReturn != mbrNone || DroppedDown())
        code |= DLGC_WANTALLKEYS;
    if (DroppedDown())
        code |= DLGC_WANTARROWS;
    return code;
}

bool TCustomComplexEdit::HandleEvent(QEvent* event)
{
    bool result = TCustomMaskEdit::HandleEvent(event);
    // Parts are made only for a visible edit, so they are laid out again when it is shown.
    if (event->type() == QEvent::Show)
        ArrangeParts();
    return result;
}

void TCustomComplexEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_KILLFOCUS:
        // The focus and cancel-mode messages are handled here and still reach the base afterwards.
        KillFocus(reinterpret_cast<TControl*>(message.WParam));
        break;
    case WM_CANCELMODE:
    case CM_CANCELMODE: CancelMode(reinterpret_cast<TControl*>(message.LParam)); break;
    // The close-popup message is consumed here and never reaches the base.
    case WM_CLOSEPOPUP: CloseUp(false); return;
    case WM_SIZE:
        TCustomMaskEdit::WndProc(message);
        ArrangeParts();
        UpdateFace();
        return;
    case CM_ENABLEDCHANGED:
        TCustomMaskEdit::WndProc(message);
        UpdateEnabledState();
        return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        TCustomMaskEdit::WndProc(message);
        ApplyLook();
        return;
    default: break;
    }
    TCustomMaskEdit::WndProc(message);
}
