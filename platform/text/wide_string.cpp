/*
 * Utf8ToWide widens pure ASCII byte by byte and leaves other input to QString::fromUtf8.
 * WideToUtf8 encodes by hand, joining surrogate pairs into one code point and writing U+FFFD for
 * any surrogate left unpaired.
 */
#include "platform/text/wide_string.h"

#include <QString>

#include <algorithm>

WideString Utf8ToWide(std::string_view text)
{
    // ASCII reads the same, unit for unit, in both.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return WideString(text.begin(), text.end());
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return WideString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string out;
    // Each UTF-16 unit yields at least one byte, so the size is a lower bound.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate followed by a low one makes one code point, for example D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; i skips the low unit.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        // Picks the 1, 2, 3 or 4 byte form by code point range, with the lead byte marking the
        // length and 6 bits in each continuation byte.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
