#pragma once
// Letter case of the program's UTF-8 text, by the rules the ANSI functions
// apply to the characters of the code page: Latin and Cyrillic letters
// (Ё and ё included) have their capitals; other characters stay as they are.

#include <string>
#include <string_view>

// Text with every letter made a capital.
std::string AnsiUpperCase(std::string_view Text);

// Text with every letter made a small letter.
std::string AnsiLowerCase(std::string_view Text);
