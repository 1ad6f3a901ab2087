#pragma once
// Window handles: the 32-bit id by which automation names a window of this
// program where the other system handed out the window's handle. A window
// gets its id when it is first asked for and keeps it while it lives; the
// id names no window once the window is gone, and is not given out again
// soon after.

#include <cstdint>

class TWinControl;

// The id of Window; 0 for nullptr.
std::uint32_t WindowHandle(TWinControl* Window);

// The live window Handle names; nullptr for 0 and for ids of no live window.
TWinControl* FindWindowByHandle(std::uint32_t Handle);
