#pragma once
// Bytes written as hexadecimal text ("03 C0 70 77"), for tests that compare
// stored formats byte for byte with layouts worked out by hand.

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// "01 0A FF" for Size bytes at Data.
inline std::string HexOf(const void* Data, size_t Size)
{
    std::string out;
    char byte[4];
    const auto* p = static_cast<const uint8_t*>(Data);
    for (size_t i = 0; i < Size; ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", p[i]);
        out += byte;
    }
    return out;
}

// The bytes of a text of hexadecimal pairs separated by white space.
inline std::vector<uint8_t> BytesOfHex(const std::string& Hex)
{
    std::istringstream in(Hex);
    std::vector<uint8_t> bytes;
    unsigned value;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// Hex text normalised to the form HexOf gives (single blanks, upper case).
inline std::string NormalHex(const std::string& Hex)
{
    const std::vector<uint8_t> bytes = BytesOfHex(Hex);
    return HexOf(bytes.data(), bytes.size());
}
