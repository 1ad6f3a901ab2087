// The extended tree view inside a scroll box: the box scrolls so the
// selected row shows, and the drop mark stops at the box's visible right.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "controls/trees/ex_tree_view.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/scroll_box.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes DragOver callable from the drop-mark test and keeps the base constructors, so the fixture
// can build the tree with a null parent.
class TrackedTree : public TExTreeView {
public:
    using TExTreeView::DragOver;
    using TExTreeView::TExTreeView;
};

// Places a 200 x 900 tree at y 10 inside a 300 x 100 box, with 30 one-item rows except row 20,
// which is eight items tall and so taller than the box's client area.
class TreeInScrollBox : public testing::Test {
protected:
    TreeInScrollBox()
    {
        SetSystemColorTable(ClassicSystemColors());
        Box.SetBounds(0, 0, 300, 100);
        Tree.SetParent(&Box);
        Tree.SetShowScrollers(false);
        Tree.SetBounds(0, TreeTop, 200, 900);
        // The lambda reads Tall when a node is measured, so until Tall is assigned it is nullptr
        // and every factor is 1; that is why the heights are recomputed only after Tall is set.
        Tree.OnMeasureNode = [this](TObject*, TTreeNode* node, int&, int& factor, int&, int&, bool&) {
            factor = node == Tall ? TallFactor : 1;
        };
        for (int i = 0; i < 30; ++i)
            Rows.push_back(Tree.Items().Add(nullptr, "Ход " + std::to_string(i)));
        Tall = Rows[20];
        Tree.UpdateNodeHeights();
        Box.show();
        // The box is shown and its events processed before the scroll bars are updated, so their
        // ranges come from the realised geometry.
        QCoreApplication::processEvents();
        Box.UpdateScrollBars();
    }
    ~TreeInScrollBox() override { SetSystemColorTable(std::nullopt); }

    // The top of row I in the box's content, the rows before the tall one
    // being one item high.
    int RowTop(int i) const
    {
        const int item = Tree.ItemHeight();
        // Rows after 20 are pushed down by the seven extra items of the tall row; e.g. RowTop(22)
        // is 10 + FirstRowTop + 29 items. FirstRowTop stays 0 until a test reads it from row 0.
        return TreeTop + FirstRowTop + i * item + (i > 20 ? (TallFactor - 1) * item : 0);
    }

    static constexpr int TreeTop = 10;
    static constexpr int TallFactor = 8;
    TScrollBox Box{nullptr};
    TrackedTree Tree{nullptr};
    std::vector<TTreeNode*> Rows;
    TTreeNode* Tall = nullptr;
    int FirstRowTop = 0;
};

TEST_F(TreeInScrollBox, TheSelectionIsScrolledIntoTheBox)
{
    Tree.AutoTrackInParent = true;
    // Read before the cases are built, since every expected value comes from RowTop.
    FirstRowTop = Rows[0]->DisplayRect(false).Top;
    const int item = Tree.ItemHeight();
    const int client = Box.ClientHeight();
    // The tall cases need a row that cannot fit, so that the box aligns its top rather than its
    // bottom.
    ASSERT_GT(item * TallFactor, client);
    struct Case {
        const char* Name;
        int Row;
        int Expected;
    };
    // The cases run in order and each starts from the previous scroll position: a row below is
    // brought in by aligning its bottom (the next row's top) with the box's bottom, a row above by
    // aligning its top, and an already visible row leaves the position unchanged.
    const Case cases[] = {
        {"below", 10, RowTop(11) - client},
        {"already visible", 9, RowTop(11) - client},
        {"above", 2, RowTop(2)},
        {"already visible at the top", 3, RowTop(2)},
        {"taller than the box, below", 20, RowTop(20)},
        {"after the tall row", 21, RowTop(22) - client},
        {"taller than the box, above", 20, RowTop(20)},
    };
    for (const Case& c : cases) {
        Rows[c.Row]->SetSelected(true);
        EXPECT_EQ(Box.VertScrollPosition(), c.Expected) << c.Name;
        // Scrolling the box moves the tree up by the same amount.
        EXPECT_EQ(Tree.Top(), TreeTop - c.Expected) << c.Name;
    }
}

TEST_F(TreeInScrollBox, WithoutTrackingTheBoxStays)
{
    // AutoTrackInParent is never set in this test, so selecting a row far below must leave the box
    // at 0.
    Rows[25]->SetSelected(true);
    EXPECT_EQ(Box.VertScrollPosition(), 0);
}

TEST_F(TreeInScrollBox, PositionsStayWithinTheContent)
{
    // At 150 wide the 200-wide tree needs horizontal scrolling; events are processed so the new
    // size takes effect.
    Box.SetBounds(0, 0, 150, 100);
    QCoreApplication::processEvents();
    // Positions are clamped: below 0 to 0, and past the end to the content extent (10 + 900 high,
    // 200 wide) minus the client size.
    Box.SetVertScrollPosition(-5);
    EXPECT_EQ(Box.VertScrollPosition(), 0);
    Box.SetVertScrollPosition(100000);
    EXPECT_EQ(Box.VertScrollPosition(), TreeTop + 900 - Box.ClientHeight());
    Box.SetHorzScrollPosition(100000);
    EXPECT_EQ(Box.HorzScrollPosition(), 200 - Box.ClientWidth());
}

TEST_F(TreeInScrollBox, TheDropMarkEndsAtTheVisibleRightOfTheBox)
{
    Box.SetBounds(0, 0, 120, 100);
    QCoreApplication::processEvents();
    for (int scrolled : {0, 30}) {
        Box.SetHorzScrollPosition(scrolled);
        // The box's visible right edge in tree coordinates; it must lie inside the tree for the
        // clipping to show.
        const int right = Box.ClientWidth() + scrolled;
        ASSERT_LT(right, Tree.ClientWidth());
        const TRect row = Rows[1]->DisplayRect(false);
        bool accept = false;
        // Dragging over row 1, one pixel below its top, makes it the drop target.
        Tree.DragOver(&Tree, 60, row.Top + 1, dsDragMove, accept);
        ASSERT_EQ(Tree.DropMarkNode, Rows[1]);
        const QImage shot = Tree.grab().toImage();
        shot.save(PicturePath(QString("ex_tree_view_drop_mark_in_box_%1.png").arg(scrolled)));
        // The mark's line along the row top is black up to the visible right edge and not beyond
        // it.
        EXPECT_EQ(QColor(shot.pixel(right - 1, row.Top)), QColor(Qt::black)) << scrolled;
        EXPECT_NE(QColor(shot.pixel(right + 1, row.Top)), QColor(Qt::black)) << scrolled;
        // Clearing the mark keeps it out of the picture taken at the next scroll position.
        Tree.SetDropMark(nullptr, 0);
    }
}

} // namespace
