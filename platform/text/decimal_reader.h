#pragma once
// The one reader of decimal number texts: blanks around the number, an
// optional sign, digits with an optional point, an optional exponent (E or e,
// optional sign, digits), and nothing else, so that "inf", "nan",
// hexadecimal text and the C library's other forms are refused. The point is
// "." or the user's decimal separator.

#include <string_view>

// Where a point needs digits: "0.5" and "5.0" only, or also "+.5" and "5.".
enum class TDecimalPoint { DigitsBothSides, DigitsEitherSide };

// What ReadDecimal found in the text.
enum class TDecimalRead {
    Number,    // Value holds the number, correctly rounded
    NotNumber, // the text is none of the forms above; Value is untouched
    Overflow,  // too large in magnitude for the type; Value is untouched
    Underflow, // too small in magnitude for the type; Value is zero with the text's sign
};

// Text read as a Double or an Extended value.
TDecimalRead ReadDecimal(std::string_view Text, double& Value, TDecimalPoint Point);
TDecimalRead ReadDecimal(std::string_view Text, long double& Value, TDecimalPoint Point);
// Text read as an Extended value and rounded to a Double: the Double that
// the Extended reading converts to, found without Extended arithmetic for
// short decimals.
TDecimalRead ReadDecimalThroughExtended(std::string_view Text, double& Value, TDecimalPoint Point);
