/*
 * Translates between Qt's modifier and button flags, the program's shift-state bits and the MK_
 * bits of mouse messages, one bit at a time in each direction. Alt has no MK_ bit, so MouseKeysOf
 * drops ssAlt and a round trip through mouse keys loses it. Modifiers other than Shift, Control
 * and Alt, and buttons other than left, right and middle, have no counterpart and are dropped.
 */
#include "platform/system/input_conversion.h"

#include "platform/forms/messages.h"

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

// When false is returned, Button is left as it was.
bool MouseButtonOf(Qt::MouseButton qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
    }
}

Qt::MouseButton QtButtonOf(TMouseButton button)
{
    switch (button) {
    case mbLeft: return Qt::LeftButton;
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    }
    // Reached only for a value outside the three enumerators.
    return Qt::NoButton;
}

Qt::KeyboardModifiers QtModifiersOf(TShiftState shift)
{
    // Default-constructed flags are empty, so a shift state with no modifier bits gives no
    // modifiers.
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift)
        modifiers |= Qt::ShiftModifier;
    if (shift & ssCtrl)
        modifiers |= Qt::ControlModifier;
    if (shift & ssAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

Qt::MouseButtons QtButtonsOf(TShiftState shift)
{
    Qt::MouseButtons buttons;
    if (shift & ssLeft)
        buttons |= Qt::LeftButton;
    if (shift & ssRight)
        buttons |= Qt::RightButton;
    if (shift & ssMiddle)
        buttons |= Qt::MiddleButton;
    return buttons;
}

// For example, ssLeft | ssCtrl gives MK_LBUTTON | MK_CONTROL, while ssAlt adds nothing.
uintptr_t MouseKeysOf(TShiftState shift)
{
    uintptr_t keys = 0;
    if (shift & ssLeft)
        keys |= MK_LBUTTON;
    if (shift & ssRight)
        keys |= MK_RBUTTON;
    if (shift & ssMiddle)
        keys |= MK_MBUTTON;
    if (shift & ssShift)
        keys |= MK_SHIFT;
    if (shift & ssCtrl)
        keys |= MK_CONTROL;
    return keys;
}

TShiftState ShiftStateOfMouseKeys(uintptr_t keys)
{
    TShiftState shift = 0;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    return shift;
}
