/*
 * Converts GUIDs to and from the braced text form and hashes them for unordered containers.
 */
#include "platform/com/guid.h"

#include "platform/com/hresult.h"
#include "platform/com/ole_errors.h"

#include <cstdio>

std::string GUIDToString(const GUID& guid)
{
    // Holds the 38 characters of the braced form plus the terminator.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
                  static_cast<unsigned>(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2],
                  guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

GUID StringToGUID(std::string_view text)
{
    const std::optional<GUID> g = ParseGUID(text);
    if (!g)
        throw EOleSysError(CO_E_CLASSSTRING);
    return *g;
}

size_t std::hash<GUID>::operator()(const GUID& g) const noexcept
{
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the 16 bytes
    const auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    // Each field is split by shifting and mixed low byte first, so the hash is the same whatever
    // the host byte order.
    for (int i = 0; i < 4; ++i)
        mix(static_cast<uint8_t>(g.Data1 >> (8 * i)));
    for (int i = 0; i < 2; ++i)
        mix(static_cast<uint8_t>(g.Data2 >> (8 * i)));
    for (int i = 0; i < 2; ++i)
        mix(static_cast<uint8_t>(g.Data3 >> (8 * i)));
    for (uint8_t b : g.Data4)
        mix(b);
    // Where size_t is 32 bits, only the low half of the 64-bit hash is kept.
    return static_cast<size_t>(h);
}
