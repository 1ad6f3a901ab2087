/*
 * Writes long double values as fixed-point ASCII with std::to_chars, then trims the text or gives
 * it the user's decimal separator. SignificantFixedDigits finds the exponent from a 15-digit
 * scientific form, takes only the significant decimals from FixedDigits and pads the rest with
 * zeros.
 */
#include "foundation/numbers/decimal_text.h"

#include "platform/text/locale_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Integer digits of the largest long double, with room for sign and point.
constexpr int MaxIntegerText = 4940;

constexpr int SignificantDigits = 15;

bool AllDigitsZero(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c < '1' || c > '9'; });
}
} // namespace

std::string FixedDigits(long double Value, int Decimals)
{
    std::string text(MaxIntegerText + std::max(Decimals, 0), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), Value,
                                      std::chars_format::fixed, std::max(Decimals, 0));
    text.resize(result.ptr - text.data());
    return text;
}

std::string SignificantFixedDigits(long double Value, int Decimals)
{
    if (!std::isfinite(Value))
        return FixedDigits(Value, 0);

    // The scientific form rounded to 15 digits tells where the last
    // significant digit stands, carries such as 9.99...9 -> 10 included.
    char sci[64];
    const auto end = std::to_chars(sci, sci + sizeof sci, Value, std::chars_format::scientific,
                                   SignificantDigits - 1).ptr;
    const std::string mantissa(sci, std::find(sci, end, 'e'));
    int exponent = 0;
    const char* e = std::find(sci, end, 'e') + 1;
    std::from_chars(*e == '+' ? e + 1 : e, end, exponent);

    if (exponent >= SignificantDigits)
        return TrimFractionZeros(mantissa) + "E+" + std::to_string(exponent);

    // For 123.456789 the exponent is 2, so 12 decimals are significant. With Decimals 15 the text
    // gets 12 decimals and then three "0".
    const int significantDecimals = SignificantDigits - 1 - exponent;
    std::string text;
    if (significantDecimals <= Decimals) {
        text = FixedDigits(Value, significantDecimals);
        // With exponent 14, all 15 digits are integer digits, so FixedDigits writes no point and
        // one is added before the padding.
        if (significantDecimals == 0 && Decimals > 0)
            text += '.';
        text.append(Decimals - significantDecimals, '0');
    } else {
        text = FixedDigits(Value, Decimals);
    }
    // A small negative value can round to "-0.000", and so can -0 itself; dropping the sign makes
    // every zero read alike.
    if (text.front() == '-' && AllDigitsZero(text))
        text.erase(0, 1);
    return text;
}

std::string TrimFractionZeros(std::string Text)
{
    if (Text.find('.') == std::string::npos || Text.find('E') != std::string::npos)
        return Text;
    // The "." found above stops this loop, so it cannot empty the text.
    while (Text.back() == '0')
        Text.pop_back();
    if (Text.back() == '.')
        Text.pop_back();
    return Text;
}

std::string WithDecimalSeparator(std::string Text)
{
    const auto point = Text.find('.');
    if (point != std::string::npos)
        Text.replace(point, 1, DecimalSeparator());
    return Text;
}
