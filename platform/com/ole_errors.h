#pragma once
// The exceptions of the COM layer. Inside an automation member they are
// turned back into failure results (see safe_call.h); on the calling side a
// failure result becomes one of them (OleCheck).

#include "platform/com/hresult.h"
#include "platform/system/exceptions.h"

#include <cstdint>
#include <string>

// Any error of the COM layer.
class EOleError : public Exception {
public:
    using Exception::Exception;

    uint32_t HelpContext = 0;
};

// A failure result of the system: ErrorCode is the HRESULT. Without a
// message the system's text for the code is used.
class EOleSysError : public EOleError {
public:
    explicit EOleSysError(HRESULT errorCode, std::string message = {}, uint32_t helpContext = 0);

    HRESULT ErrorCode;
};

// A failure result that came with error information from the object that
// failed (its description is the message).
class EOleException : public EOleSysError {
public:
    EOleException(std::string message, HRESULT errorCode, std::string source, std::string helpFile,
                  uint32_t helpContext);

    std::string Source;
    std::string HelpFile;
};

// Raises for a failure result: EOleException with the thread's error
// information when the failing call left some (which is then consumed),
// EOleSysError otherwise. Returns Result unchanged when it is a success.
HRESULT OleCheck(HRESULT result);
