/*
 * Decides how a sample cell's text fits its cell: the same fitting serves drawing the text and
 * sizing the columns.
 */
#include "exchange/sample_cell_text.h"

#include "platform/drawing/canvas.h"
#include "platform/drawing/ellipsis_text.h"

#include <algorithm>

std::string ShownSampleText(TCanvas& Canvas, const TRect& Rect, int X, const std::string& Text)
{
    // Example: X 10, a text 50 wide, Right 64: 60 is not past 62, so the text shows whole.
    if (X + Canvas.TextWidth(Text) <= Rect.Right - SampleCellMargin)
        return Text;
    return EndEllipsisText(Canvas, Text, Rect.Right - Rect.Left - 2 * SampleCellMargin);
}

void DrawSampleText(TCanvas& Canvas, const TRect& Rect, int X, int Y, const std::string& Text)
{
    const std::string shown = ShownSampleText(Canvas, Rect, X, Text);
    // A cut text is fitted to the full inner width, so it must start at the left margin, not at X.
    Canvas.TextRect(Rect, shown == Text ? X : Rect.Left + SampleCellMargin, Y, shown);
}

int SampleColumnWidth(TCanvas& Canvas, const TFont& Font, const std::vector<std::string>& Texts)
{
    Canvas.Font = Font;
    int width = 0;
    for (const std::string& text : Texts)
        width = std::max(width, Canvas.TextWidth(text));
    // The extra pixel keeps the text clear of the grid line beside the cell.
    return width + 2 * SampleCellMargin + 1;
}
