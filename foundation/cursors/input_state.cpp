/*
 * Polls each key and mouse button once and collects the ones that are down into one set of flags.
 */
#include "foundation/cursors/input_state.h"

#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

TShiftState GetCurrentShiftState()
{
    struct TKeyFlag {
        uint16_t Key;
        TShiftStateFlag Flag;
    };
    static constexpr TKeyFlag keys[] = {
        {VK_SHIFT, ssShift},   {VK_MENU, ssAlt},      {VK_CONTROL, ssCtrl},
        {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle},
    };
    TShiftState state = 0;
    // Each key found down adds its flag by OR, so any mix can be set; with nothing down the result
    // stays 0.
    for (const TKeyFlag& k : keys) {
        if (KeyIsDown(k.Key))
            state |= k.Flag;
    }
    return state;
}
