#include "foundation/numbers/plural_form.h"

#include <cstdint>

std::string ChoosePluralForm(int n, const std::string& one, const std::string& few, const std::string& many)
{
    // Widened so that the magnitude of the smallest Integer is representable.
    std::int64_t count = n < 0 ? -static_cast<std::int64_t>(n) : n;
    if (count >= 5 && count <= 20)
        return many;
    std::int64_t last = count % 10;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}
