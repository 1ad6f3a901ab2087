/*
 * Builds the text of each standard number format from FloatToDecimal's digit record: General picks
 * a fixed or scientific layout, Exponent pads the mantissa to Precision digits, and Fixed writes
 * integer and decimal digits with optional grouping and currency symbol. DigitAt supplies '0' for
 * every place outside the record, which is how the layouts get their leading and trailing zeros.
 * FloatToStrF answers infinities and NaN before any of these run, and FloatToFixedText repeats
 * Fixed's layout with a fixed '.' and no switch to General.
 */
#include "platform/text/float_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/float_decimal.h"
#include "platform/text/locale_format.h"

namespace {
constexpr int NoDecimalLimit = std::numeric_limits<int>::max();

// The digit at Place of Rec's digit string, "0" outside it.
char DigitAt(const TFloatRec& Rec, long long Place)
{
    return Place >= 0 && Place < static_cast<long long>(Rec.Digits.size()) ? Rec.Digits[Place] : '0';
}

std::string ExponentText(int Exponent, bool AlwaysSigned, int MinDigits)
{
    std::string text = "E";
    if (Exponent < 0)
        text += '-';
    else if (AlwaysSigned)
        text += '+';
    const std::string digits = std::to_string(std::abs(Exponent));
    // Zeros go between the sign and the digits: exponent 5 with MinDigits 3 gives "E+005", and
    // MinDigits is held to 0..4.
    text.append(std::max<size_t>(std::clamp(MinDigits, 0, 4), digits.size()) - digits.size(), '0');
    return text + digits;
}

std::string Signed(const TFloatRec& Rec, const std::string& Text)
{
    return Rec.Negative ? "-" + Text : Text;
}

std::string General(long double Value, int Precision, int Digits)
{
    const TFloatRec rec = FloatToDecimal(Value, Precision, NoDecimalLimit);
    if (rec.Digits.empty())
        return "0";
    const std::string separator = DecimalSeparator();
    // Exponent counts integer digits (0.Digits×10^Exponent), so -4 still means at least 0.00001;
    // 1.5E20 has Digits "15" and Exponent 21 and goes scientific as "1.5E20".
    if (rec.Exponent > std::clamp(Precision, 1, MaxFloatPrecision) || rec.Exponent < -4) {
        std::string mantissa = rec.Digits.substr(0, 1);
        if (rec.Digits.size() > 1)
            mantissa += separator + rec.Digits.substr(1);
        return Signed(rec, mantissa + ExponentText(rec.Exponent - 1, false, Digits));
    }
    // 0.00012 has Digits "12" and Exponent -3, giving "0." plus three zeros plus "12".
    if (rec.Exponent <= 0)
        return Signed(rec, "0" + separator + std::string(-rec.Exponent, '0') + rec.Digits);
    std::string text;
    for (int i = 0; i < rec.Exponent; ++i)
        text += DigitAt(rec, i);
    if (static_cast<int>(rec.Digits.size()) > rec.Exponent)
        text += separator + rec.Digits.substr(rec.Exponent);
    return Signed(rec, text);
}

std::string Exponent(long double Value, int Precision, int Digits)
{
    Precision = std::clamp(Precision, 1, MaxFloatPrecision);
    const TFloatRec rec = FloatToDecimal(Value, Precision, NoDecimalLimit);
    // A zero has no digits, so every place reads '0' with exponent 0, and it carries no sign.
    std::string text(1, DigitAt(rec, 0));
    if (Precision > 1)
        text += DecimalSeparator();
    for (int i = 1; i < Precision; ++i)
        text += DigitAt(rec, i);
    const int exponent = rec.Digits.empty() ? 0 : rec.Exponent - 1;
    return Signed(rec, text + ExponentText(exponent, true, Digits));
}

// Digits (ASCII) with Separator between groups of three from the right.
std::string GroupDigits(const std::string& Digits, const std::string& Separator)
{
    std::string text;
    for (size_t i = 0; i < Digits.size(); ++i) {
        // Seven digits "1234567" get the separator before positions 1 and 4, so a blank separator
        // gives "1 234 567".
        if (i > 0 && (Digits.size() - i) % 3 == 0)
            text += Separator;
        text += Digits[i];
    }
    return text;
}

std::string WithCurrency(const std::string& Amount)
{
    const TCurrencyFormat currency = CurrencyFormat();
    const std::string gap = currency.Spaced ? " " : "";
    return currency.SymbolFirst ? currency.Symbol + gap + Amount : Amount + gap + currency.Symbol;
}

std::string Fixed(long double Value, TFloatFormat Format, int Precision, int Digits)
{
    Precision = std::clamp(Precision, 1, MaxFloatPrecision);
    Digits = std::clamp(Digits, 0, MaxFloatPrecision);
    const TFloatRec rec = FloatToDecimal(Value, Precision, Digits);
    // More integer digits than Precision would leave padding zeros in the integer part, so the
    // general layout takes over.
    if (rec.Exponent > Precision)
        return General(Value, Precision, Digits);
    std::string text;
    for (int i = 0; i < rec.Exponent; ++i)
        text += DigitAt(rec, i);
    if (text.empty())
        text = "0";
    if (Format != ffFixed)
        text = GroupDigits(text, GroupSeparator());
    if (Digits > 0) {
        text += DecimalSeparator();
        // Places left of the first digit read '0' through DigitAt: 0.05 (Digits "5", Exponent -1)
        // at two decimals writes places -1 and 0, giving "05".
        for (int i = 0; i < Digits; ++i)
            text += DigitAt(rec, static_cast<long long>(rec.Exponent) + i);
    }
    if (Format == ffCurrency)
        text = WithCurrency(text);
    // The sign goes in front of the currency symbol too, as in "-$1,234.50".
    return Signed(rec, text);
}
} // namespace

std::string FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits)
{
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value > 0 ? "INF" : "-INF";
    switch (Format) {
    case ffGeneral:
        return General(Value, Precision, Digits);
    case ffExponent:
        return Exponent(Value, Precision, Digits);
    case ffFixed:
    case ffNumber:
    case ffCurrency:
        return Fixed(Value, Format, Precision, Digits);
    }
    return General(Value, Precision, Digits);
}

std::string FloatToFixedText(long double Value, int Digits)
{
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value > 0 ? "INF" : "-INF";
    Digits = std::clamp(Digits, 0, MaxFloatPrecision);
    const TFloatRec rec = FloatToDecimal(Value, MaxFloatPrecision, Digits);
    std::string text;
    // With 18 significant digits and the missing integer places filled by DigitAt, 1e20 is written
    // as "1" followed by twenty zeros.
    for (int i = 0; i < rec.Exponent; ++i)
        text += DigitAt(rec, i);
    if (text.empty())
        text = "0";
    if (Digits > 0) {
        text += '.';
        for (int i = 0; i < Digits; ++i)
            text += DigitAt(rec, static_cast<long long>(rec.Exponent) + i);
    }
    return Signed(rec, text);
}
