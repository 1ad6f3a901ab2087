/*
 * Builds a stay-on-top point search dialog and moves the book window to each hit. Setup must run
 * first: it stores the window, lists the book's point names and resets Search. Each OKBtnClick
 * asks Search for the hit after the previous one and passes it to ShowSearchHit. Every change to
 * the text or to either check box goes through ComboBoxChange, which resets Search and the caption
 * so the next click starts from the beginning. SpeedButton1Click hides the dialog while a point is
 * picked on the plan, then puts that point's name into the text.
 */
#include "editor/dialogs/find_point_dialog.h"

#include "containers/container.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/window/grid_move_scope.h"
#include "editor/plan_profile/map_pick.h"
#include "editor/window/scope_exit.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/speed_button.h"
#include "survey/geo_point.h"
#include "survey/geodesy_book.h"

#include <cmath>
#include <memory>

TGetSearchNumberDlg::TGetSearchNumberDlg(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Поиск точки");
    SetBorderStyle(bsDialog);
    // Staying on top keeps the dialog visible while the book window is moved to each hit.
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetClientSize(245, 119);

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 8, 200, 16);
    Label1->SetCaption("Номер точки:");
    ComboBox = PlaceControl<TComboBox>(this, this, "ComboBox", 8, 26, 200, 21);
    ComboBox->SetStyle(csDropDown);
    ComboBox->OnChange = [this](TObject* s) { ComboBoxChange(s); };
    SpeedButton1 = PlaceControl<TSpeedButton>(this, this, "SpeedButton1", 214, 25, 23, 22);
    SpeedButton1->Flat = true;
    SpeedButton1->SetCaption("+");
    SpeedButton1->SetHint("Указать точку на плане");
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    CheckBox1 = PlaceControl<TCheckBox>(this, this, "CheckBox1", 8, 54, 230, 17);
    CheckBox1->SetCaption("С учетом регистра");
    CheckBox2 = PlaceControl<TCheckBox>(this, this, "CheckBox2", 8, 72, 230, 17);
    CheckBox2->SetCaption("Поиск подстроки");
    // Changing either option restarts the search, so results found under the old options are not
    // carried on.
    for (TCheckBox* box : {CheckBox1, CheckBox2})
        box->OnClick = [this](TObject* s) { ComboBoxChange(s); };
    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 82, 92, 75, 25);
    OKBtn->SetCaption("Найти");
    OKBtn->Default = true;
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 162, 92, 75, 25);
    CancelBtn->SetCaption("Закрыть");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
}

void TGetSearchNumberDlg::Setup(TGeodesyBookForm& Window)
{
    Form = &Window;
    ComboBox->SetItems(BookPointNames(*Window.GeodesyBook));
    Search.Reset();
}

void TGetSearchNumberDlg::OKBtnClick(TObject*)
{
    const bool caseSensitive = CheckBox1->Checked();
    // Nothing is searched for an empty needle or before Setup has given the dialog a window.
    const std::string needle = SearchNeedle(ComboBox->Text(), caseSensitive);
    if (needle.empty() || !Form)
        return;
    OKBtn->SetCaption("Найти еще");
    // On every way out of the method, the dialog is brought back to the front after the window has
    // been moved to the hit.
    const TOnExit front([this] {
        raise();
        activateWindow();
    });
    if (const auto hit = Search.FindNext(*Form->GeodesyBook, needle, caseSensitive, CheckBox2->Checked())) {
        ShowSearchHit(*Form, *hit);
        return;
    }
    // After a miss, the search is reset, so the next click starts again from the first point.
    MessageDlg(Format("Точка с именем %s не найдена", {needle}), mtInformation, mbOK);
    ComboBoxChange(ComboBox);
}

void TGetSearchNumberDlg::ComboBoxChange(TObject*)
{
    OKBtn->SetCaption("Найти");
    Search.Reset();
}

void TGetSearchNumberDlg::SpeedButton1Click(TObject*)
{
    if (!Form)
        return;
    TCustomContainer* host = Form->GetHostContainer();
    // The pick runs on the host's container when the window has one, and otherwise on the window's
    // own container.
    TCustomContainer& view = host ? *host : *Form->SelfContainer;
    // The dialog is hidden so the user can click on the plan.
    hide();
    // The dialog comes back whatever the pick did.
    const TOnExit back([this] { show(); });
    // Only the first point of the picked track is used.
    const TModelPoint picked = PickOnView(Form->Adapter.get(), view, TPickTrack::Point, PickPointPrompt)[0];
    const double tolerance = view.GetPickTolerance();
    TCustomGeoPoint* point = Form->FindNearestPoint(picked, tolerance);
    if (!point)
        return;
    const TModelPoint at = point->GetCorrectedPosition();
    // The nearest point is taken only if its corrected position lies closer than the pick
    // tolerance. For example, with a tolerance of 0.5, a point 0.3 away fills the text, while one
    // 0.7 away leaves the text as it was.
    if (std::hypot(at.X - picked.X, at.Y - picked.Y) < tolerance) {
        ComboBox->SetText(point->GetDisplayName());
        // The name has changed, so the search restarts for it.
        ComboBoxChange(ComboBox);
    }
}

namespace {

// Selects the traverse of Hit in the window, which shows it on every page.
void SelectTraverse(TGeodesyBookForm& Window, int Traverse)
{
    Window.FieldTraverseList->SetItemIndex(Traverse);
    // The click handler is called directly so the window reacts as it would to the user choosing
    // the traverse.
    Window.FieldTraverseListClick(Window.FieldTraverseList);
}

void MoveGrid(TRichGrid& Grid, int Row, int Column)
{
    // The move scope is held for the whole move. A Column of -1 keeps the grid's current column.
    const TGridMoveScope moving(Grid);
    Grid.SetRow(Row);
    if (Column >= 0)
        Grid.SetColumn(Column);
}

} // namespace

void ShowSearchHit(TGeodesyBookForm& Window, const TSearchHit& Hit)
{
    SelectTraverse(Window, Hit.Traverse);
    // The first switch shows the page that lists the point; the second switch places the row or
    // item within that page.
    switch (Hit.Kind) {
    case TSearchHitKind::AimingBeginPoint:
    case TSearchHitKind::BeginPoint:
    case TSearchHitKind::EndPoint:
    case TSearchHitKind::AimingEndPoint:
    // All five traverse kinds are shown on the traverse points page.
    case TSearchHitKind::Station: Window.PageControl->SetActivePage(Window.TraversePointsTabSheet); break;
    case TSearchHitKind::SurveyPoint:
        Window.PageControl->SetActivePage(Window.SurveysTabSheet);
        Window.SurveyPageControl->SetActivePage(Window.SurveyPointsTabSheet);
        break;
    case TSearchHitKind::AdditionalPoint: Window.PageControl->SetActivePage(Window.AddPointsTabSheet); break;
    }
    TRichGrid& stations = *Window.PointsRichGrid;
    switch (Hit.Kind) {
    case TSearchHitKind::AimingBeginPoint:
        Window.FocusGrid(Window.StartPointsGrid);
        // In the start grid, row 0 holds the aiming point and row 1 holds the begin point.
        MoveGrid(*Window.StartPointsGrid, 0, -1);
        break;
    case TSearchHitKind::BeginPoint:
        // The begin point is also the first row of the stations grid, so both grids are moved to
        // it.
        MoveGrid(*Window.StartPointsGrid, 1, -1);
        MoveGrid(stations, 0, -1);
        break;
    case TSearchHitKind::EndPoint:
        MoveGrid(*Window.EndPointsGrid, 0, -1);
        // The end point is the last row of the stations grid.
        MoveGrid(stations, stations.RowCount() - 1, -1);
        break;
    case TSearchHitKind::AimingEndPoint: MoveGrid(*Window.EndPointsGrid, 1, -1); break;
    case TSearchHitKind::Station:
        Window.FocusGrid(&stations);
        // Station Index is placed at row 2 * Index + 2; for example, station 0 is at row 2 and
        // station 3 is at row 8, each in column 0.
        MoveGrid(stations, 2 * Hit.Index + 2, 0);
        break;
    case TSearchHitKind::SurveyPoint:
        // An index beyond the list's items leaves the list's selection unchanged.
        if (Hit.Index < Window.SurveysListView->Items().Count())
            Window.SurveysListView->SetSelected(Window.SurveysListView->Items().Item(Hit.Index));
        Window.FocusGrid(Window.SurveyPointRichGrid);
        // Hit.SurveyPoint is used directly as the row of the survey points grid.
        MoveGrid(*Window.SurveyPointRichGrid, Hit.SurveyPoint, 0);
        break;
    case TSearchHitKind::AdditionalPoint:
        Window.FocusGrid(Window.AddPointsListView);
        if (Hit.Index < Window.AddPointsListView->Items().Count())
            Window.AddPointsListView->SetSelected(Window.AddPointsListView->Items().Item(Hit.Index));
        break;
    }
}

void FindBookPoint(TGeodesyBookForm& Form, std::string& Name)
{
    Name.clear();
    const auto form = std::make_unique<TGetSearchNumberDlg>(nullptr);
    form->Setup(Form);
    // The name is read only when the dialog ends with mrOk; in every other case Name stays empty
    // from the start of the method.
    if (form->ShowModal() == mrOk)
        Name = form->ComboBox->Text();
}
