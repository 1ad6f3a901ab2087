/*
 * Sets the box's canvas to its font and a solid brush of its colour, then leaves the drawing to
 * OnPaint.
 */
#include "platform/widgets/paint_box.h"

#include "platform/forms/control_canvas.h"

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner)
{
    resize(105, 105);
}

void TPaintBox::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    if (OnPaint)
        OnPaint(this);
}
