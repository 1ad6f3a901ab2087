#include "plugin-import/fixed_columns.h"

#include "platform/ansi_codec.h"
#include "platform/text_case.h"
#include "platform/trim.h"

#include <algorithm>

std::string CutLine(std::string_view Bytes, bool Upper)
{
    std::string line = Trim(Bytes);
    if (!Upper)
        return line;
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::transform(line.begin(), line.end(), line.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        return line;
    }
    return Utf8ToAnsi(AnsiUpperCase(AnsiToUtf8(line)));
}

std::string Columns(std::string_view Line, int From, int To)
{
    if (From < 1 || From > static_cast<int>(Line.size()) || To < From)
        return {};
    return AnsiToUtf8(Trim(Line.substr(From - 1, To - From + 1)));
}
