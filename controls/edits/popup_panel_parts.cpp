/*
 * Holds the parts shared by the popup panels. TPopupSelector turns a left press, the moves while
 * the button is held and the release into Track and TrackEnd calls, and paints through its
 * subclass's Draw. The speed button and label only swallow the context-menu request.
 */
#include "controls/edits/popup_panel_parts.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"

TPopupSelector::TPopupSelector(TComponent* owner) : TCustomControl(owner)
{
    setFocusPolicy(Qt::NoFocus);
}

void TPopupSelector::Paint()
{
    // The subclass draws into a bitmap that is copied in one step, so a half-drawn selector never
    // reaches the screen.
    TBitmap picture;
    picture.SetSize(ClientWidth(), ClientHeight());
    Draw(picture.Canvas());
    Canvas()->Draw(0, 0, picture);
}

void TPopupSelector::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // Tracking starts only on a left press on the selector, so moves that follow a press elsewhere
    // never reach Track.
    Tracking = true;
    Track(x, y);
}

void TPopupSelector::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (Tracking)
        Track(x, y);
}

void TPopupSelector::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !Tracking)
        return;
    Tracking = false;
    TrackEnd();
}

void TPopupSelector::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}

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
    // BF_ADJUST shrinks r to the area inside the edge, so FillRect paints only the interior.
    DrawEdge(canvas.GetHandle(), r, EDGE_RAISED, sides | BF_ADJUST);
    canvas.FillRect(r);
}
