/*
 * Parses an edit mask into one TPosition per character of edit text, each a literal or an input
 * kind with a required flag and a case mode, along with a Save flag, a blank character and a
 * reverse-direction flag. Accepts and Convert check and adjust one typed character at a position.
 * Padded and EmptyText build edit text with literals and blanks in place. TextOf and EditTextOf
 * convert between edit text, which holds one character per position, and a stored value, which
 * keeps literals only when Save is set. FirstMissing, NextInput and PreviousInput locate positions
 * for validation and caret moves, and FormatMaskText applies a mask to a value for display.
 */
#include "platform/widgets/edit_mask.h"

#include <QChar>
#include <QString>

namespace {

// Only ASCII digits count, unlike QChar's wider test.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

} // namespace

TEditMask::TEditMask(const std::string& mask)
{
    std::u32string text = ToUtf32(mask);
    // The mask ends at the first ';' that is not escaped; the save and blank
    // fields follow it.
    size_t end = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash skips the next character, so an escaped semicolon stays part of the mask.
        if (text[i] == U'\\') {
            ++i;
            continue;
        }
        if (text[i] == U';') {
            end = i;
            break;
        }
    }
    if (end < text.size()) {
        // For example, "00;0;_" leaves the rest as "0;_": the save field "0" turns Save off and
        // '_' becomes the blank. Only a save field of exactly "0" turns saving off, and only the
        // first character of the third field is used.
        std::u32string rest = text.substr(end + 1);
        size_t second = rest.find(U';');
        std::u32string save = rest.substr(0, second);
        Save = !(save.size() == 1 && save[0] == U'0');
        if (second != std::u32string::npos && second + 1 < rest.size())
            BlankChar = rest[second + 1];
    }
    // 1 upper-cases and -1 lower-cases the input positions that follow; 0 leaves them as typed.
    int caseMode = 0;
    for (size_t i = 0; i < end; ++i) {
        char32_t c = text[i];
        TPosition position;
        position.Case = caseMode;
        switch (c) {
        // '!', '>' and '<' set modes and add no position.
        case U'!': ReverseDirection = true; continue;
        case U'>': caseMode = 1; continue;
        case U'<':
            // "<>" switches case conversion back off.
            if (i + 1 < end && text[i + 1] == U'>') {
                caseMode = 0;
                ++i;
            } else {
                caseMode = -1;
            }
            continue;
        case U'\\':
            // A trailing backslash with nothing after it adds no position.
            if (++i >= end)
                continue;
            position.Char = text[i];
            break;
        case U'0': position.Kind = Digit; position.Required = true; break;
        case U'9': position.Kind = Digit; break;
        case U'#': position.Kind = DigitOrSign; break;
        case U'L': position.Kind = Letter; position.Required = true; break;
        case U'l': position.Kind = Letter; break;
        case U'A': position.Kind = LetterOrDigit; position.Required = true; break;
        case U'a': position.Kind = LetterOrDigit; break;
        case U'C': position.Kind = AnyChar; position.Required = true; break;
        case U'c': position.Kind = AnyChar; break;
        default: position.Char = c; break;
        }
        Positions.push_back(position);
    }
}

bool TEditMask::Accepts(size_t index, char32_t c) const
{
    if (index >= Positions.size())
        return false;
    const TPosition& position = Positions[index];
    if (position.Kind == Literal)
        return c == position.Char;
    // A space or the blank character fills any optional input position, whatever its kind.
    if ((c == U' ' || c == BlankChar) && !position.Required)
        return true;
    switch (position.Kind) {
    case Digit: return IsDigit(c);
    case DigitOrSign: return IsDigit(c) || c == U'+' || c == U'-';
    case Letter: return QChar::isLetter(c);
    case LetterOrDigit: return QChar::isLetterOrNumber(c);
    // AnyChar takes any character at or above a space, so control characters are refused.
    case AnyChar: return c >= U' ';
    default: return false;
    }
}

char32_t TEditMask::Convert(size_t index, char32_t c) const
{
    // There is no bounds check, so index must be below the number of positions.
    const TPosition& position = Positions[index];
    if (position.Kind == Literal)
        return position.Char;
    // A space becomes the blank everywhere except at AnyChar positions, where the space is kept as
    // real input.
    if (c == U' ' && position.Kind != AnyChar)
        return BlankChar;
    if (position.Case > 0)
        return QChar::toUpper(c);
    if (position.Case < 0)
        return QChar::toLower(c);
    return c;
}

std::u32string TEditMask::EmptyText() const
{
    return Padded({});
}

std::u32string TEditMask::Padded(const std::u32string& text) const
{
    // Longer text is cut to the mask's length, and shorter text is padded: with mask "00-00",
    // blank '_' and text "1", the result is "1_-__".
    std::u32string result = text.substr(0, Positions.size());
    for (size_t i = result.size(); i < Positions.size(); ++i)
        result += IsLiteral(i) ? Positions[i].Char : BlankChar;
    return result;
}

std::u32string TEditMask::TextOf(const std::u32string& editText) const
{
    std::u32string data;
    for (size_t i = 0; i < editText.size() && i < Positions.size(); ++i)
        if (!IsLiteral(i))
            data += editText[i];
    // The padding blanks are trimmed from the front in reverse direction and from the end
    // otherwise; blanks in the middle remain and become spaces.
    if (ReverseDirection) {
        size_t first = data.find_first_not_of(BlankChar);
        data = first == std::u32string::npos ? std::u32string() : data.substr(first);
    } else {
        size_t last = data.find_last_not_of(BlankChar);
        data = last == std::u32string::npos ? std::u32string() : data.substr(0, last + 1);
    }
    for (char32_t& c : data)
        if (c == BlankChar)
            c = U' ';
    if (!Save)
        return data;
    // Literals go back in; data missing at the end (or at the front with
    // '!') reads as spaces.
    size_t inputs = 0;
    for (size_t i = 0; i < Positions.size(); ++i)
        if (!IsLiteral(i))
            ++inputs;
    // Reverse direction right-aligns the data: with 5 inputs and data "12", the first 3 inputs
    // become spaces.
    size_t skip = ReverseDirection && data.size() < inputs ? inputs - data.size() : 0;
    std::u32string result;
    size_t next = 0, seen = 0;
    for (size_t i = 0; i < Positions.size(); ++i) {
        if (IsLiteral(i)) {
            result += Positions[i].Char;
            continue;
        }
        if (seen++ < skip || next >= data.size())
            result += U' ';
        else
            result += data[next++];
    }
    return result;
}

std::u32string TEditMask::EditTextOf(const std::u32string& value) const
{
    std::u32string result;
    if (Save) {
        size_t next = 0;
        for (size_t i = 0; i < Positions.size(); ++i) {
            if (IsLiteral(i)) {
                // A saved value carries its literals; a matching one is consumed, and otherwise
                // the character waits for the next input. With mask "00-00", both "1234" and
                // "12-34" give "12-34".
                if (next < value.size() && value[next] == Positions[i].Char)
                    ++next;
                result += Positions[i].Char;
            } else if (next < value.size()) {
                char32_t c = value[next++];
                // Characters are converted but not checked against the position's kind.
                result += c == U' ' ? BlankChar : Convert(i, c);
            } else {
                result += BlankChar;
            }
        }
        return result;
    }
    size_t inputs = 0;
    for (size_t i = 0; i < Positions.size(); ++i)
        if (!IsLiteral(i))
            ++inputs;
    // Without Save, the value holds inputs only; reverse direction right-aligns it, as in TextOf.
    size_t skip = ReverseDirection && value.size() < inputs ? inputs - value.size() : 0;
    size_t next = 0, seen = 0;
    for (size_t i = 0; i < Positions.size(); ++i) {
        if (IsLiteral(i)) {
            result += Positions[i].Char;
            continue;
        }
        if (seen++ < skip || next >= value.size()) {
            result += BlankChar;
            continue;
        }
        char32_t c = value[next++];
        result += c == U' ' ? BlankChar : Convert(i, c);
    }
    return result;
}

size_t TEditMask::FirstMissing(const std::u32string& editText) const
{
    for (size_t i = 0; i < Positions.size(); ++i)
        if (Positions[i].Required) {
            // Returns the first required position that is short, blank, a space or refused by
            // Accepts, or npos when none is.
            if (i >= editText.size() || editText[i] == BlankChar || editText[i] == U' ' ||
                !Accepts(i, editText[i]))
                return i;
        }
    return std::u32string::npos;
}

size_t TEditMask::NextInput(size_t index) const
{
    // The index itself counts; the result is npos when there is no input position at or after it.
    for (size_t i = index; i < Positions.size(); ++i)
        if (!IsLiteral(i))
            return i;
    return std::u32string::npos;
}

size_t TEditMask::PreviousInput(size_t index) const
{
    // The search starts strictly before index, and any index past the end clamps; an index of 0
    // gives npos.
    for (size_t i = std::min(index, Positions.size()); i-- > 0;)
        if (!IsLiteral(i))
            return i;
    return std::u32string::npos;
}

std::string FormatMaskText(const std::string& editMask, const std::string& value)
{
    TEditMask mask(editMask);
    // An empty mask returns the value unchanged.
    if (mask.Empty())
        return value;
    std::u32string text = mask.EditTextOf(ToUtf32(value));
    // Blanks are shown as spaces only in input positions, so a literal equal to the blank
    // character stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!mask.IsLiteral(i) && text[i] == mask.Blank())
            text[i] = U' ';
    return ToUtf8(text);
}
