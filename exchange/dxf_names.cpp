/*
 * Maps a layer or block name to the DXF name rule: it keeps the first 30 bytes and makes each byte
 * the rule rejects a '_'.
 */
#include "exchange/dxf_names.h"

namespace {

constexpr size_t DxfNameLength = 30;

bool IsDxfNameByte(unsigned char C)
{
    return C == '$' || C == '-' || C == '_' || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') ||
           (C >= 'a' && C <= 'z') || C >= 0xC0;
}

} // namespace

std::string AnsiDxfName(std::string_view Name)
{
    std::string result(Name.substr(0, DxfNameLength));
    for (char& c : result)
        if (!IsDxfNameByte(static_cast<unsigned char>(c)))
            c = '_';
    return result;
}
