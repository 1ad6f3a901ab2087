#include "editor/plan_profile/labelled_fit.h"

#include "platform/drawing/canvas.h"

#include <algorithm>
#include <limits>

namespace {

// The largest marker reaches 8 pixels from its point (the standing mark
// of a survey); a label starts 5 pixels right of its point.
constexpr int MarkerRoom = 8;
constexpr int LabelOffset = 5;

} // namespace

TFitMargins LabelledPointMargins(TCanvas& Canvas, const std::vector<std::string>& Labels)
{
    TFitMargins margins{MarkerRoom, MarkerRoom, MarkerRoom, MarkerRoom};
    for (const std::string& label : Labels)
        if (!label.empty()) {
            margins.Right = std::max(margins.Right, LabelOffset + Canvas.TextWidth(label));
            margins.Bottom = std::max(margins.Bottom, Canvas.TextHeight(label));
        }
    return margins;
}

TFlatRect RectWithMargins(const TFlatRect& Extent, int ClientWidth, int ClientHeight, const TFitMargins& Margins)
{
    // Flat Y grows upwards: Top is the larger.
    const double width = Extent.Right - Extent.Left;
    const double height = Extent.Top - Extent.Bottom;
    const int freeWidth = ClientWidth - Margins.Left - Margins.Right;
    const int freeHeight = ClientHeight - Margins.Top - Margins.Bottom;
    if (freeWidth <= 0 || freeHeight <= 0 || (width <= 0 && height <= 0))
        return Extent;
    constexpr double none = std::numeric_limits<double>::infinity();
    const double scale = std::min(width > 0 ? freeWidth / width : none, height > 0 ? freeHeight / height : none);
    return {Extent.Left - Margins.Left / scale, Extent.Top + Margins.Top / scale, Extent.Right + Margins.Right / scale,
            Extent.Bottom - Margins.Bottom / scale};
}
