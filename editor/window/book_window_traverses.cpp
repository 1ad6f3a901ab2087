// The book window's book: a new book, the question before a modified book
// is dropped, ending an open edit before the book is written or dropped,
// adding and deleting traverses, the traverse list, the
// modified flag and the current traverse and survey.

#include "editor/window/geodesy_book_form.h"

#include "containers/container.h"
#include "controls/edits/complex_edit.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/book_window_settings.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/page_control.h"
#include "platform/system/system_info.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include <cmath>

void TGeodesyBookForm::NewExecute(TObject*)
{
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (!canClose)
        return;
    ReplaceBook(std::make_unique<TGeodesyBook>());
    SelfContainer->SetSystemAxes(GeodesyBook->SystemAxes);
    SelfContainer->SetSystemAxesRotation(GeodesyBook->SystemAxesRotation);
    FieldTraverseList->Clear();
    AddFieldTraverseExecute(nullptr);
    SetModified(false);
    UpdateCaption();
}

void TGeodesyBookForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    // What stands typed in an open editor belongs to the book the question
    // is about.
    try {
        EndOpenEdit();
    } catch (...) {
        CanClose = false;
        HandleCurrentException();
        return;
    }
    if (!GeodesyBook || !GeodesyBook->GetModified())
        return;
    const std::string name = GeodesyBook->Filename.empty() ? "" : "\"" + GeodesyBook->Filename + "\" ";
    switch (MessageDlg(Format("Журнал %sбыл изменен, сохранить изменения?", {name}), mtConfirmation,
                       mbYes | mbNo | mbCancel)) {
    case mrNo:
        break;
    case mrYes:
        // A save that fails or whose file dialog is cancelled keeps the
        // window and the book as they are.
        try {
            GeodesyBook->SaveToFile("");
        } catch (...) {
            CanClose = false;
            HandleCurrentException();
        }
        break;
    default:
        CanClose = false;
    }
}

void TGeodesyBookForm::EndOpenEdit()
{
    // A command is no Return key: the cell stays the current one, whatever
    // dialog key was pressed before.
    GotoNextCellPending = false;
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid, SurveyPointRichGrid})
        if (grid->IsEditing()) {
            grid->StopEdit(true);
            FocusGrid(grid);
        }
    for (TCustomListView* list : {SurveysListView, AddPointsListView})
        list->EndEditing(false);
    // The field is the outermost value edit around the focus (an angle has
    // the focus in one of its parts).
    TCustomComplexEdit* field = nullptr;
    for (TWinControl* control = ActiveControl(); control != nullptr; control = control->Parent())
        if (auto* edit = dynamic_cast<TCustomComplexEdit*>(control))
            field = edit;
    if (field != nullptr)
        field->CheckModified(mrEnter);
}

void TGeodesyBookForm::AddFieldTraverseExecute(TObject* Sender)
{
    TFieldTraverse* current = GetActiveFieldTraverse();
    TFieldTraverse* traverse = GeodesyBook->AddFieldTraverse();
    traverse->Name = "Ход № " + std::to_string(GeodesyBook->GetFieldTraverseCount());
    traverse->Date = std::trunc(Now());
    traverse->Color = TraverseColor;
    if (current != nullptr && Sender != nullptr) {
        traverse->AnglesAreLeft = current->AnglesAreLeft;
        traverse->IsAimingDirAngle = current->IsAimingDirAngle;
        traverse->SetVertAnglesAreFromZenith(current->GetVertAnglesAreFromZenith());
        traverse->HorzAngleCorrection = current->HorzAngleCorrection;
        traverse->VertAngleCorrection = current->VertAngleCorrection;
        traverse->LengthCorrection = current->LengthCorrection;
    }
    FieldTraverseList->AddItem(traverse->Name, traverse);
    const int line = FieldTraverseList->Count() - 1;
    FieldTraverseList->SetItemIndex(line);
    FieldTraverseList->SetChecked(line, traverse->Visible);
    FieldTraverseListClick(this);
    SetModified(true);
    PageControl->SetActivePage(FieldTraverseTabSheet);
}

void TGeodesyBookForm::DelFieldTraverseExecute(TObject* Sender)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse == nullptr)
        return;
    if (Sender != nullptr &&
        MessageDlg("Удалить \"" + traverse->Name + "\"?", mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    ReferencesYesToAll = false;
    // Cancel in a reference question ends the deletion silently (EAbort).
    traverse->ConfirmReferencesRemoval(GeodesyBook.get());
    traverse->RemoveReferences(GeodesyBook.get());
    const int line = FieldTraverseList->ItemIndex();
    GeodesyBook->DeleteFieldTraverse(line);
    FieldTraverseList->Delete(line);
    FieldTraverseList->SetItemIndex(line > 0 ? line - 1 : (FieldTraverseList->Count() > 0 ? 0 : -1));
    SetModified(true);
    FieldTraverseListClick(this);
}

void TGeodesyBookForm::DelFieldTraverseUpdate(TObject*)
{
    DelFieldTraverse->SetEnabled(GeodesyBook && GeodesyBook->GetFieldTraverseCount() > 0);
}

void TGeodesyBookForm::RefreshBook()
{
    FieldTraverseList->Clear();
    for (const auto& traverse : GeodesyBook->FieldTraverses) {
        FieldTraverseList->AddItem(traverse->Name, traverse.get());
        FieldTraverseList->SetChecked(FieldTraverseList->Count() - 1, traverse->Visible);
    }
    // A book without traverses selects none, and the pages let go of the
    // traverse they showed.
    if (FieldTraverseList->Count() > 0)
        FieldTraverseList->SetItemIndex(0);
    FieldTraverseListClick(this);
}

void TGeodesyBookForm::ReplaceBook(std::unique_ptr<TGeodesyBook> Book)
{
    // What points into the old book lets go of it before it is freed,
    // whether or not the new one has traverses to show.
    Profiler->Clear();
    AddPointsListView->Items().Clear();
    AddPointsListViewSelectItem(AddPointsListView, nullptr, false);
    PointTree->Clear();
    GeodesyBook = std::move(Book);
}

bool TGeodesyBookForm::GetModified() const { return GeodesyBook && GeodesyBook->GetModified(); }

void TGeodesyBookForm::SetModified(bool Value)
{
    if (!GeodesyBook || GeodesyBook->GetModified() == Value)
        return;
    GeodesyBook->SetModified(Value);
    UpdateCaption();
}

TCustomContainer* TGeodesyBookForm::GetHostContainer() const
{
    return Adapter ? Adapter->HostContainer() : nullptr;
}

TFieldTraverse* TGeodesyBookForm::GetActiveFieldTraverse() const
{
    if (!GeodesyBook)
        return nullptr;
    const int line = FieldTraverseList->ItemIndex();
    if (line < 0 || line >= GeodesyBook->GetFieldTraverseCount())
        return nullptr;
    return GeodesyBook->GetFieldTraverse(line);
}

void TGeodesyBookForm::SetActiveFieldTraverse(TFieldTraverse* Traverse)
{
    FieldTraverseList->SetItemIndex(GeodesyBook ? GeodesyBook->IndexOfFieldTraverse(Traverse) : -1);
    FieldTraverseListClick(this);
}

TSurvey* TGeodesyBookForm::GetActiveSurvey() const
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    TListItem* item = SurveysListView->Selected();
    if (traverse == nullptr || item == nullptr || item->Index() >= traverse->GetSurveyCount())
        return nullptr;
    return traverse->GetSurvey(item->Index());
}

void TGeodesyBookForm::SetActiveSurvey(TSurvey* Survey)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (traverse == nullptr)
        return;
    for (int i = 0; i < traverse->GetSurveyCount(); ++i)
        if (traverse->GetSurvey(i) == Survey && i < SurveysListView->Items().Count())
            SurveysListView->SetSelected(SurveysListView->Items().Item(i));
}

void TGeodesyBookForm::FieldTraverseListClick(TObject*)
{
    ShowFieldTraverse(FieldTraverseList->ItemIndex());
    FillSurveysList();
    FillAdditionalPointsList(true);
    DataChanged();
    if (PageControl->ActivePage() == ProfileTabSheet)
        Profiler->Build(*this);
}

void TGeodesyBookForm::FocusGrid(TWinControl* Control)
{
    if (Control == nullptr)
        return;
    // Focus cannot always be given (a hidden page); that is no error here.
    try {
        SetActiveControl(Control);
    } catch (const Exception&) {
    }
}
