#pragma once
// The operating system's own words for its error codes.

#include <string>

// The system's text for the error code Code (an errno value).
std::string SysErrorMessage(int Code);
