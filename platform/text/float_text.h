#pragma once
// Floating-point values as text in the standard number formats, with the
// user's decimal and group separators and digits rounded as FloatToDecimal
// rounds them. Infinities and NaN read "INF", "-INF" and "NAN" in every
// format; a value that rounds to zero never carries a minus sign.

#include <string>

enum TFloatFormat {
    // The shorter of fixed and scientific notation with at most Precision
    // significant digits and no trailing zeros: fixed when the value has at
    // most Precision integer digits and is at least 0.00001 ("1234.5",
    // "0.00012"), else scientific ("1.5E20", "1E-7") with at least Digits
    // (0..4) exponent digits and a sign only for negative exponents.
    ffGeneral,
    // "-d.ddd...E+ddd": Precision significant digits, the exponent always
    // signed and with at least Digits (0..4) digits.
    ffExponent,
    // "-ddd.ddd" with Digits (0..18) decimals. A value with more than
    // Precision integer digits comes in the general format instead.
    ffFixed,
    // ffFixed with group separators: "-d ddd ddd,dd".
    ffNumber,
    // ffNumber with the locale's currency symbol: "1 234,50 ₽", "-$1,234.50".
    ffCurrency,
};

// Value in Format; Precision is clamped to 1..18 significant digits.
std::string FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits);

// "-ddd.ddd" with Digits (0..18) decimals, "." as the separator whatever
// the locale and every integer digit written out however large the value:
// numbers for the files of other programs.
std::string FloatToFixedText(long double Value, int Digits);
