#pragma once
// The keyboard and mouse state of this moment, for code that runs outside
// an input event (a drag started from a timer, a selection changed by a
// command) and still wants to honour Shift, Alt and Ctrl.

#include "platform/system/shift_state.h"

// Which of Shift, Alt, Ctrl and the left, right and middle buttons are down
// now.
TShiftState GetCurrentShiftState();
