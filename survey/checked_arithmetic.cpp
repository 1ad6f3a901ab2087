/*
 * Wraps four operations so that a domain failure comes back as an empty optional, which the caller
 * replaces with its own fall-back value.
 */
#include "survey/checked_arithmetic.h"

#include "foundation/numbers/values.h"

#include <cmath>

std::optional<double> CheckedDivide(double Dividend, double Divisor)
{
    // This test comes before the zero test, so a NaN divisor yields NaN rather than an empty
    // result.
    if (std::isnan(Dividend) || std::isnan(Divisor))
        return NaN;
    if (IsZeroValue(Divisor))
        return std::nullopt;
    const double q = Dividend / Divisor;
    // A nonzero divisor can still overflow the quotient: 1e300 / 1e-10 is infinite.
    if (std::isinf(q))
        return std::nullopt;
    return q;
}

std::optional<double> CheckedArcSin(double X)
{
    if (std::fabs(X) > 1)
        return std::nullopt;
    return std::asin(X);
}

std::optional<double> CheckedArcCos(double X)
{
    if (std::fabs(X) > 1)
        return std::nullopt;
    return std::acos(X);
}

std::optional<double> CheckedSqrt(double X)
{
    if (X < 0)
        return std::nullopt;
    return std::sqrt(X);
}
