/*
 * Cuts raw fixed-column lines and reads their fields by byte column. TCutLine reads a pure ASCII
 * line where it lies and upper-cases each field as it hands it out. Any other line is cut once by
 * CutLine and read through the free Columns, so both paths give the same field text.
 */
#include "plugin-import/fixed_columns.h"

#include "platform/text/ansi_codec.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

std::string CutLine(std::string_view Bytes, bool Upper)
{
    std::string line = Trim(Bytes);
    if (!Upper)
        return line;
    // For a pure ASCII line the codec round trip is skipped: only a to z change, each by 32, the
    // distance from 'a' to 'A'.
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::transform(line.begin(), line.end(), line.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        return line;
    }
    return Utf8ToAnsi(AnsiUpperCase(AnsiToUtf8(line)));
}

std::string Columns(std::string_view Line, int From, int To)
{
    // From counts from 1, and substr shortens a To that runs past the end: in "AB 12", columns 4
    // to 10 give "12", and From 6 gives nothing.
    if (From < 1 || From > static_cast<int>(Line.size()) || To < From)
        return {};
    return AnsiToUtf8(Trim(Line.substr(From - 1, To - From + 1)));
}

std::string_view TrimmedView(std::string_view Text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!Text.empty() && isBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && isBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

namespace {

std::string AsciiText(std::string_view Text, bool Upper)
{
    std::string text(Text);
    if (Upper)
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
    return text;
}

// No byte of Text has its top bit set; eight bytes are tested at a time.
bool IsAscii(std::string_view Text)
{
    uint64_t bits = 0;
    size_t i = 0;
    for (; i + 8 <= Text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, Text.data() + i, 8);
        bits |= word;
    }
    for (; i < Text.size(); ++i)
        bits |= static_cast<unsigned char>(Text[i]);
    // Any byte at 0x80 or above leaves its top bit in its own lane of the OR, so one mask test
    // covers every byte whatever the byte order.
    return (bits & 0x8080808080808080u) == 0;
}

} // namespace

TCutLine::TCutLine(std::string_view Bytes, bool Upper) : FLine(TrimmedView(Bytes)), FUpper(Upper)
{
    if (IsAscii(FLine))
        return;
    // FLine then views FCut, which lives in this object. FUpper turns false because CutLine has
    // already upper-cased the line.
    FCut = CutLine(Bytes, Upper);
    FLine = FCut;
    FUpper = false;
}

std::string TCutLine::Head(size_t Count) const { return AsciiText(FLine.substr(0, Count), FUpper); }

std::string TCutLine::Columns(int From, int To) const
{
    if (!FCut.empty())
        return ::Columns(FLine, From, To);
    if (From < 1 || From > static_cast<int>(FLine.size()) || To < From)
        return {};
    return AsciiText(TrimmedView(FLine.substr(From - 1, To - From + 1)), FUpper);
}
