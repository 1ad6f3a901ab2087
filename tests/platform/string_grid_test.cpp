/*
 * Drives a string grid of four columns and five rows, with editing on, by sending key events to
 * its native widgets. The styled grid picks each editor's style from its column and supplies a
 * list editor with a fixed pick list. The fixture records each OnSetEditText call as
 * "col:row=text", so tests can tell a stored edit from a dropped one. Tests cover typing, Escape,
 * the ellipsis button, choosing from the pick list, refused cell selection and mapping a point to
 * a cell.
 */
#include "gui_application_environment.h"

#include "platform/widgets/string_grid.h"
#include "platform/system/virtual_keys.h"

#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// A grid whose cells have the editor styles of their columns: 1 plain,
// 2 ellipsis, 3 a pick list.
class TStyledGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    // Column 1 gets a plain editor, column 2 an ellipsis button, and every other column, 0 and 3
    // here, a pick list.
    TEditStyle GetEditStyle(int col, int) override { return col == 1 ? esSimple : col == 2 ? esEllipsis : esPickList; }
    TNotifyEvent OnEditButtonClick;
    int WidthChanges = 0;

protected:
    // Every cell edits with a list editor whose items and button clicks are served by this class.
    TInplaceEdit* CreateEditor() override
    {
        auto* editor = new TInplaceEditList(*this);
        editor->OnGetPickListItems = [](int, int, std::vector<std::string>& items) {
            items = {"Станция", "Пикет", "Засечка"};
        };
        // Forwards the editor's button click to the grid's own handler, so a test can count clicks
        // through Grid.OnEditButtonClick.
        editor->OnEditButtonClick = [this](TObject*) { OnEditButtonClick(this); };
        return editor;
    }
    void ColWidthsChanged() override { ++WidthChanges; }
};

// Null when there is no editor yet or the editor is not a list editor.
TInplaceEditList* ListEditor(TStringGrid& grid) { return dynamic_cast<TInplaceEditList*>(grid.InplaceEditor()); }

class StringGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid.SetBounds(0, 0, 400, 200);
        Grid.SetColCount(4);
        Grid.SetRowCount(5);
        Grid.Options = goEditing;
        Grid.OnSetEditText = [this](TObject*, int col, int row, const std::string& text) {
            Set.push_back(std::to_string(col) + ":" + std::to_string(row) + "=" + text);
        };
        Grid.show();
    }

    void Type(QWidget* target, const std::string& text)
    {
        for (QChar c : QString::fromStdString(text)) {
            // Key code 0 with the character as text, one event per character, so the receiver sees
            // only typed text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    TStyledGrid Grid{nullptr};
    std::vector<std::string> Set;
};

TEST_F(StringGrid, TypingOpensThePlainEditorAndReturnStoresTheText)
{
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_EQ(Grid.Row(), 1);
    // Typing into the grid itself opens the editor with that character, so the later "23" makes
    // "123".
    Type(Grid.NativeWidget(), "1");
    ASSERT_TRUE(Grid.EditorMode());
    EXPECT_EQ(ListEditor(Grid)->EditStyle(), esSimple);
    Type(Grid.InplaceEditor()->NativeWidget(), "23");
    Press(Grid.InplaceEditor()->NativeWidget(), Qt::Key_Return);
    EXPECT_FALSE(Grid.EditorMode());
    EXPECT_EQ(Grid.Cells(1, 1), "123");
    EXPECT_EQ(Set, std::vector<std::string>{"1:1=123"});
}

TEST_F(StringGrid, EscapeKeepsTheCell)
{
    Grid.SetCells(1, 1, "было");
    Type(Grid.NativeWidget(), "x");
    Press(Grid.InplaceEditor()->NativeWidget(), Qt::Key_Escape);
    EXPECT_EQ(Grid.Cells(1, 1), "было");
    // Escape closes the editor without calling OnSetEditText.
    EXPECT_TRUE(Set.empty());
}

TEST_F(StringGrid, EllipsisButtonAsksTheOwner)
{
    int asked = 0;
    Grid.OnEditButtonClick = [&](TObject*) { ++asked; };
    Grid.SetCol(2);
    Grid.SetEditorMode(true);
    EXPECT_EQ(ListEditor(Grid)->EditStyle(), esEllipsis);
    // Alt+Down in an ellipsis editor counts as a click of its button.
    Press(Grid.InplaceEditor()->NativeWidget(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(asked, 1);
}

TEST_F(StringGrid, PickListChoosesByKeys)
{
    Grid.SetCol(3);
    Grid.SetRow(2);
    Grid.SetEditorMode(true);
    TInplaceEditList* editor = ListEditor(Grid);
    EXPECT_EQ(editor->EditStyle(), esPickList);
    Press(editor->NativeWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    // Two steps down in the opened list land on the second item, "Пикет".
    Press(editor->NativeWidget(), Qt::Key_Down);
    Press(editor->NativeWidget(), Qt::Key_Down);
    Press(editor->NativeWidget(), Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(editor->Text(), "Пикет");
    // The first Return only closes the list and fills the editor; the second stores the text in
    // column 3, row 2.
    Press(editor->NativeWidget(), Qt::Key_Return);
    EXPECT_EQ(Grid.Cells(3, 2), "Пикет");
}

TEST_F(StringGrid, SelectCellCanRefuseAndCellsMapToPoints)
{
    // Refuses every cell in column 2.
    Grid.OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 2; };
    EXPECT_FALSE(Grid.FocusCell(2, 1));
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_TRUE(Grid.FocusCell(3, 4));
    // Column 0 is refused as well, though the handler refuses only column 2.
    EXPECT_FALSE(Grid.FocusCell(0, 1));
    TRect cell = Grid.CellRect(3, 4);
    int col = -1, row = -1;
    // A point two pixels inside the cell's rectangle maps back to column 3, row 4.
    Grid.MouseToCell(cell.Left + 2, cell.Top + 2, col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 4);
}

} // namespace
