// The book window's frame: the traverse list on the left and the six
// pages; the controls of the stations and surveys pages.

#include "editor/window/geodesy_book_form.h"

#include "controls/text/ex_status_bar.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/grids/rich_grid.h"
#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "editor/pages/station_rows.h"
#include "editor/pages/value_room.h"
#include "editor/window/book_window_settings.h"
#include "editor/window/aligned_control.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "platform/drawing/system_metrics.h"
#include "platform/text/text_fit.h"
#include "platform/widgets/tool_bar.h"

namespace {

TTabSheet* AddSheet(TComponent* Owner, TPageControl* Pages, const std::string& Name, const std::string& Caption)
{
    auto* sheet = new TTabSheet(Owner);
    sheet->SetName(Name);
    sheet->SetPageControl(Pages);
    sheet->SetCaption(Caption);
    return sheet;
}

// The point grids' columns until the user's widths are restored (wider
// where a caption needs it).
constexpr int InitialColumnWidth = 80;

// The start and end grids show two points each in six columns; the first
// is captioned "Начало", respectively "Конец", and names the rows' points.
constexpr const char* EndsCaptions[6] = {"", "X", "Y", "H", "Дир. угол", "Ссылка"};
constexpr int EndsColumnWidth = 65;

void SetupEndsGrid(TRichGrid& Grid, const std::string& FirstCaption)
{
    Grid.SetColumnCount(6);
    for (int i = 0; i < 6; ++i) {
        TListColumn* column = Grid.Columns().FindByID(i);
        column->SetCaption(i == 0 ? FirstCaption : EndsCaptions[i]);
        column->SetAlignment(i == 0 || i == 5 ? taLeftJustify : taRightJustify);
        column->SetWidth(std::max(EndsColumnWidth, CaptionFitWidth(*column)));
        column->SetMinWidth(10);
    }
    // The names show each role whole with a number of up to eight digits
    // beside it, as the current row draws them; a longer number ends in an
    // ellipsis and leaves the role whole.
    constexpr const char* RoomyNumber = "00000000";
    TListColumn* names = Grid.Columns().FindByID(EndsColumnNumber);
    names->SetWidth(std::max(names->Width(), CurrentRowFitWidth(Grid, EndsColumnNumber,
                                                                {EndsPointName(EndsAimingCaption, RoomyNumber),
                                                                 EndsPointName(EndsStandingCaption, RoomyNumber)})));
    Grid.SetRowCount(2);
}

} // namespace

void TGeodesyBookForm::CreateTraverseList()
{
    PanelTraverses = AlignedControl<TPanel>(this, this, "PanelTraverses", alLeft, 180);
    PanelTraverses->SetBevelOuter(bvNone);
    PanelTraverses->SetBorderWidth(2);
    LabelTraverses = new TLabel(this);
    LabelTraverses->SetName("LabelTraverses");
    LabelTraverses->SetParent(PanelTraverses);
    LabelTraverses->SetCaption("Список ходов:");
    LabelTraverses->SetHeight(18);
    LabelTraverses->SetAlign(alTop);
    FieldTraverseList = AlignedControl<TCheckListBox>(this, PanelTraverses, "FieldTraverseList", alClient);
    FieldTraverseList->OnClick = [this](TObject* s) { FieldTraverseListClick(s); };
}

void TGeodesyBookForm::CreatePages()
{
    PageControl = AlignedControl<TPageControl>(this, this, "PageControl", alClient);
    FieldTraverseTabSheet = AddSheet(this, PageControl, "FieldTraverseTabSheet", "Параметры хода");
    TraversePointsTabSheet = AddSheet(this, PageControl, "TraversePointsTabSheet", "Станции хода");
    SurveysTabSheet = AddSheet(this, PageControl, "SurveysTabSheet", "Съемки");
    AddPointsTabSheet = AddSheet(this, PageControl, "AddPointsTabSheet", "Засечки");
    PlanTabSheet = AddSheet(this, PageControl, "PlanTabSheet", "План");
    ProfileTabSheet = AddSheet(this, PageControl, "ProfileTabSheet", "Профиль");
    PageControl->SetActivePage(FieldTraverseTabSheet);
}

void TGeodesyBookForm::CreateStationsPage()
{
    // Its buttons come with the commands (CreateCommandPlaces).
    ToolBarStations = AlignedControl<TToolBar>(this, TraversePointsTabSheet, "ToolBarStations", alTop, 26);
    ToolBarStations->SetFlat(true);
    ToolBarStations->SetImages(ImageResources()->ImageList.get());
    // The misclosures of the traverse: a fixed title and four values.
    StatusBar = AlignedControl<TExStatusBar>(this, TraversePointsTabSheet, "StatusBar", alBottom);
    for (const char* text : {"Невязки:", "Угловая = ?", "Абсолютная = ?", "Относительная = ?", "Превышений = ?"}) {
        TExStatusPanel* panel = StatusBar->Panels().Add();
        panel->SetText(text);
        panel->SetAutoSize(true);
        panel->SetMinAutoWidth(60);
    }
    // The start and end grids show their header and two rows, and keep room
    // below for a horizontal scroll bar: in a narrow window the end grid's
    // columns run past its right edge and are reached by scrolling.
    PanelStartEnd = AlignedControl<TPanel>(this, TraversePointsTabSheet, "PanelStartEnd", alTop,
                                           64 + GetSystemMetrics(SM_CYHSCROLL));
    PanelStartEnd->SetBevelOuter(bvNone);
    StartPointsGrid = AlignedControl<TRichGrid>(this, PanelStartEnd, "StartPointsGrid", alLeft, 446);
    EndPointsGrid = AlignedControl<TRichGrid>(this, PanelStartEnd, "EndPointsGrid", alClient);
    SetupEndsGrid(*StartPointsGrid, "Начало");
    SetupEndsGrid(*EndPointsGrid, "Конец");
    FitEndsValueColumns();
    StartPointsGrid->OnColumnResized = [this](TObject* s, int column) { StartPointsGridColumnResized(s, column); };
    PanelStartEnd->OnResize = [this](TObject*) { StartPointsGridColumnResized(StartPointsGrid, 0); };
    PointsRichGrid = AlignedControl<TRichGrid>(this, TraversePointsTabSheet, "PointsRichGrid", alClient);
    SetupGridColumns(StationColumnLayouts, *PointsRichGrid, StationColumns);
    PointsRichGrid->SetColumnsWidth(InitialColumnWidth);
    GrowColumnsToCaptions(*PointsRichGrid);
}

void TGeodesyBookForm::FitEndsValueColumns(bool KeepStored)
{
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid})
        for (int i : {EndsColumnX, EndsColumnY, EndsColumnH, EndsColumnDirAngle}) {
            if (KeepStored && StartEndGridWidths[size_t(i)] >= 0)
                continue;
            TListColumn* column = grid->Columns().FindByID(i);
            const int room = WidestOf(i == EndsColumnDirAngle ? RoomyAngleTexts() : RoomyCoordinateTexts(),
                                      [&](const std::string& text) { return grid->CellFitWidth(i, text, grid->Font()); });
            column->SetWidth(std::max(column->Width(), room));
        }
    StartPointsGridColumnResized(StartPointsGrid, 0);
}

void TGeodesyBookForm::CreateSurveysPage()
{
    SurveysListView = AlignedControl<TCustomListView>(this, SurveysTabSheet, "SurveysListView", alLeft, 200);
    TListColumn* column = SurveysListView->Columns().Add();
    column->SetCaption("Съемки");
    column->SetWidth(190);
    SurveysListView->SetRowSelect(true);
    SurveysListView->SetCheckboxes(true);
    SurveyPageControl = AlignedControl<TPageControl>(this, SurveysTabSheet, "SurveyPageControl", alClient);
    SurveyParamsTabSheet = AddSheet(this, SurveyPageControl, "SurveyParamsTabSheet", "Параметры съемки");
    SurveyPointsTabSheet = AddSheet(this, SurveyPageControl, "SurveyPointsTabSheet", "Пикеты");
    SurveyPageControl->SetActivePage(SurveyPointsTabSheet);
    SurveyPointRichGrid = AlignedControl<TRichGrid>(this, SurveyPointsTabSheet, "SurveyPointRichGrid", alClient);
    SetupGridColumns(SurveyPointColumnLayouts, *SurveyPointRichGrid, SurveyPointColumns);
    SurveyPointRichGrid->SetColumnsWidth(InitialColumnWidth);
    GrowColumnsToCaptions(*SurveyPointRichGrid);
}
