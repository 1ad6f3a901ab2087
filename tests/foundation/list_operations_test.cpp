#include "foundation/collections/list_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ApplyListOperation, TheFirstFlagOfOneFourTwoDecides)
{
    struct Case {
        uint8_t Flags;
        std::string Result;
    };
    // List "abcd" changed by Other "ecxa".
    const Case cases[] = {
        {0, "ecxa"},
        {1, "abcdex"},  // union, Other's order
        {4, "bdex"},    // a and c leave, e and x come
        {2, "bd"},      // subtraction
        {5, "abcdex"},  // 1 and 4: the union only
        {6, "bdex"},    // 4 before 2
        {3, "abcdex"},
    };
    for (const Case& c : cases) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        ApplyListOperation(list, std::vector<char>{'e', 'c', 'x', 'a'}, c.Flags);
        EXPECT_EQ(std::string(list.begin(), list.end()), c.Result) << int(c.Flags);
    }
}
