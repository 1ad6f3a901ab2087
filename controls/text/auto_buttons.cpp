/*
 * A check box or radio button made of two parts: a bare inner button the size of the menu check
 * glyph, and the outer control that paints the styled caption beside it, sizes the pair and
 * forwards clicks. The outer control's constructor gets the inner button from a factory and
 * re-raises the inner button's click as its own. Mouse presses and accelerators on the caption
 * focus the inner button and call Press, and focus changes of the inner button repaint the outer
 * one so its focus rectangle follows.
 */
#include "controls/text/auto_buttons.h"

#include "controls/windows/themed_parts.h"
#include "platform/forms/actions.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/regions.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Set while any auto button sizes itself: moving its internal button must
// not start another sizing.
bool Sizing = false;

}  // namespace

// -------------------------------------------------------- internal buttons

void TInternalCheckBox::DoEnter()
{
    TCheckBox::DoEnter();
    // The focus rectangle is drawn by the parent's paint, so each focus change invalidates the
    // parent.
    if (Parent())
        Parent()->Invalidate();
}

void TInternalCheckBox::DoExit()
{
    TCheckBox::DoExit();
    if (Parent())
        Parent()->Invalidate();
}

void TInternalRadioButton::SetChecked(bool value)
{
    // Clicks stay suppressed while the base setter and the owner's sibling update run; the
    // previous setting comes back on any exit, exceptions included.
    const bool disabled = ClicksDisabled;
    ClicksDisabled = true;
    struct TRestore {
        TInternalRadioButton& Button;
        bool Disabled;
        ~TRestore() { Button.ClicksDisabled = Disabled; }
    };
    {
        TRestore restore{*this, disabled};
        TRadioButton::SetChecked(value);
        // Lets the outer radio button set its tab stop and uncheck its siblings.
        if (auto* owner = dynamic_cast<TAutoRadioButton*>(Parent()))
            owner->AutoRadioButtonChecked();
    }
    // A click fires only afterwards, when the button ended checked and no caller had already
    // disabled clicks.
    if (Checked() && !ClicksDisabled)
        Click();
}

void TInternalRadioButton::Clicked()
{
    auto* owner = dynamic_cast<TCustomAutoButtonControl*>(Parent());
    // A refusal from the owner's CanClick swallows the click; a parent of any other kind lets it
    // through.
    if (!owner || owner->CanClick())
        TRadioButton::Clicked();
}

// Asks for arrow keys so they reach KeyDown instead of moving focus between dialog controls.
uint32_t TInternalRadioButton::GetDialogCode() const { return TRadioButton::GetDialogCode() | DLGC_WANTARROWS; }

void TInternalRadioButton::KeyDown(uint16_t& key, TShiftState shift)
{
    TRadioButton::KeyDown(key, shift);
    // Keys the base handler has not zeroed go on to the outer control.
    if (key != 0 && Parent())
        Parent()->KeyDown(key, shift);
}

void TInternalRadioButton::DoEnter()
{
    TRadioButton::DoEnter();
    if (Parent())
        Parent()->Invalidate();
}

void TInternalRadioButton::DoExit()
{
    TRadioButton::DoExit();
    if (Parent())
        Parent()->Invalidate();
}

// ------------------------------------------------ TCustomAutoButtonControl

TCustomAutoButtonControl::TCustomAutoButtonControl(TComponent* owner,
                                                   TWinControl* (*createButton)(TCustomAutoButtonControl*))
    : TCustomControl(owner), Button(createButton(this))
{
    // The factory ran in the initializer list, so the button exists before this body uses it.
    Button->SetParent(this);
    Button->Show();
    // The inner click is reported with the outer control as sender.
    Button->OnClick = [this](TObject*) {
        if (OnClick)
            OnClick(this);
    };
    SetBounds(0, 0, 97, 17);
    AdjustSize();
}

// Drops the handler that captures this, so the button cannot call back into the outer control once
// its destructor has run.
TCustomAutoButtonControl::~TCustomAutoButtonControl() { Button->OnClick = nullptr; }

void TCustomAutoButtonControl::SetStyle(TTextLabelStyle value)
{
    if (value == ButtonStyle)
        return;
    ButtonStyle = value;
    AdjustSize();
}

void TCustomAutoButtonControl::SetTopIndexOffset(int value)
{
    ButtonTopIndexOffset = value;
    Invalidate();
}

void TCustomAutoButtonControl::SetBottomIndexOffset(int value)
{
    ButtonBottomIndexOffset = value;
    Invalidate();
}

void TCustomAutoButtonControl::SetHeaderMode(bool value)
{
    ButtonHeaderMode = value;
    Invalidate();
}

void TCustomAutoButtonControl::SetAutoSize(bool value)
{
    ButtonAutoSize = value;
    AdjustSize();
}

void TCustomAutoButtonControl::SetDeltaWidth(int value)
{
    if (value == ButtonDeltaWidth)
        return;
    ButtonDeltaWidth = value;
    AdjustSize();
}

bool TCustomAutoButtonControl::Checked() const { return false; }

void TCustomAutoButtonControl::SetChecked(bool) {}

TCheckBoxState TCustomAutoButtonControl::GetState() const { return Checked() ? cbChecked : cbUnchecked; }

TSize TCustomAutoButtonControl::MeasureCaption(TCanvas& canvas)
{
    TSize size{0, 0};
    // Uses the same style and index offsets as the paint, so the measured size matches what
    // DrawStyledText draws.
    MeasureStyledText(Caption(), ButtonStyle, &canvas, ButtonTopIndexOffset, ButtonBottomIndexOffset, true,
                      taLeftJustify, ClientRect(), size);
    return size;
}

int TCustomAutoButtonControl::GetCaptionIndent() const
{
    // The caption's left edge: a third of the font size, the check glyph width, 2 pixels, and 2
    // more without themes. Example: size 9 and a 13-pixel glyph give 3 + 13 + 2 = 18 themed, 20
    // classic.
    return std::abs(Font().Size()) / 3 + GetSystemMetrics(SM_CXMENUCHECK) + 2 + (ThemesEnabled() ? 0 : 2);
}

void TCustomAutoButtonControl::AdjustSize()
{
    if (Sizing)
        return;
    Sizing = true;
    struct TDone {
        ~TDone() { Sizing = false; }
    } done;
    // Remembers the theme state this size was worked out under; Paint compares it to notice a
    // theme switch.
    SizedThemed = ThemesEnabled();
    TBitmap scratch;
    TCanvas& canvas = scratch.Canvas();
    canvas.Font = Font();
    const int checkW = GetSystemMetrics(SM_CXMENUCHECK), checkH = GetSystemMetrics(SM_CYMENUCHECK);
    const std::string caption = Caption();
    // Without a caption the control shrinks to the bare glyph; otherwise height is text height
    // plus 4 but never below the glyph. Example: text 15 high and a 13-pixel glyph give 19.
    const int h = caption.empty() ? checkH : std::max(canvas.TextHeight(caption) + 4, checkH);
    const int w = caption.empty() ? checkW : MeasureCaption(canvas).cx + GetCaptionIndent() + ButtonDeltaWidth;
    // With auto size off the box keeps its size and only the button is placed; the Sizing flag
    // stops this SetBounds from sizing again.
    if (ButtonAutoSize)
        SetBounds(Left(), Top(), w, h);
    // The button is centred vertically and cut to the control's height when that is less than the
    // glyph. Example: height 19 and glyph 13 put its top at (19 - 13) / 2 = 3.
    const int buttonH = std::min(checkH, Height());
    Button->SetBounds(0, (Height() - buttonH) / 2, checkW, buttonH);
    Invalidate();
}

void TCustomAutoButtonControl::PaintButton(TCanvas& canvas, bool glyphOnly)
{
    // Only the inner button repaints, as the hover look needs.
    if (glyphOnly) {
        Button->Invalidate();
        return;
    }
    TRect r = ClientRect();
    canvas.Font = Font();
    const TRect glyph = Button->BoundsRect();
    // The button's rectangle is clipped out so the background fill does not paint over the glyph.
    ExcludeClipRect(canvas.GetHandle(), glyph.Left, glyph.Top, glyph.Right, glyph.Bottom);
    if (ThemesEnabled()) {
        DrawParentBackground(this, canvas, r);
    } else {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(r);
    }
    r.Left = GetCaptionIndent();
    const TSize size = MeasureCaption(canvas);
    // Centres the text in the client height, rounding up. Example: height 19 and text 15 give a
    // top of (19 - 15 - 1) / 2 = 1.
    r.Top = (r.Bottom - r.Top - size.cy - 1) / 2;
    r.Bottom = r.Top + size.cy;
    const TThemedText header = Enabled() ? TThemedText::GroupBoxCaption : TThemedText::GroupBoxCaptionDisabled;
    // The group-box caption look applies only in header mode with themes; otherwise DrawStyledText
    // gets no themed element.
    const bool themedHeader = ButtonHeaderMode && ThemesEnabled();
    DrawStyledText(Caption(), ButtonStyle, &canvas, true, themedHeader ? &header : nullptr, ButtonTopIndexOffset,
                   ButtonBottomIndexOffset, true, Enabled(), taLeftJustify, r);
    if (Button->Focused()) {
        // The focus rectangle hugs the measured text when there is room for it, then widens by 2
        // pixels on the left and 1 on the right.
        if (r.Width() >= size.cx)
            r.Right = r.Left + size.cx - 1;
        r = Rect(r.Left - 2, r.Top, r.Right + 1, r.Bottom);
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWhite;
        canvas.Font.Color = clBlack;
        const HDC dc = canvas.GetHandle();
        // DrawFocusRect uses the DC's own colours, so they are fixed here rather than left to the
        // caption's.
        SetBkColor(dc, clWhite);
        SetTextColor(dc, clBlack);
        DrawFocusRect(dc, r);
    }
    // Removes the clip set above so later painting on this canvas is not cut around the button.
    SelectClipRgn(canvas.GetHandle(), nullptr);
}

void TCustomAutoButtonControl::RepaintGlyph()
{
    if (ThemesEnabled())
        PaintButton(*Canvas(), true);
}

// Focus on either part counts as focus on the control.
bool TCustomAutoButtonControl::Focused() const { return TCustomControl::Focused() || Button->Focused(); }

void TCustomAutoButtonControl::SetEnabled(bool value)
{
    TCustomControl::SetEnabled(value);
    // Both parts are kept in step and both repainted.
    Button->SetEnabled(value);
    Invalidate();
    Button->Invalidate();
}

void TCustomAutoButtonControl::SetBounds(int left, int top, int width, int height)
{
    TCustomControl::SetBounds(left, top, width, height);
    // Every move or resize places the button again.
    AdjustSize();
}

void TCustomAutoButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    // The base handler always runs; only an enabled left press that CanClick allows focuses the
    // button and presses it.
    if (button != mbLeft || !Enabled() || !CanClick())
        return;
    if (Button->CanFocus())
        Button->SetFocus();
    Press();
}

bool TCustomAutoButtonControl::DialogChar(char32_t key)
{
    // Accelerators are matched against the caption with its formatting removed.
    if (!Enabled() || !IsAccel(key, FormattedTextToPlain(Caption(), true)))
        return false;
    // The key is still reported as taken, though no press happens.
    if (!CanClick())
        return true;
    if (Button->CanFocus())
        Button->SetFocus();
    Press();
    return true;
}

void TCustomAutoButtonControl::Loaded()
{
    TCustomControl::Loaded();
    // Sizes once more after streamed properties such as the caption and font are set.
    AdjustSize();
}

void TCustomAutoButtonControl::Paint()
{
    // A theme change since the last sizing posts CM_ADJUSTSIZE, so the resize runs after this
    // paint rather than inside it.
    if (SizedThemed != ThemesEnabled())
        PostMessage(this, CM_ADJUSTSIZE, 0, 0);
    // Without a caption only the background is filled; the inner button paints itself.
    if (Caption().empty()) {
        TCanvas& canvas = *Canvas();
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(ClientRect());
        return;
    }
    PaintButton(*Canvas(), false);
}

void TCustomAutoButtonControl::WndProc(TMessage& message)
{
    // Font changes and the posted size message resize; mouse enter and leave repaint the glyph;
    // every message then goes on to the base.
    switch (message.Msg) {
    case CM_FONTCHANGED:
    case CM_ADJUSTSIZE: AdjustSize(); break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: RepaintGlyph(); break;
    default: break;
    }
    TCustomControl::WndProc(message);
}

void TCustomAutoButtonControl::ColorChanged()
{
    TCustomControl::ColorChanged();
    // The inner button takes the outer control's colour.
    Button->SetColor(Color());
}

// The caption lives in the inner button; TextChanged pushes new text there and resizes.
std::string TCustomAutoButtonControl::GetText() const { return Button->Caption(); }

void TCustomAutoButtonControl::TextChanged(const std::string& value)
{
    Button->SetCaption(value);
    AdjustSize();
}

// ----------------------------------------------------------- the two kinds

TAutoCheckBox::TAutoCheckBox(TComponent* owner)
    : TCustomAutoButtonControl(owner, [](TCustomAutoButtonControl* o) -> TWinControl* {
          // A lambda without captures converts to the factory pointer the base constructor takes.
          return new TInternalCheckBox(o);
      })
{
}

TAutoRadioButton::TAutoRadioButton(TComponent* owner)
    : TCustomAutoButtonControl(owner, [](TCustomAutoButtonControl* o) -> TWinControl* {
          return new TInternalRadioButton(o);
      })
{
}

void TAutoRadioButton::AutoRadioButtonChecked()
{
    // Only the checked radio button is a tab stop, so Tab enters a group at its selected button.
    RadioButton().SetTabStop(RadioButton().Checked());
    if (RadioButton().Checked())
        TurnSiblingsOff();
}

// Unchecks every other auto radio button directly on the same parent, including a sibling's
// auto-check action, so the action's state matches.
void TAutoRadioButton::TurnSiblingsOff()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TAutoRadioButton*>(parent->Controls(i));
        if (!sibling || sibling == this)
            continue;
        if (sibling->Action && sibling->Action->AutoCheck)
            sibling->Action->SetChecked(false);
        // AutoRadioButtonChecked turns siblings off only for a checked button, so unchecking a
        // sibling does not start another pass.
        sibling->SetChecked(false);
    }
}
