#pragma once
// Painting a control's background and its scroll bars into a device
// context, for controls that draw themselves into an image first.

#include "platform/drawing/colors.h"
#include "platform/drawing/device_context.h"

class TWinControl;

// Fills Wnd's rectangle, moved to (0, 0), in DC with Color; clDefault
// stands for the window colour. Nothing for a null Wnd or an unknown DC.
void FillWindowBackground(TWinControl* Wnd, HDC DC, TColor Color);

// With visual styles on, paints Wnd's visible scroll bars (track, thumb and
// arrows, all in their normal state) into DC at their places in the window,
// and the corner between two bars with the dialog background; tells which
// bars are shown through VertVisible and HorzVisible (either may be null).
// With visual styles off nothing is painted and nothing is told.
void PaintThemedScrollBars(TWinControl* Wnd, HDC DC, bool* VertVisible = nullptr, bool* HorzVisible = nullptr);
