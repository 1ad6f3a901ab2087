/*
 * Binds the book editor window to a host view and converts points between the host's coordinates
 * and the plan's. BindEditor creates the single window when none exists, fits it into the host
 * when it has no menu of its own, loads plug-ins and gives the window a book it may own. It then
 * hands the window the adapter through shared_from_this, so the adapter must live in a shared_ptr.
 * SetHostContainer and SetForm follow one pattern: detach the form's drawing from the old view,
 * store the new pointer, then attach to the current view. The host hooks here answer as a host
 * with no selection, figures, docking or map storage.
 */
#include "editor/window/geodesy_adapter.h"

#include "containers/composition.h"
#include "containers/container.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/program/plugin_manager.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/exceptions.h"
#include "platform/forms/menus.h"
#include "platform/files/stream.h"
#include "platform/widgets/tool_button.h"
#include "survey/automation/geodesy_book_object.h"
#include "survey/geodesy_book.h"
#include "typelib/editor_interface.h"

#include <cmath>

std::shared_ptr<TGeodesyAdapter> GeodesyAdapter;

// make_shared gives the adapter the shared owner that shared_from_this in BindEditor needs.
std::shared_ptr<TGeodesyAdapterBase> CreateGeodesyAdapter() { return std::make_shared<TGeodesyAdapter>(); }

namespace {

// Rotates P by Angle (radians, counter-clockwise).
TFlatPoint Rotated(const TFlatPoint& P, double Angle)
{
    // With P (1, 0) and Angle π/2, c is 0 and s is 1, giving (0, 1).
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    return {P.X * c - P.Y * s, P.X * s + P.Y * c};
}

double CompositionRotation(const TCustomContainer& View)
{
    // A view without a composition counts as unrotated.
    return View.Composition() != nullptr ? View.Composition()->SystemAxesRotation() : 0.0;
}

// Without OwnMenu the window lives inside a host: a tool window whose main
// menu goes into the host's menu item (all but the help menu, in order
// before the item's own entries) or goes altogether.
void FitWindowIntoHost(TGeodesyBookForm& Form, TMenuItem* HostItem)
{
    Form.SetBorderStyle(bsSizeToolWin);
    // Each field is set to null after its delete, so later code that checks it finds no object
    // rather than a freed one.
    delete Form.ToolButtonCoordinateSystemSeparator;
    Form.ToolButtonCoordinateSystemSeparator = nullptr;
    delete Form.MenuItemCoordinateSystem;
    Form.MenuItemCoordinateSystem = nullptr;
    TMenuItem* items = Form.MainMenu->Items();
    if (HostItem != nullptr)
        for (int i = items->Count() - 2; i >= 0; --i) {
            TMenuItem* item = items->Items(i);
            items->Remove(item);
            HostItem->Insert(0, item);
        }
    Form.SetMenu(nullptr);
    delete Form.MainMenu;
    Form.MainMenu = nullptr;
    // These fields point at items that now belong to the host or were deleted with the menu, so
    // they are cleared.
    Form.MenuItemFile = Form.MenuItemBook = Form.MenuItemHelp = nullptr;
    // Without a host item the menu's items went with it.
    if (HostItem == nullptr)
        Form.MenuImport = Form.MenuExport = Form.TasksMenu = nullptr;
}

// Scans the program's folder for the window's plug-ins, started with its
// editor, and frees (last first) those the scan did not find.
void LoadPlugins(TGeodesyBookForm& Form)
{
    TPluginManager& manager = *Form.PluginManager;
    manager.HostEditor = Form.GetSurveyEditor();
    manager.Extension = "pls";
    manager.LoadPlugins();
    // i-- > 0 tests before decrementing, so with three plug-ins the loop visits 2, 1 and 0 and
    // stops without wrapping the unsigned index. Erasing from the back leaves the indices still to
    // be visited unchanged.
    for (size_t i = manager.Plugins.size(); i-- > 0;)
        if (!manager.Plugins[i]->FoundInFolder)
            manager.Plugins.erase(manager.Plugins.begin() + std::ptrdiff_t(i));
}

} // namespace

// ------------------------------------------------------------ host hooks

TGeodesyAdapter::~TGeodesyAdapter() { SetHostContainer(nullptr); }

bool TGeodesyAdapter::HasSelectedFeatures() { return false; }

int TGeodesyAdapter::GetSelectedPointCount() { return 0; }

void TGeodesyAdapter::GetSelectedPoint(int, TPoint3D& Point) { Point = {}; }

bool TGeodesyAdapter::CanCreateFigure(int) { return false; }

void TGeodesyAdapter::PlaceSurveyPoints(TGeodesyBookForm*, int) {}

void TGeodesyAdapter::CreateSegment(TGeodesyBookForm*, int, const TModelPoint (&)[2]) {}

void TGeodesyAdapter::CreateFigure(TGeodesyBookForm*, int, TShapeMultipart*) {}

uint8_t TGeodesyAdapter::GetDockMode() { return 0; }

void TGeodesyAdapter::Dock(uint8_t) {}

void TGeodesyAdapter::ModelToScreen(const TModelPoint& P, TPoint& D)
{
    // Uses transformator 0 of the host view and dereferences FHostContainer without a check, so a
    // host view must be set; the same holds for ScreenToModel.
    D = FHostContainer->GetTransformator(0).ModelPointToDevice(P);
}

void TGeodesyAdapter::ScreenToModel(const TPoint& D, TModelPoint& P)
{
    P = FHostContainer->GetTransformator(0).DevicePointToModel(D);
}

int TGeodesyAdapter::QueryHostValue() { return 0; }

bool TGeodesyAdapter::HasMapStorage() { return false; }

void TGeodesyAdapter::GetLoadFromMapCaption(std::string& S) { S = "Загрузить, сохраненные в карте"; }

void TGeodesyAdapter::GetSaveToMapCaption(std::string& S) { S = "Сохранить в карте"; }

TMapStreamList* TGeodesyAdapter::GetMapStreams() { return nullptr; }

void TGeodesyAdapter::GetMapName(std::string& S) { S = "@"; }

void TGeodesyAdapter::NotifyHost() {}

// With no host menu item, a window opened without its own menu loses the menu's items along with
// the menu. HasMapStorage returning false likewise hides the map storage actions in BindEditor.
TMenuItem* TGeodesyAdapter::GetHostMenuItem() { return nullptr; }

bool TGeodesyAdapter::AddDialogControls(TPanel*, bool) { return false; }

void TGeodesyAdapter::AddConstructedPoint(const TModelPoint&) {}

void TGeodesyAdapter::DrawConstructionLine(const TModelPoint&, const TModelPoint&, bool) {}

// ------------------------------------------------------- opening the window

void TGeodesyAdapter::CreateEditor(TGeodesyBook* Book, bool OwnMenu, bool NewIfEmpty)
{
    // A raw book carries no ownership, so BindEditor must take it over from its client or fail.
    // The unique_ptr overload below passes ownership along with the pointer.
    BindEditor(Book, nullptr, OwnMenu, NewIfEmpty);
}

void TGeodesyAdapter::CreateEditor(std::unique_ptr<TGeodesyBook> Book, bool OwnMenu, bool NewIfEmpty)
{
    TGeodesyBook* book = Book.get();
    BindEditor(book, std::move(Book), OwnMenu, NewIfEmpty);
}

void TGeodesyAdapter::BindEditor(TGeodesyBook* Book, std::unique_ptr<TGeodesyBook> Given, bool OwnMenu,
                                 bool NewIfEmpty)
{
    // The window is reached afterwards through GeodesyBookForm rather than the local pointer. An
    // existing window is reused with its menu as already fitted.
    if (GeodesyBookForm == nullptr) {
        auto* form = new TGeodesyBookForm(Application());
        form->FinishLoading();
        if (!OwnMenu)
            FitWindowIntoHost(*form, GetHostMenuItem());
    }
    TGeodesyBookForm& form = *GeodesyBookForm;
    // Plug-ins are scanned on every bind, not only when the window is created.
    LoadPlugins(form);

    if (Book != nullptr) {
        // A book the window already shows is kept as it is. Any other book replaces it only with
        // ownership, and the exception leaves the window's current book in place.
        if (Book != form.GeodesyBook.get()) {
            if (!Given)
                Given = TakeOverClientBook(*Book);
            // Only a book nobody else frees can become the window's.
            if (!Given)
                throw Exception("Журнал принадлежит другому владельцу и не может быть открыт в редакторе");
            form.ReplaceBook(std::move(Given));
        }
        // NewExecute replaces even a book just bound with a new one holding a first traverse,
        // after asking about saving a modified book.
        if (NewIfEmpty && form.GeodesyBook->GetFieldTraverseCount() == 0)
            form.NewExecute(nullptr);
    } else if (!form.GeodesyBook) {
        if (NewIfEmpty) {
            form.NewExecute(nullptr);
        } else {
            // With no old book there is nothing for ReplaceBook to release. The plan view gets the
            // book's axes as NewExecute sets them, and the book has no traverses.
            form.GeodesyBook = std::make_unique<TGeodesyBook>();
            form.SelfContainer->SetSystemAxes(form.GeodesyBook->SystemAxes);
            form.SelfContainer->SetSystemAxesRotation(form.GeodesyBook->SystemAxesRotation);
        }
    }

    form.Adapter = std::static_pointer_cast<TGeodesyAdapter>(shared_from_this());
    form.CreatePluginMenus();
    const bool mapStorage = HasMapStorage();
    for (TAction* action : {form.SaveToStream, form.OpenFromStream, form.SavedToStreamPrp})
        action->SetVisible(mapStorage);
}

ComPtr<ISurveyEditor> TGeodesyAdapter::OpenEditor(TGeodesyBook& Book, bool Modal, bool NewIfEmpty, bool OwnMenu)
{
    CreateEditor(&Book, OwnMenu, NewIfEmpty);
    TGeodesyBookForm& form = *GeodesyBookForm;
    // RefreshBook fills the list and selects the first traverse before the window is shown.
    form.RefreshBook();
    form.FocusGrid(form.FieldTraverseList);
    ComPtr<ISurveyEditor> editor = form.GetSurveyEditor();
    form.ShowEditor(Modal);
    return editor;
}

void TGeodesyAdapter::OpenEditor(std::unique_ptr<TGeodesyBook> Book, bool Modal, bool NewIfEmpty, bool OwnMenu)
{
    CreateEditor(std::move(Book), OwnMenu, NewIfEmpty);
    TGeodesyBookForm& form = *GeodesyBookForm;
    form.RefreshBook();
    form.FocusGrid(form.FieldTraverseList);
    form.ShowEditor(Modal);
}

// ------------------------------------------------------ host view and window

// Only one window lives at a time: a window that is not the current one has
// been destroyed since it was attached, and is not touched.
TGeodesyBookForm* TGeodesyAdapter::Form() const { return FForm == GeodesyBookForm ? FForm : nullptr; }

void TGeodesyAdapter::AttachDrawing()
{
    TGeodesyBookForm* form = Form();
    if (form == nullptr || FHostContainer == nullptr)
        return;
    // The host's own handler is kept in the form so that DetachDrawing can put it back. The new
    // handler captures the form and the view by value and draws the form's content on that view.
    form->SavedHostAfterContentDraw = FHostContainer->OnAfterContentDraw;
    TCustomContainer* view = FHostContainer;
    FHostContainer->OnAfterContentDraw = [form, view](TObject*) { form->DrawOnContainer(view); };
}

void TGeodesyAdapter::DetachDrawing(bool Redraw)
{
    if (FHostContainer == nullptr)
        return;
    // The saved handler is put back only while the form is still the current window. Redraw then
    // repaints the whole view without the form's drawing.
    if (TGeodesyBookForm* form = Form())
        FHostContainer->OnAfterContentDraw = form->SavedHostAfterContentDraw;
    if (Redraw)
        FHostContainer->RedrawAll(true, true);
}

void TGeodesyAdapter::SetHostContainer(TCustomContainer* View)
{
    if (View == FHostContainer)
        return;
    // The old view is repainted before the pointer changes, and the new view after attaching. The
    // destructor's call with null detaches from the last view in the same way.
    DetachDrawing(true);
    FHostContainer = View;
    AttachDrawing();
    if (FHostContainer != nullptr)
        FHostContainer->RedrawAll(true, true);
}

void TGeodesyAdapter::SetForm(TGeodesyBookForm* F)
{
    if (F == FForm)
        return;
    // The old view is repainted only when a current window had drawn on it.
    DetachDrawing(Form() != nullptr);
    FForm = F;
    AttachDrawing();
}

// ---------------------------------------------------------- conversions

void HostPointToPlan(TCustomContainer& Source, TCustomContainer& Target, const TModelPoint& P, TModelPoint& Q)
{
    if (&Source == &Target) {
        Q = P;
        return;
    }
    // The point passes through flat coordinates: the source composition's rotation is taken out
    // and the plan's axes rotation put in. With a host rotation of 0.1 and a plan rotation of 0.3,
    // the point turns by 0.2, and PlanPointToHost turns it back by -0.2. P is read fully before Q
    // is written, so both may be the same point.
    TFlatPoint f = Source.GetTransformator(0).ModelPointToFlat(P);
    f = Rotated(f, -CompositionRotation(Source));
    f = Rotated(f, Target.SystemAxesRotation());
    Q = Target.GetTransformator(0).FlatPointToModel(f);
}

void PlanPointToHost(TCustomContainer& Plan, TCustomContainer& Host, const TModelPoint& P, TModelPoint& Q)
{
    if (&Plan == &Host) {
        Q = P;
        return;
    }
    TFlatPoint f = Plan.GetTransformator(0).ModelPointToFlat(P);
    f = Rotated(f, -Plan.SystemAxesRotation());
    f = Rotated(f, CompositionRotation(Host));
    Q = Host.GetTransformator(0).FlatPointToModel(f);
}

void TGeodesyAdapter::HostToPlan(TModelPoint& P) const { HostToPlanPoints(&P, 1); }

void TGeodesyAdapter::HostToPlanPoints(TModelPoint* Points, int Count) const
{
    TGeodesyBookForm* form = Form();
    // Without a host view or a current window the points stay unchanged. Otherwise each is
    // converted in place, and a Count of zero or less converts none.
    if (FHostContainer == nullptr || form == nullptr)
        return;
    for (int i = 0; i < Count; ++i)
        HostPointToPlan(*FHostContainer, *form->SelfContainer, Points[i], Points[i]);
}

void TGeodesyAdapter::PlanToHost(TModelPoint& P) const { PlanToHostPoints(&P, 1); }

void TGeodesyAdapter::PlanToHostPoints(TModelPoint* Points, int Count) const
{
    TGeodesyBookForm* form = Form();
    if (FHostContainer == nullptr || form == nullptr)
        return;
    for (int i = 0; i < Count; ++i)
        PlanPointToHost(*form->SelfContainer, *FHostContainer, Points[i], Points[i]);
}
