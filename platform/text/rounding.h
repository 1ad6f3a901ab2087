#pragma once
// Rounding of reals to integers as the program expects it: to the nearest
// integer, ties to even, and saturating at the ends of the integer range
// instead of overflowing. A NaN rounds to 0.

#include <cstdint>

int32_t RoundToInt32(long double x);
int64_t RoundToInt64(long double x);

// Number * Numerator / Denominator computed in 64 bits and rounded to the
// nearest integer, halves away from zero; -1 for a zero Denominator or a
// result outside the 32-bit range.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator);
