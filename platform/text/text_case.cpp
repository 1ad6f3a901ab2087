#include "platform/text/text_case.h"

#include "platform/text/ansi_codec.h"

#include <QString>

#include <algorithm>

namespace {

bool IsAscii(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII text changes case in its Latin letters alone, without the trip
// through UTF-16.
std::string ShiftAscii(std::string_view Text, char From, char To)
{
    std::string shifted(Text);
    for (char& c : shifted)
        if (c >= From && c <= To)
            c = static_cast<char>(c ^ 0x20);
    return shifted;
}

} // namespace

std::string AnsiUpperCase(std::string_view Text)
{
    if (IsAscii(Text))
        return ShiftAscii(Text, 'a', 'z');
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toUpper().toStdString();
}

std::string AnsiLowerCase(std::string_view Text)
{
    if (IsAscii(Text))
        return ShiftAscii(Text, 'A', 'Z');
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toLower().toStdString();
}

int AnsiCompareText(std::string_view S1, std::string_view S2)
{
    // The standard compares char strings as unsigned bytes, so the codes of
    // the Cyrillic letters (192 and up) come after the Latin ones.
    const int order = Utf8ToAnsi(AnsiUpperCase(S1)).compare(Utf8ToAnsi(AnsiUpperCase(S2)));
    return (order > 0) - (order < 0);
}
