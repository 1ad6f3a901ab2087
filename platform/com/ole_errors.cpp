/*
 * Builds the COM layer's exceptions and OleCheck, which turns a failure result into one of them
 * using the description the failing object left in the thread's slot.
 */
#include "platform/com/ole_errors.h"

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/text/wide_string.h"

EOleSysError::EOleSysError(HRESULT errorCode, std::string message, uint32_t helpContext)
    : EOleError(message.empty() ? HResultMessage(errorCode) : std::move(message)), ErrorCode(errorCode)
{
    HelpContext = helpContext;
}

EOleException::EOleException(std::string message, HRESULT errorCode, std::string source,
                             std::string helpFile, uint32_t helpContext)
    : EOleSysError(errorCode, std::move(message), helpContext), Source(std::move(source)),
      HelpFile(std::move(helpFile))
{
}

HRESULT OleCheck(HRESULT result)
{
    if (SUCCEEDED(result))
        return result;
    ComPtr<IErrorInfo> info;
    // GetErrorInfo empties the slot, so the description is consumed whatever happens next. S_FALSE
    // or a null object leads to a plain EOleSysError.
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info)
        throw EOleSysError(result);
    WideString description, source, helpFile;
    uint32_t helpContext = 0;
    // The getters' results are ignored, so a field that cannot be read stays empty or zero in the
    // exception.
    info->GetDescription(&description);
    info->GetSource(&source);
    info->GetHelpFile(&helpFile);
    info->GetHelpContext(&helpContext);
    throw EOleException(WideToUtf8(description), result, WideToUtf8(source), WideToUtf8(helpFile),
                        helpContext);
}
