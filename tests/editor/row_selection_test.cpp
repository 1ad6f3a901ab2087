// Building the row selection click by click.

#include "editor/pages/row_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<int>;

// Shift fills a sorted run, Ctrl toggles one row, and a plain click replaces the selection.
TEST(RowSelection, ShiftExtendsCtrlTogglesAPlainClickSelectsOneRow)
{
    Rows list{2, 4};
    // 7 lies above the largest selected row, 4, so the run starts at the smallest, 2.
    ToggleRowSelection(7, list, true, false);
    EXPECT_EQ(list, (Rows{2, 3, 4, 5, 6, 7}));
    // 1 lies below the largest, 7, so the run goes from 1 up to 7.
    ToggleRowSelection(1, list, true, false);
    EXPECT_EQ(list, (Rows{1, 2, 3, 4, 5, 6, 7}));
    ToggleRowSelection(3, list, false, true);
    EXPECT_EQ(list, (Rows{1, 2, 4, 5, 6, 7}));
    // Re-adding 3 appends it unsorted at the end, so only the size and the last row are checked.
    ToggleRowSelection(3, list, false, true);
    EXPECT_EQ(list.size(), 7u);
    EXPECT_EQ(list.back(), 3);
    ToggleRowSelection(5, list, false, false);
    EXPECT_EQ(list, (Rows{5}));
}

TEST(RowSelection, ShiftFillsFromTheNearestEnd)
{
    Rows list{9, 3};
    ToggleRowSelection(5, list, true, false);  // below the largest: from 5 up to 9
    EXPECT_EQ(list, (Rows{3, 5, 6, 7, 8, 9}));
    ToggleRowSelection(9, list, true, true);  // at the largest: from the smallest up to 9
    EXPECT_EQ(list, (Rows{3, 4, 5, 6, 7, 8, 9}));
}

TEST(RowSelection, AnEmptySelectionStartsWithTheClickedRow)
{
    // On an empty selection, every modifier combination yields only the clicked row.
    for (bool shift : {false, true})
        for (bool ctrl : {false, true}) {
            Rows list;
            ToggleRowSelection(4, list, shift, ctrl);
            EXPECT_EQ(list, (Rows{4}));
        }
}

} // namespace
