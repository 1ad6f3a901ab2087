#pragma once
// The failure convention of automation members: no exception crosses an
// automation method. A member runs its work inside TAutoObject::SafeCall,
// which hands an escaping exception to HandleSafeCallException.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

#include <exception>
#include <string_view>

// Turns Error into a failure result and the thread's error information.
// The result is the exception's ErrorCode when it is an EOleSysError with a
// negative (failure) code, else E_UNEXPECTED. The error information holds
// description = the exception's message, help context = its HelpContext (0
// for exceptions without one), GUID = ErrorIid (the default interface of the
// object's class), source = ProgID, help file = HelpFile. Never throws.
HRESULT HandleSafeCallException(std::exception_ptr error, const IID& errorIid, std::string_view progId,
                                std::string_view helpFile);
