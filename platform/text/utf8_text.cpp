/*
 * TUtf8Check carries its state across Feed calls, so a character split between two pieces is still
 * checked. pending_ counts the continuation bytes still due, and low_ and high_ bound the next
 * one. Once bad_ is set, every later Feed returns at once. Utf8Length and Utf8Advance only skip
 * continuation bytes and do not check anything.
 */
#include "platform/text/utf8_text.h"

#include <cstdint>
#include <cstring>

void TUtf8Check::Feed(std::string_view Bytes)
{
    const char* p = Bytes.data();
    const char* const end = p + Bytes.size();
    while (p != end && !bad_) {
        // Eight ASCII bytes at a time while no character is open.
        if (pending_ == 0) {
            while (end - p >= 8) {
                uint64_t word = 0;
                // memcpy reads eight bytes that need not be aligned.
                std::memcpy(&word, p, sizeof word);
                // Any set high bit means a non-ASCII byte lies in the word, so the bytes go one at
                // a time from here.
                if (word & 0x8080808080808080ull)
                    break;
                p += 8;
            }
            if (p == end)
                break;
        }
        const auto b = static_cast<unsigned char>(*p++);
        if (pending_ > 0) {
            if (b < low_ || b > high_) {
                bad_ = true;
                break;
            }
            // Only the first continuation byte has narrowed bounds, so the full 0x80 to 0xBF range
            // comes back for the rest.
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            continue;
        }
        if (b < 0x80)
            continue;
        nonAscii_ = true;
        // The lead byte says how many continuation bytes follow and bounds
        // the first of them (no overlong forms, no surrogates, no code
        // points beyond U+10FFFF).
        if (b >= 0xC2 && b <= 0xDF) {
            pending_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending_ = 2;
            if (b == 0xE0)
                low_ = 0xA0;
            else if (b == 0xED)
                high_ = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending_ = 3;
            if (b == 0xF0)
                low_ = 0x90;
            else if (b == 0xF4)
                high_ = 0x8F;
        } else {
            bad_ = true;
        }
    }
}

size_t Utf8Length(std::string_view Text)
{
    size_t count = 0;
    // Counts each byte that is not 10xxxxxx, so each lead or ASCII byte counts as one character.
    for (const char c : Text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

size_t Utf8Advance(std::string_view Text, size_t Start, size_t Count)
{
    size_t i = Start;
    // For "aé" (61 C3 A9) with Start 0, Count 1 stops at 1, and Count 2 skips A9 and stops at 3.
    for (; Count > 0 && i < Text.size(); --Count) {
        ++i;
        while (i < Text.size() && (static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i < Text.size() ? i : Text.size();
}
