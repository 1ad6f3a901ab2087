#pragma once
// TClearBrush: the canvas's brush made clear for a scope, so that figures
// are only outlined and texts drawn on a transparent background; the
// previous style comes back when the scope ends, also through an exception.

#include "platform/drawing/canvas.h"

class TClearBrush {
public:
    explicit TClearBrush(TCanvas& Canvas) : canvas_(Canvas), saved_(Canvas.Brush.Style) { Canvas.Brush.Style = bsClear; }
    ~TClearBrush() { canvas_.Brush.Style = saved_; }
    TClearBrush(const TClearBrush&) = delete;
    TClearBrush& operator=(const TClearBrush&) = delete;

private:
    TCanvas& canvas_;
    TBrushStyle saved_;
};
