#pragma once
// Reading whole numbers typed by the user or stored as text.

#include <cstdint>
#include <string>

// The 32-bit integer in Text: blanks around it allowed, an optional sign,
// then decimal digits and nothing else. Any other text, or a value beyond
// the 32-bit range, raises EConvertError naming the text.
int32_t StrToInt(const std::string& Text);

// The same reading, with Default for any text that is no such number.
int32_t StrToIntDef(const std::string& Text, int32_t Default);
