/*
 * Draws a panel as nested rings (outer bevel, a border in the panel's own colour, inner bevel),
 * fills what is left and draws the caption there. The setters store their value and repaint. Those
 * that change a ring also realign the children, because AdjustClientRect works out the children's
 * area from the same widths and bevel kinds.
 */
#include "platform/widgets/panel.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/draw_text.h"
#include "platform/drawing/frame_3d.h"

#include <algorithm>

namespace {

// Draws one bevel ring set of Cut, Width pixels, and shrinks Rect by it.
void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor color)
{
    switch (cut) {
    case bvNone: return;
    case bvLowered: Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width); return;
    case bvRaised: Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width); return;
    case bvSpace: Frame3D(canvas, rect, color, color, width); return;
    }
}

} // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner)
{
    resize(185, 41);
}

void TPanel::SetAlignment(TAlignment value)
{
    CaptionAlignment = value;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value)
{
    Outer = value;
    FrameChanged();
}

void TPanel::SetBevelInner(TBevelCut value)
{
    Inner = value;
    FrameChanged();
}

void TPanel::SetBevelWidth(int value)
{
    // A bevel is at least one pixel wide. The border may be zero, which draws no border ring.
    BevelPixels = std::max(value, 1);
    FrameChanged();
}

void TPanel::SetBorderWidth(int value)
{
    BorderPixels = std::max(value, 0);
    FrameChanged();
}

// The inset from AdjustClientRect has changed, so aligned children are placed again before the
// repaint.
void TPanel::FrameChanged()
{
    AlignControls();
    Invalidate();
}

void TPanel::AdjustClientRect(TRect& rect) const
{
    int inset = BorderPixels;
    if (Outer != bvNone)
        inset += BevelPixels;
    if (Inner != bvNone)
        inset += BevelPixels;
    // Worked example: BorderWidth 2 with both bevels set at width 1 gives an inset of 4. A
    // 6-pixel-wide rect then gets Left 4 and Right max(2, 4) = 4, so its width becomes zero
    // instead of negative.
    rect = {rect.Left + inset, rect.Top + inset, std::max(rect.Right - inset, rect.Left + inset),
            std::max(rect.Bottom - inset, rect.Top + inset)};
}

void TPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect rect = ClientRect();
    // Each ring shrinks rect in the order AdjustClientRect counts them, and bvNone adds nothing.
    // The fill and caption therefore cover the same area as the children.
    DrawBevel(canvas, rect, Outer, BevelPixels, Color());
    Frame3D(canvas, rect, Color(), Color(), BorderPixels);
    DrawBevel(canvas, rect, Inner, BevelPixels, Color());
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(rect);
    if (Caption().empty())
        return;
    canvas.Font = Font();
    // With a clear brush the caption text is drawn straight onto the fill, with no background box.
    canvas.Brush.Style = bsClear;
    unsigned format = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;
    if (CaptionAlignment == taCenter)
        format |= DT_CENTER;
    else if (CaptionAlignment == taRightJustify)
        format |= DT_RIGHT;
    DrawText(canvas.GetHandle(), Caption(), rect, format);
}

void TPanel::TextChanged(const std::string&) { Invalidate(); }
