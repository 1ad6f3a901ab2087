#pragma once
// Bringing the program to the front, over another program's windows (a
// program it started, say).

// Raises and activates the program's active window, or its main form when
// none is active; nothing without either.
void BringApplicationToFront();
