// The column layout dialog driven as its user drives it: check boxes
// clicked in the grid, rows moved by the actions, their shortcuts and by
// dragging, "Сброс", and the answers OK and Отмена through the modal
// responder.

#include "gui_application_environment.h"
#include "scripted_responder.h"
#include "shown_dialogs.h"
#include "test_folders.h"

#include "controls/grids/rich_grid.h"
#include "editor/dialogs/column_layout_dialog.h"
#include "platform/forms/actions.h"
#include "platform/widgets/buttons.h"
#include "platform/drawing/themes.h"
#include "platform/system/input_queue.h"
#include "platform/widgets/speed_button.h"
#include "platform/system/virtual_keys.h"

#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace {

// A station layout with widths and orders of its own: kind k has width
// 40 + k and order 30 - k, so the dialog lists the kinds backwards.
TColumnLayout Scrambled()
{
    TColumnLayout layout = DefaultStationColumnLayouts;
    for (int k = 0; k < ColumnKindCount; ++k) {
        layout[size_t(k)].Width = 40 + k;
        layout[size_t(k)].Order = uint8_t(30 - k);
    }
    return layout;
}

// Runs EditColumnLayout; Act plays the user on the shown dialog, which is
// then answered with Result.
bool RunDialog(TColumnLayout& Layout, const TColumnLayout& Defaults, bool AllColumns,
         const std::function<void(TGeoBookParams&)>& Act, TModalResult Result)
{
    TScriptedResponder responder;
    responder.Answers.push_back({Result, {}});
    responder.BeforeAnswer = [&](const TModalRequest& request) {
        EXPECT_EQ(request.Text, "TGeoBookParams");
        EXPECT_EQ(request.Caption, "Параметры журнала");
        auto* form = ShownForm<TGeoBookParams>();
        ASSERT_NE(form, nullptr);
        if (Act)
            Act(*form);
    };
    const bool ok = EditColumnLayout(Layout, Defaults, AllColumns);
    EXPECT_EQ(responder.Requests.size(), 1u);
    return ok;
}

// The client point at the centre of the check box of Column in Row.
TPoint BoxCentre(TGeoBookParams& Form, int Column, int Row)
{
    const TRect cell = Form.RichGrid->GetCellRect(Column, Row);
    return {(cell.Left + cell.Right) / 2, cell.Top + TGeoBookParams::CheckBoxSize() / 2};
}

void Click(TGeoBookParams& Form, int Column, int Row)
{
    const TPoint p = BoxCentre(Form, Column, Row);
    Form.RichGrid->OnMouseDown(Form.RichGrid, mbLeft, 0, p.X, p.Y);
}

void SelectRow(TGeoBookParams& Form, int Row)
{
    Form.RichGrid->SetRow(Row);
    Form.ActionUP->Update();
    Form.ActionDown->Update();
}

int RowOf(const TGeoBookParams& Form, int Kind)
{
    return int(std::find(Form.Rows.begin(), Form.Rows.end(), Kind) - Form.Rows.begin());
}

TEST(ColumnLayoutDialog, TheCheckBoxLiesInTheCellsMiddle)
{
    struct Case {
        int X;
        bool Hit;
    };
    for (const Case c : {Case{43, false}, {44, false}, {45, true}, {50, true}, {56, true}, {57, false}})
        EXPECT_EQ(CheckBoxHit(50, 13, c.X), c.Hit) << c.X;
    // The "Видимость" column from 130 to 202: (130 + 202 - 13) div 2 + 1.
    EXPECT_EQ(CheckBoxLeft(130, 202, 13), 160);
    EXPECT_EQ(TGeoBookParams::CheckBoxSize(), 13);
}

TEST(ColumnLayoutDialog, KindSets)
{
    std::vector<int> survey, input;
    for (int k = 0; k < ColumnKindCount; ++k) {
        if (IsSurveyGridKind(k))
            survey.push_back(k);
        if (IsInputKind(k))
            input.push_back(k);
    }
    EXPECT_EQ(survey, (std::vector<int>{0, 1, 2, 4, 7, 11, 13, 21, 24, 25, 26, 30}));
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 14, 21, 24, 25, 26, 30}));
}

TEST(ColumnLayoutDialog, CancelLeavesTheLayoutAfterResetAndMoves)
{
    TColumnLayout layout = Scrambled();
    const TColumnLayoutBytes before = ColumnLayoutToBytes(layout);
    EXPECT_FALSE(RunDialog(layout, DefaultStationColumnLayouts, true,
                     [](TGeoBookParams& f) {
                         f.ButtonReset->Click();
                         SelectRow(f, 3);
                         f.ActionUP->Execute();
                         Click(f, 1, 5);
                     },
                     mrCancel));
    EXPECT_EQ(ColumnLayoutToBytes(layout), before);
}

TEST(ColumnLayoutDialog, OkNumbersTheListedKindsInRowOrder)
{
    // All kinds: listed backwards, the first row (kind 30) moved down one.
    TColumnLayout layout = Scrambled();
    EXPECT_TRUE(RunDialog(layout, DefaultStationColumnLayouts, true,
                    [](TGeoBookParams& f) {
                        EXPECT_EQ(f.Rows.front(), 30);
                        EXPECT_EQ(f.RichGrid->RowCount(), 31);
                        SelectRow(f, 0);
                        f.ActionDown->Execute();
                    },
                    mrOk));
    for (int k = 0; k < ColumnKindCount; ++k) {
        SCOPED_TRACE(k);
        const int row = k == 30 ? 1 : k == 29 ? 0 : 30 - k;
        EXPECT_EQ(layout[size_t(k)].Order, row);
        EXPECT_EQ(layout[size_t(k)].Width, 40 + k);
    }

    // Survey kinds only: they take orders 0 to 11 (still backwards), the
    // other 19 keep theirs.
    layout = Scrambled();
    EXPECT_TRUE(RunDialog(layout, DefaultSurveyPointColumnLayouts, false,
                    [](TGeoBookParams& f) { EXPECT_EQ(f.RichGrid->RowCount(), 12); }, mrOk));
    const std::vector<int> survey{30, 26, 25, 24, 21, 13, 11, 7, 4, 2, 1, 0};
    for (int k = 0; k < ColumnKindCount; ++k) {
        SCOPED_TRACE(k);
        const auto at = std::find(survey.begin(), survey.end(), k);
        EXPECT_EQ(layout[size_t(k)].Order, at != survey.end() ? at - survey.begin() : 30 - k);
    }
}

TEST(ColumnLayoutDialog, ResetRestoresTheDefaultsWithTheirWidths)
{
    TColumnLayout layout = Scrambled();
    layout[1].Visible = 0;
    EXPECT_TRUE(RunDialog(layout, DefaultSurveyPointColumnLayouts, false,
                    [](TGeoBookParams& f) {
                        f.ButtonReset->Click();
                        EXPECT_EQ(f.Rows, (std::vector<int>{0, 1, 2, 4, 7, 11, 13, 21, 24, 25, 26, 30}));
                    },
                    mrOk));
    TColumnLayout expected = DefaultSurveyPointColumnLayouts;
    const std::vector<int> survey{0, 1, 2, 4, 7, 11, 13, 21, 24, 25, 26, 30};
    for (size_t row = 0; row < survey.size(); ++row)
        expected[size_t(survey[row])].Order = uint8_t(row);
    EXPECT_EQ(ColumnLayoutToBytes(layout), ColumnLayoutToBytes(expected));
    EXPECT_EQ(layout[1].Width, -1);
}

TEST(ColumnLayoutDialog, CheckBoxClicks)
{
    TColumnLayout layout = DefaultStationColumnLayouts;  // kind 3 hidden and editable, kind 9 hidden
    EXPECT_TRUE(RunDialog(layout, DefaultStationColumnLayouts, true,
                    [](TGeoBookParams& f) {
                        // Hidden: its input box is grey and does not toggle.
                        Click(f, 2, RowOf(f, 3));
                        EXPECT_EQ(f.Layout[3].Editable, 1);
                        // Shown again, it shows the kept value and toggles.
                        Click(f, 1, RowOf(f, 3));
                        EXPECT_EQ(f.Layout[3].Visible, 1);
                        Click(f, 2, RowOf(f, 3));
                        EXPECT_EQ(f.Layout[3].Editable, 0);
                        // No input box for a kind that takes no input.
                        Click(f, 1, RowOf(f, 9));
                        Click(f, 2, RowOf(f, 9));
                        EXPECT_EQ(f.Layout[9].Editable, 0);
                        // Beside the box a click counts for nothing.
                        const TPoint p = BoxCentre(f, 1, RowOf(f, 1));
                        for (const int dx : {7, -6})
                            f.RichGrid->OnMouseDown(f.RichGrid, mbLeft, 0, p.X + dx, p.Y);
                        EXPECT_EQ(f.Layout[1].Visible, 1);
                        f.RichGrid->OnMouseDown(f.RichGrid, mbLeft, 0, p.X + 6, p.Y);
                        EXPECT_EQ(f.Layout[1].Visible, 0);
                    },
                    mrOk));
    EXPECT_EQ(layout[3].Visible, 1);
    EXPECT_EQ(layout[3].Editable, 0);
    EXPECT_EQ(layout[9].Visible, 1);
    EXPECT_EQ(layout[9].Editable, 0);
    EXPECT_EQ(layout[1].Visible, 0);
}

class ShownDialog : public testing::Test {
protected:
    void SetUp() override
    {
        Form.Start(DefaultStationColumnLayouts, DefaultStationColumnLayouts, true);
        Form.Show();
        QCoreApplication::processEvents();
    }
    TGeoBookParams Form{nullptr};
};

TEST_F(ShownDialog, UpAndDownAreDisabledAtTheEnds)
{
    struct Case {
        int Row;
        bool Up, Down;
    };
    for (const Case c : {Case{-1, false, false}, {0, false, true}, {15, true, true}, {30, true, false}}) {
        SCOPED_TRACE(c.Row);
        SelectRow(Form, c.Row);
        EXPECT_EQ(Form.ActionUP->Enabled(), c.Up);
        EXPECT_EQ(Form.ActionDown->Enabled(), c.Down);
        EXPECT_EQ(Form.SpeedButtonUP->Enabled(), c.Up);
        EXPECT_EQ(Form.SpeedButtonDown->Enabled(), c.Down);
    }
}

TEST_F(ShownDialog, CtrlArrowsAndTheButtonsMoveTheSelectedRow)
{
    SelectRow(Form, 4);
    EXPECT_TRUE(Form.IsShortCut(VK_UP, ssCtrl));
    EXPECT_EQ(Form.Rows[3], 4);
    EXPECT_EQ(Form.RichGrid->Row(), 3);
    EXPECT_TRUE(Form.IsShortCut(VK_DOWN, ssCtrl));
    EXPECT_TRUE(Form.IsShortCut(VK_DOWN, ssCtrl));
    EXPECT_EQ(Form.Rows[5], 4);
    Form.SpeedButtonUP->Click();
    EXPECT_EQ(Form.Rows[4], 4);
    EXPECT_EQ(Form.ActionUP->Hint, "Переместить выше в списке");
    EXPECT_EQ(Form.ActionDown->Hint, "Переместить ниже в списке");
}

// The grid's own drag: pressed on one row, moved to another, released.
TEST_F(ShownDialog, DraggingARowMovesIt)
{
    TRichGrid& grid = *Form.RichGrid;
    const TRect from = grid.Items().Item(2)->DisplayRect(drBounds);
    const TRect to = grid.Items().Item(6)->DisplayRect(drBounds);
    const int x = 20;
    auto record = [&](uint32_t message, int y) {
        TMsg msg;
        msg.Window = &grid;
        msg.Message = message;
        msg.LParam = MakeLParam(x, y);
        msg.Pt = grid.ClientToScreen({x, y});
        PushInputMessage(msg);
    };
    record(WM_MOUSEMOVE, (from.Top + from.Bottom) / 2 + 8);
    record(WM_MOUSEMOVE, (to.Top + to.Bottom) / 2);
    record(WM_LBUTTONUP, (to.Top + to.Bottom) / 2);
    QWidget* viewport = grid.Tree()->viewport();
    const QPoint at = viewport->mapFrom(&grid, QPoint(x, (from.Top + from.Bottom) / 2));
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_EQ(Form.Rows[6], 2);
    EXPECT_EQ(Form.Rows[2], 3);
    EXPECT_EQ(grid.Row(), 6);
}

TEST_F(ShownDialog, DropRulesAndScrollingWhileDragging)
{
    TRichGrid& grid = *Form.RichGrid;
    SelectRow(Form, 2);
    auto over = [&](TControl& target, int y) {
        bool accept = true;
        target.DragOver(&grid, 20, y, dsDragMove, accept);
        return accept;
    };
    auto middle = [&](int row) {
        const TRect r = grid.Items().Item(row)->DisplayRect(drBounds);
        return (r.Top + r.Bottom) / 2;
    };
    EXPECT_FALSE(over(grid, middle(2)));
    EXPECT_TRUE(over(grid, middle(4)));
    bool accept = true;
    Form.DragOver(&Form, 20, 10, dsDragMove, accept);
    EXPECT_FALSE(accept);

    // Below the grid the rows scroll down a row a step; above its rows
    // (on the header) back up.
    ASSERT_EQ(grid.TopItem()->Index(), 0);
    const int below = grid.Top() + grid.Height() + 2;
    over(Form, below);
    over(Form, below);
    EXPECT_EQ(grid.TopItem()->Index(), 2);
    EXPECT_FALSE(over(grid, grid.Items().Item(2)->DisplayRect(drBounds).Top - 3));
    EXPECT_EQ(grid.TopItem()->Index(), 1);
    for (int i = 0; i < 40; ++i)
        over(Form, below);
    const int last = grid.TopItem()->Index();
    EXPECT_EQ(last + grid.VisibleRowCount(), 31);
}

TEST_F(ShownDialog, LooksAsDesigned)
{
    for (const bool themed : {false, true}) {
        SetThemesEnabled(themed);
        Form.Layout[3].Editable = 1;
        SelectRow(Form, 1);
        Form.RichGrid->Invalidate();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Form.grab().save(PicturePath(themed ? "column_layout_dialog_themed.png" : "column_layout_dialog.png")));
    }
    SetThemesEnabled(false);
}

// A row of a kind without input shows nothing in the "Ввод" column; a
// hidden kind with input shows its box.
TEST_F(ShownDialog, OnlyInputKindsShowAnInputBox)
{
    Form.RichGrid->Invalidate();
    QCoreApplication::processEvents();
    const QImage image = Form.RichGrid->grab().toImage();
    auto uniform = [&](int row) {
        const TRect cell = Form.RichGrid->GetCellRect(2, row);
        const QRgb first = image.pixel(cell.Left + 1, cell.Top + 1);
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                if (image.pixel(x, y) != first)
                    return false;
        return true;
    };
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(uniform(row), !IsInputKind(Form.Rows[size_t(row)]));
    }
}

// Runs the dialog shown for real and modal and clicks Keys on the widget
// that has the focus, as the keyboard clicks them ("\r" Return, "\x1b"
// Escape). Answers how the keys closed it (mrNone when they left it open)
// and whether the focus was in its list first.
TModalResult CloseByKeys(TColumnLayout& Layout, const std::string& Keys, bool& FocusInList)
{
    TModalResult closedBy = mrNone;
    PlayShown<TGeoBookParams>([&] { EditColumnLayout(Layout, DefaultStationColumnLayouts, true); },
                              [&](TGeoBookParams& form) {
                                  FocusInList = FindControl(QApplication::focusWidget()) == form.RichGrid;
                                  for (const char c : Keys) {
                                      if (!form.isVisible() || form.ModalResult() != mrNone)
                                          break;
                                      QWidget* target = QApplication::focusWidget();
                                      if (c == '\r')
                                          QTest::keyClick(target, Qt::Key_Return);
                                      else if (c == '\x1b')
                                          QTest::keyClick(target, Qt::Key_Escape);
                                      else
                                          QTest::keyClick(target, c);
                                      QCoreApplication::processEvents();
                                  }
                                  closedBy = form.ModalResult();
                              });
    return closedBy;
}

// The dialog opens with the focus in its list. Return there presses OK,
// which numbers the listed kinds 0, 1, 2...: a layout whose kind k has the
// order 2 (30 - k) lists the kinds backwards, so OK gives kind k the order
// 30 - k. Escape closes it as Отмена and leaves the orders 2 (30 - k).
// Letters typed first change nothing.
TEST(ShownColumnLayoutDialog, ReturnAndEscapeInTheListAnswerTheDialog)
{
    struct TCase {
        const char* Keys;
        TModalResult ClosedBy;
    };
    for (const TCase& c : {TCase{"\r", mrOk}, {"\x1b", mrCancel}, {"ab\r", mrOk}, {"ab\x1b", mrCancel}}) {
        SCOPED_TRACE(c.Keys);
        TColumnLayout layout = DefaultStationColumnLayouts;
        for (int k = 0; k < ColumnKindCount; ++k)
            layout[size_t(k)].Order = uint8_t(2 * (30 - k));
        bool focusInList = false;
        EXPECT_EQ(CloseByKeys(layout, c.Keys, focusInList), c.ClosedBy);
        EXPECT_TRUE(focusInList);
        for (int k = 0; k < ColumnKindCount; ++k)
            EXPECT_EQ(int(layout[size_t(k)].Order), c.ClosedBy == mrOk ? 30 - k : 2 * (30 - k)) << k;
    }
}

} // namespace
