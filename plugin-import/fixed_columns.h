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

// Text without the blanks and control characters at its ends, as Trim cuts
// them, without a copy.
std::string_view TrimmedView(std::string_view Text);

// A line cut as CutLine cuts it, whose fields are read one by one: a
// reader of a long file takes the few fields of each record from it without
// a copy of the whole line. A line of ASCII bytes (the usual case) is read
// where it lies and upper-cased field by field; any other line is cut once.
class TCutLine {
public:
    // Bytes must outlive the object.
    TCutLine(std::string_view Bytes, bool Upper);
    TCutLine(const TCutLine&) = delete;
    TCutLine& operator=(const TCutLine&) = delete;

    // The first Count characters of CutLine(Bytes, Upper), as they stand.
    std::string Head(size_t Count) const;
    // Columns(CutLine(Bytes, Upper), From, To).
    std::string Columns(int From, int To) const;

private:
    std::string FCut;        // CutLine(Bytes, Upper) of a line beyond ASCII
    std::string_view FLine;  // the line without its blanks at both ends
    bool FUpper;             // FLine's small letters are still to be capitals
};
