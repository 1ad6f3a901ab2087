#pragma once
// The texts of the import sample grids (the wizard's steps 2 and 3, the
// frame's sample on step 4): each shows whole, or cut at a character and
// ended by "…", so that a number or an angle cut at its cell's edge never
// reads as another one.

#include <string>
#include <vector>

class TCanvas;
class TFont;
struct TRect;

// Room between a sample cell's text and the cell's edges.
inline constexpr int SampleCellMargin = 2;

// The text a cell Rect shows when Text is drawn from X: whole when it ends
// by the cell's right margin, else fitted between the margins.
std::string ShownSampleText(TCanvas& Canvas, const TRect& Rect, int X, const std::string& Text);

// Draws Text at (X, Y) in Rect as ShownSampleText shows it; a cut text
// starts at the left margin.
void DrawSampleText(TCanvas& Canvas, const TRect& Rect, int X, int Y, const std::string& Text);

// The column width that shows each of Texts whole in Font, between the
// margins and beside the grid line.
int SampleColumnWidth(TCanvas& Canvas, const TFont& Font, const std::vector<std::string>& Texts);
