#pragma once
// WordBool: the 16-bit Boolean of automation (VARIANT_BOOL). True is -1 and
// false 0; any non-zero value read from outside counts as true. A type of its
// own, so that the dispatch tables and variants tell it from a 16-bit integer.

#include <cstdint>

struct WordBool {
    int16_t Value = 0;

    constexpr WordBool() = default;
    constexpr WordBool(bool b) : Value(b ? -1 : 0) {}

    // A WordBool holding exactly Raw, as a caller may pass it.
    static constexpr WordBool FromRaw(int16_t raw)
    {
        WordBool w;
        w.Value = raw;
        return w;
    }

    constexpr explicit operator bool() const { return Value != 0; }

    // Compares truth, not the raw values.
    friend constexpr bool operator==(WordBool a, WordBool b) { return bool(a) == bool(b); }
};
static_assert(sizeof(WordBool) == 2, "WordBool must keep the 16-bit layout");

inline constexpr WordBool VARIANT_TRUE = WordBool(true);
inline constexpr WordBool VARIANT_FALSE = WordBool(false);
