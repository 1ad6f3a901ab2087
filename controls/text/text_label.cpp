/*
 * Shows a caption through the styled-text drawing and, after each change that affects layout,
 * measures it again. Every setter returns early when the value is unchanged. Setters that change
 * the measured size call AdjustBounds. AdjustBounds applies AutoSize or AutoHint, but waits until
 * loading has finished and a parent exists. Paint and Loaded run any layout that was held back. A
 * free notification keeps FocusControl from pointing at a control that has been freed.
 */
#include "controls/text/text_label.h"

#include "platform/forms/control_canvas.h"

#include <climits>

TTextLabel::TTextLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
}

void TTextLabel::SetAlignment(TAlignment value)
{
    if (value == LabelAlignment)
        return;
    LabelAlignment = value;
    Invalidate();
}

void TTextLabel::SetAutoSize(bool value)
{
    if (value == LabelAutoSize)
        return;
    LabelAutoSize = value;
    AdjustBounds();
}

void TTextLabel::SetAutoHint(bool value)
{
    if (value == LabelAutoHint)
        return;
    LabelAutoHint = value;
    AdjustBounds();
}

void TTextLabel::SetStyle(TTextLabelStyle value)
{
    if (value == LabelStyle)
        return;
    LabelStyle = value;
    AdjustBounds();
    Invalidate();
}

void TTextLabel::SetShowAccelChar(bool value)
{
    if (value == LabelShowAccelChar)
        return;
    LabelShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

// The free notification moves from the old target to the new one, so that Notification can clear
// the pointer when the target is removed.
void TTextLabel::SetFocusControl(TWinControl* value)
{
    if (LabelFocusControl)
        RemoveFreeNotification(LabelFocusControl);
    LabelFocusControl = value;
    if (value)
        FreeNotification(value);
}

void TTextLabel::SetTopIndexOffset(int value)
{
    if (value == LabelTopIndexOffset)
        return;
    LabelTopIndexOffset = value;
    AdjustBounds();
    Invalidate();
}

void TTextLabel::SetBottomIndexOffset(int value)
{
    if (value == LabelBottomIndexOffset)
        return;
    LabelBottomIndexOffset = value;
    AdjustBounds();
    Invalidate();
}

void TTextLabel::SetTransparent(bool value)
{
    if (value == LabelTransparent)
        return;
    LabelTransparent = value;
    Invalidate();
}

void TTextLabel::AdjustBounds()
{
    // A label cannot be measured while it is loading or while it has no parent. PendingLayout
    // records the skipped layout, and Paint or Loaded runs it later.
    if ((ComponentState() & (csLoading | csReading)) || !Parent()) {
        PendingLayout = true;
        return;
    }
    PendingLayout = false;
    try {
        TCanvas& canvas = *Canvas();
        canvas.Font = Font();
        TSize size{Width(), Height()};
        // The measuring rectangle has no width limit and the current height, so size.cx is the
        // caption's natural one-line width.
        MeasureStyledText(Caption(), LabelStyle, &canvas, LabelTopIndexOffset, LabelBottomIndexOffset,
                          LabelShowAccelChar, LabelAlignment, Rect(0, 0, INT_MAX, Height()), size);
        if (LabelAutoSize) {
            SetBounds(Left(), Top(), size.cx, size.cy);
            // With AutoSize on, the whole caption fits, so no hint is needed.
            if (LabelAutoHint)
                SetHint("");
        } else if (LabelAutoHint) {
            // Example: a label 65 wide whose caption measures 120 gets the caption as its hint.
            // Formatted styles use the plain text so that the hint shows no markup.
            if (Width() >= size.cx && Height() >= size.cy)
                SetHint("");
            else
                SetHint(IsFormattedStyle(LabelStyle) ? FormattedTextToPlain(Caption(), true) : Caption());
        }
    } catch (const std::exception&) {
        // A caption that cannot be laid out leaves the size and hint as they were.
    }
}

void TTextLabel::Paint()
{
    // Catches a layout that AdjustBounds held back because the label was loading or had no parent.
    if (PendingLayout)
        AdjustBounds();
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    // Our windows show no window behind a label: a transparent one shows
    // its parent's background.
    if (LabelTransparent)
        DrawParentBackground(this, canvas, client);
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.Font = Font();
    // The transparent flag tells the drawing to leave the background already painted, and Enabled
    // selects the disabled look.
    DrawStyledText(Caption(), LabelStyle, &canvas, LabelTransparent, nullptr, LabelTopIndexOffset,
                   LabelBottomIndexOffset, LabelShowAccelChar, Enabled(), LabelAlignment, client);
}

void TTextLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TTextLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == LabelFocusControl)
        LabelFocusControl = nullptr;
}

void TTextLabel::Resize()
{
    TGraphicControl::Resize();
    AdjustBounds();
}

void TTextLabel::TextChanged(const std::string& value)
{
    TGraphicControl::TextChanged(value);
    AdjustBounds();
    Invalidate();
}

void TTextLabel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_FONTCHANGED:
        // The new font changes the caption's measured size.
        AdjustBounds();
        Invalidate();
        break;
    // Enabled is passed to DrawStyledText, so only a repaint is needed.
    case CM_ENABLEDCHANGED: Invalidate(); break;
    default: break;
    }
    TGraphicControl::WndProc(message);
}

bool TTextLabel::DialogChar(char32_t key)
{
    // The key is matched against the plain caption, so formatting markup cannot act as an
    // accelerator.
    if (LabelFocusControl && Enabled() && LabelShowAccelChar && IsAccel(key, FormattedTextToPlain(Caption(), true))) {
        if (LabelFocusControl->CanFocus())
            LabelFocusControl->SetFocus();
        // The key is consumed even when the focus control cannot take focus.
        return true;
    }
    return TGraphicControl::DialogChar(key);
}

void TTextLabel::Click()
{
    TGraphicControl::Click();
    if (LabelFocusControl && Enabled() && LabelFocusControl->CanFocus())
        LabelFocusControl->SetFocus();
}
