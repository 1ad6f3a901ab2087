#pragma once
// A cheap hash that spreads names over a fixed number of buckets.

#include <cstdint>
#include <string_view>

// (length of S + the sum of its bytes as unsigned values) mod N; 0 for an
// empty S. N must be positive.
int32_t StringHash(std::string_view S, int32_t N);
