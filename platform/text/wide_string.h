#pragma once
// Automation strings (WideString, the BSTR of the automation interfaces) are
// UTF-16; the program's own strings are UTF-8. These two functions are the one
// place where the two meet. Malformed input (broken UTF-8 sequences, unpaired
// UTF-16 surrogates) becomes U+FFFD, so a conversion never fails.

#include <string>
#include <string_view>

using WideString = std::u16string;

// UTF-8 -> UTF-16.
WideString Utf8ToWide(std::string_view text);

// UTF-16 -> UTF-8.
std::string WideToUtf8(std::u16string_view text);
