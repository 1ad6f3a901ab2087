#include "platform/rounding.h"

#include <cmath>
#include <limits>

namespace {
template <typename Int>
Int RoundSaturating(long double x)
{
    if (std::isnan(x))
        return 0;
    // nearbyint rounds ties to even in the default rounding mode, which the
    // program never changes.
    const long double r = std::nearbyint(x);
    if (r >= static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (r <= static_cast<long double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(r);
}
} // namespace

int32_t RoundToInt32(long double x) { return RoundSaturating<int32_t>(x); }
int64_t RoundToInt64(long double x) { return RoundSaturating<int64_t>(x); }
