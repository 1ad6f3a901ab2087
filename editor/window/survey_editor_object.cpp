/*
 * Automation object for the single geodesy book window that GeodesyBookForm points to.
 * Constructing the object makes that window when none exists. Every member that needs the window
 * reaches it through Window(), inside SafeCall, so a call made after the window has closed raises
 * and SafeCall's result is returned. Getters clear their output first, so a failure or an empty
 * state leaves null. Setters of an active object first make its traverse active and then select
 * the object. Each _Set_ member is the by-reference form and forwards to its Set_ member through
 * PutByReference.
 */
#include "editor/window/survey_editor_object.h"

#include "controls/grids/rich_grid.h"
#include "editor/window/geodesy_book_form.h"
#include "foundation/geometry/angles.h"
#include "foundation/automation/automation_arguments.h"
#include "foundation/numbers/number_format.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/text/wide_string.h"
#include "platform/forms/window_handles.h"
#include "survey/additional_point.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/automation/model_auto_object.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/book_interface.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include <algorithm>

namespace {

// The window every member works on; raises once it is gone.
TGeodesyBookForm& Window()
{
    // GeodesyBookForm is the shared window pointer; every object of this class reaches the same
    // window through it.
    if (GeodesyBookForm == nullptr)
        throw Exception("Окно геодезического редактора закрыто");
    return *GeodesyBookForm;
}

// The model object behind Argument as the class T of its root class TRoot;
// the class-cast error for another class.
template <class T, class TRoot>
T& ArgumentAs(IUnknown* Argument)
{
    // ArgumentModel yields the model at the root class TRoot, and dynamic_cast narrows it to T. A
    // model of another class yields null here and raises the invalid-cast error.
    auto* model = dynamic_cast<T*>(&ArgumentModel<TRoot>(Argument));
    if (model == nullptr)
        RaiseInvalidCast();
    return *model;
}

// Appends a plug-in command of Kind to the window's list.
void AddPluginCommand(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance, uint8_t Kind)
{
    // The instance handle is narrowed to 32 bits. Kind is 0 for import, 1 for export and 2 for any
    // other task, as the three callers pass.
    Window().PluginCommands.push_back({WideToUtf8(Name), static_cast<uint32_t>(Instance), CommandID, Kind});
}

// A putref: the put of the object Value points to.
template <class I>
HRESULT PutByReference(I** Value, HRESULT (TCSurveyEditor::*Put)(I*), TCSurveyEditor& Editor)
{
    // A null pointer-to-pointer returns E_POINTER without calling Put; a non-null one that holds
    // null passes that null on to Put.
    if (Value == nullptr)
        return E_POINTER;
    return (Editor.*Put)(*Value);
}

} // namespace

TCSurveyEditor::TCSurveyEditor()
{
    // When a window already exists, this object uses it rather than making a second one. A window
    // made here finishes loading before any member can reach it.
    if (GeodesyBookForm == nullptr) {
        auto* form = new TGeodesyBookForm(Application());
        form->FinishLoading();
    }
}

TCSurveyEditor::~TCSurveyEditor()
{
    // A window made after this object has an object of its own, or none.
    if (GeodesyBookForm != nullptr && GeodesyBookForm->SurveyEditor == this)
        GeodesyBookForm->SurveyEditor = nullptr;
}

// ------------------------------------------------------------------ book

HRESULT TCSurveyEditor::Get_GeodesyBook(IGeodesyBook** Value)
{
    // *Value is set to null before the work, so a failure, or a window without a book, returns
    // null.
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        if (form.GeodesyBook)
            *Value = form.GeodesyBook->GetComObject().Detach();
    });
}

HRESULT TCSurveyEditor::Set_GeodesyBook(IGeodesyBook* Value)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        TGeodesyBook& book = ArgumentModel<TGeodesyBook>(Value);
        // Assigning the window's own book again does nothing, so the book is neither taken over
        // nor replaced by itself.
        if (&book == form.GeodesyBook.get())
            return;
        std::unique_ptr<TGeodesyBook> taken = TakeOverClientBook(book);
        // Only a book nobody else frees can become the window's.
        if (!taken)
            throw Exception("Журнал принадлежит другому владельцу и не может быть открыт в редакторе");
        // The book is replaced and then refreshed, so the window shows the new book at once.
        form.ReplaceBook(std::move(taken));
        form.RefreshBook();
    });
}

HRESULT TCSurveyEditor::_Set_GeodesyBook(IGeodesyBook** Value)
{
    return PutByReference(Value, &TCSurveyEditor::Set_GeodesyBook, *this);
}

// ------------------------------------------------------- showing, closing

HRESULT TCSurveyEditor::Open(WordBool Modal)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        if (Modal != 0)
            form.ShowModal();
        else
            form.Show();
    });
}

HRESULT TCSurveyEditor::Close()
{
    return SafeCall([] { Window().Close(); });
}

// ------------------------------------------------------- display settings

HRESULT TCSurveyEditor::Get_NumberPrecision(int32_t* Value)
{
    // The number precision and angle mode are shared defaults: these members read and write them
    // without the window, so they work even after it has closed.
    if (Value == nullptr)
        return E_POINTER;
    *Value = DefaultNumberPrecision;
    return S_OK;
}

HRESULT TCSurveyEditor::Set_NumberPrecision(int32_t* Value)
{
    if (Value == nullptr)
        return E_POINTER;
    // Only the low byte is kept: 2 stays 2, and 258 also becomes 2.
    DefaultNumberPrecision = static_cast<uint8_t>(*Value);
    return S_OK;
}

HRESULT TCSurveyEditor::Get_AngleMode(AngleModeConstants* Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = static_cast<AngleModeConstants>(DefaultAngleMode);
    return S_OK;
}

HRESULT TCSurveyEditor::Set_AngleMode(AngleModeConstants Value)
{
    // The enum passes through uint8_t into int8_t, so Get_AngleMode reads back the same constant
    // only for values 0 to 127.
    DefaultAngleMode = static_cast<int8_t>(static_cast<uint8_t>(Value));
    return S_OK;
}

// --------------------------------------------------------- active objects

HRESULT TCSurveyEditor::Get_ActiveFieldTraverse(IFieldTraverse** Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] { *Value = ComObjectAs<IFieldTraverse>(Window().GetActiveFieldTraverse()).Detach(); });
}

HRESULT TCSurveyEditor::Set_ActiveFieldTraverse(IFieldTraverse* Value)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        // The argument must be a field traverse among measurings; a survey, say, raises the
        // invalid-cast error.
        form.SetActiveFieldTraverse(&ArgumentAs<TFieldTraverse, TMeasuring>(Value));
    });
}

HRESULT TCSurveyEditor::_Set_ActiveFieldTraverse(IFieldTraverse** Value)
{
    return PutByReference(Value, &TCSurveyEditor::Set_ActiveFieldTraverse, *this);
}

HRESULT TCSurveyEditor::Get_ActiveFieldTraversePoint(IGeoPoint** Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] { *Value = ComObjectAs<IGeoPoint>(Window().GetActiveStation()).Detach(); });
}

HRESULT TCSurveyEditor::Set_ActiveFieldTraversePoint(IGeoPoint* Value)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        TTraversePoint& station = ArgumentAs<TTraversePoint, TCustomGeoPoint>(Value);
        // The station's traverse is made active first, and then the station is selected within it.
        form.SetActiveFieldTraverse(station.Traverse);
        form.SetActiveStation(&station);
    });
}

HRESULT TCSurveyEditor::_Set_ActiveFieldTraversePoint(IGeoPoint** Value)
{
    return PutByReference(Value, &TCSurveyEditor::Set_ActiveFieldTraversePoint, *this);
}

HRESULT TCSurveyEditor::Get_ActiveSurvey(ISurvey** Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] { *Value = ComObjectAs<ISurvey>(Window().GetActiveSurvey()).Detach(); });
}

HRESULT TCSurveyEditor::Set_ActiveSurvey(ISurvey* Value)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        TSurvey& survey = ArgumentAs<TSurvey, TMeasuring>(Value);
        form.SetActiveFieldTraverse(survey.Traverse);
        form.SetActiveSurvey(&survey);
    });
}

HRESULT TCSurveyEditor::_Set_ActiveSurvey(ISurvey** Value)
{
    return PutByReference(Value, &TCSurveyEditor::Set_ActiveSurvey, *this);
}

HRESULT TCSurveyEditor::Get_ActiveSurveyPoint(ISurveyPoint** Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        const TSurvey* survey = form.GetActiveSurvey();
        // The active survey point is the survey grid's current row; a row outside 0 to the point
        // count minus 1, or no active survey, leaves *Value null.
        const int row = form.SurveyPointRichGrid->Row();
        if (survey != nullptr && row >= 0 && row < survey->GetSurveyPointCount())
            *Value = ComObjectAs<ISurveyPoint>(survey->GetSurveyPoint(row)).Detach();
    });
}

HRESULT TCSurveyEditor::Set_ActiveSurveyPoint(ISurveyPoint* Value)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        TSurveyPoint& point = ArgumentAs<TSurveyPoint, TCustomGeoPoint>(Value);
        TSurvey* survey = point.Survey;
        // A point that belongs to no survey changes nothing, and the call still succeeds.
        if (survey == nullptr)
            return;
        form.SetActiveFieldTraverse(survey->Traverse);
        form.SetActiveSurvey(survey);
        const auto& points = survey->SurveyPoints;
        const auto found = std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.get() == &point; });
        // When the point is not found, index equals the list size; it is used only when the point
        // was found and lies within the grid's rows.
        const int index = int(found - points.begin());
        if (found != points.end() && index < form.SurveyPointRichGrid->RowCount())
            form.SurveyPointRichGrid->SetRow(index);
    });
}

HRESULT TCSurveyEditor::_Set_ActiveSurveyPoint(ISurveyPoint** Value)
{
    return PutByReference(Value, &TCSurveyEditor::Set_ActiveSurveyPoint, *this);
}

HRESULT TCSurveyEditor::Get_ActiveAdditionalPoint(IAdditionalPoint** Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return SafeCall([&] { *Value = ComObjectAs<IAdditionalPoint>(Window().GetActiveAdditionalPoint()).Detach(); });
}

HRESULT TCSurveyEditor::Set_ActiveAdditionalPoint(IAdditionalPoint* Value)
{
    return SafeCall([&] {
        TGeodesyBookForm& form = Window();
        // A null argument changes nothing.
        if (Value == nullptr)
            return;
        TAdditionalPoint& point = ArgumentAs<TAdditionalPoint, TCustomGeoPoint>(Value);
        TFieldTraverse* traverse = point.Traverse;
        if (traverse == nullptr)
            return;
        form.SetActiveFieldTraverse(traverse);
        const auto& points = traverse->AdditionalPoints;
        const auto found = std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.get() == &point; });
        const int index = int(found - points.begin());
        TListItems& items = form.AddPointsListView->Items();
        // A point that is not in its traverse's list, or that lies beyond the list view's items,
        // clears the selection instead of selecting a row.
        form.AddPointsListView->SetSelected(found != points.end() && index < items.Count() ? items.Item(index)
                                                                                            : nullptr);
    });
}

HRESULT TCSurveyEditor::_Set_ActiveAdditionalPoint(IAdditionalPoint** Value)
{
    return PutByReference(Value, &TCSurveyEditor::Set_ActiveAdditionalPoint, *this);
}

HRESULT TCSurveyEditor::Get_ActivePage(SurveyEditorPageConstants* Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = SurveyEditorPageParameters;
    return SafeCall(
        [&] { *Value = static_cast<SurveyEditorPageConstants>(Window().PageControl->ActivePageIndex()); });
}

HRESULT TCSurveyEditor::Set_ActivePage(SurveyEditorPageConstants Value)
{
    return SafeCall([&] {
        // The page changes as when the user picks its tab, so it shows what
        // it has now (the profile rebuilt, say).
        TGeodesyBookForm& form = Window();
        TPageControl& pages = *form.PageControl;
        // Choosing the page that is already active runs neither the changing handler nor the
        // change handler.
        if (pages.ActivePageIndex() == Value)
            return;
        bool allow = true;
        // The changing handler runs while the old page is still active, then the index switches,
        // then the change handler runs for the new page.
        form.PageControlChanging(&pages, allow);
        pages.SetActivePageIndex(Value);
        form.PageControlChange(&pages);
    });
}

HRESULT TCSurveyEditor::Update()
{
    return SafeCall([] {
        TGeodesyBookForm& form = Window();
        // A window made without a book has nothing to show yet.
        if (form.GeodesyBook)
            form.RefreshBook();
    });
}

// ------------------------------------------------------ plug-in commands

HRESULT TCSurveyEditor::AddImportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance)
{
    return SafeCall([&] { AddPluginCommand(Name, CommandID, Instance, 0); });
}

HRESULT TCSurveyEditor::AddExportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance)
{
    return SafeCall([&] { AddPluginCommand(Name, CommandID, Instance, 1); });
}

HRESULT TCSurveyEditor::AddTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance)
{
    return SafeCall([&] { AddPluginCommand(Name, CommandID, Instance, 2); });
}

HRESULT TCSurveyEditor::Get_ApplicationHandle(OLE_HANDLE* Value)
{
    if (Value == nullptr)
        return E_POINTER;
    TApplication* application = Application();
    *Value = static_cast<OLE_HANDLE>(WindowHandle(application != nullptr ? application->MainForm : nullptr));
    return S_OK;
}

HRESULT TCSurveyEditor::ZoomToAll()
{
    // Runs the same click handler as the window's zoom-to-all tool button, with no sender.
    return SafeCall([] { Window().ToolButton27Click(nullptr); });
}

// Registers the factory that creates TCSurveyEditor objects, with Info moved into the
// registration.
void RegisterSurveyEditorFactory(TComClassInfo Info) { RegisterAutoObjectFactory<TCSurveyEditor>(std::move(Info)); }
