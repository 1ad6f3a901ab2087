#include "platform/decimal_reader.h"

#include "platform/locale_format.h"
#include "platform/trim.h"

#include <algorithm>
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

// Digits with at most one point and few enough significant digits: the
// digits as an exact integer over an exact power of ten, one correctly
// rounded division, which is the correctly rounded value the full reader
// gives, at a fraction of its cost. False for any other text.
template <typename T>
bool ReadShortDecimal(const char* begin, const char* end, T& read)
{
    constexpr bool extended = std::numeric_limits<T>::digits >= 64;
    // Integers below 10^19 (10^15) are exact in 64 (53) bits, and so are the
    // powers of ten up to 10^27 (10^22).
    constexpr int maxDigits = extended ? 19 : 15;
    constexpr int maxScale = extended ? 27 : 22;
    uint64_t digits = 0;
    int significant = 0;
    int scale = 0;
    bool point = false;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(*p))
            return false;
        if (point)
            ++scale;
        if (significant == 0 && *p == '0')
            continue;
        if (++significant > maxDigits)
            return false;
        digits = digits * 10 + uint64_t(*p - '0');
    }
    if (scale > maxScale)
        return false;
    T power = 1;
    for (int i = 0; i < scale; ++i)
        power *= 10;
    read = T(digits) / power;
    return true;
}

template <typename T>
TDecimalRead Read(std::string_view text, T& value, TDecimalPoint point)
{
    // The common case first: a sign, digits and at most one point with digits
    // on both sides are a number in every form, read without further checks.
    const std::string_view trimmed = TrimView(text);
    if (!trimmed.empty()) {
        const bool negative = trimmed.front() == '-';
        const char* begin = trimmed.data() + (negative || trimmed.front() == '+' ? 1 : 0);
        const char* end = trimmed.data() + trimmed.size();
        T read = 0;
        if (begin < end && IsDigit(*begin) && IsDigit(end[-1]) && ReadShortDecimal(begin, end, read)) {
            value = negative ? -read : read;
            return TDecimalRead::Number;
        }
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
