#include "platform/text/rounding.h"

#include <cmath>
#include <limits>

namespace {
template <typename Int>
Int RoundSaturating(long double x)
{
    if (std::isnan(x))
        return 0;
    // rint rounds ties to even in the default rounding mode, which the
    // program never changes; unlike nearbyint it may raise the inexact flag,
    // which nothing reads, and so it compiles to one instruction.
    const long double r = std::rint(x);
    if (r >= static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (r <= static_cast<long double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(r);
}
} // namespace

int32_t RoundToInt32(long double x) { return RoundSaturating<int32_t>(x); }
int64_t RoundToInt64(long double x) { return RoundSaturating<int64_t>(x); }

int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator)
{
    if (Denominator == 0)
        return -1;
    const int64_t product = int64_t(Number) * Numerator;
    const int64_t divisor = Denominator < 0 ? -int64_t(Denominator) : Denominator;
    const int64_t dividend = Denominator < 0 ? -product : product;
    const int64_t half = divisor / 2;
    const int64_t q = dividend >= 0 ? (dividend + half) / divisor : -((-dividend + half) / divisor);
    if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min())
        return -1;
    return int32_t(q);
}
