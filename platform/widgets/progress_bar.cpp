/*
 * Keeps the position inside the range and paints the filled fraction of the frame's width, either
 * as one band or as blocks with gaps between them.
 */
#include "platform/widgets/progress_bar.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"

#include <algorithm>

namespace {

// The bar lies inside the one-pixel sunken frame, one pixel clear of it.
constexpr int Inset = 2;
constexpr int BlockGap = 2;

} // namespace

TProgressBar::TProgressBar(TComponent* owner) : TCustomControl(owner)
{
    resize(150, 16);
}

void TProgressBar::SetMin(int value)
{
    Lowest = value;
    SetPosition(Current);
    Invalidate();
}

void TProgressBar::SetMax(int value)
{
    Highest = value;
    SetPosition(Current);
    Invalidate();
}

void TProgressBar::SetPosition(int value)
{
    // When Max is below Min the range shrinks to Min alone. This keeps the bounds of std::clamp in
    // order.
    Current = std::clamp(value, Lowest, std::max(Lowest, Highest));
    Invalidate();
}

void TProgressBar::StepIt()
{
    const long long range = (long long)std::max(Lowest, Highest) - Lowest;
    long long next = (long long)Current + Step;
    // Only a step that goes past Max or below Min wraps; reaching Max exactly does not. With range
    // 0..100: 95 + 10 = 105 becomes 5, and 5 - 10 = -5 becomes ((-5 % 100) + 100) % 100 = 95.
    if (range > 0 && (next > Lowest + range || next < Lowest))
        next = Lowest + (((next - Lowest) % range) + range) % range;
    SetPosition(int(std::clamp<long long>(next, Lowest, Lowest + range)));
}

void TProgressBar::SetSmooth(bool value)
{
    SmoothBar = value;
    Invalidate();
}

int TProgressBar::FilledWidth() const
{
    const int width = std::max(Width() - 2 * Inset, 0);
    const long long range = (long long)Highest - Lowest;
    if (range <= 0)
        return 0;
    // Worked example: width 150 leaves 146 inside the insets. With range 100 and position 50, the
    // filled width is 50 * 146 / 100 = 73.
    return int((long long)(Current - Lowest) * width / range);
}

void TProgressBar::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(r);
    DrawEdge(canvas.GetHandle(), r, BDR_SUNKENOUTER, BF_RECT);
    const TRect bar{Inset, Inset, Width() - Inset, Height() - Inset};
    const int end = bar.Left + FilledWidth();
    canvas.Brush.Color = clHighlight;
    if (SmoothBar) {
        canvas.FillRect({bar.Left, bar.Top, end, bar.Bottom});
        return;
    }
    // Each block is two thirds of the bar's height wide. For height 16 the bar is 12 tall, so
    // blocks are 8 wide and start every 10 pixels. The last block is cut off at the bar's right
    // edge.
    const int block = std::max((bar.Bottom - bar.Top) * 2 / 3, 1);
    for (int x = bar.Left; x < end; x += block + BlockGap)
        canvas.FillRect({x, bar.Top, std::min(x + block, bar.Right), bar.Bottom});
}
