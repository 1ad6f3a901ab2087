#pragma once
// The control under a point of the screen, as the mouse finds it.

#include "platform/drawing/point_rect.h"

class TControl;

// The control whose window lies at Screen (screen coordinates); nullptr
// where no control of the program is.
TControl* FindVCLWindow(TPoint Screen);
