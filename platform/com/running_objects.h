#pragma once
// The running-object table: live objects that clients may reach by their
// class (GetActiveObject, GetActiveOleObject) instead of starting a new one.
// Entries are weak: the table holds no reference, so an object registers
// itself when it starts and revokes its entry before it is freed.

#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

#include <cstdint>
#include <string_view>

class IDispatch;
class IUnknown;

// Enters Object as the running object of ClassId; Registration receives the
// id that revokes it. A later registration of the same class is the one
// clients find until it is revoked.
HRESULT RegisterActiveObject(IUnknown* object, const CLSID& classId, uint32_t* registration);
// Removes an entry; E_INVALIDARG for an id that is not in the table.
HRESULT RevokeActiveObject(uint32_t registration);
// The running object of ClassId with a reference added; MK_E_UNAVAILABLE when
// none runs.
HRESULT GetActiveObject(const CLSID& classId, IUnknown** object);

// The running object of the class registered as ProgID, as its IDispatch;
// raises EOleSysError (CO_E_CLASSSTRING for an unknown ProgID,
// MK_E_UNAVAILABLE when no object of the class runs).
ComPtr<IDispatch> GetActiveOleObject(std::string_view progId);
