#pragma once
// The Handle property that IGeoPoint, IMeasuring and IGeodesyBook share: a
// get of the model object's OLE_HANDLE, hidden and restricted in the library
// (script languages and object browsers do not offer it; the program's own
// code and plug-ins read it to identify the object behind an interface).

#include "platform/com/dispatch_table.h"

// The dispatch table entry of I's Handle under DispId.
template <class I>
TDispatchMember HandleMember(DISPID DispId)
{
    return WithFlags(DispGet<&I::Get_Handle>("Handle", DispId, "Handle объекта"),
                     FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED);
}
