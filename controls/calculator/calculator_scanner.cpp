/*
 * Turns calculator expression text into tokens, one per call to Next. The constructor decodes
 * UTF-8 into 32-bit characters, so positions count characters. Next skips blanks and picks a
 * reader from the first character: ReadNumber, ReadQuoted, ReadName or ReadOperator. Each reader
 * fills token_ and moves pos_ past the token. The decimal and list separators are given per
 * scanner, and the list separator always comes out as a "," operator. The free functions are text
 * helpers shared with the calculator, among them the d.m.y reader used when a number token turns
 * out to be a date.
 */
#include "controls/calculator/calculator_scanner.h"

#include <QString>

#include <array>
#include <limits>

#include "controls/calculator/calculator_errors.h"
#include "platform/text/decimal_reader.h"
#include "platform/text/format.h"

namespace {

std::u32string ToChars(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}

std::string ToUtf8(std::u32string_view chars)
{
    return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size())).toStdString();
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool IsLatin(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The Cyrillic letters А..я, the characters of the ANSI bytes 192 and up.
bool IsCyrillic(char32_t c)
{
    return c >= 0x410 && c <= 0x44F;
}

bool StartsName(char32_t c)
{
    // '[' may start a name so that a bracketed "[table].field" reference scans as one token.
    return IsLatin(c) || c == U'_' || c == U'[' || IsCyrillic(c);
}

bool ContinuesName(char32_t c)
{
    // '.' and ']' only continue a name, so "a.b" and "[t].f" each read as a single name.
    return IsLatin(c) || IsDigit(c) || c == U'_' || c == U'.' || c == U']' || IsCyrillic(c);
}

bool AllDigits(std::string_view text)
{
    // Empty text is rejected, so an empty date part such as "1..2000" fails instead of reading as
    // zero.
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::string AsciiUpperCase(std::string text)
{
    // Only the bytes 'a' to 'z' change; the bytes of multi-byte UTF-8 characters are all 0x80 or
    // above, so Cyrillic and other letters pass through unchanged.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::int32_t CharacterCount(const std::string& text)
{
    return static_cast<std::int32_t>(ToChars(text).size());
}

// Bytes of 32 or below in UTF-8 are exactly the characters of those codes.
std::string TrimBlanksLeft(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size() && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    return text.substr(begin);
}

std::string TrimBlanks(const std::string& text)
{
    return TrimBlanksLeft(TrimBlanksRight(text));
}

std::string TrimBlanksRight(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(0, end);
}

bool ReadDayMonthYear(std::string_view text, TDateTime& date)
{
    std::array<int, 3> parts{};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t end = i < 2 ? text.find('.', start) : text.size();
        if (end == std::string_view::npos)
            return false;
        std::string_view part = text.substr(start, end - start);
        // The 9-digit limit keeps std::stoi within int range: 999999999 is below 2147483647.
        if (!AllDigits(part) || part.size() > 9)
            return false;
        parts[i] = std::stoi(std::string(part));
        start = end + 1;
    }
    // A two-digit year counts from 1900: "5.3.99" gives 1999 and "31.12.05" gives 1905, while
    // "5.3.2001" stays 2001.
    int year = parts[2] < 100 ? parts[2] + 1900 : parts[2];
    // EncodeDate takes year, month, day, so the parts are passed in reverse of their order in the
    // text.
    date = EncodeDate(year, parts[1], parts[0]);
    return true;
}

TCalcScanner::TCalcScanner(std::string_view text, char32_t decimalSeparator, char32_t listSeparator)
    : text_(ToChars(text)), decimal_(decimalSeparator), list_(listSeparator)
{
}

bool TCalcScanner::IsOperator(std::string_view op) const
{
    return token_.Kind == TCalcTokenKind::Operator && token_.Text == op;
}

void TCalcScanner::Next()
{
    while (pos_ < text_.size() && text_[pos_] <= U' ')
        ++pos_;
    // The token is reset before anything is read, so at the end of the text it stays at kind End
    // with empty fields.
    token_ = TCalcToken{};
    if (pos_ >= text_.size())
        return;
    char32_t c = text_[pos_];
    // The decimal separator may also start a number, so ".5" reads as a number when '.' is the
    // separator.
    if (IsDigit(c) || c == decimal_)
        ReadNumber();
    else if (c == U'\'' || c == U'"')
        ReadQuoted();
    else if (StartsName(c))
        ReadName();
    else if (!ReadOperator())
        throw ECalcError(Format(calc_messages::BadCharacter, {ToUtf8(std::u32string(1, c))}));
}

void TCalcScanner::ReadNumber()
{
    std::size_t start = pos_;
    // Consumes digits, E or e, and the decimal separator; '-' is taken only right after E or e, so
    // "2E-3" is one token while "2-3" stops before the minus.
    while (pos_ < text_.size()) {
        char32_t c = text_[pos_];
        bool afterExponent = pos_ > start && (text_[pos_ - 1] == U'E' || text_[pos_ - 1] == U'e');
        if (!(IsDigit(c) || c == U'E' || c == U'e' || c == decimal_ || (c == U'-' && afterExponent)))
            break;
        ++pos_;
    }
    std::u32string chars = text_.substr(start, pos_ - start);
    std::string text = ToUtf8(chars);
    if (AllDigits(text)) {
        // The length check comes first so std::stoll never sees an overlong string: "2147483648"
        // has 10 digits but exceeds the int32 maximum and raises, while "2147483647" is accepted.
        if (text.size() > 10 || std::stoll(text) > std::numeric_limits<std::int32_t>::max())
            throw ECalcError(calc_messages::IntegerConstantTooLarge);
        token_.Kind = TCalcTokenKind::Integer;
        token_.IntValue = static_cast<std::int32_t>(std::stol(text));
        return;
    }
    // Only the first decimal separator is replaced by '.', so ReadDecimal always sees '.', while
    // text with more than one separator goes on to the date reader.
    if (auto point = chars.find(decimal_); point != std::u32string::npos) {
        chars[point] = U'.';
        text = ToUtf8(chars);
    }
    double value = 0;
    TDecimalRead read = ReadDecimal(text, value, TDecimalPoint::DigitsEitherSide);
    // An underflowing value still counts as a float, taking whatever value ReadDecimal stored.
    if (read == TDecimalRead::Number || read == TDecimalRead::Underflow) {
        token_.Kind = TCalcTokenKind::Float;
        token_.FloatValue = value;
        return;
    }
    // Text that is neither an integer nor a float is tried as a d.m.y date: "1.2.2000" fails as a
    // decimal and becomes a Date token, while "1E5E" fails both and raises BadFloat.
    if (!ReadDayMonthYear(text, token_.DateValue))
        throw ECalcError(calc_messages::BadFloat);
    token_.Kind = TCalcTokenKind::Date;
}

void TCalcScanner::ReadQuoted()
{
    char32_t quote = text_[pos_];
    // There is no escape: the token ends at the next occurrence of the same quote, and the other
    // quote character inside it is kept as text.
    std::size_t close = text_.find(quote, pos_ + 1);
    if (close == std::u32string::npos)
        throw ECalcError(calc_messages::NoClosingQuote);
    token_.Kind = quote == U'\'' ? TCalcTokenKind::String : TCalcTokenKind::QuotedName;
    token_.Text = ToUtf8(text_.substr(pos_ + 1, close - pos_ - 1));
    // Moves past the closing quote; the token's text excludes both quotes.
    pos_ = close + 1;
}

void TCalcScanner::ReadName()
{
    std::size_t start = pos_++;
    while (pos_ < text_.size() && ContinuesName(text_[pos_]))
        ++pos_;
    std::u32string chars = text_.substr(start, pos_ - start);
    if (chars.front() == U'[') {
        // "[table].field": exactly one "]" before the last character, then ".".
        std::u32string_view head(chars.data(), chars.size() - 1);
        std::size_t close = head.find(U']');
        if (close == std::u32string_view::npos)
            throw ECalcError(calc_messages::BracketExpected);
        if (head.find(U']', close + 1) != std::u32string_view::npos)
            throw ECalcError(calc_messages::UnexpectedBracket);
        if (chars[close + 1] != U'.')
            throw ECalcError(calc_messages::PointExpected);
    }
    // Keywords match without regard to ASCII case, so "and", "And" and "AND" all become the
    // operator "AND"; a plain name is stored upper-cased as well.
    std::string name = AsciiUpperCase(ToUtf8(chars));
    static const std::array<const char*, 10> keywords = {"AND", "OR",  "NOT", "DIV",  "MOD",
                                                         "XOR", "SHR", "SHL", "LIKE", "SOUNDSLIKE"};
    for (const char* keyword : keywords)
        if (name == keyword) {
            token_.Kind = TCalcTokenKind::Operator;
            token_.Text = name;
            return;
        }
    if (name == "TRUE" || name == "FALSE") {
        token_.Kind = TCalcTokenKind::Boolean;
        token_.BoolValue = name == "TRUE";
        return;
    }
    token_.Kind = TCalcTokenKind::Name;
    token_.Text = std::move(name);
}

bool TCalcScanner::ReadOperator()
{
    char32_t c = text_[pos_];
    char32_t next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : U'\0';
    std::string op;
    // The list separator is checked before anything else and always becomes ",", so the parser
    // sees one form whatever the locale uses.
    if (c == list_)
        op = ",";
    else if (c == U'<' && (next == U'=' || next == U'>'))
        op = next == U'=' ? "<=" : "<>";
    else if (c == U'>' && next == U'=')
        op = ">=";
    else if (std::u32string_view(U"()*+-/=^<>").find(c) != std::u32string_view::npos)
        op = std::string(1, static_cast<char>(c));
    else
        return false;
    // Only "<=", "<>" and ">=" take two characters; every other operator, "," included, advances
    // by one. On false, pos_ is left unchanged and Next raises BadCharacter.
    pos_ += op.size() == 2 ? 2 : 1;
    token_.Kind = TCalcTokenKind::Operator;
    token_.Text = std::move(op);
    return true;
}
