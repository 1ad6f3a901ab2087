#pragma once
// The edit-mask engine of masked edits, in the mask syntax the program's
// forms use: "mask;save;blank".
//
// Mask characters: '0' a required digit, '9' an optional digit, '#' an
// optional digit or sign, 'L'/'l' a required/optional letter, 'A'/'a' a
// required/optional letter or digit, 'C'/'c' a required/optional
// character; '>' makes the following letters capitals and '<' small ones
// until '<>' ends either; '!' keeps the optional blanks in front of the data
// instead of behind it; '\' makes the next character a literal; every other
// character is a literal. The save field "0" keeps literals out of the
// text that is read back (default: kept); the blank field is the character
// shown in empty positions (default '_').

#include "platform/system/exceptions.h"
#include "platform/text/utf32_text.h"

#include <string>
#include <vector>

// A masked edit's text that does not fill its mask.
class EDBEditError : public Exception {
public:
    using Exception::Exception;
};

class TEditMask {
public:
    enum TSlot : uint8_t { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, AnyChar };

    struct TPosition {
        TSlot Kind = Literal;
        bool Required = false;
        char32_t Char = 0;  // the literal
        int Case = 0;       // 1 capitals, -1 small letters, 0 as typed
    };

    TEditMask() = default;
    explicit TEditMask(const std::string& Mask);

    bool Empty() const { return Positions.empty(); }
    size_t Length() const { return Positions.size(); }
    const TPosition& operator[](size_t Index) const { return Positions[Index]; }
    bool IsLiteral(size_t Index) const { return Positions[Index].Kind == Literal; }
    bool SaveLiterals() const { return Save; }
    char32_t Blank() const { return BlankChar; }
    bool Reverse() const { return ReverseDirection; }

    // Whether C may stand at Index (a blank or space at an optional one);
    // the character as it is stored there (case conversion, space as blank).
    bool Accepts(size_t Index, char32_t C) const;
    char32_t Convert(size_t Index, char32_t C) const;

    // The text of an empty edit: literals and blanks.
    std::u32string EmptyText() const;

    // Text padded to the full mask: missing positions become literals and
    // blanks.
    std::u32string Padded(const std::u32string& Text) const;

    // The text a masked edit reads back (Text): data with trailing blanks
    // removed (leading ones with '!'), blanks as spaces, and with the
    // literals in place when they are saved.
    std::u32string TextOf(const std::u32string& EditText) const;

    // The edit text for Value written as Text: with literals when they are
    // saved, else the data alone; missing data becomes blanks.
    std::u32string EditTextOf(const std::u32string& Value) const;

    // The first required position that is empty; npos when there is none.
    size_t FirstMissing(const std::u32string& EditText) const;

    // The next / previous input position from Index (Index itself
    // included for Next); npos when there is none.
    size_t NextInput(size_t Index) const;
    size_t PreviousInput(size_t Index) const;

private:
    std::vector<TPosition> Positions;
    bool Save = true;
    char32_t BlankChar = U'_';
    bool ReverseDirection = false;
};

// Value laid into EditMask with spaces as blanks: with its literals when
// the mask saves them, else as data between the mask's literals.
std::string FormatMaskText(const std::string& EditMask, const std::string& Value);
