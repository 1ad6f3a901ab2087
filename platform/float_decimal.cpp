/*
 * Converts a floating value into a record of decimal digits, a decimal exponent and a sign. It
 * takes Precision significant digits from std::to_chars in scientific form, rounds again half away
 * from zero at Decimals places after the point, and strips trailing zeros. Zero, infinities, NaN
 * and values that round away to nothing return an empty record.
 */
#include "platform/float_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

TFloatRec FloatToDecimal(long double Value, int Precision, int Decimals)
{
    TFloatRec rec;
    if (Value == 0 || !std::isfinite(Value))
        return rec;
    Precision = std::clamp(Precision, 1, MaxFloatPrecision);
    Decimals = std::max(Decimals, 0);

    // "d.ddde+x": Precision digits, rounded to nearest from the exact value.
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, std::fabs(Value),
                                    std::chars_format::scientific, Precision - 1).ptr;
    const std::string_view sci(text, end - text);
    const size_t e = sci.find('e');
    rec.Digits.assign(sci.substr(0, 1));
    if (e > 2)
        rec.Digits.append(sci.substr(2, e - 2));
    int exponent = 0;
    const char* power = text + e + 1;
    std::from_chars(*power == '+' ? power + 1 : power, end, exponent);
    // Exponent counts the digits before the point, so 1.23e+2 gives digits "123" and Exponent 3,
    // meaning 0.123 times 10^3.
    rec.Exponent = exponent + 1;

    // Half away from zero at the last place the decimals allow.
    const long long keep = static_cast<long long>(rec.Exponent) + Decimals;
    if (keep < static_cast<long long>(rec.Digits.size())) {
        // As an example, digits "9996" with Exponent 0 and Decimals 3 keep "999". The 6 rounds
        // them up to "1000" with Exponent 1, which the zero-stripping below turns into "1".
        const bool up = keep >= 0 && rec.Digits[keep] >= '5';
        rec.Digits.resize(std::max(keep, 0LL));
        if (up) {
            size_t i = rec.Digits.size();
            while (i > 0 && rec.Digits[i - 1] == '9')
                rec.Digits[--i] = '0';
            if (i > 0) {
                ++rec.Digits[i - 1];
            } else {
                rec.Digits.insert(rec.Digits.begin(), '1');
                ++rec.Exponent;
            }
        }
    }
    while (!rec.Digits.empty() && rec.Digits.back() == '0')
        rec.Digits.pop_back();
    if (rec.Digits.empty())
        return TFloatRec{};
    rec.Negative = std::signbit(Value);
    return rec;
}
