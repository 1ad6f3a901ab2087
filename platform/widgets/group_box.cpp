#include "platform/widgets/group_box.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner)
{
    resize(185, 105);
}

void TCustomGroupBox::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    const int h = canvas.TextHeight("0");
    TRect frame = ClientRect();
    frame.Top = h / 2;
    DrawEdge(canvas.GetHandle(), frame, EDGE_ETCHED, BF_RECT);
    if (!Caption().empty())
        canvas.TextOut(8, 0, Caption());
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) const
{
    // The frame is two pixels wide; its top runs through the caption's middle
    // but the caption line is kept clear whole.
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    rect = {rect.Left + 2, rect.Top + canvas.TextHeight("0") + 2, rect.Right - 2, rect.Bottom - 2};
}

void TCustomGroupBox::TextChanged(const std::string&) { Invalidate(); }
