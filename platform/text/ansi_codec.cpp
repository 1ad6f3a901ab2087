/*
 * Converts between windows-1251 bytes and UTF-8. A byte below 0x80 is its own code point.
 * 0x80–0xBF map through kHighHalf, and 0xC0–0xFF map by offset. The reverse map is built once from
 * the same ByteToCodePoint, so both directions share one definition. Encoding walks the UTF-8 text
 * one sequence at a time; any code point outside the map, including U+FFFD from a malformed
 * sequence, becomes "?".
 */
#include "platform/text/ansi_codec.h"

#include <algorithm>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
// 0x98 is unassigned in the code page and kept as U+0098 so that it survives
// a round trip.
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char32_t ByteToCodePoint(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xC0)
        return kHighHalf[b - 0x80];
    // 0xC0 gives U+0410 and 0xFF gives U+044F.
    return 0x0410 + (b - 0xC0);
}

const std::unordered_map<char32_t, char>& CodePointToByte()
{
    // Built on first use; the initialiser of a function-local static runs once.
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> t;
        // Only bytes 0x80–0xFF are entered, because Utf8ToAnsi copies ASCII without a lookup.
        for (int b = 0x80; b <= 0xFF; ++b)
            t.emplace(ByteToCodePoint(static_cast<unsigned char>(b)), static_cast<char>(b));
        return t;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // Every code point ByteToCodePoint yields is below U+10000, so three bytes suffice. U+0410
    // becomes 0xD0 0x90.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; returns U+FFFD for a
// malformed sequence (which the caller turns into "?").
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t cp;
    // The lead byte's high bits give the number of continuation bytes. A stray continuation byte
    // or a lead of 0xF8 and above yields U+FFFD after consuming one byte.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // A missing or wrong continuation byte is not consumed, so the next call reads it as a
        // lead byte.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    AnsiToUtf8(ansi, out);
    return out;
}

void AnsiToUtf8(std::string_view ansi, std::string& utf8)
{
    // ASCII is the same in both.
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // All-ASCII text is identical in both encodings and is copied as is.
        utf8.assign(ansi);
        return;
    }
    utf8.clear();
    // Each byte becomes at most three UTF-8 bytes; the reserve only guesses the size.
    utf8.reserve(ansi.size() * 2);
    for (char c : ansi)
        AppendUtf8(utf8, ByteToCodePoint(static_cast<unsigned char>(c)));
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    const auto& table = CodePointToByte();
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        const auto it = table.find(cp);
        // U+20AC gives 0x88. U+FFFD, or any character the code page lacks, gives '?'.
        out += it != table.end() ? it->second : '?';
    }
    return out;
}
