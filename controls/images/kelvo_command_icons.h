#pragma once
// The pictures of the book window's commands, of the views' modes and of a
// plug-in without a picture of its own, drawn into their squares of the
// shared icon strip.

#include "platform/drawing/canvas.h"

void DrawCommandIcons(TCanvas& canvas);
