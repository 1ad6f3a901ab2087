/*
 * Checks ChoosePluralForm: 0 and 5 to 20 take Many, and others go by the last digit, so 111 is
 * One. Negatives follow their magnitude, and INT_MIN gives Many.
 */
#include "foundation/numbers/plural_form.h"

#include <gtest/gtest.h>

#include <climits>

TEST(PluralForm, FiveToTwentyTakeManyElseTheLastDigitDecides)
{
    struct TCase {
        int n;
        const char* form;
    } cases[] = {
        {1, "One"}, {2, "Few"}, {4, "Few"}, {5, "Many"}, {11, "Many"}, {12, "Many"}, {20, "Many"},
        {21, "One"}, {22, "Few"}, {25, "Many"}, {0, "Many"}, {111, "One"}, {112, "Few"},
        {-3, "Few"}, {-21, "One"},
        {INT_MIN, "Many"},  // 2147483648 ends in 8
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChoosePluralForm(c.n, "One", "Few", "Many"), c.form) << c.n;
}
