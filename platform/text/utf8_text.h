#pragma once
// UTF-8 as bytes: whether bytes are well-formed UTF-8, and counting and
// skipping whole characters in them, for text read from files whose
// encoding is decided by what they hold.

#include <cstddef>
#include <string_view>

// The byte-order mark a UTF-8 file may start with.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Checks bytes piece by piece for well-formed UTF-8 (no overlong forms, no
// surrogates, nothing beyond U+10FFFF); a character may run on from one
// piece into the next.
class TUtf8Check {
public:
    void Feed(std::string_view Bytes);
    // Every byte so far was well-formed, and no character is left open.
    bool Valid() const { return !bad_ && pending_ == 0; }
    // A byte so far was not well-formed; nothing after it can mend that.
    bool Failed() const { return bad_; }
    // Whether a byte above 127 was seen: ASCII alone reads alike in UTF-8
    // and in any ANSI code page.
    bool SawNonAscii() const { return nonAscii_; }

private:
    bool bad_ = false;
    bool nonAscii_ = false;
    int pending_ = 0;             // continuation bytes still due
    unsigned char low_ = 0x80;    // bounds of the next continuation byte
    unsigned char high_ = 0xBF;
};

// The number of characters of well-formed UTF-8 Text.
size_t Utf8Length(std::string_view Text);
// The byte index Count characters on from byte Start of Text, or its size.
size_t Utf8Advance(std::string_view Text, size_t Start, size_t Count);
