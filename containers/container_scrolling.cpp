// The window's scroll bars over the full extent, their input, and the
// shifted copy of the back buffer that scroll previews and drags show.

#include "containers/custom_container.h"

#include "foundation/geometry/rect_operations.h"
#include "platform/forms/control_canvas.h"
#include "platform/widgets/scroll_bars.h"

#include <cmath>

namespace {

// Scroll units of a whole bar.
constexpr int ScrollUnits = 16000;

// A fraction of the whole extent in scroll units: 0.25 gives 4000.
int Units(double x) { return int(std::lround(x * ScrollUnits)); }

}  // namespace

void TCustomContainer::ScrollBarState(int& PageH, int& PageV, int& PosH, int& PosV)
{
    PageH = PageV = -1;
    PosH = PosV = 0;
    TFlatRect e;
    GetFullExtent(e);
    if (IsEmptyFlatRect(e))
        return;
    // An extent that cannot be measured hides the thumbs.
    try {
        const TFlatRect v = GetVisibleRect();
        e = FlatRectUnion(e, v);
        const double ew = e.Right - e.Left, eh = e.Top - e.Bottom;
        const double vw = v.Right - v.Left, vh = v.Top - v.Bottom;
        if (ew > vw) {
            PosH = Units((v.Left - e.Left) / ew);
            PageH = Units(vw / ew);
        }
        if (eh > vh) {
            PosV = Units((e.Top - v.Top) / eh);
            PageV = Units(vh / eh);
        }
    } catch (...) {
        PageH = PageV = -1;
    }
}

void TCustomContainer::UpdateScrollBars()
{
    if (FScrollBars == ssNone)
        return;
    int page[2], pos[2];
    // Arrays indexed by SB_HORZ (0) and SB_VERT (1).
    ScrollBarState(page[SB_HORZ], page[SB_VERT], pos[SB_HORZ], pos[SB_VERT]);
    const bool has[2] = {FScrollBars == ssHorizontal || FScrollBars == ssBoth,
                         FScrollBars == ssVertical || FScrollBars == ssBoth};
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!has[bar])
            continue;
        TScrollInfo info;
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        info.nMin = 0;
        // A page that rounds to 0, for a view under 1/32000 of the extent, is raised to 1 so a
        // thumb remains.
        if (page[bar] == 0)
            page[bar] = 1;
        if (Enabled()) {
            info.nMax = ScrollUnits;
            // Everything visible (or nothing to scroll over): a full page
            // at the start that covers the whole range, so the bar shows
            // disabled.
            if (page[bar] < 0 || page[bar] > ScrollUnits - 1) {
                page[bar] = ScrollUnits;
                pos[bar] = 0;
                info.nMax = ScrollUnits - 1;
            }
            info.nPage = uint32_t(page[bar]);
            info.nPos = info.nTrackPos = pos[bar];
        }
        // The bars are a display only: a refusal leaves them as they were.
        try {
            SetScrollInfo(this, bar, info, true);
        } catch (...) {
        }
    }
}

void TCustomContainer::HandleScroll(int Code, bool Horizontal, int ThumbPos)
{
    const int bar = Horizontal ? SB_HORZ : SB_VERT;
    TScrollInfo info;
    info.fMask = SIF_PAGE | SIF_POS;
    GetScrollInfo(this, bar, info);
    const double p = info.nPage, x = info.nPos;
    double target = 0;
    int animation = 2;
    // Line steps move a fifth of a page, page steps a full page, and codes 126 and 127 a fiftieth
    // of a page forward and back; SB_BOTTOM puts the page's end at the range's end.
    switch (Code) {
    case SB_LINEUP: target = x - p / 5; break;
    case SB_LINEDOWN: target = x + p / 5; break;
    case SB_PAGEUP: target = x - p; break;
    case SB_PAGEDOWN: target = x + p; break;
    case SB_THUMBPOSITION:
        target = ThumbPos;
        // With live tracking the preview has already shown the place, so the final move uses
        // animation 0 instead of 2.
        animation = ScrollTracking ? 0 : 2;
        break;
    case SB_THUMBTRACK:
        // Dragging the thumb only repaints a shifted copy of the back buffer; the view itself
        // moves on SB_THUMBPOSITION.
        if (ScrollTracking)
            PreviewScroll(Horizontal, ThumbPos);
        return;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = ScrollUnits - p; break;
    case 126: target = x + p / 50; break;
    case 127: target = x - p / 50; break;
    default: return;
    }
    TFlatRect e;
    GetFullExtent(e);
    const TFlatRect v = GetVisibleRect();
    e = FlatRectUnion(e, v);
    const double vw = v.Right - v.Left, vh = v.Top - v.Bottom;
    if (Horizontal) {
        // Units map back onto the widened extent: with extent 0..100 a target of 4000 puts the
        // left edge at 25, and the view keeps its size.
        const double left = e.Left + (e.Right - e.Left) * target / ScrollUnits;
        ZoomToRect({left, v.Top, left + vw, v.Bottom}, animation);
    } else {
        const double top = e.Top - (e.Top - e.Bottom) * target / ScrollUnits;
        ZoomToRect({v.Left, top, v.Right, top - vh}, animation);
    }
}

// Shows, without moving the view, where a thumb at Target would put it: the pixel shift is the
// flat distance from the current edge to the target edge, scaled by pixels per flat unit. Example:
// 400 px client, view 25..50, extent 0..100 and Target 8000 give a new left of 50, 25 units on, so
// offset.X is 400.
void TCustomContainer::PreviewScroll(bool Horizontal, int Target)
{
    TFlatRect e;
    GetFullExtent(e);
    const TFlatRect v = GetVisibleRect();
    e = FlatRectUnion(e, v);
    TPoint offset{0, 0};
    if (Horizontal)
        offset.X = int(std::lround(ClientWidth() * (e.Left - v.Left + Target / double(ScrollUnits) * (e.Right - e.Left)) /
                                   (v.Right - v.Left)));
    else
        offset.Y = int(std::lround(ClientHeight() * (v.Top - e.Top + Target / double(ScrollUnits) * (e.Top - e.Bottom)) /
                                   (v.Top - v.Bottom)));
    TDirectDrawing direct(*this);
    PaintShifted(GetContentBitmap(), offset, 0, 0, nullptr);
    Canvas()->FreeHandle();
}

void TCustomContainer::PaintShifted(TBitmap& Bitmap, TPoint Offset, int Height, int Width, TCanvas* Canvas)
{
    // Height and Width below 1 mean the client size, and a null Canvas means the control's own.
    TCanvas& canvas = Canvas ? *Canvas : static_cast<TCanvas&>(*this->Canvas());
    if (Width < 1)
        Width = ClientWidth();
    if (Height < 1)
        Height = ClientHeight();
    canvas.CopyMode = 0x00CC0020;  // SRCCOPY
    canvas.Pen.Mode = pmCopy;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    const int bw = Bitmap.GetWidth(), bh = Bitmap.GetHeight();
    // The bitmap's pixel (Offset) lands on the canvas's (0, 0).
    const TRect source{std::max(Offset.X, 0), std::max(Offset.Y, 0), std::min(bw, Offset.X + Width),
                       std::min(bh, Offset.Y + Height)};
    if (source.Right > source.Left && source.Bottom > source.Top) {
        const TRect dest{source.Left - Offset.X, source.Top - Offset.Y, source.Right - Offset.X,
                         source.Bottom - Offset.Y};
        // The copied part is framed by background fills: full-height strips left and right, and
        // strips above and below only as wide as the copy. With Offset (30, 0), width 100 and a
        // 100-pixel bitmap, pixels 30..100 land on 0..70 and 70..100 is filled.
        canvas.CopyRect(dest, Bitmap.Canvas(), source);
        if (dest.Left > 0)
            canvas.FillRect({0, 0, dest.Left, Height});
        if (dest.Right < Width)
            canvas.FillRect({dest.Right, 0, Width, Height});
        if (dest.Top > 0)
            canvas.FillRect({dest.Left, 0, dest.Right, dest.Top});
        if (dest.Bottom < Height)
            canvas.FillRect({dest.Left, dest.Bottom, dest.Right, Height});
    } else {
        canvas.FillRect({0, 0, Width, Height});
    }
}
