#include "platform/text/decimal_reader.h"

#include "platform/text/locale_format.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A character of the point's own forms; no user's decimal separator is one.
bool IsFormCharacter(char c)
{
    return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'E' || c == 'e';
}

// Text without its blanks and with the user's separator turned into ".".
// A text of the forms' own characters holds no other separator, so the
// locale need not be asked for it, and it is handed back as a view of Text
// without a copy; otherwise Plain holds the text read.
std::string_view PlainText(std::string_view text, std::string& plain)
{
    text = TrimView(text);
    if (std::all_of(text.begin(), text.end(), IsFormCharacter))
        return text;
    plain.assign(text);
    const std::string separator = DecimalSeparator();
    if (!separator.empty() && separator != ".") {
        for (auto at = plain.find(separator); at != std::string::npos; at = plain.find(separator, at + 1))
            plain.replace(at, separator.size(), ".");
    }
    return plain;
}

// Checks the form of S; Magnitude gets the decimal order of its value (the
// number of integer digits, less leading fraction zeros, plus the exponent),
// which tells a number too large from one too small.
bool IsDecimalForm(std::string_view s, TDecimalPoint point, int64_t& magnitude)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool significant = false;
    size_t integerDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++integerDigits) {
        significant = significant || s[i] != '0';
        if (significant)
            ++magnitude;
    }
    size_t fractionDigits = 0;
    bool hasPoint = false;
    if (i < s.size() && s[i] == '.') {
        hasPoint = true;
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++fractionDigits) {
            if (!significant && s[i] == '0')
                --magnitude;
            significant = significant || s[i] != '0';
        }
    }
    if (point == TDecimalPoint::DigitsBothSides ? integerDigits == 0 || (hasPoint && fractionDigits == 0)
                                                : integerDigits + fractionDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        const bool negativeExponent = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const size_t exponentStart = i;
        int64_t exponent = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 100000);
        if (i == exponentStart)
            return false;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    return i == s.size();
}

// Integers below 10^19 (10^15) are exact in 64 (53) bits, and so are the
// powers of ten up to 10^27 (10^22).
template <typename T>
constexpr int ExactDigits = std::numeric_limits<T>::digits >= 64 ? 19 : 15;
template <typename T>
constexpr int ExactScale = std::numeric_limits<T>::digits >= 64 ? 27 : 22;

// Digits with at most one point, few enough of them (MaxDigits in all, at
// most MaxScale after the point): the digits as an exact integer over an
// exact power of ten, one correctly rounded division, which is the correctly
// rounded value the full reader gives, at a fraction of its cost. False for
// any other text.
template <typename T, int maxDigits = ExactDigits<T>, int maxScale = ExactScale<T>>
bool ReadShortDecimal(const char* begin, const char* end, T& read)
{
    static constexpr auto powers = [] {
        std::array<T, maxScale + 1> table{};
        T power = 1;
        for (T& entry : table) {
            entry = power;
            power *= 10;
        }
        return table;
    }();
    const char* p = begin;
    uint64_t digits = 0;
    // Wraps past 19 digits, which the count below refuses.
    const auto take = [&] {
        for (; p != end && IsDigit(*p); ++p)
            digits = digits * 10 + uint64_t(*p - '0');
    };
    take();
    const bool point = p != end && *p == '.';
    const char* fraction = point ? ++p : end;
    take();
    const std::ptrdiff_t scale = end - fraction;
    if (p != end || (end - begin) - point > maxDigits || scale > maxScale)
        return false;
    read = T(digits) / powers[scale];
    return true;
}

// The common case: a sign, digits and at most one point with digits on both
// sides are a number in every form; true when Text has that shape, with
// Begin .. End its part after the sign.
bool HasPlainShape(std::string_view text, bool& negative, const char*& begin, const char*& end)
{
    const std::string_view trimmed = TrimView(text);
    if (trimmed.empty())
        return false;
    negative = trimmed.front() == '-';
    begin = trimmed.data() + (negative || trimmed.front() == '+' ? 1 : 0);
    end = trimmed.data() + trimmed.size();
    return begin < end && IsDigit(*begin) && IsDigit(end[-1]);
}

template <typename T>
TDecimalRead Read(std::string_view text, T& value, TDecimalPoint point)
{
    // The common case first, read without further checks.
    bool plainNegative = false;
    const char* plainBegin = nullptr;
    const char* plainEnd = nullptr;
    T plainRead = 0;
    if (HasPlainShape(text, plainNegative, plainBegin, plainEnd) && ReadShortDecimal(plainBegin, plainEnd, plainRead)) {
        value = plainNegative ? -plainRead : plainRead;
        return TDecimalRead::Number;
    }
    std::string plain;
    const std::string_view s = PlainText(text, plain);
    int64_t magnitude = 0;
    if (!IsDecimalForm(s, point, magnitude))
        return TDecimalRead::NotNumber;
    // The form is checked, so from_chars sees only the forms above; it reads
    // them without regard to the C locale and rounds correctly.
    const bool negative = s.front() == '-';
    const char* begin = s.data() + (negative || s.front() == '+' ? 1 : 0);
    T read = 0;
    if (ReadShortDecimal(begin, s.data() + s.size(), read)) {
        value = negative ? -read : read;
        return TDecimalRead::Number;
    }
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), read);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return TDecimalRead::Overflow;
        value = negative ? -T(0) : T(0);
        return TDecimalRead::Underflow;
    }
    if (ec != std::errc() || end != s.data() + s.size())
        return TDecimalRead::NotNumber;
    value = negative ? -read : read;
    return TDecimalRead::Number;
}
} // namespace

TDecimalRead ReadDecimal(std::string_view Text, double& Value, TDecimalPoint Point)
{
    return Read(Text, Value, Point);
}

TDecimalRead ReadDecimal(std::string_view Text, long double& Value, TDecimalPoint Point)
{
    return Read(Text, Value, Point);
}

TDecimalRead ReadDecimalThroughExtended(std::string_view Text, double& Value, TDecimalPoint Point)
{
    // Up to 15 significant digits with at most 3 decimals, x = D / 10^s, need
    // no Extended: its rounding to 64 bits changes the Double it rounds to
    // only when it lands on a midpoint m between two Doubles. For x in
    // [2^e, 2^(e+1)), |x - m| = |D * 2^(53-e) - M * 10^s| * 2^(e-53) / 10^s
    // with an odd M, a whole number that is never 0 (x = m would make x a
    // binary fraction, (D / 5^s) / 2^s, of fewer than 54 bits), so |x - m| >= 2^(e-53) / 1000 > 2^(e-64), half the Extended's
    // unit: the Extended rounding cannot reach m, and one Double division
    // gives the same value.
    bool negative = false;
    const char* begin = nullptr;
    const char* end = nullptr;
    double read = 0;
    if (HasPlainShape(Text, negative, begin, end) && ReadShortDecimal<double, 15, 3>(begin, end, read)) {
        Value = negative ? -read : read;
        return TDecimalRead::Number;
    }
    long double extended = 0;
    const TDecimalRead result = Read(Text, extended, Point);
    if (result == TDecimalRead::Number || result == TDecimalRead::Underflow)
        Value = static_cast<double>(extended);
    return result;
}
