// The page "Засечки": the additional points of the current traverse, the
// editor of the selected one, and the commands that add, rename and delete
// them.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/text/text_label.h"
#include "editor/window/aligned_control.h"
#include "editor/additional_points/intersection_editor.h"
#include "editor/additional_points/known_point_editor.h"
#include "editor/additional_points/measurement_editor.h"
#include "editor/window/menu_building.h"
#include "editor/additional_points/three_point_editor.h"
#include "platform/forms/actions.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/menus.h"
#include "platform/forms/message_dialogs.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "platform/system/shortcuts.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/additional_point_kinds.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"
#include "survey/point_references.h"

#include <exception>

namespace {

// The page's tab index.
constexpr int AdditionalPointsPage = 3;
// The intersection type of a resection, edited as three points.
constexpr int ResectionType = 8;

// A kind as the add actions make it and the list shows it; the action's
// Tag is the row's index less 1, and the kind's IntersectionConstants
// value (survey/additional_point_kinds.h) is the row's index.
struct TAddPointKindRow {
    // Also used to build the menu item names, with "PopupItem" or "MenuItem" in front of it.
    const char* ActionName;
    const char* Caption;  // of the action, and the kind name
    // An index into the shared image list, used by the action, the menus and the list item of a
    // point of this kind.
    int Image;
};

// The order of the table is significant. Rows 0–2 are the known, measured and three-point classes,
// as KindRow returns them. From row 3 on, each row is an intersection type plus 3. For example,
// ResectionType 8 maps to row 11, the last one.
constexpr TAddPointKindRow AddPointKinds[TGeodesyBookForm::AddPointKindCount] = {
    {"KnownPointAction", "По известным координатам", kiAddPointKnown},
    {"PopupMeasurement", "По промерам", kiAddPointMeasure},
    {"PopupFrom3Point", "По трем точкам", kiAddPointFrom3},
    {"PopupPolZas", "Полярная засечка", kiAddPointPolar},
    {"PopupLinZas", "Линейная засечка", kiAddPointLinear},
    {"PopupP_UglZas", "Прямая угловая засечка", kiAddPointAngular},
    {"PopupStvorZas", "Створная засечка", kiAddPointRange},
    {"PopupParallel", "Параллельная линия", kiAddPointParallel},
    {"PopupToStvor", "Перпендикуляр в створ", kiAddPointToRange},
    {"PopupFromStvor", "Перпендикуляр от створа", kiAddPointFromRange},
    {"PopupCrossLine", "Пересечение двух отрезков", kiAddPointCross},
    {"Popup_ObrUglZas", "Обратная угловая засечка", kiAddPointAngular},
};

// The row of Point's kind; -1 for a point of none of the four classes.
int KindRow(const TAdditionalPoint* Point)
{
    // The first class that matches decides the row, so the order of these checks matters if one
    // class derives from another.
    if (dynamic_cast<const TKnownAddPoint*>(Point))
        return 0;
    if (dynamic_cast<const TMeasureAddPoint*>(Point))
        return 1;
    if (dynamic_cast<const TFrom3AddPoint*>(Point))
        return 2;
    // An intersection of type 0 maps to row 3, and one of type 8 maps to row 11.
    if (auto* intersection = dynamic_cast<const TIntersectionAddPoint*>(Point))
        return 3 + intersection->GetIntersectionType();
    return -1;
}

// Fills Panel with the editor of Point's class; a point of no known class
// gets none.
void PutEditor(TGeodesyAdapter* Adapter, TAdditionalPoint& Point, TPanel* Panel)
{
    // Measured points are tested before known ones here, while KindRow tests in the opposite
    // order. A resection, although it is an intersection point, gets the three-point editor in its
    // f3Resection mode.
    if (auto* measure = dynamic_cast<TMeasureAddPoint*>(&Point)) {
        EditMeasuredPoint(Adapter, *measure, Panel);
    } else if (auto* known = dynamic_cast<TKnownAddPoint*>(&Point)) {
        EditKnownPoint(Adapter, *known, Panel);
    } else if (auto* from3 = dynamic_cast<TFrom3AddPoint*>(&Point)) {
        EditPointFrom3Points(f3ThreePoints, Adapter, *from3, Panel);
    } else if (auto* intersection = dynamic_cast<TIntersectionAddPoint*>(&Point)) {
        if (intersection->GetIntersectionType() == ResectionType)
            EditPointFrom3Points(f3Resection, Adapter, *intersection, Panel);
        else
            EditIntersectionPoint(Adapter, *intersection, Panel);
    }
}

// Painting of a control and its children held back while the object lives.
class TUpdatesLock {
public:
    // Painting is turned off in the constructor and turned back on in the destructor, so an
    // exception between the two still restores it. Copying is deleted so that only one object
    // re-enables painting.
    explicit TUpdatesLock(TWinControl& Control) : control_(Control) { control_.setUpdatesEnabled(false); }
    ~TUpdatesLock() { control_.setUpdatesEnabled(true); }
    TUpdatesLock(const TUpdatesLock&) = delete;
    TUpdatesLock& operator=(const TUpdatesLock&) = delete;

private:
    TWinControl& control_;
};

} // namespace

// Every kind's action is wired to the same execute and update handlers, and the action's Tag tells
// the handler which kind to create. Each of these actions is placed both in the toolbar's
// drop-down menu and in the book menu.
void TGeodesyBookForm::CreateAdditionalPointsPage()
{
    PopupMenuAddPoints = new TPopupMenu(this);
    PopupMenuAddPoints->SetName("PopupMenuAddPoints");
    PopupMenuAddPoints->Images = ImageResources()->ImageList.get();
    MenuItemAddPoint = AddMenuItem(this, MenuItemBook, "MenuItemAddPoint", "Добавить дополнительную точку");
    for (int row = 0; row < AddPointKindCount; ++row) {
        const TAddPointKindRow& kind = AddPointKinds[row];
        TAction* action = AddAction(kind.ActionName, kind.Caption, [this](TObject* s) { PopupMeasurementExecute(s); },
                                    [this](TObject* s) { PopupMeasurementUpdate(s); });
        // PopupMeasurementExecute adds the 1 back. For example, the known-point row 0 gets Tag -1,
        // which becomes kind 0.
        action->Tag = row - 1;
        action->ImageIndex = kind.Image;
        AddPointActions[size_t(row)] = action;
        AddActionItem(this, PopupMenuAddPoints->Items(), std::string("PopupItem") + kind.ActionName, action);
        AddActionItem(this, MenuItemAddPoint, std::string("MenuItem") + kind.ActionName, action);
    }
    // Executing the plain add action only drops down the kind menu, through
    // AddAddPointActionExecute.
    AddAddPointAction = AddAction("AddAddPointAction", "Добавить", [this](TObject* s) { AddAddPointActionExecute(s); },
                                  [this](TObject* s) { AddAddPointActionUpdate(s); });
    AddAddPointAction->ImageIndex = kiTreeAdditionalPoint;
    // Deletion of the selected point is carried out by ToolButton56Click.
    DelAddPointAction = AddAction("DelAddPointAction", "Удалить дополнительную точку",
                                  [this](TObject* s) { ToolButton56Click(s); },
                                  [this](TObject* s) { DelAddPointActionUpdate(s); });
    DelAllAddPointsAction = AddAction("DelAllAddPointsAction", "Удалить все дополнительные точки...",
                                      [this](TObject* s) { DelAllAddPointsActionExecute(s); },
                                      [this](TObject* s) { DelAllAddPointsActionUpdate(s); });
    AddPointsEdit = AddAction("AddPointsEdit", "Переименовать дополнительную точку",
                              [this](TObject* s) { AddPointsEditExecute(s); },
                              [this](TObject* s) { AddPointsEditUpdate(s); });
    // Ctrl+Alt+Z renames the selected point. F2 on the list does the same, through
    // AddPointsListViewKeyDown.
    AddPointsEdit->SetShortCut(ShortCut('Z', ssCtrl | ssAlt));
    DelAddPointAction->ImageIndex = kiDeleteItem;
    DelAllAddPointsAction->ImageIndex = kiDeleteAll;
    AddPointsEdit->ImageIndex = kiRename;
    AddActionItem(this, MenuItemBook, "MenuItemAddPointsEdit", AddPointsEdit);
    AddActionItem(this, MenuItemBook, "MenuItemDelAddPoint", DelAddPointAction);
    AddActionItem(this, MenuItemBook, "MenuItemDelAllAddPoints", DelAllAddPointsAction);

    ToolBarAddPoints = AlignedControl<TToolBar>(this, AddPointsTabSheet, "ToolBarAddPoints", alTop);
    ToolBarAddPoints->SetFlat(true);
    ToolBarAddPoints->SetImages(ImageResources()->ImageList.get());
    ToolButtonAddPoint = AddToolButton(this, ToolBarAddPoints, "ToolButtonAddPoint", AddAddPointAction);
    // In drop-down style, the button's menu holds the kind actions listed above.
    ToolButtonAddPoint->SetStyle(tbsDropDown);
    ToolButtonAddPoint->SetDropdownMenu(PopupMenuAddPoints);
    ToolButton56 = AddToolButton(this, ToolBarAddPoints, "ToolButton56", DelAddPointAction);
    AddToolButton(this, ToolBarAddPoints, "ToolButtonDelAllAddPoints", DelAllAddPointsAction);
    AddToolButton(this, ToolBarAddPoints, "ToolButtonAddPointsEdit", AddPointsEdit);

    // A single 190-wide column without a header fits the 200-wide list. The list stays disabled
    // until FillAdditionalPointsList finds at least one point.
    AddPointsListView = AlignedControl<TCustomListView>(this, AddPointsTabSheet, "AddPointsListView", alLeft, 200);
    TListColumn* column = AddPointsListView->Columns().Add();
    column->SetCaption("Точка");
    column->SetWidth(190);
    AddPointsListView->SetShowColumnHeaders(false);
    AddPointsListView->SetRowSelect(true);
    AddPointsListView->SmallImages = ImageResources()->ImageList.get();
    AddPointsListView->SetEnabled(false);
    // Selection builds the point's editor, a finished caption edit renames the point, and keys map
    // to the add, delete and rename commands.
    AddPointsListView->OnSelectItem = [this](TObject* s, TListItem* item, bool selected) {
        AddPointsListViewSelectItem(s, item, selected);
    };
    AddPointsListView->OnEdited = [this](TObject* s, TListItem* item, std::string& caption) {
        AddPointsListViewChange(s, item, caption);
    };
    AddPointsListView->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) {
        AddPointsListViewKeyDown(s, key, shift);
    };

    // The type row stays hidden until a point is selected. Panel10 is the parent of the per-point
    // AddPointPanel that AddPointsListViewSelectItem rebuilds.
    auto* right = AlignedControl<TPanel>(this, AddPointsTabSheet, "PanelAddPoint", alClient);
    right->SetBevelOuter(bvNone);
    PanelAddPointType = AlignedControl<TPanel>(this, right, "PanelAddPointType", alTop, 24);
    PanelAddPointType->SetBevelOuter(bvNone);
    PanelAddPointType->Hide();
    LabelAddPointType = PlaceControl<TTextLabel>(this, PanelAddPointType, "LabelAddPointType", 8, 4, 400, 18);
    LabelAddPointType->SetCaption("Тип:");
    Panel10 = AlignedControl<TPanel>(this, right, "Panel10", alClient);
    Panel10->SetBevelOuter(bvNone);
}

// The page is activated first, even when nothing ends up being added because there is no traverse
// or the sender is not an action.
void TGeodesyBookForm::PopupMeasurementExecute(TObject* Sender)
{
    PageControl->SetActivePageIndex(AdditionalPointsPage);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    auto* action = dynamic_cast<TAction*>(Sender);
    if (!traverse || !action)
        return;
    // Tag + 1 is the kind's table row.
    TAdditionalPoint* point =
        AppendAdditionalPoint(CreateAdditionalPoint(int(action->Tag) + 1, traverse, GeodesyBook.get()));
    // The default name uses the count read after the append. For example, adding to a traverse
    // that holds two points gives "Засечка № 3".
    point->SetNumber(Format("Засечка № %d", {traverse->GetAdditionalPointCount()}));
    // The refill drops the selection, and the code below then selects the last item and opens its
    // caption, so the user can rename the new point at once.
    FillAdditionalPointsList(false);
    TListItems& items = AddPointsListView->Items();
    if (items.Count() > 0) {
        TListItem* last = items.Item(items.Count() - 1);
        AddPointsListView->SetSelected(last);
        last->SetFocused(true);
        last->EditCaption();
    }
    SetModified(true);
}

void TGeodesyBookForm::PopupMeasurementUpdate(TObject* Sender)
{
    // All kind actions share this handler: each one is enabled exactly when a traverse is current.
    if (auto* action = dynamic_cast<TAction*>(Sender))
        action->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

void TGeodesyBookForm::AddAddPointActionExecute(TObject*) { ToolButtonAddPoint->CheckMenuDropdown(); }

void TGeodesyBookForm::AddAddPointActionUpdate(TObject*)
{
    AddAddPointAction->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

// The index of the old selection is taken before the list is cleared. With no selection it is 0.
void TGeodesyBookForm::FillAdditionalPointsList(bool KeepSelection)
{
    const TListItem* selected = AddPointsListView->Selected();
    const int index = selected ? selected->Index() : 0;
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Any open caption edit is ended before its item goes away.
    AddPointsListView->EndEditing(true);
    TListItems& items = AddPointsListView->Items();
    items.BeginUpdate();
    // On an exception, EndUpdate is still called before the exception is rethrown, so the list
    // does not stay locked.
    try {
        // The selection is cleared before the items are, while the old items still exist.
        AddPointsListView->SetSelected(nullptr);
        items.Clear();
        if (traverse)
            for (const auto& point : traverse->AdditionalPoints) {
                TListItem* item = items.Add();
                item->SetCaption(point->GetDisplayName());
                item->SetImageIndex(GetAdditionalPointImage(point.get()));
            }
    } catch (...) {
        items.EndUpdate();
        throw;
    }
    items.EndUpdate();
    const int count = items.Count();
    TListItem* current = nullptr;
    // An index past the new end selects the last item. For example, deleting the last of three
    // points leaves index 2 with count 2, so item 1 is selected. Otherwise the same index is
    // reselected only when KeepSelection is true. An empty list gets no selection.
    if (index >= count)
        current = count > 0 ? items.Item(count - 1) : nullptr;
    else if (KeepSelection)
        current = items.Item(index);
    AddPointsListView->SetEnabled(count > 0);
    // Selecting an item shows its editor; without one the old editor goes.
    if (current) {
        AddPointsListView->SetSelected(current);
        current->SetFocused(true);
    } else {
        // A direct call with Selected false while nothing is selected gets through the handler's
        // guard, so it drops the old editor and hides the type row.
        AddPointsListViewSelectItem(AddPointsListView, nullptr, false);
    }
}

void TGeodesyBookForm::GetAdditionalPointKindName(const TAdditionalPoint* Point, std::string& Text) const
{
    const int row = KindRow(Point);
    // A point of no known class gets the generic name.
    Text = row < 0 ? "Засечка" : AddPointKinds[row].Caption;
}

int TGeodesyBookForm::GetAdditionalPointImage(const TAdditionalPoint* Point) const
{
    const int row = KindRow(Point);
    // A point of no known class gets no image (-1).
    return row < 0 ? -1 : AddPointKinds[row].Image;
}

void TGeodesyBookForm::AddPointsListViewSelectItem(TObject*, TListItem*, bool Selected)
{
    // While the form is being destroyed, nothing is done. A deselect that arrives while another
    // item is still selected is also skipped, so a move between items rebuilds the editor only
    // once, on the select.
    if ((ComponentState() & csDestroying) || (!Selected && AddPointsListView->Selected()))
        return;
    // The whole tab sheet stops painting while the old editor is torn down and the new one is
    // built.
    const TUpdatesLock lock(*AddPointsTabSheet);
    TAdditionalPoint* point = GetActiveAdditionalPoint();
    PanelAddPointType->SetVisible(point != nullptr);
    // The old editor is deleted on every call, before the active point is checked, so no editor
    // outlives its selection.
    delete AddPointPanel;
    AddPointPanel = nullptr;
    if (!point)
        return;
    std::string kind;
    GetAdditionalPointKindName(point, kind);
    LabelAddPointType->SetCaption("Тип: $i1" + kind + ".");
    AddPointPanel = new TPanel(this);
    AddPointPanel->SetName("AddPointPanel");
    AddPointPanel->SetParent(Panel10);
    AddPointPanel->SetAlign(alClient);
    // The panel is kept hidden while PutEditor fills it, and is shown only once filling succeeds.
    AddPointPanel->Hide();
    AddPointPanel->SetBevelOuter(bvNone);
    try {
        PutEditor(Adapter.get(), *point, AddPointPanel);
        AddPointPanel->Show();
    } catch (const std::exception&) {
        // This runs whenever the selection moves or the page is entered: a
        // point whose editor cannot be built (its construction failing to
        // compute, say) would otherwise raise a message at every click in
        // the list and keep the user from moving on to the other points.
        // The point stays listed and can still be renamed or deleted; the
        // page just shows no editor for it.
        delete AddPointPanel;
        AddPointPanel = nullptr;
    }
}

// An item with no matching point is ignored, as is a caption that equals the current display name.
// Only a real rename marks the book modified and reports the change.
void TGeodesyBookForm::AddPointsListViewChange(TObject*, TListItem* Item, std::string& Caption)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse || !Item || Item->Index() >= traverse->GetAdditionalPointCount())
        return;
    TAdditionalPoint* point = traverse->GetAdditionalPoint(Item->Index());
    if (Caption == point->GetDisplayName())
        return;
    point->SetNumber(Caption);
    SetModified(true);
    DataChanged();
}

void TGeodesyBookForm::AddPointsListViewKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    // While a caption is being edited, keys belong to the edit box.
    if (AddPointsListView->IsEditing())
        return;
    // Only Shift, Alt and Ctrl are compared. For example, Shift+Insert does nothing, and Delete
    // needs Ctrl alone.
    const TShiftState modifiers = Shift & (ssShift | ssAlt | ssCtrl);
    if (Key == VK_INSERT && modifiers == 0)
        ToolButtonAddPoint->CheckMenuDropdown();
    else if (Key == VK_DELETE && modifiers == ssCtrl)
        DelAddPointAction->Execute();
    else if (Key == VK_F2 && modifiers == 0)
        AddPointsEdit->Execute();
}

void TGeodesyBookForm::ToolButton56Click(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    const TListItem* item = AddPointsListView->Selected();
    // Nothing is done without a traverse, without a selection, or when the selected item has no
    // matching point.
    if (!traverse || !item || item->Index() >= traverse->GetAdditionalPointCount())
        return;
    AddPointsListView->EndEditing(true);
    const int index = item->Index();
    TAdditionalPoint* point = traverse->GetAdditionalPoint(index);
    // Clearing the flag keeps a "yes to all" answer from an earlier command from carrying over
    // into this one.
    ReferencesYesToAll = false;
    // A Cancel in a question ends the command (EAbort) before anything is
    // removed.
    ConfirmPointReferencesRemoval(point, GeodesyBook.get(), traverse->Name);
    RemovePointReferences(point, GeodesyBook.get());
    // The editor shows the point: it goes first.
    delete AddPointPanel;
    AddPointPanel = nullptr;
    traverse->AdditionalPoints.erase(traverse->AdditionalPoints.begin() + index);
    // Keeping the selection moves it to the point that now occupies the deleted point's index, or
    // to the last point when the deleted one was last.
    FillAdditionalPointsList(true);
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::DelAddPointActionUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Enabled only on this page, with a current traverse that has points, and with an item
    // selected.
    DelAddPointAction->SetEnabled(PageControl->ActivePageIndex() == AdditionalPointsPage && traverse &&
                                  traverse->GetAdditionalPointCount() > 0 && AddPointsListView->Selected());
}

void TGeodesyBookForm::DelAllAddPointsActionExecute(TObject*)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Only Cancel stops the command. Any other answer goes on.
    if (!traverse || MessageDlg("Удалить все дополнительные точки?", mtConfirmation, mbOK | mbCancel) == mrCancel)
        return;
    AddPointsListView->EndEditing(true);
    ReferencesYesToAll = false;
    // Every point's questions are asked before any reference is removed, so a question that ends
    // the command leaves all points and references as they were.
    for (const auto& point : traverse->AdditionalPoints)
        ConfirmPointReferencesRemoval(point.get(), GeodesyBook.get(), traverse->Name);
    for (const auto& point : traverse->AdditionalPoints)
        RemovePointReferences(point.get(), GeodesyBook.get());
    delete AddPointPanel;
    AddPointPanel = nullptr;
    traverse->AdditionalPoints.clear();
    // After everything is cleared, there is no selection to keep. The refill removes the editor
    // and disables the list.
    FillAdditionalPointsList(false);
    DataChanged();
    SetModified(true);
}

void TGeodesyBookForm::DelAllAddPointsActionUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // Unlike single deletion, clearing all points needs no selection.
    DelAllAddPointsAction->SetEnabled(PageControl->ActivePageIndex() == AdditionalPointsPage && traverse &&
                                      traverse->GetAdditionalPointCount() > 0);
}

void TGeodesyBookForm::AddPointsEditExecute(TObject*)
{
    // The finished edit reaches AddPointsListViewChange through the list's OnEdited.
    if (TListItem* item = AddPointsListView->Selected())
        item->EditCaption();
}

void TGeodesyBookForm::AddPointsEditUpdate(TObject*)
{
    // Only a selection on this page is needed. The rename handler checks the traverse itself.
    AddPointsEdit->SetEnabled(PageControl->ActivePageIndex() == AdditionalPointsPage &&
                              AddPointsListView->Selected() != nullptr);
}
