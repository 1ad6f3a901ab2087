// "Настройка параметров..." of the stations page: the column layout dialog
// run on the stations grid's layout from the book window.

#include "book_window_fixture.h"

#include "controls/grids/rich_grid.h"
#include "editor/dialogs/column_layout_dialog.h"
#include "platform/forms/actions.h"
#include "platform/widgets/buttons.h"

namespace {

// Each test opens the book window, scripts the column layout dialog through Responder and checks
// the stations grid afterwards.
class ParamsTraverse : public BookWindowTest {
protected:
    // The window, closing, keeps its grids' widths in the layouts: they go
    // back to the defaults after it.
    void TearDown() override
    {
        // The base TearDown closes the window, which writes its grid widths into the global
        // layouts. The resets must come after it, or the next test starts from changed layouts.
        BookWindowTest::TearDown();
        StationColumnLayouts = DefaultStationColumnLayouts;
        SurveyPointColumnLayouts = DefaultSurveyPointColumnLayouts;
    }

    // The captions are read from the grid this fixture names PointsRichGrid, in display order.
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        TRichGrid& grid = *Window().PointsRichGrid;
        for (int i = 0; i < grid.Columns().Count(); ++i)
            captions.push_back(grid.Columns().Items(i)->Caption());
        return captions;
    }
};

TEST_F(ParamsTraverse, HidingAColumnTakesItOutOfTheStationsGrid)
{
    OpenWindow();
    ASSERT_EQ(Captions().at(1), "Угол");
    // BeforeAnswer runs while the dialog is shown, before the queued answer closes it, so the
    // dialog's grid can be clicked here.
    Responder.BeforeAnswer = [](const TModalRequest& request) {
        if (request.Text != "TGeoBookParams")
            return;
        TGeoBookParams& form = *ShownForm<TGeoBookParams>();
        // The dialog has 31 rows; Rows maps each grid row to its column kind.
        EXPECT_EQ(form.RichGrid->RowCount(), 31);
        const int row = int(std::find(form.Rows.begin(), form.Rows.end(), ckAngle) - form.Rows.begin());
        const TRect cell = form.RichGrid->GetCellRect(1, row);
        // A left press at the middle of column 1, 5 px below the row's top, turns the column's
        // visibility off.
        form.RichGrid->OnMouseDown(form.RichGrid, mbLeft, 0, (cell.Left + cell.Right) / 2, cell.Top + 5);
    };
    Responder.Answers.push_back({mrOk, {}});
    Window().ParamsTraverse->Execute();
    // OK writes the change into the global layout, the grid's captions and the window's list of
    // station columns.
    EXPECT_EQ(StationColumnLayouts[ckAngle].Visible, 0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Номер", "Расстояние", "Верт. угол", "Высота прибора",
                                                     "Высота наведения", "X", "Y", "H", "X увяз.", "Y увяз.",
                                                     "H увяз."}));
    EXPECT_EQ(std::count(Window().StationColumns.begin(), Window().StationColumns.end(), ckAngle), 0);
}

// Reset is pressed inside the dialog, but the Cancel answer that follows must leave the grid as it
// was.
TEST_F(ParamsTraverse, CancelKeepsTheGrid)
{
    OpenWindow();
    const std::vector<std::string> before = Captions();
    Responder.BeforeAnswer = [](const TModalRequest& request) {
        if (request.Text == "TGeoBookParams")
            ShownForm<TGeoBookParams>()->ButtonReset->Click();
    };
    Responder.Answers.push_back({mrCancel, {}});
    Window().ParamsTraverse->Execute();
    EXPECT_EQ(Captions(), before);
}

} // namespace
