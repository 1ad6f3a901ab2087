#pragma once
// Growing controls so that their texts show whole. Sizes given for a form
// were chosen for some font; where the program's font needs more, the
// control grows by what its measured text needs, the controls beside it on
// its right move along, the controls standing in one column with it (same
// left edge, same width) grow alike, and the parents up to the form grow
// where their children no longer fit. Nothing ever shrinks.

#include <string>

class TControl;
class TCustomDrawGrid;
class TCustomListView;
class TForm;
class TListColumn;
class TWinControl;

// The width Control needs to show its own text whole in its font: a label's
// caption; a button's caption between its bevel and margins; a check box's
// or radio button's box, gap and caption; a group box's caption with the
// frame's indent on both sides; a check list's widest row with its box,
// and the scroll bar when the rows overflow. 0 for a control with no text
// of its own.
int TextFitWidth(const TControl& Control);

// The width a top-level window needs to show Title whole in its title bar:
// the title in a bold face of the desktop's font and, beside it for the
// window icon and the title bar's buttons, eleven times the font's pixel
// size.
int TitleFitWidth(const std::string& Title);

// TitleFitWidth of Form's caption.
int CaptionFitWidth(const TForm& Form);

// The width that shows Column's caption whole in its list view's header.
int CaptionFitWidth(const TListColumn& Column);

// Widens every column of View narrower than its caption needs.
void GrowColumnsToCaptions(TCustomListView& View);

// The width Text takes in the font Grid's cells are drawn in, rounded up.
int CellTextWidth(const TCustomDrawGrid& Grid, const std::string& Text);

// The column width that shows Text whole in a cell of Grid drawn by
// default: the text in the font the cells are drawn in, the cell's margins,
// its grid line.
int CellFitWidth(const TCustomDrawGrid& Grid, const std::string& Text);

// Grows Control by Delta pixels as described above.
void GrowWidthBy(TControl& Control, int Delta);

// Grows Control to its TextFitWidth when it is narrower.
void GrowToFitText(TControl& Control);

// GrowToFitText for every control inside Root, the innermost first, so that
// a box grows around its grown children before its own caption is
// measured; a form then grows to its caption.
void GrowAllToFitText(TWinControl& Root);
