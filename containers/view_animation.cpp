/*
 * Animates a view change on a canvas by stepping a rectangle from its old place to its new one,
 * with the step positions taken from a clock-driven, eased fraction of the duration. AnimateRect
 * reads the three animation settings and picks the style. Style 1 draws the rectangle's outline
 * with an inverting pen, so that drawing the same rectangle again erases it. Style 2 first trims
 * the source rectangle to the source canvas's clip box with CutToClip and then, on each step, lets
 * AnimateFrame fill the uncovered strips and copy the stretched source picture into the step's
 * rectangle.
 */
#include "containers/view_animation.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/regions.h"
#include "platform/text/rounding.h"
#include "platform/system/system_info.h"

#include <cmath>
#include <numbers>

// Worked values: X = 0 gives (sin(-pi/2) + 1) / 2 = 0, X = 0.5 gives 0.5, and X = 1 gives 1. The
// speed is highest in the middle.
double AnimateEase(double X) { return (std::sin((X - 0.5) * std::numbers::pi) + 1) / 2; }

namespace {

// Example: From 10, To 20 and T 0.3 give 10 + 3 = 13.
int Lerp(int From, int To, double T) { return RoundToInt32(From + T * (To - From)); }

TRect Interpolate(const TRect& From, const TRect& To, double T)
{
    return {Lerp(From.Left, To.Left, T), Lerp(From.Top, To.Top, T), Lerp(From.Right, To.Right, T),
            Lerp(From.Bottom, To.Bottom, T)};
}

// Cuts Source back to Clip, and From and To on the same sides in the same
// proportion, in the order right, left, bottom, top.
void CutToClip(TRect& Source, TRect& From, TRect& To, const TRect& Clip)
{
    // The fractions are taken against Source's size before any cut. The caller returns early for a
    // source of no width or height, so w and h are never zero here.
    const double w = Source.Right - Source.Left, h = Source.Bottom - Source.Top;
    auto keepLeft = [](TRect& r, double f) { r.Right = RoundToInt32((r.Right - r.Left) * f) + r.Left; };
    auto keepRight = [](TRect& r, double f) { r.Left = r.Right - RoundToInt32((r.Right - r.Left) * f); };
    auto keepTop = [](TRect& r, double f) { r.Bottom = RoundToInt32((r.Bottom - r.Top) * f) + r.Top; };
    auto keepBottom = [](TRect& r, double f) { r.Top = r.Bottom - RoundToInt32((r.Bottom - r.Top) * f); };
    // Example: Source runs from 0 to 200 and Clip.Right is 150, so f = 0.75. A From rectangle 400
    // wide then keeps its left edge and becomes 300 wide.
    if (Source.Right > Clip.Right) {
        const double f = (Clip.Right - Source.Left) / w;
        keepLeft(From, f);
        keepLeft(To, f);
        Source.Right = Clip.Right;
    }
    if (Source.Left < Clip.Left) {
        const double f = (Source.Right - Clip.Left) / w;
        keepRight(From, f);
        keepRight(To, f);
        Source.Left = Clip.Left;
    }
    if (Source.Bottom > Clip.Bottom) {
        const double f = (Clip.Bottom - Source.Top) / h;
        keepTop(From, f);
        keepTop(To, f);
        Source.Bottom = Clip.Bottom;
    }
    if (Source.Top < Clip.Top) {
        const double f = (Source.Bottom - Clip.Top) / h;
        keepBottom(From, f);
        keepBottom(To, f);
        Source.Top = Clip.Top;
    }
}

// Shows what was drawn on a window canvas at once.
void Flush(TCanvas& Canvas)
{
    if (auto* window = dynamic_cast<TControlCanvas*>(&Canvas))
        window->FreeHandle();
}

}  // namespace

void AnimateFrame(TCanvas& Canvas, const TRect& Current, const TRect& New, const TRect& Clip, TCanvas& Source,
                  const TRect& SourceRect)
{
    // Each strip is filled only on a side where New moved inward from Current. Example:
    // Current.Left 0 and New.Left 20 fill x 0..20 over Clip's full height. The copy that follows
    // covers New.
    if (New.Left > Current.Left)
        Canvas.FillRect({Current.Left, Clip.Top, New.Left, Clip.Bottom});
    if (Current.Right > New.Right)
        Canvas.FillRect({New.Right, Clip.Top, Current.Right, Clip.Bottom});
    if (New.Top > Current.Top)
        Canvas.FillRect({Clip.Left, Current.Top, Clip.Right, New.Top});
    if (Current.Bottom > New.Bottom)
        Canvas.FillRect({Clip.Left, New.Bottom, Clip.Right, Current.Bottom});
    Canvas.CopyRect(New, Source, SourceRect);
}

int AnimateRect(TCanvas& Canvas, const TRect& FromRect, const TRect& ToRect, TCanvas& SourceCanvas,
                const TRect& SourceRect, TColor FillColor, bool Fast)
{
    // Returns 0 without touching the canvas when the style or the duration is 0. A fast animation
    // is also skipped when its divisor is 0, which keeps the division below from ever dividing by
    // zero.
    if (AnimationStyle == 0 || AnimationDuration == 0 || (Fast && AnimationFastDivisor == 0))
        return 0;
    int frames = 0;
    // An animation is only a picture: whatever goes wrong, the view change
    // it shows goes on without it.
    try {
        TRect from = FromRect, to = ToRect, source = SourceRect, clip{};
        auto frame = [&](const TRect& r) { Canvas.Rectangle(r); };
        if (AnimationStyle == 1) {
            Canvas.Pen.Style = psSolid;
            Canvas.Pen.Width = 4;
            Canvas.Pen.Mode = pmNot;
            Canvas.Brush.Style = bsClear;
        } else {
            // A source of no width or height has nothing to zoom.
            if (source.Width() <= 0 || source.Height() <= 0)
                return 0;
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = FillColor;
            Canvas.CopyMode = 0x00CC0020;  // SRCCOPY
            GetClipBox(SourceCanvas.GetHandle(), clip);
            CutToClip(source, from, to, clip);
        }
        const uint32_t start = TickCount();
        TRect current = from;
        // The inverting pen needs this first outline, because each step redraws the previous
        // outline to erase it before drawing the next.
        if (AnimationStyle == 1)
            frame(current);
        const uint32_t duration =
            uint32_t(Fast ? AnimationDuration / AnimationFastDivisor : AnimationDuration);
        for (;;) {
            // The subtraction is unsigned, so the elapsed time stays right even when the tick
            // counter wraps around between the start and now.
            const uint32_t elapsed = TickCount() - start;
            if (elapsed >= duration)
                break;
            // The fraction lies in [0, 1) here. Steps whose rounded rectangle equals the current
            // one are skipped, so no frame is drawn or counted for them.
            const TRect next = Interpolate(from, to, AnimateEase(double(elapsed) / duration));
            if (next == current)
                continue;
            if (AnimationStyle == 1) {
                frame(current);
                frame(next);
            } else {
                AnimateFrame(Canvas, current, next, clip, SourceCanvas, source);
            }
            Flush(Canvas);
            ++frames;
            current = next;
        }
        // Style 1 erases the last outline and leaves the canvas as it was. Style 2 draws exactly
        // ToRect, because the loop may stop short of it.
        if (AnimationStyle == 1) {
            frame(current);
        } else {
            AnimateFrame(Canvas, current, to, clip, SourceCanvas, source);
            ++frames;
        }
        Flush(Canvas);
    } catch (...) {
    }
    // The count includes only the frames that were drawn before any error.
    return frames;
}
