#include "gui_application_environment.h"

#include "platform/widgets/check_box.h"
#include "platform/widgets/radio_group.h"

#include <gtest/gtest.h>

namespace {

// Five buttons in two columns: three rows, the left column filled first.
// The inside is 200 - 2 * 8 = 184 pixels wide, 92 per column; the rows
// share 100 - 16 - 4 = 80 pixels, 26 each.
TEST(RadioGroup, ColumnsAreFilledFromTopToBottom)
{
    TRadioGroup group(nullptr);
    group.SetBounds(0, 0, 200, 100);
    group.SetItems({"a", "b", "c", "d", "e"});
    group.SetColumns(2);
    struct Place {
        int Left, Top, Width;
    };
    const Place places[] = {{8, 20, 92}, {8, 46, 92}, {8, 72, 92}, {100, 20, 92}, {100, 46, 92}};
    for (int i = 0; i < group.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group.Button(i)->Left(), places[i].Left);
        EXPECT_EQ(group.Button(i)->Top(), places[i].Top);
        EXPECT_EQ(group.Button(i)->Width(), places[i].Width);
    }
    group.SetItemIndex(3);
    EXPECT_EQ(group.ItemIndex(), 3);
    EXPECT_FALSE(group.Button(0)->Checked());
}

} // namespace
