#include "platform/widgets/bevel.h"

#include "platform/forms/control_canvas.h"

namespace {

void Fill(TCanvas& canvas, TColor color, const TRect& r)
{
    canvas.Brush.Color = color;
    canvas.FillRect(r);
}

// A one-pixel box with its top and left edges in First and its right and
// bottom edges in Second; Right and Bottom are the last pixels drawn.
void BevelRect(TCanvas& canvas, int left, int top, int right, int bottom, TColor first, TColor second)
{
    Fill(canvas, first, {left, top, right, top + 1});
    Fill(canvas, first, {left, top, left + 1, bottom + 1});
    Fill(canvas, second, {right, top, right + 1, bottom + 1});
    Fill(canvas, second, {left + 1, bottom, right + 1, bottom + 1});
}

} // namespace

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner)
{
    resize(50, 50);
}

void TBevel::SetShape(TBevelShape value)
{
    BevelShape = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value)
{
    BevelStyle = value;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    // Lowered: the shadow comes first (top, left), the highlight second.
    const TColor first = BevelStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = BevelStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = Width(), h = Height();
    switch (BevelShape) {
    case bsBox: BevelRect(canvas, 0, 0, w - 1, h - 1, first, second); break;
    case bsFrame:
        // Two boxes one pixel apart: the etched groove (or ridge).
        BevelRect(canvas, 1, 1, w - 1, h - 1, second, second);
        BevelRect(canvas, 0, 0, w - 2, h - 2, first, first);
        break;
    case bsTopLine:
        Fill(canvas, first, {0, 0, w, 1});
        Fill(canvas, second, {0, 1, w, 2});
        break;
    case bsBottomLine:
        Fill(canvas, first, {0, h - 2, w, h - 1});
        Fill(canvas, second, {0, h - 1, w, h});
        break;
    case bsLeftLine:
        Fill(canvas, first, {0, 0, 1, h});
        Fill(canvas, second, {1, 0, 2, h});
        break;
    case bsRightLine:
        Fill(canvas, first, {w - 2, 0, w - 1, h});
        Fill(canvas, second, {w - 1, 0, w, h});
        break;
    case bsSpacer: break;
    }
}
