// The progress window's width and bar place for a text: the text, the bar
// and the hint in a row, 8 pixels (the text's left edge) apart and from
// both ends.

#include "editor/dialogs/progress_window_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressWindowLayout, WidensWithTheTextAndTheHint)
{
    // The window as designed: text at x 8, bar 329 wide, hint 70 wide.
    struct TCase {
        int TextWidth;
        bool Hint;
        int ClientWidth;
        int BarLeft;
    };
    const TCase cases[] = {
        {0, false, 353, 16},   // 8 + 0 + 8 + 329 + 8
        {100, false, 453, 116},
        {100, true, 531, 116}, // 453 + 70 + 8
        {317, true, 748, 333},
    };
    for (const TCase& c : cases) {
        const TProgressWindowLayout layout = ProgressWindowLayout(8, c.TextWidth, 329, c.Hint, 70);
        EXPECT_EQ(layout.ClientWidth, c.ClientWidth) << c.TextWidth << " " << c.Hint;
        EXPECT_EQ(layout.BarLeft, c.BarLeft) << c.TextWidth;
    }
}

TEST(ProgressWindowLayout, TheHintWidthCountsOnlyWhenShown)
{
    EXPECT_EQ(ProgressWindowLayout(8, 50, 329, false, 70).ClientWidth,
              ProgressWindowLayout(8, 50, 329, true, 70).ClientWidth - 78);
}

} // namespace
