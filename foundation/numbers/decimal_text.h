#pragma once
// Building blocks of the number texts. They write fixed-point digits with "."
// as the separator, whatever the C locale says, and the formatters switch to
// the user's separator as their last step, so that cutting and padding work
// on plain ASCII.

#include <string>

// Value with Decimals (>= 0) decimals, rounded half to even from its exact
// binary value; "inf", "-inf" or "nan" for a value that is not finite.
std::string FixedDigits(long double Value, int Decimals);

// Value with Decimals decimals after rounding to at most 15 significant
// digits; the places beyond those digits read "0". A value with more than 15
// integer digits comes in exponent form, as "1.5E+20". A text whose digits
// are all zero carries no minus sign.
std::string SignificantFixedDigits(long double Value, int Decimals);

// Removes the trailing "0" characters of a fraction, then a "." left at the
// end. A text without "." or in exponent form is returned as it is.
std::string TrimFractionZeros(std::string Text);

// Text with its "." replaced by the user's decimal separator.
std::string WithDecimalSeparator(std::string Text);
