#pragma once
// The decimal digits of a floating-point value, rounded the way the number
// formatters show them: the value's 18 leading significant digits (rounded
// to nearest from its exact binary value), rounded half away from zero to
// Precision significant digits, then half away from zero to Decimals places
// after the decimal point. So 0.125 with 2 decimals gives 0.13, and 2.675
// (stored as 2.67499999999999982...) gives 2.67 with 18 digits but 2.68 with
// 15 digits (2.67500000000000) and 2 decimals.

#include <string>

// Value = 0.Digits x 10^Exponent, so 12.5 is Digits "125", Exponent 2 and
// 0.05 is Digits "5", Exponent -1. Digits has no trailing zeros; a value
// that rounds to zero has no digits, Exponent 0 and no sign.
struct TFloatRec {
    int Exponent = 0;
    bool Negative = false;
    std::string Digits;
};

// The most significant digits a value ever gets (the Extended type's).
constexpr int MaxFloatPrecision = 18;

// Digits of Value: at most Precision significant digits (clamped to
// 1..MaxFloatPrecision) and no digit beyond Decimals (>= 0) places after the
// decimal point. Infinities and NaN have no digits: callers show them.
TFloatRec FloatToDecimal(long double Value, int Precision, int Decimals);
