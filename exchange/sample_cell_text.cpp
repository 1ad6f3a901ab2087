#include "exchange/sample_cell_text.h"

#include "platform/drawing/canvas.h"
#include "platform/text/utf32_text.h"

#include <algorithm>

namespace {

const std::string Ellipsis = "…";

} // namespace

std::string FitSampleText(TCanvas& Canvas, const std::string& Text, int Room)
{
    if (Canvas.TextWidth(Text) <= Room)
        return Text;
    std::u32string kept = ToUtf32(Text);
    // Characters come off the end until the rest and the mark fit; the
    // widths only grow with the length, so a halving search finds it.
    size_t low = 0;
    size_t high = kept.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (Canvas.TextWidth(ToUtf8(kept.substr(0, mid)) + Ellipsis) <= Room)
            low = mid;
        else
            high = mid - 1;
    }
    kept.resize(low);
    return ToUtf8(kept) + Ellipsis;
}

std::string ShownSampleText(TCanvas& Canvas, const TRect& Rect, int X, const std::string& Text)
{
    if (X + Canvas.TextWidth(Text) <= Rect.Right - SampleCellMargin)
        return Text;
    return FitSampleText(Canvas, Text, Rect.Right - Rect.Left - 2 * SampleCellMargin);
}

void DrawSampleText(TCanvas& Canvas, const TRect& Rect, int X, int Y, const std::string& Text)
{
    const std::string shown = ShownSampleText(Canvas, Rect, X, Text);
    Canvas.TextRect(Rect, shown == Text ? X : Rect.Left + SampleCellMargin, Y, shown);
}

int SampleColumnWidth(TCanvas& Canvas, const TFont& Font, const std::vector<std::string>& Texts)
{
    Canvas.Font = Font;
    int width = 0;
    for (const std::string& text : Texts)
        width = std::max(width, Canvas.TextWidth(text));
    return width + 2 * SampleCellMargin + 1;
}
