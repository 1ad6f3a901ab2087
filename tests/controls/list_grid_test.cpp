// The list grid: cells edited by typing, through a pick list or with an
// ellipsis button as the owner chooses per cell; a value taken from the
// list is reported, and so are column widths changed with the mouse.

#include "gui_application_environment.h"

#include "controls/grids/list_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Fixture: a 4 by 5 grid, 400 by 200, with editing and column sizing, cell (2, 1) holding "Пикет";
// every cell's pick list is the same three lines, and OnListItemsChange counts into Changes.
class ListGrid : public testing::Test {
protected:
    ListGrid()
    {
        Grid.SetBounds(0, 0, 400, 200);
        Grid.SetColCount(4);
        Grid.SetRowCount(5);
        Grid.Options = goEditing | goColSizing;
        Grid.SetCells(2, 1, "Пикет");
        Grid.OnGetPickListItems = [](int, int, std::vector<std::string>& items) {
            items = {"Станция", "Пикет", "Засечка"};
        };
        Grid.OnListItemsChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &Grid);
            ++Changes;
        };
        Grid.show();
    }
    // Column 2 gets a pick list, column 3 an ellipsis button, the rest plain typing; tests that
    // skip this have no OnGetEditStyle at all.
    void UseStyles()
    {
        Grid.OnGetEditStyle = [](int col, int, TEditStyle& style) {
            style = col == 2 ? esPickList : col == 3 ? esEllipsis : esSimple;
        };
    }
    // Sends one key press straight to the widget; with no key given the code is 0, so only the
    // text is typed.
    static void Type(QWidget* target, const QString& text, Qt::Key key = Qt::Key_unknown,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key == Qt::Key_unknown ? 0 : key, modifiers, text);
        QApplication::sendEvent(target, &press);
    }
    QWidget* EditorWidget() const { return Grid.InplaceEditor()->NativeWidget(); }

    TListGrid Grid{nullptr};
    int Changes = 0;
};

// A key typed on the grid opens the editor with that text; Return writes it to the cell and
// reports no list change.
TEST_F(ListGrid, WithoutEditStylesEveryCellIsTyped)
{
    Grid.SetCol(2);
    Type(Grid.NativeWidget(), "5");
    ASSERT_TRUE(Grid.EditorMode());
    TExInplaceEditList* editor = Grid.GetInplaceEditList();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), esSimple);
    EXPECT_FALSE(editor->ReadOnly());
    EXPECT_EQ(editor->DropDownRows, 10);
    EXPECT_EQ(editor->Text(), "5");
    Type(EditorWidget(), "", Qt::Key_Return);
    EXPECT_EQ(Grid.Cells(2, 1), "5");
    EXPECT_EQ(Changes, 0);
}

TEST_F(ListGrid, APickListCellRefusesTypingAndReportsAnAcceptedChoiceOnly)
{
    UseStyles();
    Grid.SetCol(2);
    // Typing "x" on a pick-list cell opens a read-only editor whose text stays the cell's "Пикет".
    Type(Grid.NativeWidget(), "x");
    TExInplaceEditList* editor = Grid.GetInplaceEditList();
    ASSERT_TRUE(Grid.EditorMode());
    EXPECT_EQ(editor->EditStyle(), esPickList);
    EXPECT_TRUE(editor->ReadOnly());
    EXPECT_EQ(editor->Text(), "Пикет");

    // Alt+Down drops the list with the cell's own line, index 1, chosen; Down then Escape closes
    // it with the text unchanged and nothing reported.
    Type(EditorWidget(), "", Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->PickIndex(), 1);
    Type(EditorWidget(), "", Qt::Key_Down);
    Type(EditorWidget(), "", Qt::Key_Escape);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(editor->Text(), "Пикет");
    EXPECT_EQ(Changes, 0);

    Type(EditorWidget(), "", Qt::Key_Down, Qt::AltModifier);
    Type(EditorWidget(), "", Qt::Key_Down);
    // Down moves from index 1 to 2 and Return accepts "Засечка", reported once.
    Type(EditorWidget(), "", Qt::Key_Return);
    EXPECT_EQ(editor->Text(), "Засечка");
    EXPECT_EQ(Changes, 1);

    // A plain cell of the same grid is typed again.
    Type(EditorWidget(), "", Qt::Key_Return);
    // The same editor object serves plain column 1 and is editable again.
    Grid.SetCol(1);
    Type(Grid.NativeWidget(), "7");
    EXPECT_FALSE(editor->ReadOnly());
    EXPECT_EQ(editor->Text(), "7");
}

TEST_F(ListGrid, DoubleClicksReportForEveryStyle)
{
    UseStyles();
    int buttons = 0;
    Grid.OnEditButtonClick = [&](TObject*) { ++buttons; };
    // A double-click in the editor reports a list change in each of the three columns, and only
    // the ellipsis column calls OnEditButtonClick.
    for (int col : {1, 2, 3}) {
        Grid.SetCol(col);
        Grid.SetEditorMode(true);
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(EditorWidget(), &click);
        Grid.SetEditorMode(false);
    }
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(buttons, 1);
    // The pick-list cell took the line after its own.
    EXPECT_EQ(Grid.Cells(2, 1), "Засечка");
}

TEST_F(ListGrid, ASubstitutedEditorIsUsedWithoutTheGridsEvents)
{
    UseStyles();
    int buttons = 0;
    Grid.OnEditButtonClick = [&](TObject*) { ++buttons; };
    TInplaceEditList* own = nullptr;
    // OnCreateEditor gets the grid, column 3, row 1 and a null editor; an editor assigned there
    // replaces the grid's own.
    Grid.OnCreateEditor = [&](TObject* sender, int col, int row, TInplaceEdit*& editor) {
        EXPECT_EQ(sender, &Grid);
        EXPECT_EQ(col, 3);
        EXPECT_EQ(row, 1);
        EXPECT_EQ(editor, nullptr);
        editor = own = new TInplaceEditList(Grid);
    };
    Grid.SetCol(3);
    Grid.SetEditorMode(true);
    EXPECT_EQ(Grid.InplaceEditor(), own);
    // GetInplaceEditList is null for the substituted editor, and Alt+Down in it calls no
    // OnEditButtonClick.
    EXPECT_EQ(Grid.GetInplaceEditList(), nullptr);
    EXPECT_EQ(own->EditStyle(), esEllipsis);
    Type(EditorWidget(), "", Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(buttons, 0);
}

TEST_F(ListGrid, ADraggedColumnBorderIsReportedOnce)
{
    int changes = 0;
    Grid.OnColWidthsChanged = [&](TObject* sender) {
        EXPECT_EQ(sender, &Grid);
        ++changes;
    };
    // The border of column 1 on the fixed row, in the widget the mouse
    // finds there.
    const TRect header = Grid.CellRect(1, 0);
    // The point is on the right edge of column 1's header cell, 4 pixels down.
    const QPoint onGrid(header.Right, header.Top + 4);
    // childAt finds the viewport under the point; events are sent there in its own coordinates.
    QWidget* viewport = Grid.childAt(onGrid);
    ASSERT_NE(viewport, nullptr);
    int before = Grid.ColWidths(1);
    QPoint at = viewport->mapFrom(&Grid, onGrid);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, viewport->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // Five moves of 4 pixels drag the border 20 pixels in all, and none of them reports.
    for (int dx = 4; dx <= 20; dx += 4)
        send(QEvent::MouseMove, at + QPoint(dx, 0), Qt::LeftButton);
    EXPECT_EQ(changes, 0);
    send(QEvent::MouseButtonRelease, at + QPoint(20, 0), Qt::NoButton);
    EXPECT_EQ(Grid.ColWidths(1), before + 20);
    EXPECT_EQ(changes, 1);
    // A width set by code is reported too.
    Grid.SetColWidths(1, 40);
    EXPECT_EQ(changes, 2);
}

} // namespace
