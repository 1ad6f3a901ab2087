#include "platform/system/system_errors.h"

#include <cstring>

std::string SysErrorMessage(int Code)
{
    char buffer[256];
    // The GNU strerror_r returns the text, in the buffer or a static string.
    return ::strerror_r(Code, buffer, sizeof buffer);
}
