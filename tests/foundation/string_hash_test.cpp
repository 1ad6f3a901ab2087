/*
 * Checks that StringHash adds the text's length to the sum of its bytes, read as unsigned, and
 * reduces the total modulo n. For example, "Root" gives 424 and 424 mod 64 = 40, while the empty
 * text gives 0.
 */
#include "foundation/collections/string_hash.h"

#include <gtest/gtest.h>

TEST(StringHash, AddsTheLengthToTheSumOfTheBytes)
{
    struct Case {
        std::string_view text;
        int32_t n;
        int32_t hash;
    };
    const Case cases[] = {
        {"", 64, 0},
        {"A", 64, 2},                // 1 + 65 = 66
        {"Root", 64, 40},            // 4 + 82 + 111 + 111 + 116 = 424
        {"ab", 64, 5},               // 2 + 97 + 98 = 197
        {"ab", 7, 1},                // 197 = 28 x 7 + 1
        {"\xC4\xEE\xEC", 64, 33},    // bytes count unsigned: 3 + 196 + 238 + 236 = 673
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringHash(c.text, c.n), c.hash) << c.text;
}
