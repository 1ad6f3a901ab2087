/*
 * The constructor routes the control's painting through its own canvas to the virtual Paint; the
 * destructor clears its screen image's OnPaint hook.
 */
#include "platform/forms/graphic_control.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/screen_image.h"

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), ControlCanvas(std::make_unique<TControlCanvas>(this))
{
    PaintThroughCanvas(*ControlCanvas, [this] { Paint(); });
}

TGraphicControl::~TGraphicControl()
{
    TScreenImage::Of(this).OnPaint = nullptr;
}

void TGraphicControl::Paint() {}
