/*
 * Lets status bar panels show formatted text, size themselves to it, and have one panel take up
 * whatever width is left; the bar paints each panel itself. Each panel change reaches
 * TExStatusPanels::Update, which calls AdjustPanelWidths; that function measures the auto-sized
 * panels and sets their widths. Painting builds the whole client area in a bitmap: background,
 * size grip, then each panel that meets the clip through PaintPanel, then the classic frames, then
 * one copy to the screen. The Adjusting flag keeps width changes from running the fitting again
 * while it is already running.
 */
#include "controls/text/ex_status_bar.h"

#include "controls/windows/themed_parts.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/themes.h"
#include "platform/forms/forms.h"

#include <algorithm>
#include <climits>

namespace {

// Moves every edge outward by D, so a negative D shrinks the rectangle; the painting code uses -1
// to keep panel contents inside their one-pixel frames.
TRect Inflated(TRect R, int D)
{
    R.Left -= D;
    R.Top -= D;
    R.Right += D;
    R.Bottom += D;
    return R;
}

// True only when the two rectangles overlap by a positive area; rectangles that only touch at an
// edge do not meet.
bool Meets(const TRect& A, const TRect& B)
{
    return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) &&
           std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

// A one-pixel frame: Light above and left, Dark below and right.
void Frame(TCanvas& Canvas, const TRect& R, TColor Light, TColor Dark)
{
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Light;
    Canvas.FillRect(Rect(R.Left, R.Top, R.Right, R.Top + 1));
    Canvas.FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom));
    Canvas.Brush.Color = Dark;
    Canvas.FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    Canvas.FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
}

}  // namespace

// Also compares Size. IsFontStored uses this to decide whether a panel's own font differs from the
// bar's font.
bool SameFont(const TFont& A, const TFont& B)
{
    return A.Name == B.Name && A.Color == B.Color && A.Height == B.Height && A.Size() == B.Size();
}

// ---------------------------------------------------------- TExStatusPanel

TExStatusPanel::TExStatusPanel(TStatusPanels* collection) : TStatusPanel(collection)
{
    // Owner draw hands all panel painting to the bar. A panel made without a collection has no bar
    // and keeps its default font.
    SetPanelStyle(psOwnerDraw);
    if (TExStatusBar* bar = Bar())
        PanelFont = bar->Font();
}

TExStatusBar* TExStatusPanel::Bar() const
{
    // Null while the panel belongs to no collection; every caller of Bar checks for that before
    // using the bar.
    return Collection() ? static_cast<TExStatusBar*>(Collection()->Bar()) : nullptr;
}

void TExStatusPanel::SetStyle(TExStatusPanelStyle value)
{
    if (value == PanelStyleEx)
        return;
    PanelStyleEx = value;
    Changed();
}

void TExStatusPanel::SetAutoSize(bool value)
{
    if (value == PanelAutoSize)
        return;
    PanelAutoSize = value;
    // AutoSize and FloatSize exclude each other, so turning AutoSize on clears FloatSize.
    if (value)
        PanelFloatSize = false;
    Changed();
}

void TExStatusPanel::SetFloatSize(bool value)
{
    if (value == PanelFloatSize)
        return;
    PanelFloatSize = value;
    // The other panels' FloatSize flags are cleared directly, without calling their Changed, so
    // the one Changed below runs the width fitting once. This leaves at most one floating panel.
    if (value) {
        PanelAutoSize = false;
        auto& panels = static_cast<TExStatusPanels&>(*Collection());
        for (int i = 0; i < panels.Count(); ++i)
            if (panels.Items(i) != this)
                panels.Items(i)->PanelFloatSize = false;
    }
    Changed();
}

void TExStatusPanel::SetMinAutoWidth(int value)
{
    // Negative minimums are clamped to 0.
    value = std::max(value, 0);
    if (value == PanelMinAutoWidth)
        return;
    PanelMinAutoWidth = value;
    // The minimum only matters when fitting an auto-sized panel, so other panels skip the refit.
    if (PanelAutoSize)
        Changed();
}

void TExStatusPanel::SetAutoSizeGranularity(int value)
{
    // Negative values are clamped to 0, and 0 turns the anti-jitter slack off.
    value = std::max(value, 0);
    if (value == PanelGranularity)
        return;
    PanelGranularity = value;
    Changed();
}

void TExStatusPanel::SetFont(const TFont& value)
{
    PanelFont = value;
    // An explicitly set font always breaks the link to the bar's font, even when it equals that
    // font.
    PanelParentFont = false;
    Changed();
}

void TExStatusPanel::SetParentFont(bool value)
{
    PanelParentFont = value;
    // Taking the bar's font again also copies it into PanelFont, so the panel still has that font
    // if it is later removed from the bar.
    if (value && Bar())
        PanelFont = Bar()->Font();
    Changed();
}

bool TExStatusPanel::IsFontStored() const { return !PanelParentFont && !(Bar() && SameFont(PanelFont, Bar()->Font())); }

// With ParentFont set but no bar, the panel falls back to its own font.
const TFont& TExStatusPanel::DrawingFont() const { return PanelParentFont && Bar() ? Bar()->Font() : PanelFont; }

// --------------------------------------------------------- TExStatusPanels

TExStatusPanels::TExStatusPanels(TExStatusBar* bar) : TStatusPanels(bar), ExBar(bar) {}

void TExStatusPanels::Update(TStatusPanel* panel)
{
    // The platform's update runs first, and then the widths are fitted again. Width changes made
    // during fitting come back here and are stopped by the bar's Adjusting flag.
    TStatusPanels::Update(panel);
    if (ExBar)
        ExBar->AdjustPanelWidths();
}

std::unique_ptr<TStatusPanel> TExStatusPanels::CreatePanel() { return std::make_unique<TExStatusPanel>(this); }

// ------------------------------------------------------------ TExStatusBar

TExStatusBar::TExStatusBar(TComponent* owner) : TStatusBar(owner)
{
    // Replaces the platform's panel collection, so each panel the bar creates is a TExStatusPanel
    // and each change reaches AdjustPanelWidths.
    SetPanels(std::make_unique<TExStatusPanels>(this));
}

void TExStatusBar::SetSimpleTextStyle(TTextLabelStyle value)
{
    if (value == BarSimpleTextStyle)
        return;
    BarSimpleTextStyle = value;
    // The style only affects painting while the simple text is shown.
    if (SimplePanel())
        Invalidate();
}

void TExStatusBar::AdjustPanelWidths()
{
    // Setting a width is a panel change, which comes back here.
    if (SimplePanel() || Adjusting)
        return;
    Adjusting = true;
    // This guard clears Adjusting on every exit from the function, including an exception from the
    // measuring or SetWidth calls.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{Adjusting};
    TCanvas& canvas = *Canvas();
    // If more than one panel has FloatSize, the last one found wins; SetFloatSize normally allows
    // only one.
    TExStatusPanel* floating = nullptr;
    int sum = 0;
    for (int i = 0; i < Panels().Count(); ++i) {
        TExStatusPanel* panel = Panels().Items(i);
        if (panel->FloatSize())
            floating = panel;
        // Owner-drawn panels have no text to measure, so they keep the width they were given.
        if (!panel->AutoSize() || panel->Style() == spsOwnerDraw)
            continue;
        canvas.Font = panel->DrawingFont();
        TSize size{0, 0};
        // The height limit is the client height and the width is unlimited, so the measurement
        // gives the text's natural width.
        MeasureStyledText(panel->Text(), TTextLabelStyle(panel->Style()), &canvas, 2, 2, false, taLeftJustify,
                          Rect(0, 0, INT_MAX, ClientHeight()), size);
        // Adds 7 pixels of margin to the text width. For example, text 60 wide with MinAutoWidth
        // 50 gives a width of 67.
        int width = std::max(panel->MinAutoWidth(), size.cx + 7);
        // With granularity g=10 and a need of 50: a current width of 45 grows to 60. A width of 60
        // stays, because 50+20 is not below 60. A width of 75 shrinks to 60, because 70 is below
        // 75.
        if (const int g = panel->AutoSizeGranularity(); g > 0) {
            if (panel->Width() < width || width + 2 * g < panel->Width())
                width += g;
            else
                width = panel->Width();
        }
        panel->SetWidth(width);
        sum += width;
    }
    if (floating)
        floating->SetWidth(std::max(0, Width() - Height() - sum - 10));
    Invalidate();
}

void TExStatusBar::Resize()
{
    TStatusBar::Resize();
    AdjustPanelWidths();
}

void TExStatusBar::Loaded()
{
    TStatusBar::Loaded();
    AdjustPanelWidths();
}

void TExStatusBar::WndProc(TMessage& message)
{
    // Fitting runs before the platform handles the font change.
    if (message.Msg == CM_FONTCHANGED)
        AdjustPanelWidths();
    TStatusBar::WndProc(message);
}

bool TExStatusBar::ShowsSizeGrip() const
{
    const TForm* form = GetParentForm(this);
    // Shown only when SizeGrip is on, the bar is docked to the bottom, and the parent form is in
    // its normal state (or there is no form).
    return SizeGrip() && (!form || form->WindowState() == wsNormal) && Align() == alBottom;
}

void TExStatusBar::Paint()
{
    const TRect client = ClientRect();
    const int w = client.Right, h = client.Bottom;
    // Everything is drawn into this bitmap and copied to the screen in a single Draw at the end.
    TBitmap image;
    image.SetSize(w, h);
    TCanvas& canvas = image.Canvas();
    if (ThemesEnabled()) {
        DrawThemedStatusBackground(this, canvas, client);
    } else {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(client);
    }
    if (ShowsSizeGrip()) {
        // The grip takes the square of side h at the right end of the bar.
        TRect grip = Rect(w - h, 0, w, h);
        if (ThemesEnabled()) {
            DrawThemedSizeGrip(this, canvas, grip);
        } else {
            // The classic grip is drawn one pixel smaller at the left, right and bottom.
            grip.Left += 1;
            grip.Right -= 1;
            grip.Bottom -= 1;
            DrawFrameControl(canvas.GetHandle(), grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP | DFCS_TRANSPARENT);
        }
    }
    // An empty clip rectangle means everything is repainted.
    TRect clip = Canvas()->GetClipRect();
    if (clip.Right <= clip.Left || clip.Bottom <= clip.Top)
        clip = client;
    if (SimplePanel()) {
        // The simple text fills the whole client area, inset by one pixel.
        PaintPanel(canvas, nullptr, Inflated(client, -1), false);
    } else {
        const int count = Panels().Count();
        for (int i = 0; i < count; ++i) {
            TRect r = PanelRect(i);
            // The last panel reaches 6 pixels into the grip square. For example, w=300 and h=20
            // give a right edge of 286.
            if (i == count - 1)
                r.Right = w - h + 6;
            if (Meets(r, clip))
                PaintPanel(canvas, Panels().Items(i), Inflated(r, -1), i != count - 1);
        }
    }
    // Classic frames are drawn after all panels, so later panel fills do not cover them.
    if (!ThemesEnabled())
        PaintFrames(canvas, clip);
    Canvas()->Draw(0, 0, image);
}

// The classic one-pixel frames: raised panels light above and left, lowered
// panels and the simple text the reverse.
void TExStatusBar::PaintFrames(TCanvas& canvas, const TRect& clip)
{
    const TRect client = ClientRect();
    if (SimplePanel()) {
        Frame(canvas, client, clBtnShadow, clBtnHighlight);
        return;
    }
    const int count = Panels().Count();
    for (int i = 0; i < count; ++i) {
        TRect r = PanelRect(i);
        // In frames, the last panel reaches the full client width, which is further than its
        // painted area reaches in Paint.
        if (i == count - 1)
            r.Right = client.Right;
        const TStatusPanelBevel bevel = Panels().Items(i)->Bevel();
        // Panels outside the clip and panels without a bevel get no frame.
        if (!Meets(r, clip) || bevel == pbNone)
            continue;
        if (bevel == pbRaised)
            Frame(canvas, r, clBtnHighlight, clBtnShadow);
        else
            Frame(canvas, r, clBtnShadow, clBtnHighlight);
    }
}

void TExStatusBar::PaintPanel(TCanvas& canvas, TExStatusPanel* panel, const TRect& rect, bool notLast)
{
    if (ThemesEnabled()) {
        // Redraws the themed background 3 pixels to the left and 1 to the right of the panel, over
        // the full height, so the previous pane drawing is covered.
        const TRect area = Rect(rect.Left - 3, 0, rect.Right + 1, ClientHeight());
        DrawThemedStatusBackground(this, canvas, area);
        // The themed pane look is skipped for the simple text, for panels without a bevel, and for
        // the last panel.
        if (panel && panel->Bevel() != pbNone && notLast)
            DrawThemedStatusPane(this, canvas, Rect(area.Left, area.Top + 2, area.Right, area.Bottom));
    } else {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(rect);
    }
    // DrawPanel receives the panel's own inset rectangle; the bar draws no text for an owner-drawn
    // panel.
    if (panel && panel->Style() == spsOwnerDraw) {
        DrawPanel(panel, rect, canvas);
        return;
    }
    // Text starts one pixel below the top and keeps 2 pixels clear of the right edge.
    TRect r = Rect(rect.Left, rect.Top + 1, rect.Right - 2, rect.Bottom);
    canvas.Font = panel ? panel->DrawingFont() : Font();
    const std::string& text = panel ? panel->Text() : SimpleText();
    const TTextLabelStyle style = panel ? TTextLabelStyle(panel->Style()) : BarSimpleTextStyle;
    const TAlignment alignment = panel ? panel->Alignment() : taLeftJustify;
    TSize size{0, 0};
    MeasureStyledText(text, style, &canvas, 2, 2, false, alignment, r, size);
    // Centers the text vertically when it is shorter than the rectangle. For example, height 20
    // and text 14 high move the top down 3 pixels; taller text stays top-aligned.
    if (size.cy < r.Height())
        r.Top += (r.Height() - size.cy) / 2;
    DrawStyledText(text, style, &canvas, true, nullptr, 2, 2, false, true, alignment, r);
}
