// The surveys list of the surveys page: check marks and renaming, the
// selection that shows a survey, its keys and commands, and reordering
// surveys (up, down, by dragging) under the rule that a survey refers only
// to points of surveys above it.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/window/grid_move_scope.h"
#include "editor/window/menu_building.h"
#include "editor/window/scope_exit.h"
#include "editor/pages/survey_order.h"
#include "editor/pages/survey_point_transfer.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/menus.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/page_control.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"

#include <algorithm>

namespace {

// The masked shift state lets Shift+Insert or Alt+Delete fall through unhandled.
constexpr TShiftState Modifiers = ssShift | ssAlt | ssCtrl;

} // namespace

// Creates the rename and move actions with their update handlers, builds the list's popup menu
// from the actions, then wires the list's events to the form's handlers.
void TGeodesyBookForm::CreateSurveyListCommands()
{
    EditSurveyAction = AddAction("EditSurveyAction", "Переименовать съемку",
                                 [this](TObject* s) { EditSurveyActionExecute(s); },
                                 [this](TObject* s) { EditSurveyActionUpdate(s); });
    EditSurveyAction->SetShortCut(ShortCut('M', ssCtrl | ssAlt));
    SurveyUp = AddAction("SurveyUp", "Переместить выше", [this](TObject* s) { SurveyUpExecute(s); },
                         [this](TObject* s) { SurveyUpUpdate(s); });
    SurveyDown = AddAction("SurveyDown", "Переместить ниже", [this](TObject* s) { SurveyDownExecute(s); },
                           [this](TObject* s) { SurveyDownUpdate(s); });
    ParamsSurvey->OnUpdate = [this](TObject* s) { ParamsSurveyUpdate(s); };

    PopupMenuSurveys = new TPopupMenu(this);
    PopupMenuSurveys->SetName("PopupMenuSurveys");
    // One menu item per action, in this order, each named after its action.
    for (TAction* action : {AddSurvey, DelSurvey, EditSurveyAction, SurveyUp, SurveyDown})
        AddActionItem(this, PopupMenuSurveys->Items(), "MenuItem" + action->Name() + "_", action);
    SurveysListView->SetPopupMenu(PopupMenuSurveys);

    TCustomListView& list = *SurveysListView;
    list.OnChange = [this](TObject* s, TListItem* item, TItemChange change) { SurveysListViewChange(s, item, change); };
    list.OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { SurveysListViewKeyDown(s, key, shift); };
    list.OnMouseDown = [this](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
        SurveysListViewMouseDown(s, button, shift, x, y);
    };
    list.OnExit = [this](TObject* s) { SurveysListViewExit(s); };
    list.OnDragOver = [this](TObject* s, TObject* source, int x, int y, TDragState state, bool& accept) {
        SurveysListViewDragOver(s, source, x, y, state, accept);
    };
    list.OnDragDrop = [this](TObject* s, TObject* source, int x, int y) { SurveysListViewDragDrop(s, source, x, y); };
}

// A list item's index is the index of its survey in the active traverse. A null item, an index out
// of range or no active traverse gives null.
TSurvey* TGeodesyBookForm::SurveyOfItem(const TListItem* Item) const
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse || !Item || Item->Index() < 0 || Item->Index() >= traverse->GetSurveyCount())
        return nullptr;
    return traverse->GetSurvey(Item->Index());
}

// Both branches compare against the stored value, so a ctState change that leaves the check mark
// unchanged does not mark the book modified. A check-mark change also triggers DataChanged, while
// a rename only updates the group box caption.
void TGeodesyBookForm::SurveysListViewChange(TObject*, TListItem* Item, TItemChange Change)
{
    TSurvey* survey = SurveyOfItem(Item);
    if (!SurveysListView->Selected() || !survey)
        return;
    if (Change == ctState && Item->Checked() != survey->Visible) {
        survey->Visible = Item->Checked();
        SetModified(true);
        DataChanged();
    } else if (Change == ctText && Item->Caption() != survey->Name) {
        survey->Name = Item->Caption();
        SurveyGroupBox->SetCaption("Параметры съемки [" + survey->Name + "]");
        SetModified(true);
    }
}

// Deselection, or a traverse with no surveys, disables the grid, cancels any edit and empties it.
void TGeodesyBookForm::SurveysListViewSelectItem(TObject*, TListItem* Item, bool Selected)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    TRichGrid& grid = *SurveyPointRichGrid;
    if (Selected && traverse && traverse->GetSurveyCount() > 0 && SurveysListView->Selected()) {
        ShowSurvey(SurveyOfItem(Item), true);
        grid.SetEnabled(true);
        grid.Invalidate();
    } else {
        grid.SetEnabled(false);
        grid.StopEdit(true);
        grid.SetRowCount(0);
    }
    DataChanged();
}

// While a caption is being edited, the keys are left to the editor.
void TGeodesyBookForm::SurveysListViewKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    if (SurveysListView->IsEditing())
        return;
    const TShiftState modifiers = Shift & Modifiers;
    if (Key == VK_INSERT && modifiers == 0)
        AddSurvey->Execute();
    else if (Key == VK_DELETE && modifiers == ssCtrl)
        DelSurvey->Execute();
    else if (Key == VK_F2 && modifiers == 0)
        EditSurveyAction->Execute();
}

// Raising EAbort ends the handling of a press on empty space.
void TGeodesyBookForm::SurveysListViewMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TListItem* item = SurveysListView->GetItemAt(X, Y);
    // A press on empty space leaves the selection as it was.
    if (!item)
        throw EAbort();
    // Dragging starts only in edit mode, with the left or right button.
    if (!EditModeButton->Down() || (Button != mbLeft && Button != mbRight))
        return;
    DraggedSurveyItem = item;
    Tag = 1;
    // When this handler returns, the form's Tag and the dragged item are reset, on any exit path.
    const TOnExit dragEnds([this] {
        Tag = 0;
        DraggedSurveyItem = nullptr;
    });
    // A drop on the traverse list asks what to do after a right-button drag.
    FieldTraverseList->Tag = (Shift & ssRight) != 0 ? 1 : 0;
    // The drag begins only after the mouse moves past the threshold of 4.
    SurveysListView->BeginDrag(false, 4);
}

void TGeodesyBookForm::SurveysListViewExit(TObject*) { Tag = 0; }

void TGeodesyBookForm::SurveysListViewDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept)
{
    const TListItem* item = SurveysListView->GetItemAt(X, Y);
    if (Source == SurveysListView) {
        // A survey can be dropped on any item except the one being dragged. Survey points can be
        // dropped on any survey other than the one shown.
        Accept = item && item != DraggedSurveyItem;
    } else if (Source == SurveyPointRichGrid) {
        Accept = item && item != SurveysListView->Selected();
        if (Accept)
            ShowDropCursor(Source);
    } else {
        Accept = false;
    }
}

void TGeodesyBookForm::SurveysListViewDragDrop(TObject*, TObject* Source, int X, int Y)
{
    TListItem* target = SurveysListView->GetItemAt(X, Y);
    if (Source == SurveysListView) {
        if (DraggedSurveyItem && target)
            MoveSurveys(DraggedSurveyItem->Index() - target->Index());
    } else if (Source == SurveyPointRichGrid) {
        const int mode = ChooseDropMode(SurveysListView, X, Y);
        TSurvey* survey = SurveyOfItem(target);
        // A cancelled choice, or a drop beside the items, returns before the book is marked
        // modified.
        if (mode == DropCancel || !survey)
            return;
        DropSurveyPoints(*survey, mode == DropMove);
    } else {
        return;
    }
    SetModified(true);
}

// The target's point count is taken before the transfer. Rows from that count up to the new count
// are then selected: a target with 5 points that receives 3 gets rows 5, 6 and 7 selected.
void TGeodesyBookForm::DropSurveyPoints(TSurvey& Target, bool Move)
{
    TSurvey* source = GetActiveSurvey();
    if (!source || source == &Target)
        return;
    const int formerCount = Target.GetSurveyPointCount();
    TransferSurveyPoints(*source, SelectedSurveyPointRows, Target, Move);
    SurveysListView->SetSelected(nullptr);
    // The selection is cleared first, then the target becomes the active survey and is shown.
    SetActiveSurvey(&Target);
    ShowSurvey(&Target, false);
    TRichGrid& grid = *SurveyPointRichGrid;
    {
        const TGridMoveScope moving(grid);
        // The row is clamped to the grid's last row.
        grid.SetRow(std::min(formerCount + 1, grid.RowCount() - 1));
    }
    SelectedSurveyPointRows.clear();
    for (int row = formerCount; row < Target.GetSurveyPointCount(); ++row)
        SelectedSurveyPointRows.push_back(row);
    grid.Invalidate();
    DataChanged();
}

void TGeodesyBookForm::EditSurveyActionExecute(TObject*)
{
    if (TListItem* item = SurveysListView->Selected())
        item->EditCaption();
}

void TGeodesyBookForm::EditSurveyActionUpdate(TObject*)
{
    // Enabled only on page index 2 and when a survey is selected.
    EditSurveyAction->SetEnabled(PageControl->ActivePageIndex() == 2 && SurveysListView->Selected() != nullptr);
}

void TGeodesyBookForm::ParamsSurveyUpdate(TObject*) { ParamsSurvey->SetEnabled(PageControl->ActivePageIndex() == 2); }

// ---------------------------------------------------------- reordering

std::vector<int> TGeodesyBookForm::SelectedSurveyItems() const
{
    // Indices of every selected item, in ascending order.
    std::vector<int> rows;
    TListItems& items = SurveysListView->Items();
    for (int i = 0; i < items.Count(); ++i)
        if (items.Item(i)->Selected())
            rows.push_back(i);
    return rows;
}

// Positive Delta moves the selected surveys up, negative moves them down. Indices past the survey
// count are dropped first.
void TGeodesyBookForm::MoveSurveys(int Delta)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    std::vector<int> selected = SelectedSurveyItems();
    const int count = traverse->GetSurveyCount();
    std::erase_if(selected, [count](int row) { return row >= count; });
    if (selected.empty())
        return;
    // The surveys change places within the owning list: none is freed.
    auto& surveys = traverse->Surveys;
    // MovedSurveyOrder gives each new position's old index. The candidate order is checked as raw
    // pointers before anything is moved, so a refusal shows its message and leaves the list
    // untouched.
    const std::vector<int> order = MovedSurveyOrder(count, selected, Delta);
    std::vector<TSurvey*> moved;
    for (int row : selected)
        moved.push_back(surveys[size_t(row)].get());
    std::vector<TSurvey*> newOrder;
    for (int old : order)
        newOrder.push_back(surveys[size_t(old)].get());
    if (const std::optional<std::string> refusal = SurveyOrderViolation(newOrder)) {
        ShowMessage(*refusal);
        return;
    }
    std::vector<std::unique_ptr<TSurvey>> reordered;
    for (int old : order)
        reordered.push_back(std::move(surveys[size_t(old)]));
    // The owning pointers move into the new order and replace the old vector.
    surveys = std::move(reordered);
    // The list view is refreshed through the traverse list's click handler before the moved
    // surveys are reselected.
    FieldTraverseListClick(FieldTraverseList);
    SurveysListView->SetSelected(nullptr);
    TListItems& items = SurveysListView->Items();
    for (size_t i = 0; i < surveys.size(); ++i)
        if (std::find(moved.begin(), moved.end(), surveys[i].get()) != moved.end()) {
            // The first moved survey becomes the list's selected item; the rest are added to the
            // selection.
            if (!SurveysListView->Selected())
                SurveysListView->SetSelected(items.Item(int(i)));
            else
                items.Item(int(i))->SetSelected(true);
        }
    SetModified(true);
}

void TGeodesyBookForm::SurveyUpExecute(TObject*) { MoveSurveys(1); }

void TGeodesyBookForm::SurveyDownExecute(TObject*) { MoveSurveys(-1); }

void TGeodesyBookForm::SurveyUpUpdate(TObject*)
{
    const TListItem* item = SurveysListView->Selected();
    const bool several = PageControl->ActivePageIndex() == 2 && SelectedSurveyItems().size() > 1;
    // Enabled when several surveys are selected on page 2, or when the one selected item is not
    // the first.
    SurveyUp->SetEnabled(several || (item && item->Index() > 0));
}

void TGeodesyBookForm::SurveyDownUpdate(TObject*)
{
    const TListItem* item = SurveysListView->Selected();
    // Enabled on page 2 with a selection, when several surveys are selected or the selected item
    // is not the last.
    SurveyDown->SetEnabled(PageControl->ActivePageIndex() == 2 && item &&
                           (SelectedSurveyItems().size() > 1 || item->Index() < SurveysListView->Items().Count() - 1));
}
