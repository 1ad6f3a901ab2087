// Every window and dialog of the book window, its imports and its exports
// shows its texts whole in the fonts of this machine: the book window on
// each of its pages and each dialog are shown offscreen and walked control
// by control (cut_texts.h), each cut text reported with its form, control,
// text and the two widths.

#include "book_window_fixture.h"
#include "cut_texts.h"
#include "keys_on_focus.h"

#include "editor/dialogs/column_layout_dialog.h"
#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "foundation/numbers/number_format.h"
#include "editor/dialogs/column_transform_dialog.h"
#include "editor/dialogs/editor_options_dialog.h"
#include "editor/dialogs/find_point_dialog.h"
#include "editor/additional_points/intersection_editor.h"
#include "editor/dialogs/inverse_traverse_dialog.h"
#include "editor/additional_points/known_point_editor.h"
#include "editor/dialogs/map_books_form.h"
#include "editor/additional_points/measurement_editor.h"
#include "controls/edits/angle_edit.h"
#include "survey/measure_add_point.h"
#include "editor/dialogs/point_code_dialog.h"
#include "editor/dialogs/progress_window.h"
#include "editor/additional_points/three_point_editor.h"
#include "exchange/excel_export_form.h"
#include "exchange/export_options_form.h"
#include "exchange/import_station.h"
#include "exchange/select_stations_form.h"
#include "exchange/station_selection.h"
#include "controls/grids/list_grid.h"
#include "controls/grids/rich_grid.h"
#include "controls/trees/tree_selector.h"
#include "platform/forms/actions.h"
#include "platform/widgets/panel.h"
#include "survey/field_traverse.h"
#include "survey/range_add_point.h"
#include "platform/drawing/fonts.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

namespace {

class TextsWhole : public BookWindowTest {
protected:
    static void ExpectWhole(TForm& Form)
    {
        Form.Show();
        QApplication::processEvents();
        const std::vector<TCutText> cut = CutTexts(Form);
        EXPECT_TRUE(cut.empty()) << Describe(cut);
    }
};

template <class Form>
std::function<std::unique_ptr<TForm>()> MakeDialog()
{
    return [] { return std::make_unique<Form>(nullptr); };
}

TEST_F(TextsWhole, TheBookWindowOnEachPage)
{
    TGeodesyBookForm& window = OpenWindow();
    window.Show();
    for (int i = 0; i < window.PageControl->PageCount(); ++i) {
        SCOPED_TRACE(window.PageControl->Pages(i)->Caption());
        window.PageControl->SetActivePageIndex(i);
        ExpectWhole(window);
    }
}

// The grids of the stations page name an unnamed begin and end point and
// the start and end grids' rows in their first column; at their default
// widths these names show whole in bold, as the current row draws them,
// and so do the start and end grids' roles with a point's name beside them
// (named as an instrument download names them). A cell's text starts 4
// pixels into the cell.
TEST_F(TextsWhole, TheStationGridsNameTheirPointsWhole)
{
    TGeodesyBookForm& window = OpenWindow();
    window.Show();
    window.PageControl->SetActivePage(window.TraversePointsTabSheet);
    QApplication::processEvents();
    using TCells = std::vector<std::tuple<TRichGrid*, int, const char*>>;
    const auto expectWhole = [](const TCells& cells) {
        for (const auto& [grid, row, name] : cells) {
            SCOPED_TRACE(grid->Name() + " row " + std::to_string(row));
            ASSERT_EQ(grid->GetCellText(grid->Items().Item(row), 0), name);
            QFont bold = ToQFont(grid->Font());
            bold.setBold(true);
            const TRect cell = grid->GetCellRect(0, row);
            EXPECT_GE(cell.Right - cell.Left - 4, QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(name)));
        }
    };
    const int last = window.PointsRichGrid->RowCount() - 1;
    expectWhole({
        {window.PointsRichGrid, 0, "Начальная точка стояния"},
        {window.PointsRichGrid, last, "Конечная точка стояния"},
        {window.StartPointsGrid, 0, "Т. наведения"},
        {window.StartPointsGrid, 1, "Т. стояния"},
        {window.EndPointsGrid, 0, "Т. стояния"},
        {window.EndPointsGrid, 1, "Т. наведения"},
    });
    TFieldTraverse* traverse = window.GetActiveFieldTraverse();
    traverse->AimingBeginPoint->SetNumber("KRYSHA");
    traverse->BeginPoint->SetNumber("STLEV");
    traverse->EndPoint->SetNumber("1001");
    traverse->AimingEndPoint->SetNumber("1002");
    expectWhole({
        {window.StartPointsGrid, 0, "Т. наведения [KRYSHA]"},
        {window.StartPointsGrid, 1, "Т. стояния [STLEV]"},
        {window.EndPointsGrid, 0, "Т. стояния [1001]"},
        {window.EndPointsGrid, 1, "Т. наведения [1002]"},
    });
}

// A seven-digit zone coordinate with the book's two decimals, typed into
// the start and end grids, shows whole at the columns' default widths there
// and in the stations grid, measured in the font the cells are drawn in.
TEST_F(TextsWhole, ASevenDigitZoneCoordinateShowsWhole)
{
    TGeodesyBookForm& window = OpenWindow();
    ShowActive(1000, 600);
    window.PageControl->SetActivePage(window.TraversePointsTabSheet);
    Settle();
    const std::string coordinate = "6105000.25";
    for (TRichGrid* grid : {window.StartPointsGrid, window.EndPointsGrid}) {
        window.FocusGrid(grid);
        grid->SetColumn(EndsColumnX);
        grid->SetRow(grid == window.StartPointsGrid ? 1 : 0);
        Settle();
        PressOnFocus(Qt::Key_F2);
        TypeOnFocus(coordinate + "\r");
    }
    TRichGrid& stations = *window.PointsRichGrid;
    const auto& kinds = window.StationColumns;
    const int x = int(std::find(kinds.begin(), kinds.end(), ckX) - kinds.begin());
    const std::tuple<TRichGrid*, int, int> cells[] = {
        {window.StartPointsGrid, 1, EndsColumnX},
        {window.EndPointsGrid, 0, EndsColumnX},
        {&stations, 0, x},
    };
    for (const auto& [grid, row, column] : cells) {
        SCOPED_TRACE(grid->Name() + " row " + std::to_string(row));
        ASSERT_EQ(grid->GetCellText(grid->Items().Item(row), column), coordinate);
        TFont font = grid->Font();
        EXPECT_GE(grid->Columns().FindByID(column)->Width(), grid->CellFitWidth(column, coordinate, font));
    }
}

// The start and end grids' coordinate columns hold seven-digit coordinates
// at the decimals in force: after "Настройка редактора" sets 3 decimals
// (its shortcut pressed, the dialog answered with OK), and when the window
// opens with 3 decimals stored and no column widths.
TEST_F(TextsWhole, TheStartAndEndGridsHoldZoneCoordinatesAtTheDecimalsInForce)
{
    struct TPrecisionBack {
        ~TPrecisionBack() { DefaultNumberPrecision = 2; }
    } back;
    const auto expectWhole = [this](const char* When) {
        SCOPED_TRACE(When);
        for (TRichGrid* grid : {Window().StartPointsGrid, Window().EndPointsGrid})
            for (const int column : {EndsColumnX, EndsColumnY, EndsColumnH}) {
                const std::string shown = grid == Window().StartPointsGrid && column != EndsColumnH
                                              ? grid->GetCellText(grid->Items().Item(1), column)
                                              : "7500000.500";
                ASSERT_EQ(shown.size(), 11u) << shown;
                EXPECT_GE(grid->Columns().FindByID(column)->Width(), grid->CellFitWidth(column, shown, grid->Font()))
                    << grid->Name() << " column " << column << " \"" << shown << "\"";
            }
    };
    TGeodesyBookForm& window = OpenWindow();
    ShowActive(1024, 740);
    window.PageControl->SetActivePage(window.TraversePointsTabSheet);
    Settle();
    window.FocusGrid(window.StartPointsGrid);
    window.StartPointsGrid->SetColumn(EndsColumnX);
    window.StartPointsGrid->SetRow(1);
    Settle();
    PressOnFocus(Qt::Key_F2);
    TypeOnFocus("6180836.25\r");
    PressOnFocus(Qt::Key_F2);
    TypeOnFocus("7500000.5\r");
    Responder.Answers.push_back({mrOk, {{"EditPrecision", "3"}}});
    PressOnFocus(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    ASSERT_EQ(DefaultNumberPrecision, 3);
    expectWhole("after the change");

    // Closed with 3 decimals, opened again without stored widths (as
    // after the decimals were set through automation): the columns are
    // made at 2 decimals, then the 3 stored are read.
    CloseWindow();
    DefaultNumberPrecision = 2;
    StartEndGridWidths.fill(-1);
    {
        const std::string ini = Path("user/registry.ini");
        std::ifstream in(ini);
        std::string text, line;
        while (std::getline(in, line))
            if (line.find(".StartPointsGrid=") == std::string::npos && line.find(".EndPointsGrid=") == std::string::npos)
                text += line + "\n";
        in.close();
        std::ofstream(ini) << text;
    }
    OpenWindow();
    ASSERT_EQ(DefaultNumberPrecision, 3);
    ShowActive(1024, 740);
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    Settle();
    Window().GetActiveFieldTraverse()->BeginPoint->Position = {6180836.25, 7500000.5};
    expectWhole("at start");
}

// In a window as wide as a 1024 x 768 screen the start grid shows its
// direction angle column, header and value, whole without scrolling, and
// the end grid's columns run past its right edge: Ctrl+Right brings its
// last column, "Ссылка", whole into view on both rows, clear of the scroll
// bar.
TEST_F(TextsWhole, TheStartAndEndGridsShowTheirLastValuesInANarrowWindow)
{
    TGeodesyBookForm& window = OpenWindow();
    ShowActive(1024, 740);
    window.PageControl->SetActivePage(window.TraversePointsTabSheet);
    Settle();
    TFieldTraverse& traverse = *window.GetActiveFieldTraverse();
    traverse.AimingBeginPoint->SetDirAngle(2 * M_PI - 1e-5);  // 359°59'58"
    window.StartPointsGrid->Invalidate();
    Settle();
    struct TCase {
        TRichGrid* Grid;
        int Column;
        bool CtrlRight;
        std::vector<int> Rows;
    };
    const TCase cases[] = {
        {window.StartPointsGrid, EndsColumnDirAngle, false, {0}},
        {window.EndPointsGrid, EndsColumnLink, true, {0, 1}},
    };
    for (const TCase& c : cases) {
        TRichGrid& grid = *c.Grid;
        SCOPED_TRACE(grid.Name());
        window.FocusGrid(&grid);
        grid.SetRow(1);
        Settle();
        if (c.CtrlRight) {
            PressOnFocus(Qt::Key_Right, Qt::ControlModifier);
            ASSERT_EQ(grid.Column(), c.Column);
        }
        const QWidget* viewport = grid.Tree()->viewport();
        const QRect shown(viewport->mapTo(&grid, QPoint(0, 0)), viewport->size());
        TListColumn& column = *grid.Columns().FindByID(c.Column);
        for (const int row : c.Rows) {
            const TRect cell = grid.GetCellRect(c.Column, row);
            EXPECT_TRUE(shown.contains(QRect(cell.Left, cell.Top, cell.Right - cell.Left, cell.Bottom - cell.Top)))
                << "row " << row << " cell " << cell.Left << "," << cell.Top << "," << cell.Right << ","
                << cell.Bottom << " shown " << shown.x() << "," << shown.y() << "," << shown.width() << "x"
                << shown.height() << " grid " << grid.Width() << "x" << grid.Height();
            const std::string text = grid.GetCellText(grid.Items().Item(row), c.Column);
            EXPECT_GE(column.Width(), grid.CellFitWidth(c.Column, text, grid.Font())) << text;
        }
        EXPECT_GE(column.Width(), CaptionFitWidth(column)) << column.Caption();
    }
    EXPECT_FALSE(window.StartPointsGrid->GetCellText(window.StartPointsGrid->Items().Item(0), EndsColumnDirAngle).empty());
    window.grab().save(PicturePath("texts_whole_start_and_end_grids_1024.png"));
}

// Column widths stored by an earlier session in a narrower font (60
// pixels for the height columns of the stations and pickets grids, less
// than their captions need) and a window as wide as a 1024 x 768 screen:
// the window opens the traverse and the pickets grid is rebuilt as its
// page is entered, and each header section of the four point grids is at
// least as wide as its caption in the header's font with the style's
// margin on either side. The start grid ends at a column's edge beside the
// end grid, and shows its last column, "Ссылка", whole alone.
TEST_F(TextsWhole, TheGridCaptionsShowWholeOverNarrowStoredWidths)
{
    {
        TGeodesyBookForm& window = OpenWindow();
        for (const TColumnKind kind : {ckInstrumentHeight, ckVaneHeight})
            window.PointsRichGrid->Columns().FindByID(StationColumn(kind))->SetWidth(60);
        const auto& kinds = window.SurveyPointColumns;
        const int vane = int(std::find(kinds.begin(), kinds.end(), ckVaneHeight) - kinds.begin());
        window.SurveyPointRichGrid->Columns().FindByID(vane)->SetWidth(60);
        CloseWindow();
    }
    // The window opens maximized on the test's smaller screen; restored,
    // it takes the width it has on a 1024 x 768 screen.
    TGeodesyBookForm& window = OpenWindow();
    window.setWindowState(Qt::WindowNoState);
    ShowActive(1024, 740);
    Settle();
    ASSERT_EQ(window.width(), 1024);
    const auto clickTab = [&](TTabSheet* Page) {
        TPageControl& pages = *window.PageControl;
        const TRect r = pages.TabRect(Page->TabIndex());
        QTest::mouseClick(&pages, Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        Settle();
        ASSERT_EQ(pages.ActivePage(), Page);
    };
    const auto expectCaptionsWhole = [](TRichGrid& Grid) {
        SCOPED_TRACE(Grid.Name());
        const QHeaderView& header = *Grid.Tree()->header();
        const QFontMetrics metrics(header.font());
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int i = 0; i < Grid.GetColumnCount(); ++i) {
            const QString caption = QString::fromStdString(Grid.Columns().FindByID(i)->Caption());
            EXPECT_GE(header.sectionSize(i), metrics.horizontalAdvance(caption) + 2 * margin)
                << caption.toStdString();
        }
    };
    // The columns' right edges in the start grid's viewport.
    const auto columnEdges = [&] {
        TRichGrid& grid = *window.StartPointsGrid;
        std::vector<int> edges;
        for (int i = 0; i < grid.GetColumnCount(); ++i)
            edges.push_back(grid.Tree()->header()->sectionViewportPosition(i) + grid.Tree()->header()->sectionSize(i));
        return edges;
    };

    clickTab(window.TraversePointsTabSheet);
    for (TRichGrid* grid : {window.PointsRichGrid, window.StartPointsGrid, window.EndPointsGrid})
        expectCaptionsWhole(*grid);
    ASSERT_TRUE(window.EndPointsGrid->Visible());
    const std::vector<int> edges = columnEdges();
    const int shown = window.StartPointsGrid->Tree()->viewport()->width();
    EXPECT_NE(std::find(edges.begin(), edges.end(), shown), edges.end()) << "start grid shows " << shown;
    window.grab().save(PicturePath("texts_whole_narrow_stored_stations_1024.png"));

    clickTab(window.SurveysTabSheet);
    expectCaptionsWhole(*window.SurveyPointRichGrid);
    window.grab().save(PicturePath("texts_whole_narrow_stored_pickets_1024.png"));

    // A closed traverse has no end grid.
    clickTab(window.FieldTraverseTabSheet);
    TToolButton& closed = *window.ToolButton51;
    QTest::mouseClick(&closed, Qt::LeftButton, Qt::NoModifier, QPoint(closed.width() / 2, closed.height() / 2));
    Settle();
    ASSERT_EQ(window.GetActiveFieldTraverse()->GetFieldTraverseType(), FieldTraverseClosed);
    clickTab(window.TraversePointsTabSheet);
    ASSERT_FALSE(window.EndPointsGrid->Visible());
    EXPECT_LE(columnEdges().back(), window.StartPointsGrid->Tree()->viewport()->width());
    window.grab().save(PicturePath("texts_whole_start_grid_alone_1024.png"));
}

// The editor of each kind of additional point in a window of a 1024 x 768
// screen, as the program first opens it there, and in one as wide as the
// screen: the construction picture lies whole inside the page, every text
// shows whole, and a point's name too long for its picker ends in "…" and
// shows whole in the hint.
TEST_F(TextsWhole, TheAdditionalPointEditorsInA1024Screen)
{
    TGeodesyBookForm& window = OpenWindow();
    TFieldTraverse& traverse = *window.GetActiveFieldTraverse();
    for (const int width : {923, 1024}) {
        SCOPED_TRACE("window width " + std::to_string(width));
        ShowActive(width, 640);
        window.PageControl->SetActivePage(window.AddPointsTabSheet);
        Settle();
        for (TAction* add : window.AddPointActions) {
            SCOPED_TRACE(add->Caption());
            add->Update();
            add->Execute();
            window.AddPointsListView->EndEditing(true);
            Settle();
            ExpectWhole(window);
            const TPanel& page = *window.AddPointPanel;
            for (int i = 0; i < page.ControlCount(); ++i)
                if (const TControl* part = page.Controls(i); part->Name() == "Panel1") {
                    EXPECT_LE(part->Left() + part->Width(), page.ClientWidth());
                    EXPECT_LE(part->Top() + part->Height(), page.ClientHeight());
                    EXPECT_GT(part->Width(), 0);
                }
        }
    }
    window.AddPointActions[1]->Execute();
    window.AddPointsListView->EndEditing(true);
    TMeasurementForm* editor = nullptr;
    for (int i = 0; i < window.AddPointPanel->ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TMeasurementForm*>(window.AddPointPanel->Components(i)))
            editor = form;
    ASSERT_NE(editor, nullptr);
    auto& point = static_cast<TRangeAddPoint&>(*editor->Point);
    point.SetRangeLinkToPoint(MeasureStation, traverse.BeginPoint.get());
    editor->ShowPoint();
    TTreeSelector& picker = *editor->FromPointTreeSelector;
    picker.Repaint();
    Settle();
    const std::string name = "Начальная точка стояния";
    const std::string shown = picker.FaceText();
    if (shown != name) {
        const std::string ellipsis = "\u2026";
        ASSERT_GT(shown.size(), ellipsis.size());
        EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
        EXPECT_EQ(name.substr(0, shown.size() - ellipsis.size()), shown.substr(0, shown.size() - ellipsis.size()));
        EXPECT_EQ(picker.Hint(), name);
        EXPECT_TRUE(picker.ShowHint());
    }
    window.grab().save(PicturePath("texts_whole_additional_point.png"));
}

// The measurement editor at 1024 and 1600 pixels wide: the direction to
// the aiming point, worked out from the two points as 55°02'36.4", shows at
// whole seconds, 55°02'36", as the measured angles beside it are kept (a
// right angle of 90° makes the direction 145°02'36"); the degrees, minutes
// and seconds of each angle show whole, measured in their own fonts.
TEST_F(TextsWhole, TheMeasurementEditorShowsItsAnglesWhole)
{
    TGeodesyBookForm& window = OpenWindow();
    for (const auto& [width, height] : {std::pair{1024, 768}, {1600, 1000}}) {
        SCOPED_TRACE("window width " + std::to_string(width));
        ShowActive(width, height);
        window.PageControl->SetActivePage(window.AddPointsTabSheet);
        Settle();
        window.AddPointActions[1]->Update();
        window.AddPointActions[1]->Execute();
        window.AddPointsListView->EndEditing(true);
        Settle();
        TMeasurementForm* editor = nullptr;
        for (int i = 0; i < window.AddPointPanel->ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TMeasurementForm*>(window.AddPointPanel->Components(i)))
                editor = form;
        ASSERT_NE(editor, nullptr);
        TMeasureAddPoint& point = editor->Measure();
        const double aiming = (55 + 2 / 60.0 + 36.4 / 3600) * M_PI / 180;
        point.SetRangePoint(MeasureStation, {0, 0});
        point.SetRangePoint(MeasureAimingPoint, {100 * std::cos(aiming), 100 * std::sin(aiming)});
        point.SetHorzAngle(M_PI / 2);
        editor->ShowPoint();
        Settle();
        EXPECT_NEAR(double(editor->FromAngleEdit->GetAngle()), 55 + 2 / 60.0 + 36 / 3600.0, 1e-9);
        EXPECT_NEAR(double(editor->DirAngleEdit->GetAngle()), 145 + 2 / 60.0 + 36 / 3600.0, 1e-9);
        for (TAngleEdit* angle : {editor->FromAngleEdit, editor->RightAngleEdit, editor->DirAngleEdit})
            for (TCustomComplexEdit* part : std::initializer_list<TCustomComplexEdit*>{
                     angle, angle->MinutesEdit(), angle->SecondsEdit()}) {
                const std::string shown = part->GetDisplayText();
                EXPECT_LE(part->TextFitWidth(shown), part->Width()) << angle->Name() << " shows " << shown;
            }
        window.grab().save(PicturePath(QString("texts_whole_measurement_%1.png").arg(width)));
    }
}

TEST_F(TextsWhole, EachDialog)
{
    OpenWindow();
    const std::pair<const char*, std::function<std::unique_ptr<TForm>()>> dialogs[] = {
        {"column layouts", MakeDialog<TGeoBookParams>()},
        {"column transform", MakeDialog<TColumnTransformForm>()},
        {"editor options", MakeDialog<TGeoOptionForm>()},
        {"find point", MakeDialog<TGetSearchNumberDlg>()},
        {"intersection", MakeDialog<TIntersectionForm>()},
        {"inverse traverse", MakeDialog<TInverseFieldTraverseForm>()},
        {"known point", MakeDialog<TKnownPointForm>()},
        {"books in the map", MakeDialog<TGeoBooksFromStreamForm>()},
        {"measurement", MakeDialog<TMeasurementForm>()},
        {"point code", MakeDialog<TSelectPointCodeDlg>()},
        {"progress", MakeDialog<TGeodesyProgressForm>()},
        {"three points", MakeDialog<TFrom3Pnt>()},
        {"Excel export", MakeDialog<TExportToXLSForm>()},
        {"export of points", MakeDialog<TExportToTextOptionsForm>()},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        ExpectWhole(*make());
    }
}

TEST_F(TextsWhole, TheStationSelection)
{
    constexpr float NoHeight = std::numeric_limits<float>::quiet_NaN();
    TImportStation a{{0, 0}, NoHeight, -1}, b{{10, 0}, 1.5f, 1};
    TImportStation rowA{{0, 0}, NoHeight, -1}, rowB{{10, 0}, NoHeight, -1};
    TImportStationList stations{{"A", &a}, {"B", &b}};
    TImportStationList files{{"p1", &rowA}, {"p2", &rowB}};
    TStationSelection selection(stations, files);
    TSelectStationsForm form(nullptr, selection);
    ExpectWhole(form);
    // Each column is as wide as its header text, in the font the grid's
    // cells are drawn in, plus 8 pixels. The text's width is fractional: one
    // rounded down leaves the column short, and the header wraps after its
    // first word ("Номер …").
    const QFont drawn = form.ListGrid->NativeWidget()->font();
    for (int c = 0; c < 3; ++c) {
        const QString header = QString::fromStdString(form.ListGrid->Cells(c, 0));
        EXPECT_GE(form.ListGrid->ColWidths(c), int(std::ceil(QFontMetricsF(drawn).horizontalAdvance(header))) + 8)
            << header.toStdString();
    }
}

}  // namespace
