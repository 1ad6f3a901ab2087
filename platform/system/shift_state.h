#pragma once
// The state of the modifier keys and mouse buttons that comes with every
// key and mouse event, and the mouse buttons themselves.

#include <cstdint>

enum TShiftStateFlag : uint8_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = uint8_t;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
