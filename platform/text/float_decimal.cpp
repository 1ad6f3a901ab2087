/*
 * Turns a long double into TFloatRec digits: std::to_chars writes 18 significant digits in
 * scientific form, the digits and exponent are lifted from that text, and RoundDigits cuts them
 * first to Precision significant digits, then to Decimals places after the point, before trailing
 * zeros are dropped.
 */
#include "platform/text/float_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
// Cuts Rec's digits to the first Keep, rounding half away from zero; a
// carry out of the first digit moves the exponent.
void RoundDigits(TFloatRec& Rec, long long Keep)
{
    if (Keep >= static_cast<long long>(Rec.Digits.size()))
        return;
    // A negative Keep cuts left of every digit, so all digits go and nothing rounds up: 0.001
    // (Digits "1", Exponent -2) at one decimal gets Keep -1 and reads as zero.
    const bool up = Keep >= 0 && Rec.Digits[Keep] >= '5';
    Rec.Digits.resize(std::max(Keep, 0LL));
    if (!up)
        return;
    size_t i = Rec.Digits.size();
    while (i > 0 && Rec.Digits[i - 1] == '9')
        Rec.Digits[--i] = '0';
    if (i > 0) {
        ++Rec.Digits[i - 1];
    } else {
        Rec.Digits.insert(Rec.Digits.begin(), '1');
        ++Rec.Exponent;
    }
}
} // namespace

TFloatRec FloatToDecimal(long double Value, int Precision, int Decimals)
{
    TFloatRec rec;
    if (Value == 0 || !std::isfinite(Value))
        return rec;

    // "d.ddde+x" with 18 digits, rounded to nearest from the exact value.
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, std::fabs(Value),
                                    std::chars_format::scientific, MaxFloatPrecision - 1).ptr;
    const std::string_view sci(text, end - text);
    const size_t e = sci.find('e');
    rec.Digits.assign(sci.substr(0, 1));
    rec.Digits.append(sci.substr(2, e - 2));
    int exponent = 0;
    const char* power = text + e + 1;
    std::from_chars(*power == '+' ? power + 1 : power, end, exponent);
    // d.ddd×10^x is 0.dddd×10^(x+1), so 12.5 ("1.25…e+01") gets Exponent 2.
    rec.Exponent = exponent + 1;

    RoundDigits(rec, std::clamp(Precision, 1, MaxFloatPrecision));
    RoundDigits(rec, static_cast<long long>(rec.Exponent) + std::max(Decimals, 0));
    while (!rec.Digits.empty() && rec.Digits.back() == '0')
        rec.Digits.pop_back();
    if (rec.Digits.empty())
        return TFloatRec{};
    rec.Negative = std::signbit(Value);
    return rec;
}
