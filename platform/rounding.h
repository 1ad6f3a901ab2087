#pragma once
// Rounding of reals to integers as the program expects it: to the nearest
// integer, ties to even, and saturating at the ends of the integer range
// instead of overflowing. A NaN rounds to 0.

#include <cstdint>

int32_t RoundToInt32(long double x);
int64_t RoundToInt64(long double x);
