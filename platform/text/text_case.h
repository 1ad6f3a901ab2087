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

// Compares two texts without regard to letter case, in the order of the
// ANSI code page (windows-1251): both are upper-cased, then compared code by
// code, so Latin letters come before Cyrillic ones and "Ё" before "А".
// Negative when S1 comes first, 0 when they are equal, positive otherwise.
// Characters the code page lacks all compare as "?".
int AnsiCompareText(std::string_view S1, std::string_view S2);
