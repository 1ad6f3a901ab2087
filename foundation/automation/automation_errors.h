#pragma once
// The errors the automation objects raise for refused arguments, with the
// texts a client meets in the failure's error information. The list-index
// and class-cast errors are the platform's (platform/system/exceptions.h).

#include "typelib/ole_handle.h"

// A nil interface where an object is required: "COM object is empty".
[[noreturn]] void RaiseComObjectEmpty();

// A parallelogram corner index outside the valid range: "Point index is out
// of valid range".
[[noreturn]] void RaisePointIndexOutOfRange();

// An argument that is not one of the program's own automation objects (some
// other implementation of the interface).
[[noreturn]] void RaiseForeignAutomationObject();

// An argument whose model object no longer exists (a detached object).
[[noreturn]] void RaiseDetachedAutomationObject();

// A handle that names no live model object.
[[noreturn]] void RaiseUnknownHandle(OLE_HANDLE Handle);

// An argument whose model object belongs to another book.
[[noreturn]] void RaiseObjectOfAnotherBook();
