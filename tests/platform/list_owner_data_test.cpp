/*
 * Tests the owner-data mode of TCustomListView, where the list keeps only a row count and fills
 * each item it needs through OnData. The fixture's OnData counts its calls in Asked. It builds
 * each caption from Prefix and the row index, and subitem 0 from ten times the index, so a test
 * can tell from the text which row was asked for and when. Tests set a count, show or grab the
 * view so that it paints, and then read rows back through Items() or through the tree underneath.
 */
#include "gui_application_environment.h"

#include "platform/widgets/list_view.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program keeps the rows; the list asks for the ones it needs.
class OwnerData : public ::testing::Test {
protected:
    void SetUp() override
    {
        View.SetBounds(0, 0, 300, 200);
        View.Columns().Add()->SetWidth(120);
        View.Columns().Add()->SetWidth(120);
        View.SetOwnerData(true);
        View.OnData = [this](TObject*, TListItem* item) {
            ++Asked;
            const int i = item->Index();
            item->SetCaption(Prefix + std::to_string(i));
            item->SetSubItem(0, std::to_string(i * 10));
        };
    }

    TCustomListView View{nullptr};
    std::string Prefix = "Пункт ";
    int Asked = 0;
};

TEST_F(OwnerData, TheCountMakesRowsButNoItems)
{
    // Setting the count alone must not call OnData; Asked stays 0 until the view paints.
    View.Items().SetCount(20000);
    EXPECT_EQ(View.Items().Count(), 20000);
    EXPECT_EQ(Asked, 0);
    View.show();
    View.grab();
    // Only the rows on screen were asked for.
    EXPECT_GT(Asked, 0);
    // A 200-pixel-high view shows far fewer than 40 rows, so asking for all 20000 rows, or for a
    // large slice of them, fails here.
    EXPECT_LT(Asked, 40);
    EXPECT_EQ(View.Tree()->topLevelItem(0)->text(0).toStdString(), "Пункт 0");
    // Row 15000 is never on screen, so reading it calls OnData directly: the caption is "Пункт
    // 15000" and subitem 0 is 15000 * 10 = 150000.
    EXPECT_EQ(View.Items().Item(15000)->Caption(), "Пункт 15000");
    EXPECT_EQ(View.Items().Item(15000)->SubItem(0), "150000");
}

TEST_F(OwnerData, RowsShownAreAskedAgainAndFoundByPoint)
{
    View.Items().SetCount(50);
    View.show();
    View.grab();
    // Changing Prefix alone alters nothing shown until a repaint calls OnData again, so the new
    // prefix in row 2 proves shown rows are asked again rather than kept.
    Prefix = "Станция ";
    View.Tree()->viewport()->update();
    View.grab();
    EXPECT_EQ(View.Tree()->topLevelItem(2)->text(0).toStdString(), "Станция 2");
    TListItem* item = View.Items().Item(3);
    TRect r = item->DisplayRect(drBounds);
    EXPECT_EQ(View.GetItemAt(10, (r.Top + r.Bottom) / 2), item);
    View.SetSelected(item);
    EXPECT_EQ(View.Selected(), item);
}

TEST_F(OwnerData, ShrinkingGrowingAndLeavingTheMode)
{
    View.Items().SetCount(30);
    // Reading row 25 makes it exist before the shrink, so cutting the count to 10 must drop a row
    // that was already filled.
    View.Items().Item(25);
    View.Items().SetCount(10);
    EXPECT_EQ(View.Items().Count(), 10);
    EXPECT_EQ(View.Tree()->topLevelItemCount(), 10);
    View.Items().SetCount(12);
    EXPECT_EQ(View.Items().Item(11)->Caption(), "Пункт 11");
    // In the mode, deleting a row lowers the count of tree rows by one, from 12 to 11.
    View.Items().Delete(0);
    EXPECT_EQ(View.Tree()->topLevelItemCount(), 11);
    // Leaving the mode drops every row, in the list and in the tree.
    View.SetOwnerData(false);
    EXPECT_EQ(View.Items().Count(), 0);
    EXPECT_EQ(View.Tree()->topLevelItemCount(), 0);
    // Out of the mode the count appends and deletes ordinary items.
    View.Items().SetCount(3);
    EXPECT_EQ(View.Items().Item(2)->Caption(), "");
}

} // namespace
