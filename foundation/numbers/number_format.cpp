#include "foundation/numbers/number_format.h"

#include "foundation/numbers/decimal_text.h"
#include "foundation/numbers/values.h"
#include "platform/text/decimal_reader.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

uint8_t DefaultNumberPrecision = 2;

namespace {
// 2^63: quotients at or beyond it have no 64-bit integer.
constexpr long double Int64Limit = 9223372036854775808.0L;

int Precision(int decimals) { return decimals < 0 ? DefaultNumberPrecision : decimals; }

// 10^-Decimals as a Double. The precisions a byte can hold come from a table
// made once by the same expression: adjustments round every coordinate, and
// an Extended power costs more than the rounding itself.
double DecimalStep(int Decimals)
{
    static const std::array<double, 256> steps = [] {
        std::array<double, 256> table{};
        for (int p = 0; p < 256; ++p)
            table[p] = static_cast<double>(std::pow(10.0L, -p));
        return table;
    }();
    if (Decimals >= 0 && Decimals < 256)
        return steps[Decimals];
    return static_cast<double>(std::pow(10.0L, -Decimals));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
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
    // Below 2^63 an Extended holds every integer, so rounding in place (ties
    // to even, as RoundToInt64) gives the 64-bit integer's value exactly,
    // without the trip through an integer register.
    return Step * std::rint(quotient);
}

long double RoundNumber(int Decimals, long double Value)
{
    if (IsUndefinedExtended(Value))
        return Value;
    // The step is a Double, as the stored values are.
    return RoundToStep(Value, DecimalStep(Precision(Decimals)));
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
    long double value = 0;
    Error = ReadDecimal(S, value, TDecimalPoint::DigitsBothSides) != TDecimalRead::Number;
    return Error ? Default : value;
}
