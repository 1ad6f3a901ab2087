// Commands of the traverse list: its check marks and keys, moving a
// traverse up and down under the book's reference rule, copying and
// reversing it, and deleting every traverse, every survey or every station
// of the current traverse.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/window/menu_building.h"
#include "editor/pages/reference_rule.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_list_box.h"
#include "platform/files/memory_stream.h"
#include "platform/forms/menus.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/page_control.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"
#include "survey/stored_links.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

// Each command gets an Execute handler that does the work and an Update handler that enables or
// disables it from the current book, traverse and page. The rest of the method wires handlers onto
// controls and actions that already exist, adds a "-" item and then the exit item to the file
// menu, and sets up drag and drop.
void TGeodesyBookForm::CreateTraverseListCommands()
{
    TraverseUpAction = AddAction("TraverseUpAction", "Переместить выше", [this](TObject* s) { TraverseUpActionExecute(s); },
                                 [this](TObject* s) { TraverseUpActionUpdate(s); });
    TraverseDownAction =
        AddAction("TraverseDownAction", "Переместить ниже", [this](TObject* s) { TraverseDownActionExecute(s); },
                  [this](TObject* s) { TraverseDownActionUpdate(s); });
    InvertTraverseAction =
        AddAction("InvertTraverseAction", "Инвертировать ход...", [this](TObject* s) { InvertTraverseActionExecute(s); },
                  [this](TObject* s) { InvertTraverseActionUpdate(s); });
    DelAllFieldTraversiesAction = AddAction(
        "DelAllFieldTraversiesAction", "Удалить все ходы...", [this](TObject* s) { DelAllFieldTraversiesActionExecute(s); },
        [this](TObject* s) { DelAllFieldTraversiesActionUpdate(s); });
    CloneFieldTraverse = AddAction("CloneFieldTraverse", "Создать копию хода",
                                   [this](TObject* s) { CloneFieldTraverseExecute(s); },
                                   [this](TObject* s) { CloneFieldTraverseUpdate(s); });
    DelAllSurveyAction = AddAction("DelAllSurveyAction", "Удалить все съемки...",
                                   [this](TObject* s) { DelAllSurveyActionExecute(s); },
                                   [this](TObject* s) { DelAllSurveyActionUpdate(s); });
    DelAllTraversePoint = AddAction("DelAllTraversePoint", "Удалить все станции...",
                                    [this](TObject* s) { DelAllTraversePointExecute(s); },
                                    [this](TObject* s) { DelAllTraversePointUpdate(s); });
    ParamsTraverse->OnUpdate = [this](TObject* s) { ParamsTraverseUpdate(s); };
    FieldTraverseList->OnClickCheck = [this](TObject* s) { FieldTraverseListClickCheck(s); };
    FieldTraverseList->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) {
        FieldTraverseListKeyDown(s, key, shift);
    };
    CreateDragAndDrop();
    AddMenuItem(this, MenuItemFile, "N30", "-");
    N31 = AddMenuItem(this, MenuItemFile, "N31", "Выход");
    N31->OnClick = [this](TObject* s) { N31Click(s); };
    ImportAction2->OnUpdate = [this](TObject* s) { ImportAction2Update(s); };
    // These actions share one Update handler, as the four export actions below share another. Each
    // handler works through Sender, so every action it serves is enabled exactly when a traverse
    // is selected.
    for (TAction* action : {DrawRefreshAction, ExtentAction})
        action->OnUpdate = [this](TObject* s) { DrawRefreshActionUpdate(s); };
    for (TAction* action : {ExcelExportAction, ExportAction2, ExportAction3, ExportAction4})
        action->OnUpdate = [this](TObject* s) { ExportActionUpdate(s); };
}

// Moves the selected traverse to NewIndex in the book's list. The move is kept only if the book
// still keeps its reference rule; otherwise the old order comes back and a message explains why.
// Nothing happens when no traverse is selected or NewIndex lies outside 0..count-1, so Up on the
// first line (index -1) is ignored.
void TGeodesyBookForm::MoveFieldTraverse(int NewIndex)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse || NewIndex < 0 || NewIndex >= GeodesyBook->GetFieldTraverseCount())
        return;
    const int from = GeodesyBook->IndexOfFieldTraverse(traverse);
    // The traverses change places within the owning list: none is freed.
    auto& list = GeodesyBook->FieldTraverses;
    // A rotation moves one element and shifts the ones between it and the target by one place.
    // With A B C D, moving 1 to 3 turns B C D into C D B, giving A C D B. Moving 3 to 1 turns B C
    // D into D B C, giving A D B C. From equal to To changes nothing, and moveTo(To, From) exactly
    // undoes moveTo(From, To).
    const auto moveTo = [&list](int From, int To) {
        if (From < To)
            std::rotate(list.begin() + From, list.begin() + From + 1, list.begin() + To + 1);
        else
            std::rotate(list.begin() + To, list.begin() + From, list.begin() + From + 1);
    };
    moveTo(from, NewIndex);
    // The rule is checked on the whole book after the move rather than predicted, so the move is
    // made first. When the check fails, the inverse rotation restores the exact earlier order
    // before the message is shown.
    if (!KeepsReferenceRule(*GeodesyBook)) {
        moveTo(NewIndex, from);
        ShowMessage("Невозможно переместить ход, так как запрещено\nссылаться на ходы, находящиеся ниже в списке");
        return;
    }
    // RefreshBook rebuilds the list and selects its first line. The moved traverse can therefore
    // be selected again only after it, and the click handler then shows that traverse on the
    // pages.
    RefreshBook();
    FieldTraverseList->SetItemIndex(NewIndex);
    FieldTraverseListClick(FieldTraverseList);
}

// Both commands move by one line from the list's current line; their Update handlers keep them
// disabled wherever the target would leave the list.
void TGeodesyBookForm::TraverseUpActionExecute(TObject*) { MoveFieldTraverse(FieldTraverseList->ItemIndex() - 1); }

void TGeodesyBookForm::TraverseDownActionExecute(TObject*) { MoveFieldTraverse(FieldTraverseList->ItemIndex() + 1); }

void TGeodesyBookForm::TraverseUpActionUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    TraverseUpAction->SetEnabled(traverse && GeodesyBook->IndexOfFieldTraverse(traverse) > 0);
}

void TGeodesyBookForm::TraverseDownActionUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // With three traverses, the one at index 2 gives 2 < 2, which is false, so the last traverse
    // cannot move down.
    TraverseDownAction->SetEnabled(traverse && GeodesyBook->IndexOfFieldTraverse(traverse) <
                                                   GeodesyBook->GetFieldTraverseCount() - 1);
}

void TGeodesyBookForm::InvertTraverseActionExecute(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    // The traverse asks how through its dialog; cancelled, it stays as it
    // is and the book is neither recalculated nor marked.
    if (!traverse->Inverse())
        return;
    // The traverse is recalculated from its BeginPoint once the inversion is done, and the pages
    // are then redrawn for the same traverse.
    traverse->Recalculate(traverse->BeginPoint.get());
    SetModified(true);
    FieldTraverseListClick(FieldTraverseList);
}

void TGeodesyBookForm::InvertTraverseActionUpdate(TObject*)
{
    InvertTraverseAction->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

void TGeodesyBookForm::DelAllFieldTraversiesActionExecute(TObject*)
{
    if (MessageDlg("Удалить все ходы?", mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    // Traverses are deleted from the last index down, so each index passed is still valid, and the
    // loop ends at zero whatever the starting count. No reference questions are asked here, unlike
    // when one traverse is deleted.
    while (GeodesyBook->GetFieldTraverseCount() > 0)
        GeodesyBook->DeleteFieldTraverse(GeodesyBook->GetFieldTraverseCount() - 1);
    // With the list empty there is no current line, so GetActiveFieldTraverse gives null and the
    // click handler leaves the pages without a traverse.
    FieldTraverseList->Clear();
    SetModified(true);
    FieldTraverseListClick(FieldTraverseList);
}

void TGeodesyBookForm::DelAllFieldTraversiesActionUpdate(TObject*)
{
    DelAllFieldTraversiesAction->SetEnabled(GeodesyBook && GeodesyBook->GetFieldTraverseCount() > 0);
}

void TGeodesyBookForm::DelAllSurveyActionExecute(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse || MessageDlg("Удалить все съемочные точки?", mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    // The points of every survey are gathered before anything changes, so the questions and the
    // removals below walk the same fixed set.
    std::vector<TCustomGeoPoint*> points;
    for (const auto& survey : traverse->Surveys)
        for (int i = 0; i < survey->GetSurveyPointCount(); ++i)
            points.push_back(survey->GetSurveyPoint(i));
    // Every question first: Cancel (EAbort) leaves the surveys as they are.
    ReferencesYesToAll = false;
    for (TCustomGeoPoint* point : points)
        ConfirmPointReferencesRemoval(point, GeodesyBook.get(), traverse->Name);
    // References are removed only after every question has been answered, and the surveys are
    // cleared only after that. The survey list is then refilled from a traverse without surveys.
    for (TCustomGeoPoint* point : points)
        RemovePointReferences(point, GeodesyBook.get());
    traverse->Surveys.clear();
    FillSurveysList();
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::DelAllSurveyActionUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Enabled only while the page at index 2 is shown and the selected traverse has at least one
    // survey.
    DelAllSurveyAction->SetEnabled(PageControl->ActivePageIndex() == 2 && traverse && traverse->GetSurveyCount() > 0);
}

void TGeodesyBookForm::DelAllTraversePointExecute(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse || MessageDlg("Удалить все станции хода?", mtConfirmation, mbOK | mbCancel) == mrCancel)
        return;
    // Every element but the leg into the end point goes, the last first.
    ReferencesYesToAll = false;
    // With five elements both loops visit indices 3, 2, 1 and 0, leaving index 4. All questions
    // come before any removal, and erasing from the highest index down keeps each lower index on
    // the same element.
    for (int i = traverse->GetStationCount() - 2; i >= 0; --i)
        ConfirmPointReferencesRemoval(traverse->GetStation(i), GeodesyBook.get(), traverse->Name);
    for (int i = traverse->GetStationCount() - 2; i >= 0; --i) {
        RemovePointReferences(traverse->GetStation(i), GeodesyBook.get());
        traverse->Stations.erase(traverse->Stations.begin() + i);
    }
    // RelinkSources runs once the stations are gone. The station grids are then refilled, and the
    // first survey is selected when the traverse has any.
    traverse->RelinkSources();
    UpdateStationGrids(traverse, true);
    if (traverse->GetSurveyCount() > 0)
        SetActiveSurvey(traverse->GetSurvey(0));
    DataChanged();
    SetModified(true);
    FocusGrid(PointsRichGrid);
}

void TGeodesyBookForm::DelAllTraversePointUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Requires more than one element because the last one always stays: with a single element the
    // loops above would remove nothing.
    DelAllTraversePoint->SetEnabled(PageControl->ActivePageIndex() == 1 && traverse &&
                                    traverse->GetStationCount() > 1);
}

void TGeodesyBookForm::CloneFieldTraverseExecute(TObject*)
{
    TFieldTraverse* source = GetActiveFieldTraverse();
    if (!source)
        return;
    // Every point of every traverse is indexed by Id before the copy exists, so links in the copy
    // can still reach points outside it.
    std::unordered_map<int32_t, TCustomGeoPoint*> before;
    for (const auto& traverse : GeodesyBook->FieldTraverses)
        traverse->ForEachPoint([&before](TCustomGeoPoint* p) { before.emplace(p->Id, p); });
    // The copy is made by writing the source to a memory stream and reading it back into a new
    // traverse, so the stream is rewound before the read.
    TMemoryStream stream;
    source->SaveToStream(stream);
    stream.SetPosition(0);
    const int32_t lastId = GeodesyBook->LastId;
    // A null Sender keeps the new traverse from taking settings from the current one, since the
    // stream brings them. The traverse is appended, so the book's last traverse is the new one.
    AddFieldTraverseExecute(nullptr);
    TFieldTraverse* copy = GeodesyBook->GetFieldTraverse(GeodesyBook->GetFieldTraverseCount() - 1);
    copy->LoadFromStream(stream, false);
    copy->Name += " (копия)";

    // A stored link leads to the copy's own point of that Id, else to the
    // point of the book that had it; an Id neither knows links to nothing.
    std::unordered_map<int32_t, TCustomGeoPoint*> copied;
    // At this point the copy's points still carry the source's Ids from the stream. A link between
    // two points of the source therefore leads, in the copy, to the copy's own point. emplace
    // keeps the first point met for an Id.
    copy->ForEachPoint([&copied](TCustomGeoPoint* p) { copied.emplace(p->Id, p); });
    const TPointLookup lookup = [&](int32_t Id) -> TCustomGeoPoint* {
        if (Id == NoPointId)
            return nullptr;
        if (const auto found = copied.find(Id); found != copied.end())
            return found->second;
        const auto found = before.find(Id);
        return found != before.end() ? found->second : nullptr;
    };
    // Links are resolved while the Ids still match the stream. Renumbering first would leave both
    // maps keyed by Ids that no point has any longer.
    for (TTraversePoint* p : {copy->AimingBeginPoint.get(), copy->BeginPoint.get(), copy->EndPoint.get(),
                              copy->AimingEndPoint.get()})
        p->ResolveStoredLink(lookup);
    for (const auto& station : copy->Stations)
        station->ResolveStoredLink(lookup);
    for (const auto& survey : copy->Surveys)
        survey->ResolveStoredLinks(lookup);
    for (const auto& point : copy->AdditionalPoints)
        point->ResolveStoredLinks(lookup);

    // The copy's points take the identifiers after the book's last one as
    // it stood before the copy, in point order.
    int32_t id = lastId;
    // With lastId 120 and three points in the copy, the points get 121, 122 and 123. std::max
    // keeps LastId from going down if it had already passed 123.
    copy->ForEachPoint([&id](TCustomGeoPoint* p) { p->Id = ++id; });
    GeodesyBook->LastId = std::max(GeodesyBook->LastId, id);
    RefreshBook();
    // RefreshBook selects the first line, so the copy on the last line is selected only after it.
    FieldTraverseList->SetItemIndex(FieldTraverseList->Count() - 1);
    FieldTraverseListClick(FieldTraverseList);
}

void TGeodesyBookForm::CloneFieldTraverseUpdate(TObject*)
{
    CloneFieldTraverse->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

void TGeodesyBookForm::FieldTraverseListClickCheck(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    // Visibility is taken from the check mark of the list's current line. The profile is rebuilt
    // only while its page is shown.
    traverse->Visible = FieldTraverseList->Checked(FieldTraverseList->ItemIndex());
    SetModified(true);
    DataChanged();
    if (PageControl->ActivePage() == ProfileTabSheet)
        Profiler->Build(*this);
}

void TGeodesyBookForm::FieldTraverseListKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    // The shift state is reduced to Shift, Alt and Ctrl. Insert therefore works only without any
    // of them and Delete only with Ctrl alone, so Ctrl+Shift+Delete does nothing.
    const TShiftState modifiers = Shift & (ssShift | ssAlt | ssCtrl);
    if (Key == VK_INSERT && modifiers == 0)
        AddFieldTraverse->Execute();
    else if (Key == VK_DELETE && modifiers == ssCtrl)
        DelFieldTraverse->Execute();
}

void TGeodesyBookForm::N31Click(TObject*) { Close(); }

void TGeodesyBookForm::ImportAction2Update(TObject* Sender)
{
    static_cast<TAction*>(Sender)->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

void TGeodesyBookForm::DrawRefreshActionUpdate(TObject* Sender)
{
    static_cast<TAction*>(Sender)->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

void TGeodesyBookForm::ExportActionUpdate(TObject* Sender)
{
    static_cast<TAction*>(Sender)->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

// Enabled only while the page at index 1 is shown.
void TGeodesyBookForm::ParamsTraverseUpdate(TObject*) { ParamsTraverse->SetEnabled(PageControl->ActivePageIndex() == 1); }
