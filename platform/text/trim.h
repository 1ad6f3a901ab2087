#pragma once
// Trimming of texts as the program's parsers expect it: every character up
// to and including the blank (control characters too) counts as white space.
// Bytes of that range never occur inside a UTF-8 sequence, so the texts stay
// valid UTF-8.

#include <string>
#include <string_view>

// S without its leading and trailing white space.
std::string Trim(std::string_view S);
// The same as a view into S, without a copy.
std::string_view TrimView(std::string_view S);

// S without its leading white space.
std::string TrimLeft(std::string_view S);
