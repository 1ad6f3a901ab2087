/*
 * Marks context-popup requests on the popup's speed button and label as handled so no menu opens,
 * and draws a raised edge around a band before filling its inside.
 */
#include "controls/popup_panel_parts.h"

#include "platform/drawing/canvas.h"
#include "platform/drawing/classic_look.h"

void TPopupSpeedButton::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}

void TPopupLabel::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}

void DrawRaisedBand(TCanvas& canvas, TRect r, unsigned sides)
{
    DrawEdge(canvas.GetHandle(), r, EDGE_RAISED, sides | BF_ADJUST);
    canvas.FillRect(r);
}
