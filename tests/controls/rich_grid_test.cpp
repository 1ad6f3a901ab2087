// The rich grid driven as a user drives it: keys and clicks on its list,
// typed characters handed on to the editor, the owner's events recorded in
// the order they came.

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/complex_edit_parts.h"
#include "controls/grids/rich_grid.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/image_list.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/system/virtual_keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace {

// The fixture is a 400x300 form filled by a grid of 3 columns and 5 rows, whose cells hold
// "r<row>c<column>". One hidden TEdit serves as the editor of every column, and the three edit
// events are written to Log. The constructor ends with row 0 current and Log empty, so each test
// sees only its own events.
class RichGrid : public testing::Test {
protected:
    RichGrid()
    {
        Host.SetBounds(0, 0, 400, 300);
        Grid = new TRichGrid(&Host);
        Grid->SetBounds(0, 0, 400, 300);
        // The grid is given its parent before its rows because items exist only once it has one
        // (see RowAndRowCountWaitForTheWindow). Items().Item(row) below needs them.
        Grid->SetParent(&Host);
        Grid->SetColumnCount(3);
        Grid->SetRowCount(5);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                Grid->SetCellText(Grid->Items().Item(row), column, Cell(row, column));
        Editor = new TEdit(&Host);
        // The editor stays hidden until the grid opens it. The tests expect it visible while
        // editing and hidden again afterwards.
        Editor->Hide();
        for (int column = 0; column < 3; ++column)
            Grid->ColumnByDataIndex(column)->SetEditor(Editor);
        // Paints ask every cell's text too; the log keeps the asks of
        // opening and closing editors.
        Grid->OnGetCellText = [this](TObject*, int row, int column, std::string&) {
            if (Grid->Starting() || Grid->Stopping())
                Log.push_back("GetCellText " + std::to_string(row) + "," + std::to_string(column));
        };
        Grid->OnStartEdit = [this](TObject*, int row, int column, const std::string& text, const TRect&,
                                   TWinControl*&, bool&) {
            Log.push_back("StartEdit " + std::to_string(row) + "," + std::to_string(column) + " " + text);
        };
        Grid->OnStopEdit = [this](TObject*, int row, int column, std::string& text, bool accept) {
            Log.push_back("StopEdit " + std::to_string(row) + "," + std::to_string(column) + " " + text +
                          (accept ? " +" : " -"));
        };
        // The host is shown and made the active window, and the grid takes the focus. Without
        // this, sent keys and the Focused checks would not reach or match the grid.
        Host.show();
        Host.activateWindow();
        QApplication::setActiveWindow(&Host);
        Grid->SetFocus();
        QCoreApplication::processEvents();
        // Row 0 is made current, and the log is then cleared, so the text asks made during setup
        // are not counted.
        Grid->SetRow(0);
        Log.clear();
    }

    // For example, Cell(2, 1) gives "r2c1".
    static std::string Cell(int row, int column) { return "r" + std::to_string(row) + "c" + std::to_string(column); }

    // Only a press is sent. It goes to the focused widget, so while an editor is open the key
    // lands in the editor. When nothing has focus it falls back to the grid's tree. The text
    // carries the character for typed keys and stays empty for navigation keys.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Grid->Tree();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QCoreApplication::processEvents();
    }
    // Presses at the centre of the cell, then releases there. GetCellRect is in grid coordinates
    // and is mapped into the tree's viewport. For example, a rect with Left 0, Right 100, Top 20
    // and Bottom 38 is clicked at (50, 29). Passing MouseButtonDblClick as type makes the press a
    // double click.
    void Click(int column, int row, QEvent::Type type = QEvent::MouseButtonPress)
    {
        TRect r = Grid->GetCellRect(column, row);
        QWidget* viewport = Grid->Tree()->viewport();
        QPoint at = viewport->mapFrom(Grid, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QMouseEvent press(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        QCoreApplication::processEvents();
    }

    // Grid and Editor are created with Host as owner, and the fixture never deletes them itself.
    TForm Host{nullptr};
    TRichGrid* Grid;
    TEdit* Editor;
    // Entries read like "StartEdit 0,0 r0c0" or "StopEdit 0,0 r0c0 +": row, column and text, then
    // + for accepted or - for cancelled.
    std::vector<std::string> Log;
};

// Without columns, ColumnsWidth reports 50, keeps 70 when asked for 0, and SetColumn(5) leaves no
// current column (-1). With columns it reports their common width, and -1 once one differs.
// SetColumnsWidth(80) makes them equal again.
TEST(RichGridAlone, ColumnsWidthAndColumnWithoutColumns)
{
    TRichGrid grid(nullptr);
    EXPECT_EQ(grid.ColumnsWidth(), 50);
    grid.SetColumnsWidth(70);
    grid.SetColumnsWidth(0);
    EXPECT_EQ(grid.ColumnsWidth(), 70);
    grid.SetColumn(5);
    EXPECT_EQ(grid.Column(), -1);
    // New columns take the platform's width, not ColumnsWidth.
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.ColumnsWidth(), 50);
    grid.Columns().Items(1)->SetWidth(60);
    EXPECT_EQ(grid.ColumnsWidth(), -1);
    grid.SetColumnsWidth(80);
    EXPECT_EQ(grid.ColumnsWidth(), 80);
    // A negative count is taken as zero columns.
    grid.SetColumnCount(-2);
    EXPECT_EQ(grid.ColumnCount(), 0);
}

// A row count and current row set before the grid has a parent are kept and turned into 4 items,
// with item 2 selected, once it gets one. A negative count is ignored, and row 9 past the end
// gives the last row, 3.
TEST(RichGridAlone, RowAndRowCountWaitForTheWindow)
{
    TForm host(nullptr);
    TRichGrid grid(nullptr);
    grid.SetColumnCount(2);
    grid.SetRowCount(4);
    grid.SetRow(2);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Items().Count(), 0);
    grid.SetParent(&host);
    EXPECT_EQ(grid.Items().Count(), 4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_TRUE(grid.Items().Item(2)->Selected());
    grid.SetRowCount(-1);
    EXPECT_EQ(grid.RowCount(), 4);
    grid.SetRow(9);
    EXPECT_EQ(grid.Row(), 3);
    grid.SetParent(nullptr);
}

// Cell rectangles are trimmed off the grid lines. Column 0 starts 3 px left of the item's label
// and ends 1 px above its bottom. Other columns start 1 px right of their sub-item rectangle.
// CellAt finds the cell under a point, and on a miss right of the last column it returns false and
// sets both outputs to -1.
TEST_F(RichGrid, CellRectanglesLeaveTheGridLinesAndHitTestsFindTheCells)
{
    TListItem* item = Grid->Items().Item(1);
    TRect label = item->DisplayRect(drLabel);
    TRect cell0 = Grid->GetCellRect(0, 1);
    EXPECT_EQ(cell0.Left, label.Left - 3);
    EXPECT_EQ(cell0.Bottom, label.Bottom - 1);
    TRect sub = Grid->SubItemRect(item, 2);
    TRect cell2 = Grid->GetCellRect(2, 1);
    EXPECT_EQ(cell2.Left, sub.Left + 1);
    EXPECT_EQ(cell2.Right, sub.Right);
    int column, row;
    ASSERT_TRUE(Grid->CellAt({cell2.Left, cell2.Top + 2}, column, row));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(Grid->CellAt({cell2.Right + 20, cell2.Top + 2}, column, row));
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
}

// With the sub-items cleared, GetCellText asks OnGetCellText and stores the answer. Column 2 is
// sub-item 1, so the list grows to two with an empty sub-item 0. A null item or a negative column
// gives empty text, and SetCellText on column 3, past the three columns, adds nothing.
TEST_F(RichGrid, CellTextIsAskedAndTheAnswerCached)
{
    Grid->OnGetCellText = [](TObject*, int row, int column, std::string& text) {
        if (row == 4 && column == 2)
            text = "новое";
    };
    TListItem* item = Grid->Items().Item(4);
    item->ClearSubItems();
    EXPECT_EQ(Grid->GetCellText(item, 2), "новое");
    EXPECT_EQ(item->SubItemCount(), 2);
    EXPECT_EQ(item->SubItem(0), "");
    EXPECT_EQ(item->SubItem(1), "новое");
    EXPECT_EQ(Grid->GetCellText(nullptr, 0), "");
    EXPECT_EQ(Grid->GetCellText(item, -1), "");
    Grid->SetCellText(item, 3, "вне");
    EXPECT_EQ(item->SubItemCount(), 2);
}

// Cell (0,0) is already current, so a click on it opens the editor on the cell's rectangle. A
// click elsewhere stops the edit with acceptance, takes the editor off the grid and moves to that
// cell. Row 3 is refused by OnSelectCell, so clicking (2,3) leaves the grid at row 2, column 1.
TEST_F(RichGrid, ClickOnTheCurrentCellOpensItsEditorElsewhereStopsAndMoves)
{
    Grid->OnSelectCell = [](TObject*, int row, int, bool& canSelect) { canSelect = row != 3; };
    Click(0, 0);
    ASSERT_TRUE(Grid->IsEditing());
    EXPECT_EQ(Grid->CurrentEditor(), Editor);
    EXPECT_TRUE(Editor->Visible());
    EXPECT_EQ(Editor->BoundsRect(), Grid->GetCellRect(0, 0));
    // While opening, the cell's text is asked, and then StartEdit gets that text.
    EXPECT_EQ(Log, (std::vector<std::string>{"GetCellText 0,0", "StartEdit 0,0 r0c0"}));
    Log.clear();
    Click(1, 2);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_FALSE(Editor->Visible());
    EXPECT_EQ(Editor->Parent(), nullptr);
    // On closing, the text is asked again, and StopEdit is logged with + because leaving for
    // another cell accepts.
    EXPECT_EQ(Log, (std::vector<std::string>{"GetCellText 0,0", "StopEdit 0,0 r0c0 +"}));
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Column(), 1);
    Click(2, 3);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Column(), 1);
}

// Row 2 is made current first, so the double click lands on the current row. It opens the editor
// and does not raise OnDblClick.
TEST_F(RichGrid, DoubleClickOpensTheEditorAndFiresNoDblClick)
{
    int doubleClicks = 0;
    Grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    Grid->SetRow(2);
    Click(0, 2, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(Grid->IsEditing());
    EXPECT_EQ(doubleClicks, 0);
}

// The other handlers are cleared so Log holds only StopEdit's texts. StopEdit is handed the cell's
// stored "r0c0", not the editor's text. A change the handler makes to the text is stored only when
// the edit is accepted: cancelling leaves "r0c0", and accepting writes "принято" to the caption.
TEST_F(RichGrid, StopEditGetsTheCellsOwnTextAndStoresOnlyAcceptedChanges)
{
    Grid->OnGetCellText = nullptr;
    Grid->OnStartEdit = nullptr;
    Grid->OnStopEdit = [this](TObject*, int, int, std::string& text, bool accept) {
        Log.push_back(text);
        text = accept ? "принято" : "отменено";
    };
    Grid->StartEdit(nullptr);
    Editor->SetText("в редакторе");
    Grid->StopEdit(false);
    EXPECT_EQ(Log, std::vector<std::string>{"r0c0"});
    EXPECT_EQ(Grid->Items().Item(0)->Caption(), "r0c0");
    Grid->StartEdit(nullptr);
    Grid->StopEdit(true);
    EXPECT_EQ(Grid->Items().Item(0)->Caption(), "принято");
}

// With AutoEdit on, a typed character opens the editor on the current cell and reaches it as its
// text. Escape then cancels (logged with -) and gives the focus back to the grid.
TEST_F(RichGrid, TypedCharacterOpensTheEditorAndReachesIt)
{
    Key(Qt::Key_7, Qt::NoModifier, "7");
    ASSERT_TRUE(Grid->IsEditing());
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor->Text(), "7");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Log.back(), "StopEdit 0,0 r0c0 -");

    // With AutoEdit off, the same key neither opens the editor nor reaches it.
    Grid->AutoEdit = false;
    Editor->SetText("");
    Key(Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Editor->Text(), "");
}

TEST_F(RichGrid, EnterF2AndSpaceOpenEnterInTheEditorAccepts)
{
    // Each of Return, F2 and Space opens the editor on the current cell. Return, sent to the
    // editor that now has the focus, closes it with acceptance.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2, Qt::Key_Space}) {
        Key(key);
        ASSERT_TRUE(Grid->IsEditing()) << key;
        Key(Qt::Key_Return);
        EXPECT_FALSE(Grid->IsEditing()) << key;
        EXPECT_EQ(Log.back(), "StopEdit 0,0 r0c0 +");
    }
}

// Left at column 0 moves nothing and asks nothing. Right moves one place and stops at column 2,
// while Ctrl+Left and Ctrl+Right jump to the first and last. OnSelectCell is asked only for real
// moves, so its columns read 1, 2, 0, 2, and the row stays 0.
TEST_F(RichGrid, ColumnKeysWalkPlacesAndStopAtTheEnds)
{
    std::vector<int> asked;
    Grid->OnSelectCell = [&](TObject*, int, int column, bool&) { asked.push_back(column); };
    Key(Qt::Key_Left);
    EXPECT_EQ(Grid->Column(), 0);
    EXPECT_TRUE(asked.empty());
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(Grid->Column(), 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Grid->Column(), 2);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Grid->Column(), 0);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Grid->Column(), 2);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 0, 2}));
    EXPECT_EQ(Grid->Row(), 0);

    // With no current row, the column keys neither move (column stays 2) nor ask OnSelectCell.
    Grid->SetRow(-1);
    asked.clear();
    Key(Qt::Key_Left);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Grid->Column(), 2);
    EXPECT_TRUE(asked.empty());
}

// Down from row 0 reaches row 1. A second Down to the refused row 2 leaves row 1 current and still
// selected, and row 2 unselected.
TEST_F(RichGrid, ARefusedRowReachedByArrowsReturnsToTheLastAcceptedCell)
{
    Grid->OnSelectCell = [](TObject*, int row, int, bool& canSelect) { canSelect = row != 2; };
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_TRUE(Grid->Items().Item(1)->Selected());
    EXPECT_FALSE(Grid->Items().Item(2)->Selected());
}

// Changing the column, turning AllowEdit off, scrolling and moving the focus to another control
// each close an open editor. The first two are logged with +. While AllowEdit is off, StartEdit
// opens nothing.
TEST_F(RichGrid, EditingStopsWithAcceptanceOnColumnChangeAllowEditAndFocusLoss)
{
    Grid->StartEdit(nullptr);
    Grid->SetColumn(1);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Log.back(), "StopEdit 0,0 r0c0 +");

    Grid->StartEdit(nullptr);
    Grid->SetAllowEdit(false);
    EXPECT_FALSE(Grid->IsEditing());
    // The column is now 1 after the previous step, so the stop is reported for cell 0,1.
    EXPECT_EQ(Log.back(), "StopEdit 0,1 r0c1 +");
    Grid->StartEdit(nullptr);
    EXPECT_FALSE(Grid->IsEditing());
    Grid->SetAllowEdit(true);

    // Sixty rows give the grid room to scroll 200 px down.
    Grid->SetRowCount(60);
    Grid->StartEdit(nullptr);
    Grid->Scroll(0, 200);
    EXPECT_FALSE(Grid->IsEditing());

    auto* other = new TEdit(&Host);
    other->SetParent(&Host);
    other->SetBounds(0, 280, 50, 20);
    Grid->StartEdit(nullptr);
    // The editor must hold the focus first, or moving the focus to the other edit would prove
    // nothing.
    ASSERT_TRUE(Editor->Focused());
    other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Grid->IsEditing());
    // After closing, the editor is left with no OnExit handler.
    EXPECT_FALSE(Editor->OnExit);
}

// OnStartEdit receives the column's own editor in editor. It may swap in another, which is used
// for column 0 here. It may instead set allow to false, which refuses the edit for column 1.
TEST_F(RichGrid, OnStartEditMayChooseAnotherEditorOrRefuse)
{
    TEdit chosen(nullptr);
    Grid->OnStartEdit = [&](TObject*, int, int column, const std::string&, const TRect&, TWinControl*& editor,
                            bool& allow) {
        EXPECT_EQ(editor, Editor);
        if (column == 0)
            editor = &chosen;
        else
            allow = false;
    };
    Grid->StartEdit(nullptr);
    EXPECT_EQ(Grid->CurrentEditor(), &chosen);
    Grid->StopEdit(true);
    Grid->SetColumn(1);
    Grid->StartEdit(nullptr);
    EXPECT_FALSE(Grid->IsEditing());
}

// Deleting the open editor ends the edit without a StopEdit event and clears it from the columns
// that shared it; column 1 is checked. A later StopEdit then does nothing.
TEST_F(RichGrid, AnEditorFreedWhileOpenIsForgottenSilently)
{
    Grid->StartEdit(nullptr);
    Log.clear();
    delete Editor;
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Grid->ColumnByDataIndex(1)->Editor(), nullptr);
    EXPECT_TRUE(Log.empty());
    Grid->StopEdit(true);
    EXPECT_TRUE(Log.empty());
}

// The grid asks for all keys, so Return reaches it before a form's default button. DialogKey
// returns true for Return and opens the editor. It returns false for Escape, which still cancels
// the edit (logged with -).
TEST_F(RichGrid, EnterReachesTheGridBeforeTheDefaultButton)
{
    EXPECT_TRUE(Grid->GetDialogCode() & DLGC_WANTALLKEYS);
    EXPECT_TRUE(Grid->DialogKey(VK_RETURN, 0));
    EXPECT_TRUE(Grid->IsEditing());
    EXPECT_FALSE(Grid->DialogKey(VK_ESCAPE, 0));
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_EQ(Log.back(), "StopEdit 0,0 r0c0 -");
}

// A width set from code raises no OnColumnResized. Dragging the right border of column 1 by 30 px
// in six 5 px moves gives 70 + 30 = 100, and column 1 is reported once, not once per move.
TEST_F(RichGrid, ADraggedColumnWidthIsReportedOnce)
{
    std::vector<int> resized;
    Grid->OnColumnResized = [&](TObject*, int column) { resized.push_back(column); };
    Grid->Columns().Items(1)->SetWidth(70);
    QCoreApplication::processEvents();
    EXPECT_TRUE(resized.empty());

    QHeaderView* header = Grid->Tree()->header();
    QWidget* viewport = header->viewport();
    // This is the last pixel of section 1, where its border sits: the viewport position plus the
    // size, minus one.
    int border = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    QPoint at(border, header->height() / 2);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, viewport->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int dx = 5; dx <= 30; dx += 5)
        send(QEvent::MouseMove, at + QPoint(dx, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(30, 0), Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid->Columns().Items(1)->Width(), 100);
    EXPECT_EQ(resized, std::vector<int>{1});
}

} // namespace

namespace {

// Pixels of the grid as it shows on screen.
QImage Grab(TRichGrid& grid)
{
    // Pending events are processed first so the grab shows the current layout. RGB32 lets pixel()
    // be compared with qRgb values.
    QCoreApplication::processEvents();
    return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ColorToRGB first resolves system colours such as clWindow, so pixels can be compared with any
// TColor.
QRgb Rgb(TColor color)
{
    TColor c = ColorToRGB(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Column 1 gets the Navy colour, and cell (0,1) is made current. Its background near the right
// edge shows Navy, and its text is in the highlight's text colour. Cell (0,2) of the same row
// keeps the window's colour.
TEST_F(RichGrid, AColumnColourShowsOnTheHighlightedCellUnderHighlightText)
{
    constexpr TColor Navy = 0x800000;
    Grid->OnGetCellText = nullptr;
    Grid->ColumnByDataIndex(1)->SetColor(Navy);
    Grid->Columns().Items(1)->SetWidth(80);
    Grid->SetColumn(1);
    Grid->SetCellText(Grid->Items().Item(0), 1, "$BЖЖЖ");
    QImage image = Grab(*Grid);
    image.save(PicturePath("rich_grid.png"));
    TRect cell = Grid->GetCellRect(1, 0);
    EXPECT_EQ(image.pixel(cell.Right - 4, (cell.Top + cell.Bottom) / 2), Rgb(Navy));
    // The text in the highlight's text colour over the column's colour.
    EXPECT_TRUE(InkShows(image, QRect(cell.Left + 4, cell.Top + 2, cell.Right - cell.Left - 8, cell.Bottom - cell.Top - 4),
                         clHighlightText, Navy));
    // The other cells of the selected row keep the window's colours.
    TRect other = Grid->GetCellRect(2, 0);
    EXPECT_EQ(image.pixel(other.Right - 4, (other.Top + other.Bottom) / 2), Rgb(clWindow));
}

// An owner-draw column whose OnDrawCell leaves defaultDraw true is drawn like a simple column. The
// two cells with the same text give identical pixels. OnDrawCell is asked only for column 1, the
// owner-draw one.
TEST_F(RichGrid, AnOwnerDrawColumnLeftToTheGridDrawsAsSimpleText)
{
    Grid->OnGetCellText = nullptr;
    int asked = 0;
    Grid->OnDrawCell = [&](TObject*, int, int column, int, int, const TRect&, bool& defaultDraw) {
        EXPECT_EQ(column, 1);
        EXPECT_TRUE(defaultDraw);
        ++asked;
    };
    Grid->ColumnByDataIndex(1)->SetStyle(gcsOwnerDraw);
    Grid->ColumnByDataIndex(2)->SetStyle(gcsSimple);
    for (int column : {1, 2})
        Grid->SetCellText(Grid->Items().Item(3), column, "a$Bb$b c");
    QImage image = Grab(*Grid);
    EXPECT_GT(asked, 0);
    TRect owner = Grid->GetCellRect(1, 3), simple = Grid->GetCellRect(2, 3);
    QImage ownerCell = image.copy(owner.Left, owner.Top, owner.Right - owner.Left, owner.Bottom - owner.Top);
    QImage simpleCell = image.copy(simple.Left, simple.Top, simple.Right - simple.Left, simple.Bottom - simple.Top);
    EXPECT_EQ(ownerCell, simpleCell);
    // Formatted, the same text reads differently.
    Grid->ColumnByDataIndex(2)->SetStyle(gcsFormatted);
    image = Grab(*Grid);
    EXPECT_NE(ownerCell, image.copy(simple.Left, simple.Top, simple.Right - simple.Left, simple.Bottom - simple.Top));
}

// A number too wide for its cell is marked as cut, whatever the column's
// alignment: it starts at the cell's left edge and ends in an ellipsis, so
// that "6105000.25" never shows as the other number "6105000.2". In a cell
// wide enough it shows whole.
TEST_F(RichGrid, ANumberTooWideForItsCellEndsInAnEllipsis)
{
    Grid->OnGetCellText = nullptr;
    const std::string number = "6105000.25";
    Grid->SetCellText(Grid->Items().Item(3), 1, number);
    TFont font = Grid->Font();
    // CellFitWidth gives the width the number needs in column 1. The loop tries two thirds of it
    // and the full width: if whole were 90, the widths would be 60, which shows the ellipsis, and
    // 90, which shows none.
    const int whole = Grid->CellFitWidth(1, number, font);
    for (const TAlignment alignment : {taRightJustify, taCenter, taLeftJustify}) {
        SCOPED_TRACE(int(alignment));
        Grid->Columns().Items(1)->SetAlignment(alignment);
        for (const int width : {whole * 2 / 3, whole}) {
            Grid->Columns().Items(1)->SetWidth(width);
            const QImage image = Grab(*Grid);
            const TRect cell = Grid->GetCellRect(1, 3);
            const QRect area(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top);
            EXPECT_EQ(EndsInEllipsis(image, area, clWindowText, clWindow), width < whole) << width;
        }
    }
}

// A row being drawn takes its cells' rectangles from the view's layout of the
// row: they are the ones GetCellRect gives, also scrolled both ways.
TEST_F(RichGrid, CellsAreDrawnInTheRectanglesGetCellRectGives)
{
    Grid->OnGetCellText = nullptr;
    // Sixty rows and three 200 px columns let the 400x300 grid scroll 70 px right and 400 px down,
    // so the first row drawn is past row 0 and every rectangle is offset both ways.
    Grid->SetRowCount(60);
    for (int column = 0; column < 3; ++column) {
        Grid->Columns().Items(column)->SetWidth(200);
        Grid->ColumnByDataIndex(column)->SetStyle(gcsOwnerDraw);
    }
    std::vector<std::tuple<int, int, TRect>> drawn;
    Grid->OnDrawCell = [&](TObject*, int row, int column, int, int, const TRect& rect, bool&) {
        drawn.emplace_back(row, column, rect);
    };
    Grid->Scroll(70, 400);
    Grab(*Grid);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GT(std::get<0>(drawn.front()), 0);
    for (const auto& [row, column, rect] : drawn) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        EXPECT_EQ(rect, Grid->GetCellRect(column, row));
    }
}

} // namespace

namespace {

// With full drag on, moving header section 2 to the front leaves data indices unchanged, while
// ColumnPosition reports the screen place. The column keys follow screen order: from 2, Right goes
// to 0 and then 1, and Ctrl+Left goes back to 2, the first on screen.
TEST_F(RichGrid, DraggedColumnsKeepDataIndicesAndKeysWalkPlaces)
{
    Grid->SetFullDrag(true);
    Grid->Tree()->header()->moveSection(2, 0);  // on screen: 2, 0, 1
    EXPECT_EQ(Grid->ColumnPosition(2), 0);
    EXPECT_EQ(Grid->ColumnPosition(0), 1);
    EXPECT_LT(Grid->GetCellRect(2, 0).Left, Grid->GetCellRect(0, 0).Left);
    Grid->SetColumn(2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Grid->Column(), 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(Grid->Column(), 1);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Grid->Column(), 2);
    // The editor and the events take the data index.
    auto* own = new TEdit(&Host);
    own->Hide();
    Grid->ColumnByDataIndex(2)->SetEditor(own);
    Grid->StartEdit(nullptr);
    EXPECT_EQ(Grid->CurrentEditor(), own);
    EXPECT_EQ(Log.back(), "StartEdit 0,2 r0c2");
    EXPECT_EQ(own->BoundsRect(), Grid->GetCellRect(2, 0));
}

// In owner-data mode the row count is kept without items. Row 99999 can be made current, and a
// point inside its cell is found by CellAt.
TEST_F(RichGrid, OwnerDataRowsAreCountedWithoutItems)
{
    Grid->SetOwnerData(true);
    Grid->SetRowCount(100000);
    EXPECT_EQ(Grid->RowCount(), 100000);
    Grid->SetRow(99999);
    EXPECT_EQ(Grid->Row(), 99999);
    int column, row;
    TRect cell = Grid->GetCellRect(1, 99999);
    ASSERT_TRUE(Grid->CellAt({cell.Left + 2, cell.Top + 2}, column, row));
    EXPECT_EQ(row, 99999);
}

} // namespace

namespace {

// An 8x8 red picture is image 0, given only to cell (1,2). A point 7 px right of the cell's left
// edge and 3 px down is red there. The same point in cell (1,1), with index -1, shows the window's
// colour.
TEST_F(RichGrid, CellImagesComeBeforeTheText)
{
    TBitmap picture;
    picture.SetSize(8, 8);
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect({0, 0, 8, 8});
    TCustomImageList images(8, 8);
    images.Add(picture, nullptr);
    Grid->SmallImages = &images;
    Grid->OnGetCellText = nullptr;
    Grid->OnGetCellImages = [](TObject*, int row, int column, bool, int& imageIndex, int&) {
        imageIndex = row == 2 && column == 1 ? 0 : -1;
    };
    QImage image = Grab(*Grid);
    TRect cell = Grid->GetCellRect(1, 2);
    EXPECT_EQ(image.pixel(cell.Left + 4 + 3, cell.Top + 3), qRgb(255, 0, 0));
    TRect plain = Grid->GetCellRect(1, 1);
    EXPECT_EQ(image.pixel(plain.Left + 4 + 3, plain.Top + 3), Rgb(clWindow));
    // The image list is a local, so the grid's pointer to it is cleared before it goes.
    Grid->SmallImages = nullptr;
}

// An angle edit over a cell: Space and Right at the end of a part move on
// to the next part, Left at the start of a part back, and Return takes the
// whole angle; none of these moves closes the editor. Its parts show their
// whole texts, so a narrow cell lets it grow over the next column.
TEST_F(RichGrid, AnAngleEditorTakesItsPartsKeysAndShowsThemWhole)
{
    // OnStartEdit sets the angle edit to 180 and puts it in place of the shared editor. OnStopEdit
    // reads the angle only on acceptance. In type, '>' sends Right, '<' Left, '\r' Return, and any
    // other character is typed, a space as Space.
    TAngleEdit angle(&Host);
    angle.SetBorderStyle(bsNone);
    angle.Hide();
    long double taken = -1;
    Grid->OnStartEdit = [&](TObject*, int, int, const std::string&, const TRect&, TWinControl*& editor, bool&) {
        angle.SetAngle(180);
        editor = &angle;
    };
    Grid->OnStopEdit = [&](TObject*, int, int, std::string&, bool accept) {
        if (accept)
            taken = angle.GetAngle();
    };
    const auto type = [this](const std::string& keys) {
        for (char c : keys) {
            if (c == '>')
                Key(Qt::Key_Right);
            else if (c == '<')
                Key(Qt::Key_Left);
            else if (c == '\r')
                Key(Qt::Key_Return);
            else
                Key(c == ' ' ? Qt::Key_Space : Qt::Key(c), Qt::NoModifier, QString(QChar(c)));
        }
    };
    struct TypedAngle {
        const char* Keys;
        long double Degrees;
    };
    // Worked out by hand: 131 + 54 / 60 + 55 / 3600 and so on.
    for (const TypedAngle c : {TypedAngle{"131 54 55\r", 131 + 54.0L / 60 + 55.0L / 3600},
                               TypedAngle{"131>54>55\r", 131 + 54.0L / 60 + 55.0L / 3600},
                               TypedAngle{"130>\r", 130}, TypedAngle{"12 30 15<<<\r", 12 + 30.0L / 60 + 15.0L / 3600}}) {
        SCOPED_TRACE(c.Keys);
        // Columns 40 px wide make the cell too narrow, so the editor must start at the cell's left
        // edge and grow wider than it. Each part keeps room for its widest text: "-359" before the
        // postfix, "00" for minutes and seconds.
        Grid->SetColumnsWidth(40);
        Key(Qt::Key_F2);
        ASSERT_EQ(Grid->CurrentEditor(), &angle);
        const TRect cell = Grid->GetCellRect(0, 0);
        EXPECT_EQ(angle.Left(), cell.Left);
        EXPECT_GT(angle.Width(), cell.Right - cell.Left);
        EXPECT_GE(angle.Postfix()->Left(), angle.TextRoomFor("-359"));
        EXPECT_GE(angle.MinutesEdit()->Width(), angle.MinutesEdit()->TextRoomFor("00"));
        EXPECT_GE(angle.SecondsEdit()->Width(), angle.SecondsEdit()->TextRoomFor("00"));
        type(c.Keys);
        EXPECT_FALSE(Grid->IsEditing());
        EXPECT_NEAR(double(taken), double(c.Degrees), 1e-9);
        EXPECT_TRUE(Grid->Focused());
    }
}

// An owner that refuses the edit raises in OnStopEdit: the cell keeps its
// text, the editor closes and the grid has the focus.
TEST_F(RichGrid, ARefusedEditClosesTheEditorAndKeepsTheCell)
{
    // The handler changes the text and then throws. The exception leaves StopEdit, yet the editor
    // is closed and hidden, the focus is back on the grid, and the caption keeps "r0c0".
    Grid->OnStopEdit = [](TObject*, int, int, std::string& text, bool) {
        text = "changed";
        throw std::runtime_error("refused");
    };
    Key(Qt::Key_F2);
    ASSERT_TRUE(Grid->IsEditing());
    EXPECT_THROW(Grid->StopEdit(true), std::runtime_error);
    EXPECT_FALSE(Grid->IsEditing());
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Items().Item(0)->Caption(), "r0c0");
}

// A grid told to show no scroll bars while its form is still being built
// shows none once the form is shown, even where its columns run past it.
TEST(RichGridScrollBars, TurnedOffOnAFormBeingBuiltStayOff)
{
    // Four 100 px columns in a 200 px wide grid, and 8 rows in 60 px, would need both bars.
    // SetScrollBars(false) is called before the form is shown, and the bars must stay hidden after
    // showing.
    TForm form{nullptr};
    form.SetBounds(0, 0, 300, 200);
    TRichGrid* grid = new TRichGrid(&form);
    grid->SetBounds(0, 0, 200, 60);
    grid->SetParent(&form);
    grid->SetColumnCount(4);
    for (int column = 0; column < 4; ++column)
        grid->Columns().FindByID(column)->SetWidth(100);
    grid->SetRowCount(8);
    grid->SetScrollBars(false);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->Tree()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->Tree()->verticalScrollBar()->isVisible());
}

} // namespace
