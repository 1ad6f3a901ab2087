#pragma once
// The description the failing automation call left in the thread's error
// information; empty when it left none.

#include "platform/com/error_info.h"
#include "platform/text/wide_string.h"

#include <string>

inline std::string LastErrorDescription()
{
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.ReleaseAndGetAddressOf());
    std::u16string text;
    if (info)
        info->GetDescription(&text);
    return WideToUtf8(text);
}
