#pragma once
// Conversions between Qt's input vocabulary and the program's: shift
// states, mouse buttons and mouse-message parameters.

#include "platform/system/shift_state.h"

#include <Qt>

#include <cstdint>

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);

// The program's button of a Qt button; false for buttons it has none for.
bool MouseButtonOf(Qt::MouseButton QtButton, TMouseButton& Button);

Qt::MouseButton QtButtonOf(TMouseButton Button);
Qt::KeyboardModifiers QtModifiersOf(TShiftState Shift);
Qt::MouseButtons QtButtonsOf(TShiftState Shift);

// The MK_ bits of mouse messages for Shift, and back.
uintptr_t MouseKeysOf(TShiftState Shift);
TShiftState ShiftStateOfMouseKeys(uintptr_t Keys);
