#pragma once
// Markers of missing values and the tolerance tests every computation uses.
//
// An angle, coordinate or measurement that is not known is UndefinedValue
// (1.7e308) or NaN; IsUndefined accepts both and also -1.7e308. The empty
// NaN is the exact bit pattern the book file stores for an empty value.

#include <bit>
#include <cmath>
#include <cstdint>

inline constexpr double UndefinedValue = 1.7e308;
inline constexpr long double UndefinedExtended = 1.1e4932L;

// The NaN of an empty coordinate, height or length: bytes 00 00 00 00 00 00 F8 FF.
inline constexpr double NaN = std::bit_cast<double>(uint64_t{0xFFF8000000000000});

// The tolerance of the two tests below: Relative times the smaller of |a|
// and |b|, and never less than Relative. Plain comparisons rather than
// fmin and fmax, which are library calls for Extended values; they differ
// only for a NaN operand, whose difference no tolerance passes anyway.
template <typename Real>
Real SameTolerance(Real a, Real b, Real Relative)
{
    const Real low = std::fabs(a) < std::fabs(b) ? std::fabs(a) : std::fabs(b);
    const Real tol = low * Relative;
    return tol > Relative ? tol : Relative;
}

// Two Doubles are the same when they differ by at most 1e-12 relative to the
// smaller magnitude, and never by less than 1e-12 absolute.
inline bool SameValue(double a, double b) { return std::fabs(a - b) <= SameTolerance(a, b, 1e-12); }

// The same test for Extended values, at 1e-16.
inline bool SameExtended(long double a, long double b)
{
    return std::fabs(a - b) <= SameTolerance(a, b, 1e-16L);
}

// The nearest Extended values to 1 + 1e-16 and 1 - 1e-16: multiplying by
// them nudges a value a few rounding units off an integer boundary, so whole
// degrees, minutes and seconds (and floors) do not come out a hair short.
inline constexpr long double NudgeUp = 1.0000000000000001L;
inline constexpr long double NudgeDown = 0.9999999999999999L;

inline bool IsZeroValue(double x) { return std::fabs(x) <= 1e-12; }

inline bool IsUndefined(long double x)
{
    return std::isnan(x) || SameExtended(std::fabs(x), UndefinedValue);
}

inline bool IsUndefinedExtended(long double x)
{
    return std::isnan(x) || SameExtended(x, UndefinedExtended);
}

inline long double AddOrNaN(long double a, long double b)
{
    return std::isnan(a) || std::isnan(b) ? static_cast<long double>(NaN) : a + b;
}

inline long double AddOrUndefined(long double a, long double b)
{
    return IsUndefined(a) || IsUndefined(b) ? static_cast<long double>(UndefinedValue) : a + b;
}
