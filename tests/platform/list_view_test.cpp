/*
 * Tests TCustomListView and TCustomTreeView, which draw through a QTreeWidget: items, columns, hit
 * tests, scrolling, mouse events, selection, check marks and in-place caption editing. Each
 * fixture builds a small list or tree and shows it. Tests then drive the view through its own
 * calls or through the Qt widgets underneath, reached with findChild, Tree() and sent events, and
 * expect both paths to agree. Rectangles from DisplayRect and SubItemRect link the two: tests take
 * the middle of a row from them and feed it back to GetItemAt and GetHitTestInfoAt.
 */
#include "gui_application_environment.h"

#include "platform/text/text_fit.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/tree_view.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The caption editors over View that are shown.
int OpenEditors(QWidget& View)
{
    // Counts the line edits that are visible relative to View, not on screen, so an editor left
    // hidden after its edit closed is not counted.
    int count = 0;
    for (QLineEdit* editor : View.findChildren<QLineEdit*>())
        count += editor->isVisibleTo(&View) ? 1 : 0;
    return count;
}

class ListView : public ::testing::Test {
protected:
    void SetUp() override
    {
        View.SetBounds(0, 0, 300, 200);
        View.SetRowSelect(true);
        View.Columns().Add()->SetCaption("Номер");
        View.Columns().Add()->SetCaption("X");
        View.Columns().Items(0)->SetWidth(100);
        View.Columns().Items(1)->SetWidth(80);
        // The thirty adds sit between BeginUpdate and EndUpdate; the tests below rely only on the
        // finished list.
        View.Items().BeginUpdate();
        // Row i gets caption "Т" followed by i + 1 and subitem 100 + i, so row 3 is Т4 with
        // subitem "103".
        for (int i = 0; i < 30; ++i) {
            TListItem* item = View.Items().Add();
            item->SetCaption("Т" + std::to_string(i + 1));
            item->AddSubItem(std::to_string(100 + i));
        }
        View.Items().EndUpdate();
        View.show();
    }
    TCustomListView View{nullptr};
};

TEST_F(ListView, ItemsSubItemsAndColumns)
{
    EXPECT_EQ(View.Items().Count(), 30);
    EXPECT_EQ(View.Items().Item(3)->SubItem(0), "103");
    // A subitem index past those present gives an empty string, not an error.
    EXPECT_EQ(View.Items().Item(3)->SubItem(5), "");
    EXPECT_EQ(View.Columns().Count(), 2);
    // The second column added has ID 1.
    EXPECT_EQ(View.Columns().Items(1)->ID(), 1);
    EXPECT_EQ(View.Columns().Items(1)->Width(), 80);
    View.Items().Delete(0);
    // Deleting row 0 shifts the rest up: the old second row, Т2, becomes index 0.
    EXPECT_EQ(View.Items().Item(0)->Caption(), "Т2");
}

// A column never gets narrower than its minimum: not from code, not when the
// header section is dragged, and raising the minimum widens it.
TEST_F(ListView, ColumnsKeepTheirMinimumWidth)
{
    TListColumn* column = View.Columns().Items(1);
    column->SetMinWidth(10);
    column->SetWidth(4);
    EXPECT_EQ(column->Width(), 10);
    // A negative width is also held at the minimum.
    column->SetWidth(-1);
    EXPECT_EQ(column->Width(), 10);
    // Resizing the header section directly, as a drag would, is held at the minimum as well.
    View.findChild<QTreeWidget*>()->header()->resizeSection(1, 3);
    EXPECT_EQ(column->Width(), 10);
    column->SetMinWidth(25);
    EXPECT_EQ(column->Width(), 25);
    column->SetWidth(40);
    EXPECT_EQ(column->Width(), 40);
}

// A caption wider than its column ends in "…" where the column cuts it,
// whatever its alignment, and the hint of its header section shows it
// whole; a caption that fits has no hint. The cut expected is the longest
// start of the caption that a section of that width shows with "…" whole,
// found letter by letter: the narrow section must look exactly as one
// captioned with that cut text.
TEST_F(ListView, ACutCaptionEndsInAnEllipsisAndShowsWholeInTheHint)
{
    const QString caption = "Высота наведения";
    // Column 0 serves only as a measuring probe, so the tested column keeps the caption under
    // test; CaptionFitWidth gives the width a column needs to show its caption whole.
    TListColumn& probe = *View.Columns().Items(0);
    TListColumn& column = *View.Columns().Items(1);
    column.SetAlignment(taRightJustify);
    const auto fitWidth = [&](const QString& text) {
        probe.SetCaption(text.toStdString());
        return CaptionFitWidth(probe);
    };
    // Two thirds of the width the whole caption needs, so the caption must be cut.
    const int width = fitWidth(caption) * 2 / 3;
    QString cut;
    // Grows the start of the caption one letter at a time while that start plus "…" still fits;
    // cut ends as the longest start that fits, ellipsis included.
    for (qsizetype n = 1; n < caption.size() && fitWidth(caption.left(n) + "…") <= width; ++n)
        cut = caption.left(n) + "…";
    ASSERT_FALSE(cut.isEmpty());
    // The probe goes back to its own caption so that column 0 draws as before during the pixel
    // comparison.
    probe.SetCaption("Номер");
    column.SetWidth(width);
    QHeaderView* header = View.Tree()->header();
    // The rectangle of column 1 alone, in the coordinates of the header's viewport.
    const QRect section(header->sectionViewportPosition(1), 0, width, header->height());
    const auto look = [&](const QString& text) {
        column.SetCaption(text.toStdString());
        return header->viewport()->grab(section).toImage();
    };
    // The full caption in the narrow section must draw, pixel for pixel, the same as the cut text;
    // a failure prints the cut.
    EXPECT_EQ(look(caption), look(cut)) << cut.toStdString();
    // The same letters without "…" must draw differently, which shows that the ellipsis itself is
    // drawn.
    EXPECT_NE(look(caption), look(caption.left(cut.size() - 1)));

    // The hint asked for over a section, a stale one of another text
    // standing before.
    const auto hint = [&](int Section) {
        const QPoint at(header->sectionViewportPosition(Section) + 5, header->height() / 2);
        const QPoint global = header->viewport()->mapToGlobal(at);
        // A placeholder tip is shown first, so a tip left over from before stays visible unless
        // the tooltip event replaces or hides it.
        QToolTip::showText(global, "-", header->viewport());
        QHelpEvent event(QEvent::ToolTip, at, global);
        QApplication::sendEvent(header->viewport(), &event);
        return QToolTip::text();
    };
    column.SetCaption(caption.toStdString());
    EXPECT_EQ(hint(1), caption);
    // Column 0's caption fits, so its hint must not be that caption.
    EXPECT_NE(hint(0), "Номер");
    // The width becomes exactly what the caption needs, so it fits and loses its hint; the probe
    // caption is then restored because measuring changed it.
    column.SetWidth(fitWidth(caption));
    probe.SetCaption("Номер");
    EXPECT_NE(hint(1), caption);
    // Hides the tip so that it does not carry into later tests.
    QToolTip::hideText();
}

TEST_F(ListView, HitTestsAndRectanglesAgree)
{
    TListItem* item = View.Items().Item(2);
    TRect row = item->DisplayRect(drBounds);
    TRect x = View.SubItemRect(item, 1);
    // Subitem rectangles lie edge to edge: column 1 starts where the caption column ends, and it
    // is as wide as its 80-pixel column.
    EXPECT_EQ(x.Left, View.SubItemRect(item, 0).Right);
    EXPECT_EQ(x.Right - x.Left, 80);
    int midY = (row.Top + row.Bottom) / 2;
    EXPECT_EQ(View.GetItemAt(10, midY), item);
    // x = 10 lies in the caption column and hits the label; inside column 1 the same row hits only
    // the item.
    EXPECT_EQ(View.GetHitTestInfoAt(10, midY), THitTests(htOnItem | htOnLabel));
    EXPECT_EQ(View.GetHitTestInfoAt(x.Left + 5, midY), THitTests(htOnItem));
    EXPECT_EQ(View.GetHitTestInfoAt(10, -5), THitTests(htAbove));
    EXPECT_EQ(View.GetHitTestInfoAt(10, 500), THitTests(htBelow));
    // The columns end at 100 + 80 = 180, so x = 250 lies past all of them and hits nothing.
    EXPECT_EQ(View.GetHitTestInfoAt(250, midY), THitTests(htNowhere));
    // The header lies above the first row inside the client area.
    TRect first = View.Items().Item(0)->DisplayRect(drBounds);
    EXPECT_GT(first.Top, 0);
    EXPECT_EQ(View.GetItemAt(10, first.Top - 2), nullptr);
}

TEST_F(ListView, TopItemScrollingAndDropTarget)
{
    EXPECT_EQ(View.TopItem(), View.Items().Item(0));
    View.Items().Item(25)->MakeVisible();
    EXPECT_NE(View.TopItem(), View.Items().Item(0));
    EXPECT_GT(View.VisibleRowCount(), 3);
    // Deleting the row that is the drop target clears DropTarget rather than leaving it pointing
    // at a deleted item.
    View.SetDropTarget(View.Items().Item(4));
    EXPECT_EQ(View.DropTarget(), View.Items().Item(4));
    View.Items().Delete(4);
    EXPECT_EQ(View.DropTarget(), nullptr);
}

// Rows scroll whole: a vertical scroll goes to the nearest number of rows,
// half a row counting as one.
TEST_F(ListView, VerticalScrollingRoundsToRows)
{
    const TRect first = View.Items().Item(0)->DisplayRect(drBounds);
    // Row height taken from the first row; every row is assumed to have the same height.
    const int row = first.Bottom - first.Top;
    struct Case {
        int Dy;
        int TopIndex;
    };
    // The scrolls add up from where the last one stopped. With 20-pixel rows the steps are 9, 10,
    // 20, -10, -9 and 59: less than half a row stays put, exactly half moves one row, and 59
    // rounds to three rows, from 1 to 4. The row % 2 terms keep the "less than half" cases below
    // half when the height is odd.
    const Case cases[] = {{row / 2 - 1 + (row % 2), 0}, {(row + 1) / 2, 1}, {row, 2}, {-(row + 1) / 2, 1},
                          {-row / 2 + 1 - (row % 2), 1}, {3 * row - 1, 4}};
    for (const Case& c : cases) {
        View.Scroll(0, c.Dy);
        EXPECT_EQ(View.TopItem()->Index(), c.TopIndex) << c.Dy;
    }
}

// The mouse on the rows reaches the mouse steps in client coordinates,
// the header included, as GetItemAt takes them.
TEST_F(ListView, TheMouseOnTheRowsReachesTheEvents)
{
    std::vector<std::string> seen;
    View.OnMouseDown = [&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        const TListItem* item = View.GetItemAt(x, y);
        seen.push_back(std::string(button == mbLeft ? "left " : "right ") + (shift & ssDouble ? "double " : "") +
                       (item ? item->Caption() : "none"));
    };
    View.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        seen.push_back("up " + View.GetItemAt(x, y)->Caption());
    };
    View.OnDblClick = [&](TObject*) { seen.push_back("dblclick"); };
    const TRect row = View.Items().Item(2)->DisplayRect(drBounds);
    QWidget* viewport = View.Tree()->viewport();
    // The point is taken in View's client coordinates, where the header lies above the rows, and
    // then mapped into the viewport; the handlers get it back in client coordinates for GetItemAt
    // to find row 2.
    const QPoint at = viewport->mapFrom(&View, QPoint(20, (row.Top + row.Bottom) / 2));
    auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonPress, Qt::RightButton);
    // A double-click press arrives as a mouse-down with ssDouble, followed by OnDblClick; row 2 is
    // Т3.
    EXPECT_EQ(seen, (std::vector<std::string>{"left Т3", "up Т3", "left double Т3", "dblclick", "right Т3"}));
    EXPECT_EQ(View.Selected(), View.Items().Item(2));
}

TEST_F(ListView, SelectionFocusAndChecks)
{
    std::vector<int> selected;
    // Only selections are logged, so items losing their selection leave no entry.
    View.OnSelectItem = [&](TObject*, TListItem* item, bool on) {
        if (on)
            selected.push_back(item->Index());
    };
    View.SetSelected(View.Items().Item(7));
    EXPECT_EQ(View.Selected(), View.Items().Item(7));
    EXPECT_EQ(selected, std::vector<int>{7});
    View.SetItemFocused(View.Items().Item(8));
    EXPECT_TRUE(View.Items().Item(8)->Focused());
    View.SetCheckboxes(true);
    View.Items().Item(1)->SetChecked(true);
    EXPECT_TRUE(View.Items().Item(1)->Checked());
    EXPECT_FALSE(View.Items().Item(2)->Checked());
    TListItem* item = View.Items().Item(1);
    TRect row = item->DisplayRect(drBounds);
    // With checkboxes on, the left edge of a row is its state icon.
    EXPECT_EQ(View.GetHitTestInfoAt(row.Left + 3, (row.Top + row.Bottom) / 2), THitTests(htOnItem | htOnStateIcon));
}

// Each caption edit closes with its own editor, also when the next one
// opens before the events of the first are processed.
TEST_F(ListView, CaptionEditsOneAfterAnother)
{
    std::vector<std::string> edited;
    View.OnEdited = [&](TObject*, TListItem* item, std::string& text) { edited.push_back(item->Caption() + ">" + text); };
    View.Items().Item(1)->EditCaption();
    View.findChild<QLineEdit*>("KelvoItemEditor")->setText("Т2а");
    // Opening the second edit while the first is still open must close the first with its own
    // text, so both edits reach OnEdited in order.
    View.Items().Item(2)->EditCaption();
    View.findChild<QLineEdit*>("KelvoItemEditor")->setText("Т3а");
    EXPECT_EQ(View.EditedItem(), View.Items().Item(2));
    EXPECT_EQ(OpenEditors(View), 1);
    // EndEditing(false) accepts the text; true cancels the edit, as the tree test shows.
    View.EndEditing(false);
    EXPECT_EQ(OpenEditors(View), 0);
    EXPECT_EQ(edited, (std::vector<std::string>{"Т2>Т2а", "Т3>Т3а"}));
    EXPECT_EQ(View.Items().Item(2)->Caption(), "Т3а");
}

// OnChange tells of a new caption (from code or an accepted caption edit)
// and of a check mark that changed, whoever changed it; the same caption
// again is no change.
TEST_F(ListView, CaptionAndCheckChangesAreReported)
{
    View.SetCheckboxes(true);
    std::vector<std::string> seen;
    View.OnChange = [&](TObject*, TListItem* item, TItemChange change) {
        seen.push_back((change == ctText ? "text " : "check ") + item->Caption());
    };
    // Setting the caption the row already has, Т3, reports nothing; the same goes for the second
    // SetChecked(true).
    View.Items().Item(2)->SetCaption("Т3");
    View.Items().Item(2)->SetCaption("Пикет");
    View.Items().Item(4)->SetChecked(true);
    View.Items().Item(4)->SetChecked(true);
    View.Items().Item(0)->EditCaption();
    View.findChild<QLineEdit*>("KelvoItemEditor")->setText("Первая");
    View.EndEditing(false);
    // Checking through the Qt item directly is reported as well, as "check Т2" for row 1.
    View.findChild<QTreeWidget*>()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(seen, (std::vector<std::string>{"text Пикет", "check Т5", "text Первая", "check Т2"}));
}

class TreeView : public ::testing::Test {
protected:
    void SetUp() override
    {
        View.SetBounds(0, 0, 250, 200);
        // The tree is Root with children First and Second, and Leaf under Second; AddChildObject
        // stores &Marker as Second's Data.
        Root = View.Items().AddChild(nullptr, "Журнал");
        First = View.Items().AddChild(Root, "Ход 1");
        Second = View.Items().AddChildObject(Root, "Ход 2", &Marker);
        Leaf = View.Items().AddChild(Second, "Станция");
        View.show();
    }
    TCustomTreeView View{nullptr};
    TTreeNode* Root;
    TTreeNode* First;
    TTreeNode* Second;
    TTreeNode* Leaf;
    int Marker = 0;
};

TEST_F(TreeView, NodesAndTheirPlaces)
{
    EXPECT_EQ(View.Items().Count(), 4);
    EXPECT_EQ(View.Items().Item(3), Leaf);
    // AbsoluteIndex counts in depth-first order: Root 0, First 1, Second 2, Leaf 3.
    EXPECT_EQ(Leaf->AbsoluteIndex(), 3);
    EXPECT_EQ(Leaf->Level(), 2);
    EXPECT_EQ(Second->Index(), 1);
    EXPECT_EQ(First->GetNextSibling(), Second);
    EXPECT_EQ(Second->Data, &Marker);
    EXPECT_TRUE(Second->HasChildren());
    EXPECT_FALSE(First->HasChildren());
}

TEST_F(TreeView, ExpansionCanBeRefused)
{
    // Refuses expansion of Second only.
    View.OnExpanding = [&](TObject*, TTreeNode* node, bool& allow) { allow = node != Second; };
    Root->Expand(false);
    EXPECT_TRUE(Root->Expanded());
    Second->Expand(false);
    EXPECT_FALSE(Second->Expanded());
}

TEST_F(TreeView, HitTestsFollowTheRectangles)
{
    Root->Expand(true);
    View.OnExpanding = nullptr;
    Second->Expand(false);
    TRect text = Leaf->DisplayRect(true);
    TRect row = Leaf->DisplayRect(false);
    int midY = (text.Top + text.Bottom) / 2;
    EXPECT_EQ(View.GetNodeAt(text.Left + 2, midY), Leaf);
    EXPECT_EQ(View.GetHitTestInfoAt(text.Left + 2, midY), THitTests(htOnItem | htOnLabel));
    // To the right of the text is htOnRight; the left edge of the row is indentation.
    EXPECT_EQ(View.GetHitTestInfoAt(text.Right + 5, midY), THitTests(htOnRight));
    EXPECT_EQ(View.GetHitTestInfoAt(row.Left + 1, midY), THitTests(htOnIndent));
    TRect secondText = Second->DisplayRect(true);
    int secondY = (secondText.Top + secondText.Bottom) / 2;
    // Half an indent to the left of Second's text is its expand button, which Second has because
    // of its child Leaf.
    EXPECT_EQ(View.GetHitTestInfoAt(secondText.Left - View.Indent() / 2, secondY), THitTests(htOnButton));
    EXPECT_EQ(View.GetHitTestInfoAt(5, 500), THitTests(htBelow));
}

TEST_F(TreeView, CaptionEditing)
{
    View.OnEditing = [&](TObject*, TTreeNode* node, bool& allow) { allow = node != Root; };
    View.OnEdited = [](TObject*, TTreeNode*, std::string& text) { text += " (изм.)"; };
    // OnEditing refuses Root, so EditText returns false and opens no editor.
    EXPECT_FALSE(Root->EditText());
    ASSERT_TRUE(First->EditText());
    EXPECT_TRUE(View.IsEditing());
    auto* editor = View.Tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Ход 1а");
    View.EndEditing(false);
    // OnEdited can change the text; the node keeps the changed text with its suffix.
    EXPECT_EQ(First->Text(), "Ход 1а (изм.)");
    ASSERT_TRUE(Second->EditText());
    // EndEditing(true) cancels and keeps the old text.
    View.EndEditing(true);
    EXPECT_EQ(Second->Text(), "Ход 2");
}

// As in the list view, each edit closes with its own editor.
TEST_F(TreeView, CaptionEditsOneAfterAnother)
{
    std::vector<std::string> edited;
    View.OnEdited = [&](TObject*, TTreeNode* node, std::string& text) { edited.push_back(node->Text() + ">" + text); };
    ASSERT_TRUE(First->EditText());
    View.findChild<QLineEdit*>("KelvoNodeEditor")->setText("Ход 1а");
    ASSERT_TRUE(Second->EditText());
    View.findChild<QLineEdit*>("KelvoNodeEditor")->setText("Ход 2а");
    EXPECT_EQ(OpenEditors(View), 1);
    View.EndEditing(false);
    EXPECT_EQ(OpenEditors(View), 0);
    EXPECT_EQ(edited, (std::vector<std::string>{"Ход 1>Ход 1а", "Ход 2>Ход 2а"}));
    EXPECT_EQ(Second->Text(), "Ход 2а");
}

} // namespace
