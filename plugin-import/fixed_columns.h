#pragma once
// Lines of the fixed-column raw files (SDR, Elta) as their readers see them:
// columns count the windows-1251 bytes of the line, one byte one character,
// so that a Cyrillic name never shifts a later column.

#include <string>
#include <string_view>

// The line's bytes cut of blanks and control characters at both ends and,
// with Upper, in capitals by the ANSI rules (Cyrillic letters included).
std::string CutLine(std::string_view Bytes, bool Upper);

// Columns From to To (from 1) of a cut line, blanks cut, as the program's
// text; columns beyond the end of the line are empty.
std::string Columns(std::string_view Line, int From, int To);
