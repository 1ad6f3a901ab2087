#include "foundation/number_format.h"

#include "foundation/decimal_text.h"
#include "foundation/values.h"
#include "platform/locale_format.h"
#include "platform/rounding.h"
#include "platform/trim.h"

#include <algorithm>
#include <charconv>
#include <cmath>

uint8_t DefaultNumberPrecision = 2;

namespace {
// The nearest Extended values to 1 + 1e-16 and 1 - 1e-16.
constexpr long double NudgeUp = 1.0000000000000001L;
constexpr long double NudgeDown = 0.9999999999999999L;

// 2^63: quotients at or beyond it have no 64-bit integer.
constexpr long double Int64Limit = 9223372036854775808.0L;

int Precision(int decimals) { return decimals < 0 ? DefaultNumberPrecision : decimals; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; false when there was none.
bool SkipDigits(const char*& p, const char* end)
{
    const char* start = p;
    while (p != end && IsDigit(*p))
        ++p;
    return p != start;
}

// [sign] digits ["." digits] [(E|e) [sign] digits], nothing else.
bool IsDecimalNumber(const std::string& text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    if (!SkipDigits(p, end))
        return false;
    if (p != end && *p == '.' && !SkipDigits(++p, end))
        return false;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (!SkipDigits(p, end))
            return false;
    }
    return p == end;
}
} // namespace

int32_t SafeFloor(long double X)
{
    return RoundToInt32(std::floor(X * (X > 0 ? NudgeUp : NudgeDown)));
}

int32_t SafeCeil(long double X)
{
    return RoundToInt32(std::ceil(X * (X > 0 ? NudgeDown : NudgeUp)));
}

long double RoundToStep(long double Value, long double Step)
{
    const long double quotient = Value / Step;
    if (!(std::fabs(quotient) < Int64Limit))
        return Value;
    return Step * RoundToInt64(quotient);
}

long double RoundNumber(int Decimals, long double Value)
{
    if (IsUndefinedExtended(Value))
        return Value;
    // The step is a Double, as the stored values are.
    const double step = static_cast<double>(std::pow(10.0L, -Precision(Decimals)));
    return RoundToStep(Value, step);
}

std::string FormatNumber(int Decimals, long double Value)
{
    if (IsUndefinedExtended(Value))
        return {};
    return WithDecimalSeparator(FixedDigits(Value, Precision(Decimals)));
}

std::string FormatNumberOrEmpty(int Decimals, long double Value)
{
    return IsUndefined(Value) ? std::string() : FormatNumber(Decimals, Value);
}

std::string FormatFloatLimited(int MaxLen, long double Value)
{
    MaxLen = std::max(MaxLen, 3);
    std::string text = SignificantFixedDigits(Value, MaxLen);
    const bool fixedForm = std::all_of(text.begin(), text.end(),
                                       [](char c) { return IsDigit(c) || c == '.' || c == '-'; });
    if (fixedForm) {
        const auto point = text.find('.');
        size_t cut = MaxLen;
        // Cut before the separator rather than inside the integer part.
        if (std::fabs(Value) >= 1 && point != std::string::npos && point + 1 > cut)
            cut = point;
        text.resize(std::min(text.size(), cut));
    }
    return WithDecimalSeparator(TrimFractionZeros(text));
}

long double ParseFloat(const std::string& S, long double Default)
{
    bool error = false;
    return ParseFloat(S, error, Default);
}

long double ParseFloat(const std::string& S, bool& Error, long double Default)
{
    std::string text = Trim(S);
    const std::string separator = DecimalSeparator();
    if (!separator.empty() && separator != ".") {
        for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
            text.replace(at, separator.size(), ".");
    }
    Error = true;
    if (!IsDecimalNumber(text))
        return Default;
    // The text is checked, so from_chars sees only the forms above; it reads
    // them without regard to the C locale and rounds correctly.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    long double value = 0;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    if (result.ec != std::errc())
        return Default;
    Error = false;
    return value;
}
