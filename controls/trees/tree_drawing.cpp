/*
 * Holds the drawing pieces of the extended tree view: dotted connector lines, the expand button,
 * the node-state mapping and the shared picture list. ShownNodeState picks a node's look and
 * NodeStatePicture turns that look into an index into TreeImageList.
 */
#include "controls/trees/tree_drawing.h"

#include <array>
#include <memory>

namespace {

constexpr TColor LineGrey = TColor(0xACA899);

} // namespace

void DrawDottedLine(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor color)
{
    if (color == TColor(-1))
        color = LineGrey;
    if (x1 == x2) {
        // Starting one pixel later when x1 + y1 is odd puts every dot where x + y is even, so
        // segments that meet keep one pattern. From (3, 4) the first dot is at y 5.
        for (int y = y1 + ((x1 + y1) & 1); y <= y2; y += 2)
            canvas->SetPixels(x1, y, color);
        return;
    }
    for (int x = x1 + ((x1 + y1) & 1); x <= x2; x += 2)
        canvas->SetPixels(x, y1, color);
}

void DrawExpandButton(TCanvas* canvas, const TRect& rect, bool expanded)
{
    // Example: Left 0, Right 16, Top 0 and Bottom 16 give cx 7 and cy 8, so the box spans (3, 4)
    // to (12, 13).
    const int cx = (rect.Left + rect.Right) / 2 - 1;
    const int cy = (rect.Top + rect.Bottom) / 2;
    canvas->Pen.Color = LineGrey;
    canvas->Pen.Style = psSolid;
    canvas->Brush.Color = clWindow;
    canvas->Brush.Style = bsSolid;
    canvas->Rectangle(cx - 4, cy - 4, cx + 5, cy + 5);
    canvas->Pen.Color = clBlack;
    canvas->MoveTo(cx - 2, cy);
    canvas->LineTo(cx + 3, cy);
    if (!expanded) {
        canvas->MoveTo(cx, cy - 2);
        canvas->LineTo(cx, cy + 3);
    }
}

TTreeNodeState ShownNodeState(TTreeNodeState state, bool enabled)
{
    // A disabled tnsRadioCheckedNormal (7) shows as tnsRadioCheckedGrayed (8). Greyed states are
    // even and pass through unchanged.
    if (!enabled && state != tnsStandard && (state & 1))
        return TTreeNodeState(state + 1);
    return state;
}

int NodeStatePicture(TTreeNodeState state)
{
    // The states run checked, unchecked, mixed, radio checked, radio
    // unchecked, each normal then greyed; the pictures run checked, mixed,
    // unchecked, radio checked, radio unchecked, all normal ones first.
    static constexpr std::array<int, 21> pictures{-1, 0,  5,  2,  7,  1,  6,  3,  8,  4, 9,
                                                  10, 15, 12, 17, 11, 16, 13, 18, 14, 19};
    // A value past the table yields -1, the same as tnsStandard.
    return state < pictures.size() ? pictures[state] : -1;
}

TTreeImageList::TTreeImageList() : TStandardImageList(16, 16) { LoadFromResource("EXTREEIMAGELIST"); }

TTreeImageList& TreeImageList()
{
    // The list is never freed before the program ends, so the returned reference stays valid.
    static const std::unique_ptr<TTreeImageList> list = std::make_unique<TTreeImageList>();
    return *list;
}
