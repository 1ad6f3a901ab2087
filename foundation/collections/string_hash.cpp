#include "foundation/collections/string_hash.h"

int32_t StringHash(std::string_view S, int32_t N)
{
    // 64-bit sum: no string the program holds can overflow it.
    uint64_t sum = S.size();
    for (const char c : S)
        sum += static_cast<unsigned char>(c);
    return static_cast<int32_t>(sum % static_cast<uint64_t>(N));
}
