// The page "Съемки": the surveys of the current traverse, the parameters of
// the selected survey and its points, and the commands that add and delete
// surveys and survey points.

#include "editor/window/geodesy_book_form.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/text/group_panels.h"
#include "controls/grids/rich_grid.h"
#include "controls/trees/tree_selector.h"
#include "editor/dialogs/column_layout_dialog.h"
#include "editor/window/grid_move_scope.h"
#include "editor/additional_points/point_selectors.h"
#include "foundation/menu_verbs.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_box.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/group_box.h"
#include "platform/text/integer_text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"
#include "survey/survey.h"

#include <algorithm>

namespace {

// Builds the surveys page: the add and delete commands for surveys and pickets, the parameter
// group box with its edits placed by coordinates, and their handlers. FillSurveysList rebuilds the
// list of the active traverse's surveys, keeping the selected index where it can, and hands the
// selection to the select handler. ShowSurvey copies a survey into the edits, selectors, panel and
// check box, and resizes the picket grid. Every parameter edit goes through ChangeSurveyParameter,
// which writes, recalculates, reshows and marks modified. Picket deletions confirm each point's
// references before removing them, and the update handlers enable most commands only on page index
// 2.
TLabel* PlaceSurveyLabel(TComponent* Owner, TWinControl* Parent, const std::string& Name, const std::string& Caption,
                         int Left, int Top)
{
    auto* label = PlaceControl<TLabel>(Owner, Parent, Name, Left, Top, 150, 16);
    label->SetCaption(Caption);
    return label;
}

} // namespace

void TGeodesyBookForm::CreateSurveyCommands()
{
    // Each command gets an execute handler, and all but ParamsSurvey also get an update handler
    // that sets its enabled state.
    AddSurvey = AddAction("AddSurvey", "Добавить пикетажную съемку", [this](TObject* s) { AddSurveyExecute(s); },
                          [this](TObject* s) { AddSurveyUpdate(s); });
    DelSurvey = AddAction("DelSurvey", "Удалить пикетажную съемку", [this](TObject* s) { DelSurveyExecute(s); },
                          [this](TObject* s) { DelSurveyUpdate(s); });
    ParamsSurvey = AddAction("ParamsSurvey", "Настройка параметров...", [this](TObject* s) { ParamsSurveyExecute(s); });
    AddSurveyPoint = AddAction("AddSurveyPoint", "Добавить съемочную точку",
                               [this](TObject* s) { AddSurveyPointExecute(s); },
                               [this](TObject* s) { AddSurveyPointUpdate(s); });
    DelSurveyPoint = AddAction("DelSurveyPoint", "Удалить съемочную точку",
                               [this](TObject* s) { DelSurveyPointExecute(s); },
                               [this](TObject* s) { DelSurveyPointUpdate(s); });
    DelAllSurveyPoint = AddAction("DelAllSurveyPoint", "Удалить все съемочные точки",
                                  [this](TObject* s) { DelAllSurveyPointExecute(s); },
                                  [this](TObject* s) { DelAllSurveyPointUpdate(s); });

    SurveysListView->OnSelectItem = [this](TObject* s, TListItem* item, bool selected) {
        SurveysListViewSelectItem(s, item, selected);
    };
    SurveyPointRichGrid->OnExit = [this](TObject* s) { SurveyPointRichGridExit(s); };

    TWinControl* page = SurveyParamsTabSheet;
    SurveyGroupBox = PlaceControl<TGroupBox>(this, page, "SurveyGroupBox", 8, 8, 440, 312);
    SurveyGroupBox->SetCaption("Параметры съемки");
    TWinControl* box = SurveyGroupBox;
    LabelSurveyFromPoint = PlaceSurveyLabel(this, box, "LabelSurveyFromPoint", "Точка стояния:", 10, 24);
    SurveyFromPointComboEdit = PlaceControl<TTreeSelector>(this, box, "SurveyFromPointComboEdit", 170, 20, 256, 22);
    LabelSurveyAimingPoint = PlaceSurveyLabel(this, box, "LabelSurveyAimingPoint", "Точка наведения:", 10, 50);
    SurveyAimingPointTreeSelector =
        PlaceControl<TTreeSelector>(this, box, "SurveyAimingPointTreeSelector", 170, 46, 256, 22);
    PlaceSurveyLabel(this, box, "LabelInstrHeight", "Высота прибора:", 10, 76);
    InstrHeightEdit = PlaceControl<TFloatEdit>(this, box, "InstrHeightEdit", 170, 72, 112, 21);
    // The instrument height may be left empty; InstrHeightEditModify then stores NaN.
    InstrHeightEdit->SetAllowNone(true);
    PlaceSurveyLabel(this, box, "LabelLimb", "Отсчет по лимбу:", 10, 101);
    LimbEdit = PlaceControl<TAngleEdit>(this, box, "LimbEdit", 170, 97, 112, 21);
    SurveyFixedXYZCheckBox = PlaceControl<TCheckBox>(this, box, "SurveyFixedXYZCheckBox", 10, 124, 416, 19);
    SurveyFixedXYZCheckBox->SetCaption("Вычислять точки только по координатам");

    GroupPanel1 = PlaceControl<TGroupPanel>(this, box, "GroupPanel1", 10, 148, 416, 100);
    GroupPanel1->SetCaption("Поправки инструмента");
    PlaceSurveyLabel(this, GroupPanel1, "LabelSurveyCorrectLength", "В расстояния:", 10, 22);
    SurveyCorrectLengthEdit = PlaceControl<TFloatEdit>(this, GroupPanel1, "SurveyCorrectLengthEdit", 176, 20, 112, 21);
    PlaceSurveyLabel(this, GroupPanel1, "LabelSurveyCorrectAngle", "В горизонтальные углы:", 10, 47);
    SurveyCorrectAngleEdit = PlaceControl<TAngleEdit>(this, GroupPanel1, "SurveyCorrectAngleEdit", 176, 45, 112, 21);
    PlaceSurveyLabel(this, GroupPanel1, "LabelSurveyCorrectVertAngle", "В вертикальные углы:", 10, 72);
    SurveyCorrectVertAngleEdit =
        PlaceControl<TAngleEdit>(this, GroupPanel1, "SurveyCorrectVertAngleEdit", 176, 70, 112, 21);
    // Both angle corrections take the −180..180 range; the limb edit keeps the edit's own range.
    for (TAngleEdit* edit : {SurveyCorrectAngleEdit, SurveyCorrectVertAngleEdit})
        edit->SetRange(ar180_180);

    LeftRightRadioPanel = PlaceControl<TRadioPanel>(this, box, "LeftRightRadioPanel", 10, 254, 416, 48);
    LeftRightRadioPanel->SetCaption("Измеренные углы");
    LeftRightRadioPanel->SetColumns(2);
    // The item order fixes the indices used elsewhere: 0 means right angles and 1 means left
    // angles.
    LeftRightRadioPanel->SetItems({"Правые", "Левые"});

    InstrHeightEdit->OnModify = [this](TObject* s, TModifyReason r) { InstrHeightEditModify(s, r); };
    LimbEdit->OnModify = [this](TObject* s, TModifyReason r) { LimbEditModify(s, r); };
    SurveyCorrectLengthEdit->OnModify = [this](TObject* s, TModifyReason r) { SurveyCorrectLengthEditModify(s, r); };
    SurveyCorrectAngleEdit->OnModify = [this](TObject* s, TModifyReason r) { SurveyCorrectAngleEditModify(s, r); };
    SurveyCorrectVertAngleEdit->OnModify = [this](TObject* s, TModifyReason r) {
        SurveyCorrectVertAngleEditModify(s, r);
    };
}

void TGeodesyBookForm::FillSurveysList()
{
    const TListItem* selected = SurveysListView->Selected();
    // The selected index is remembered before the list is cleared. If the list comes back shorter
    // the last item is taken, so index 4 with three surveys left selects item 2.
    const int index = selected ? selected->Index() : 0;
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    TListItems& items = SurveysListView->Items();
    items.BeginUpdate();
    // EndUpdate must run even when filling throws, so the catch ends the update and rethrows.
    try {
        SurveysListView->SetSelected(nullptr);
        items.Clear();
        if (traverse && traverse->GetSurveyCount() > 0) {
            for (const auto& survey : traverse->Surveys) {
                TListItem* item = items.Add();
                item->SetCaption(survey->Name);
                item->SetChecked(survey->Visible);
            }
        } else {
            // The plain caption is restored only when there are no surveys; otherwise ShowSurvey
            // names the selected one.
            SurveyGroupBox->SetCaption("Параметры съемки");
        }
    } catch (...) {
        items.EndUpdate();
        throw;
    }
    items.EndUpdate();
    const int count = items.Count();
    if (count > 0)
        SurveysListView->SetSelected(items.Item(index < count ? index : count - 1));
    SurveysListView->SetEnabled(count > 0);
    // The parameter controls are enabled only when the list has at least one survey.
    EnableChildren(SurveyGroupBox, count > 0, false);
    // The selectors are filled again when they drop down.
    for (TTreeSelector* selector : {SurveyFromPointComboEdit, SurveyAimingPointTreeSelector})
        selector->TreeView()->Items().Clear();
    // The grid columns are rebuilt from the current layout each time the list is filled.
    SetupGridColumns(SurveyPointColumnLayouts, *SurveyPointRichGrid, SurveyPointColumns);
    TListItem* shown = SurveysListView->Selected();
    // The select handler is called directly, even when nothing is selected, so the rest of the
    // page follows the rebuilt list.
    SurveysListViewSelectItem(SurveysListView, shown, shown != nullptr);
}

void TGeodesyBookForm::ShowSurvey(TSurvey* Survey, bool CollapseSelection)
{
    if (!Survey)
        return;
    // The caption names the shown survey, for example Параметры съемки "Съемка № 2".
    SurveyGroupBox->SetCaption("Параметры съемки \"" + Survey->Name + "\"");
    ShowLinkedPoint(*SurveyFromPointComboEdit, Survey->GetFromStation(), Survey->Traverse);
    ShowLinkedPoint(*SurveyAimingPointTreeSelector, Survey->AimingStation, Survey->Traverse);
    // The edits take the survey's values as their committed ones: what is
    // typed is then compared with this survey's value, not with the text
    // last reported from the edit for whichever survey was shown then. So
    // a value equal to that text is still stored (the survey's own
    // instrument height, say, rather than its station's), and a field merely
    // passed through writes nothing back. NaN leaves the edit empty.
    InstrHeightEdit->InitValue(Survey->InstrumentHeight);
    LimbEdit->InitRadians(Survey->Limb);
    SurveyCorrectLengthEdit->InitValue(Survey->LengthCorrection);
    SurveyCorrectAngleEdit->InitRadians(Survey->HorzAngleCorrection);
    SurveyCorrectVertAngleEdit->InitRadians(Survey->VertAngleCorrection);
    LeftRightRadioPanel->SetItemIndex(Survey->AnglesAreLeft ? 1 : 0);
    SurveyFixedXYZCheckBox->SetChecked(Survey->FixedXYZ);

    TRichGrid& grid = *SurveyPointRichGrid;
    const int count = Survey->GetSurveyPointCount();
    {
        const TGridMoveScope moving(grid);
        // With pickets, the grid row count is matched to the survey and the current row is pulled
        // back onto the last picket if it is now past the end.
        if (count > 0) {
            // Setting the same count still walks every row.
            if (grid.RowCount() != count)
                grid.SetRowCount(count);
            if (grid.Row() >= count)
                grid.SetRow(count - 1);
        } else {
            // With no pickets, editing is stopped before the rows vanish, so no editor is left on
            // a missing row.
            grid.StopEdit(true);
            grid.SetRowCount(0);
        }
    }
    // A multi-row selection collapses to the current row, and an empty selection stays empty; with
    // no pickets left it ends empty.
    if (CollapseSelection && !SelectedSurveyPointRows.empty()) {
        SelectedSurveyPointRows.clear();
        if (count > 0)
            SelectedSurveyPointRows.push_back(grid.Row());
    }
    grid.Invalidate();
}

void TGeodesyBookForm::AddSurveyExecute(TObject*)
{
    // The page switches to the surveys tab before the traverse check, so it switches even when
    // nothing is added.
    PageControl->SetActivePageIndex(2);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    const int count = traverse->GetSurveyCount();
    // The last survey is taken before adding, so the new one can copy from it.
    TSurvey* last = count > 0 ? traverse->GetSurvey(count - 1) : nullptr;
    TSurvey* survey = traverse->AddSurvey();
    // For the first survey, the standing point comes from the active station's source station and
    // the corrections come from the traverse.
    if (!last) {
        const auto* active = dynamic_cast<TCustomSurveyPoint*>(GetActiveStation());
        TCustomGeoPoint* standing = active ? active->GetSourceStation() : nullptr;
        survey->SetFromStation(standing);
        // The hidden last element only carries the leg into the end point:
        // a survey standing on the end point aims where that leg starts.
        const auto* standingPoint = dynamic_cast<TCustomSurveyPoint*>(standing);
        TCustomGeoPoint* aiming = standingPoint ? standingPoint->GetSourceStation() : nullptr;
        const int stations = traverse->GetStationCount();
        if (aiming && stations > 0 && aiming == traverse->GetStation(stations - 1))
            aiming = traverse->GetStation(stations - 1)->GetSourceStation();
        survey->AimingStation = aiming;
        survey->HorzAngleCorrection = traverse->HorzAngleCorrection;
        survey->VertAngleCorrection = traverse->VertAngleCorrection;
        survey->LengthCorrection = traverse->LengthCorrection;
    } else {
        // A later survey copies its standing point, aiming point and instrument corrections from
        // the last survey.
        survey->SetFromStation(last->GetFromStation());
        survey->AimingStation = last->AimingStation;
        survey->HorzAngleCorrection = last->HorzAngleCorrection;
        survey->VertAngleCorrection = last->VertAngleCorrection;
        survey->LengthCorrection = last->LengthCorrection;
    }
    // Numbered by position: with two surveys already, the new one is named "Съемка № 3".
    survey->Name = "Съемка № " + std::to_string(count + 1);
    FillSurveysList();
    TListItems& items = SurveysListView->Items();
    if (items.Count() > 0) {
        // The new survey is the last list item. It is selected and its caption opened for editing,
        // so the name can be typed at once.
        TListItem* item = items.Item(items.Count() - 1);
        SurveysListView->SetSelected(item);
        item->EditCaption();
    }
    // Each new survey starts with one picket, numbered "1".
    AddSurveyPointExecute(nullptr);
    SetModified(true);
}

void TGeodesyBookForm::AddSurveyUpdate(TObject*) { AddSurvey->SetEnabled(GetActiveFieldTraverse() != nullptr); }

void TGeodesyBookForm::DelSurveyExecute(TObject*)
{
    SurveysListView->EndEditing(true);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    const TListItem* item = SurveysListView->Selected();
    // The selected row must still index a survey of the active traverse.
    if (traverse && item && item->Index() < traverse->GetSurveyCount()) {
        TSurvey* survey = traverse->GetSurvey(item->Index());
        // Resetting the yes-to-all answer keeps a choice from an earlier command from applying
        // here. All points are confirmed before any reference is removed.
        ReferencesYesToAll = false;
        // A Cancel in a question ends the command (EAbort) before anything
        // is removed.
        for (const auto& point : survey->SurveyPoints)
            ConfirmPointReferencesRemoval(point.get(), GeodesyBook.get(), traverse->Name);
        for (const auto& point : survey->SurveyPoints)
            RemovePointReferences(point.get(), GeodesyBook.get());
        traverse->Surveys.erase(traverse->Surveys.begin() + item->Index());
        FillSurveysList();
    }
    // The book is marked modified even when nothing was deleted.
    SetModified(true);
}

void TGeodesyBookForm::DelSurveyUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Enabled only on the surveys tab, with a selected survey in a traverse that has any.
    const bool enabled = PageControl->ActivePageIndex() == 2 && traverse && traverse->GetSurveyCount() > 0 &&
                         SurveysListView->Selected() != nullptr;
    DelSurvey->SetEnabled(enabled);
    // This update handler also enables or disables the parameter controls, so they follow the
    // selection each time the action updates.
    EnableChildren(SurveyGroupBox, enabled, false);
    EnableChildren(GroupPanel1, enabled, false);
    EnableChildren(LeftRightRadioPanel, enabled, false);
}

void TGeodesyBookForm::ParamsSurveyExecute(TObject*)
{
    SurveyPointRichGrid->StopEdit(true);
    // If the layout dialog is cancelled the grid is left untouched.
    if (!EditColumnLayout(SurveyPointColumnLayouts, DefaultSurveyPointColumnLayouts, false))
        return;
    SetupGridColumns(SurveyPointColumnLayouts, *SurveyPointRichGrid, SurveyPointColumns);
    // Refilling the list also reapplies the columns and reshows the selected survey with the new
    // layout.
    FillSurveysList();
}

// Write runs against the active survey only. ShowSurvey then reinitialises every edit from the
// stored values, so an edit shows what the survey actually holds.
void TGeodesyBookForm::ChangeSurveyParameter(const std::function<void(TSurvey&)>& Write, bool Redraw)
{
    TSurvey* survey = GetActiveSurvey();
    if (!survey)
        return;
    Write(*survey);
    survey->Recalculate();
    ShowSurvey(survey, true);
    // Only the instrument height skips DataChanged; every other parameter passes true.
    if (Redraw)
        DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::InstrHeightEditModify(TObject*, TModifyReason)
{
    // An empty edit stores NaN, which ShowSurvey shows as an empty edit again.
    ChangeSurveyParameter([this](TSurvey& s) { s.InstrumentHeight = InstrHeightEdit->GetValueOrNaN(); }, false);
}

void TGeodesyBookForm::LimbEditModify(TObject*, TModifyReason)
{
    ChangeSurveyParameter([this](TSurvey& s) { s.Limb = double(LimbEdit->GetRadians()); }, true);
}

void TGeodesyBookForm::SurveyCorrectLengthEditModify(TObject*, TModifyReason)
{
    ChangeSurveyParameter([this](TSurvey& s) { s.LengthCorrection = double(SurveyCorrectLengthEdit->Value()); }, true);
}

void TGeodesyBookForm::SurveyCorrectAngleEditModify(TObject*, TModifyReason)
{
    ChangeSurveyParameter(
        [this](TSurvey& s) { s.HorzAngleCorrection = double(SurveyCorrectAngleEdit->GetRadians()); }, true);
}

void TGeodesyBookForm::SurveyCorrectVertAngleEditModify(TObject*, TModifyReason)
{
    ChangeSurveyParameter(
        [this](TSurvey& s) { s.VertAngleCorrection = double(SurveyCorrectVertAngleEdit->GetRadians()); }, true);
}

void TGeodesyBookForm::AddSurveyPointExecute(TObject*)
{
    TRichGrid& grid = *SurveyPointRichGrid;
    // An open edit is ended and the cell left before the row count changes.
    grid.StopEdit(true);
    LeaveGridCell(grid);
    TSurvey* survey = GetActiveSurvey();
    if (!survey)
        return;
    TSurveyPoint* point = survey->AddSurveyPoint();
    ShowSurvey(survey, true);
    const int count = survey->GetSurveyPointCount();
    {
        const TGridMoveScope moving(grid);
        // The new picket's row becomes current, at column 1.
        grid.SetRow(count - 1);
        grid.SetColumn(1);
    }
    // "1" stays if renumbering throws, and it is the only number the first picket gets.
    point->SetNumber("1");
    // Numbering after the previous point never fails the command.
    if (count > 1) {
        const int previous = count - 2;
        try {
            int number = previous + 1;
            try {
                // The number follows the previous picket's name when that is an integer: after
                // "17" comes "18". Otherwise it is the previous index plus one, so the fifth
                // picket after a non-numeric name gets "4".
                number = StrToInt(survey->GetSurveyPoint(previous)->GetDisplayName()) + 1;
            } catch (const EConvertError&) {
            }
            point->SetNumber(std::to_string(number));
        } catch (const Exception&) {
        }
    }
    SetModified(true);
}

void TGeodesyBookForm::AddSurveyPointUpdate(TObject*)
{
    AddSurveyPoint->SetEnabled(PageControl->ActivePageIndex() == 2 && GetActiveSurvey() != nullptr);
}

void TGeodesyBookForm::DeleteSurveyPointAt(TSurvey& Survey, int Index)
{
    // The point's references are confirmed before anything is removed, so a Cancel leaves this
    // point and its references intact.
    TSurveyPoint* point = Survey.GetSurveyPoint(Index);
    ConfirmPointReferencesRemoval(point, GeodesyBook.get(), Survey.Traverse->Name);
    RemovePointReferences(point, GeodesyBook.get());
    Survey.SurveyPoints.erase(Survey.SurveyPoints.begin() + Index);
}

void TGeodesyBookForm::DelSurveyPointExecute(TObject*)
{
    TRichGrid& grid = *SurveyPointRichGrid;
    grid.StopEdit(false);
    TSurvey* survey = GetActiveSurvey();
    {
        const TGridMoveScope moving(grid);
        // Resetting once per command lets one yes-to-all cover every point deleted by this
        // command.
        ReferencesYesToAll = false;
        if (survey) {
            const int count = survey->GetSurveyPointCount();
            // A Cancel after some points went leaves the book with those
            // deletions: the page and the plan follow them before the command
            // ends.
            try {
                if (EditModeButton->Down()) {
                    std::vector<int> rows;
                    // Swapping takes the selection and leaves it empty. Rows are sorted,
                    // de-duplicated and deleted from the highest down, so earlier indices stay
                    // valid: {4, 1, 4} deletes 4 and then 1.
                    rows.swap(SelectedSurveyPointRows);
                    std::sort(rows.begin(), rows.end());
                    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
                    // A stale selection may name rows beyond the points.
                    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                        if (*row >= 0 && *row < survey->GetSurveyPointCount())
                            DeleteSurveyPointAt(*survey, *row);
                } else if (grid.Row() >= 0 && grid.Row() < count) {
                    DeleteSurveyPointAt(*survey, grid.Row());
                }
            } catch (...) {
                // The page is refreshed only when at least one picket went before the exception;
                // the exception is then rethrown.
                if (survey->GetSurveyPointCount() != count) {
                    ShowSurvey(survey, true);
                    DataChanged();
                    SetModified(true);
                }
                throw;
            }
            // ShowSurvey resizes the grid to the remaining pickets and collapses the selection.
            ShowSurvey(survey, true);
        }
    }
    grid.Invalidate();
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::DelSurveyPointUpdate(TObject*)
{
    const TSurvey* survey = GetActiveSurvey();
    DelSurveyPoint->SetEnabled(PageControl->ActivePageIndex() == 2 && survey && survey->GetSurveyPointCount() > 0);
}

void TGeodesyBookForm::DelAllSurveyPointExecute(TObject*)
{
    // Nothing is checked or changed unless the user answers OK.
    if (MessageDlg("Удалить?", mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    TSurvey* survey = GetActiveSurvey();
    if (!survey)
        return;
    ReferencesYesToAll = false;
    // Every point is confirmed before any reference is removed, so a Cancel keeps all pickets.
    for (const auto& point : survey->SurveyPoints)
        ConfirmPointReferencesRemoval(point.get(), GeodesyBook.get(), survey->Traverse->Name);
    for (const auto& point : survey->SurveyPoints)
        RemovePointReferences(point.get(), GeodesyBook.get());
    // After clearing, ShowSurvey sets the grid to zero rows and stops any edit.
    survey->SurveyPoints.clear();
    ShowSurvey(survey, true);
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::DelAllSurveyPointUpdate(TObject*)
{
    const TSurvey* survey = GetActiveSurvey();
    DelAllSurveyPoint->SetEnabled(PageControl->ActivePageIndex() == 2 && survey &&
                                  survey->GetSurveyPointCount() > 0);
}

void TGeodesyBookForm::SurveyPointRichGridExit(TObject*)
{
    TRichGrid& grid = *SurveyPointRichGrid;
    // The grid cell is left only when the grid is not starting or stopping an edit itself.
    if (!grid.Starting() && !grid.Stopping())
        LeaveGridCell(grid);
    grid.Invalidate();
}
