#pragma once
// The pieces the extended tree view draws its rows from: dotted lines,
// expand buttons, the node states with their pictures, and the shared
// list of those pictures.

#include "controls/images/standard_image_list.h"
#include "platform/drawing/canvas.h"

#include <cstdint>

// Dots on every other pixel, by the parity of x + y, from (X1, Y1) to
// (X2, Y2) inclusive: a vertical line when X1 = X2, else a horizontal one
// on row Y1. Nothing when the end is before the start. Colour -1 is the
// lines' grey $ACA899.
void DrawDottedLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color);

// The classic expand button centred in Rect: a 9 x 9 box with a minus, or a
// plus when the node is collapsed.
void DrawExpandButton(TCanvas* Canvas, const TRect& Rect, bool Expanded);

// How a node shows its state. The odd values are the normal looks, each
// followed by its greyed look.
enum TTreeNodeState : uint8_t {
    tnsStandard,
    tnsCheckCheckedNormal,
    tnsCheckCheckedGrayed,
    tnsCheckUncheckedNormal,
    tnsCheckUncheckedGrayed,
    tnsCheckMixedNormal,
    tnsCheckMixedGrayed,
    tnsRadioCheckedNormal,
    tnsRadioCheckedGrayed,
    tnsRadioUncheckedNormal,
    tnsRadioUncheckedGrayed,
    tnsCheckCheckedNormalSmall,
    tnsCheckCheckedGrayedSmall,
    tnsCheckUncheckedNormalSmall,
    tnsCheckUncheckedGrayedSmall,
    tnsCheckMixedNormalSmall,
    tnsCheckMixedGrayedSmall,
    tnsRadioCheckedNormalSmall,
    tnsRadioCheckedGrayedSmall,
    tnsRadioUncheckedNormalSmall,
    tnsRadioUncheckedGrayedSmall,
};

// The state a node shows: a disabled node takes the greyed look of a
// normal one.
TTreeNodeState ShownNodeState(TTreeNodeState State, bool Enabled);

// The picture of State in TreeImageList; -1 for tnsStandard.
int NodeStatePicture(TTreeNodeState State);

// The node-state pictures, 16 x 16: 0 check box checked, 1 mixed,
// 2 unchecked, 3 radio checked, 4 radio unchecked; 5-9 the same greyed;
// 10-14 the small size; 15-19 small greyed.
class TTreeImageList : public TStandardImageList {
public:
    TTreeImageList();
};

// The one shared list, made on first use and kept to the end of the program.
TTreeImageList& TreeImageList();
