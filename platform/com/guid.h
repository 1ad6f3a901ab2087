#pragma once
// GUID: the 16-byte identifier of interfaces, classes and type libraries, in
// the binary layout of the Windows structure (Data1 32-bit, Data2 and Data3
// 16-bit, Data4 eight bytes) and in the registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal, either case on input,
// upper case on output).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
};
static_assert(sizeof(GUID) == 16, "GUID must keep the 16-byte layout of Windows");

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{};
inline constexpr GUID IID_NULL{};

namespace guid_detail {

constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads Count hexadecimal digits at Text[Pos]; -1 when one is not a digit.
constexpr int64_t HexField(std::string_view text, size_t pos, size_t count)
{
    int64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        const int d = HexDigit(text[pos + i]);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

} // namespace guid_detail

// The GUID written in Text, or nothing when Text is not exactly the braced
// form of 38 characters.
constexpr std::optional<GUID> ParseGUID(std::string_view text)
{
    using guid_detail::HexField;
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-'
        || text[19] != '-' || text[24] != '-')
        return std::nullopt;
    GUID g;
    const int64_t d1 = HexField(text, 1, 8);
    const int64_t d2 = HexField(text, 10, 4);
    const int64_t d3 = HexField(text, 15, 4);
    if (d1 < 0 || d2 < 0 || d3 < 0)
        return std::nullopt;
    g.Data1 = static_cast<uint32_t>(d1);
    g.Data2 = static_cast<uint16_t>(d2);
    g.Data3 = static_cast<uint16_t>(d3);
    constexpr size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        const int64_t b = HexField(text, bytePos[i], 2);
        if (b < 0)
            return std::nullopt;
        g.Data4[i] = static_cast<uint8_t>(b);
    }
    return g;
}

// A GUID constant written in its text form; malformed text does not compile.
consteval GUID GuidLiteral(std::string_view text)
{
    const std::optional<GUID> g = ParseGUID(text);
    if (!g)
        throw "malformed GUID literal";
    return *g;
}

// The braced upper-case text form.
std::string GUIDToString(const GUID& guid);

// The GUID of the braced text form; raises EOleSysError (CO_E_CLASSSTRING,
// "Invalid class string") for any other text.
GUID StringToGUID(std::string_view text);

template <>
struct std::hash<GUID> {
    size_t operator()(const GUID& g) const noexcept;
};
