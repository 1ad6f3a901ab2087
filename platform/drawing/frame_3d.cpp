/*
 * Draws one ring per pass and moves rect in by a pixel each time. Once rect is empty, the
 * remaining passes are skipped and the leftover width is subtracted afterwards, so the total
 * shrink is still the full width.
 */
#include "platform/drawing/frame_3d.h"

#include "platform/drawing/canvas.h"

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width)
{
    canvas.Brush.Style = bsSolid;
    for (; width > 0 && rect.Right > rect.Left && rect.Bottom > rect.Top; --width) {
        const TRect& r = rect;
        canvas.Brush.Color = topColor;
        canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1});
        canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1});
        canvas.Brush.Color = bottomColor;
        canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
        canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
        rect = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    rect.Left += width;
    rect.Top += width;
    rect.Right -= width;
    rect.Bottom -= width;
}
