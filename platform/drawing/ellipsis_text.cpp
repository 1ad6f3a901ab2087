#include "platform/drawing/ellipsis_text.h"

#include "platform/drawing/canvas.h"
#include "platform/text/utf32_text.h"

std::string EndEllipsisText(TCanvas& Canvas, const std::string& Text, int Width)
{
    return EndEllipsisText([&](const std::string& text) { return Canvas.TextWidth(text); }, Text, Width);
}

std::string EndEllipsisText(const std::function<int(const std::string&)>& TextWidth, const std::string& Text,
                            int Width)
{
    static const std::string Ellipsis = "…";
    if (TextWidth(Text) <= Width)
        return Text;
    std::u32string kept = ToUtf32(Text);
    // Characters come off the end until the rest and the mark fit; the
    // widths only grow with the length, so a halving search finds it.
    size_t low = 0;
    size_t high = kept.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (TextWidth(ToUtf8(kept.substr(0, mid)) + Ellipsis) <= Width)
            low = mid;
        else
            high = mid - 1;
    }
    kept.resize(low);
    return ToUtf8(kept) + Ellipsis;
}
