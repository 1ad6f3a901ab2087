#pragma once
// OLE_HANDLE of the standard OLE library that the type library imports: a
// 32-bit value naming a window, a module or one of the program's objects.
// The program never puts an address into one; object handles are ids from a
// table of live objects.

#include <cstdint>

using OLE_HANDLE = int32_t;
