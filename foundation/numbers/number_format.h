#pragma once
// Rounding, text forms and reading of numbers (lengths, coordinates, any
// Extended value).
//
// Texts use the user's decimal separator and no digit grouping; the reader
// accepts that separator and ".". Values are Extended (long double) and are
// computed in that precision.

#include <cstdint>
#include <string>

// Decimals of numbers wherever a caller passes a negative count; 2 at start.
extern uint8_t DefaultNumberPrecision;

// Floor and ceiling to a 32-bit integer after a nudge of one part in 1e16
// away from the integer boundary, so that a quotient a few rounding units
// short of an integer still counts as that integer. Beyond the 32-bit range
// the result saturates; a NaN gives 0.
int32_t SafeFloor(long double X);
int32_t SafeCeil(long double X);

// Value rounded to the nearest multiple of Step, ties to even. A Value whose
// quotient by Step lies beyond the 64-bit integer range (UndefinedValue and
// infinities among them) comes back unchanged.
long double RoundToStep(long double Value, long double Step);

// Value rounded to Decimals decimals (a negative count takes
// DefaultNumberPrecision); an undefined Extended comes back unchanged.
long double RoundNumber(int Decimals, long double Value);

// Fixed-point text with Decimals decimals (negative: DefaultNumberPrecision),
// "-" for negative values; empty for NaN or an undefined Extended. A Double
// UndefinedValue is an ordinary number here: see FormatNumberOrEmpty.
std::string FormatNumber(int Decimals, long double Value);

// FormatNumber, but empty for every undefined value (NaN, +-UndefinedValue).
std::string FormatNumberOrEmpty(int Decimals, long double Value);

// Fixed-point text of at most MaxLen characters (MaxLen at least 3) with
// trailing fraction zeros removed; the integer part is never cut. Values
// with more than 15 integer digits come in exponent form, uncut.
std::string FormatFloatLimited(int MaxLen, long double Value);

// The number in S: optional sign, digits, optional "." and fraction digits,
// optional exponent (E or e, optional sign, digits), blanks around allowed,
// the user's separator accepted in place of ".". Anything else (also "inf",
// "nan", hexadecimal text and values beyond the Extended range) gives
// Default; Error tells whether that happened.
long double ParseFloat(const std::string& S, long double Default = 0);
long double ParseFloat(const std::string& S, bool& Error, long double Default = 0);
