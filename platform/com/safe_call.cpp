/*
 * Turns an exception that escaped an automation member into a failure HRESULT and, when it can,
 * the thread's error information. The exception is rethrown inside a nested try to learn its class
 * and read its message, help context and, for EOleSysError, its code. An ICreateErrorInfo is then
 * filled in and published with SetErrorInfo.
 */
#include "platform/com/safe_call.h"

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"

#include <string>

HRESULT HandleSafeCallException(std::exception_ptr error, const IID& errorIid, std::string_view progId,
                                std::string_view helpFile)
{
    HRESULT result = E_UNEXPECTED;
    try {
        std::string message;
        uint32_t helpContext = 0;
        try {
            std::rethrow_exception(error);
        } catch (const EOleSysError& e) {
            // A success or zero ErrorCode keeps E_UNEXPECTED, so the caller never sees success for
            // a thrown exception.
            if (FAILED(e.ErrorCode))
                result = e.ErrorCode;
            message = e.Message;
            helpContext = e.HelpContext;
        } catch (const EOleError& e) {
            message = e.Message;
            helpContext = e.HelpContext;
        } catch (const Exception& e) {
            message = e.Message;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            // Not an exception class of ours: no message to pass on.
        }
        ComPtr<ICreateErrorInfo> create;
        if (SUCCEEDED(CreateErrorInfo(create.ReleaseAndGetAddressOf()))) {
            create->SetGUID(errorIid);
            create->SetSource(Utf8ToWide(progId));
            create->SetDescription(Utf8ToWide(message));
            create->SetHelpFile(Utf8ToWide(helpFile));
            create->SetHelpContext(helpContext);
            SetErrorInfo(0, create.As<IErrorInfo>().Get());
        }
    } catch (...) {
        // Out of memory while describing the error: the result alone must do.
    }
    return result;
}
