// The book window's commands that act on the window as a whole: flashing
// the current point, the plan's coordinate system, help contents, the
// Excel export and the mouse wheel over the views.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "containers/coordinate_system_form.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/menu_building.h"
#include "exchange/excel_export.h"
#include "platform/forms/actions.h"
#include "platform/forms/control_at_point.h"
#include "platform/forms/menus.h"
#include "platform/widgets/page_control.h"
#include "platform/system/html_help.h"
#include "platform/system/shortcuts.h"
#include "survey/additional_point.h"
#include "survey/custom_survey_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include <cmath>

// Creates the flash, coordinate-system and Excel-export actions and hooks them into the menus.
// MenuItemBook, MenuItemCoordinateSystem and MenuItemHelp are used directly, so they must exist
// before this runs.
void TGeodesyBookForm::CreateWindowCommands()
{
    // The update handler enables or disables the action for each page; see FlashActionUpdate.
    FlashAction = AddAction("FlashAction", "Подсветить точку", [this](TObject* s) { FlashActionExecute(s); },
                            [this](TObject* s) { FlashActionUpdate(s); });
    FlashAction->Hint = "Подсветить текущую точку на плане";
    OptionsCoordinateSystem = AddAction("OptionsCoordinateSystem", "Настройка системы координат...",
                                        [this](TObject* s) { OptionsCoordinateSystemExecute(s); });
    OptionsCoordinateSystem->SetShortCut(ShortCut('C', ssCtrl | ssAlt));
    // The export goes through ToolButton54Click, so an open cell edit is ended before
    // ExportToExcel reads the form.
    ExcelExportAction =
        AddAction("ExcelExportAction", "Экспорт в Excel...", [this](TObject* s) { ToolButton54Click(s); });

    AddActionItem(this, MenuItemBook, "MenuItemFlash", FlashAction);
    MenuItemCoordinateSystem->SetAction(OptionsCoordinateSystem);
    // The help contents item has no action; its click calls N125Click directly.
    N125 = AddMenuItem(this, MenuItemHelp, "N125", "Содержание");
    N125->OnClick = [this](TObject* s) { N125Click(s); };
}

// The point to flash on the shown page, or nullptr. The plan page and every other page have none.
TCustomGeoPoint* TGeodesyBookForm::GetFlashPoint() const
{
    TTabSheet* page = PageControl->ActivePage();
    if (page == AddPointsTabSheet)
        return GetActiveAdditionalPoint();
    if (page == TraversePointsTabSheet) {
        TFieldTraverse* traverse = GetActiveFieldTraverse();
        if (traverse == nullptr)
            return nullptr;
        const TWinControl* focused = GetFocusedGrid();
        // In the start grid, row 0 is the aiming begin point and row 1 the begin point. In the end
        // grid, row 0 is the end point and row 1 the aiming end point. For example, row 1 of
        // EndPointsGrid flashes AimingEndPoint. Other rows flash nothing.
        if (focused == StartPointsGrid || focused == EndPointsGrid) {
            const bool start = focused == StartPointsGrid;
            switch (static_cast<const TRichGrid*>(focused)->Row()) {
            case 0: return start ? traverse->AimingBeginPoint.get() : traverse->EndPoint.get();
            case 1: return start ? traverse->BeginPoint.get() : traverse->AimingEndPoint.get();
            default: return nullptr;
            }
        }
        // Otherwise the station grid is in use: the flashed point is the active station's standing
        // point. The result is nullptr when the active station is not a TCustomSurveyPoint.
        auto* station = dynamic_cast<TCustomSurveyPoint*>(GetActiveStation());
        return station != nullptr ? station->GetSourceStation() : nullptr;
    }
    if (page == SurveysTabSheet) {
        // Only the survey points sub-page has a current point. The grid row is checked against the
        // survey's point count before it is used.
        if (SurveyPageControl->ActivePage() != SurveyPointsTabSheet)
            return nullptr;
        TSurvey* survey = GetActiveSurvey();
        const int row = SurveyPointRichGrid->Row();
        if (survey == nullptr || row < 0 || row >= survey->GetSurveyPointCount())
            return nullptr;
        return survey->GetSurveyPoint(row);
    }
    return nullptr;
}

void TGeodesyBookForm::FlashActionUpdate(TObject*)
{
    const TTabSheet* page = PageControl->ActivePage();
    // The stations page enables the action without looking for a point; FlashActionExecute then
    // returns quietly if GetFlashPoint finds none.
    FlashAction->SetEnabled(page == TraversePointsTabSheet ||
                            ((page == SurveysTabSheet || page == AddPointsTabSheet) && GetFlashPoint() != nullptr));
}

void TGeodesyBookForm::FlashActionExecute(TObject*)
{
    TCustomGeoPoint* point = GetFlashPoint();
    if (point == nullptr)
        return;
    const TModelPoint position = point->GetCalcPosition();
    // A point whose calculated X or Y is NaN has no place on the plan and is not flashed.
    if (std::isnan(position.X) || std::isnan(position.Y))
        return;
    TCustomContainer* host = GetHostContainer();
    // With a host container, the host scrolls to the point, converted to flat coordinates by its
    // transformator 0. Without one, PageControlChanging runs as for a user's page switch before
    // the plan tab is shown; its allow answer is not checked.
    if (host != nullptr) {
        host->EnsurePointVisible(host->GetTransformator(0).ModelPointToFlat(position), 0);
    } else {
        bool allow = true;
        PageControlChanging(PageControl, allow);
        PageControl->SetActivePage(PlanTabSheet);
    }
    SelfContainer->EnsurePointVisible(SelfContainer->GetTransformator(0).ModelPointToFlat(position), 1);
    // Pending content is drawn before the flash, on the host when there is one, else on the
    // window's own container.
    TCustomContainer* target = host != nullptr ? host : SelfContainer;
    target->DrawPendingContent(0);
    target->FlashModelPoints(&position, 0, 0, nullptr, nullptr, false);
}

// The contents are asked for as the application asks for them, so that a
// help file nothing can show gets the same answer as F1.
void TGeodesyBookForm::N125Click(TObject*)
{
    bool callHelp = false;
    ApplicationHelp(HELP_CONTENTS, 0, callHelp);
}

void TGeodesyBookForm::OptionsCoordinateSystemExecute(TObject*)
{
    // The dialog edits SelfContainer directly; a false return leaves the book untouched.
    if (!EditCoordinateSystem(SelfContainer))
        return;
    // "ОК" with the axes and rotation as they were changes nothing.
    if (GeodesyBook->SystemAxes == SelfContainer->SystemAxes() &&
        GeodesyBook->SystemAxesRotation == SelfContainer->SystemAxesRotation())
        return;
    // The book takes the container's new axes and rotation, then is marked modified and told its
    // data changed.
    GeodesyBook->SetSystemAxes(SelfContainer->SystemAxes());
    GeodesyBook->SystemAxesRotation = SelfContainer->SystemAxesRotation();
    SetModified(true);
    DataChanged();
}

void TGeodesyBookForm::ToolButton54Click(TObject*)
{
    EndOpenEdit();
    ExportToExcel(*this);
}

void TGeodesyBookForm::FormMouseWheel(TObject*, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)
{
    // The wheel goes to whichever container is under the cursor, focused or not. Handled is set
    // only then; otherwise it keeps the value it came with.
    const TPoint screen = ClientToScreen(MousePos);
    TControl* under = FindVCLWindow(screen);
    for (TContainer* view : {SelfContainer, ProfileContainer})
        if (under == view)
            Handled = view->DoMouseWheel(Shift, WheelDelta, view->ScreenToClient(screen));
}
