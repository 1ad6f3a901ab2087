// The vector container's modes: the refusal of other containers, the figure
// commands in the context menu and the figure editing mode.

#include "containers/vector_edit_modes.h"

#include "containers/vector_container.h"
#include "foundation/cursors/cursors.h"
#include "foundation/cursors/input_state.h"
#include "foundation/collections/list_operations.h"
#include "foundation/menu_verbs.h"
#include "foundation/geometry/rect_handles.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/system/application.h"
#include "platform/drawing/canvas.h"
#include "platform/text/format.h"
#include "platform/forms/menus.h"

namespace {

// Fixed description of the edit mode, handed out through Describe in GetDescription.
constexpr TModeDescription EditDescription{"Редактирование", "Редактирование\r\nфигур", "Режим редактирования фигур",
                                           356, 'E', 40, 10};

// One entry of the selection rule items; a "-" caption with image -1 is used for the separators.
struct TSelectRuleItem {
    const char* Caption;
    int ImageIndex;
};

// Indexed by item number; SelectModeOfItem maps the entries that are not separators to selection
// modes.
constexpr TSelectRuleItem SelectRuleItems[EditModeItemCount] = {
    {"Внутри прямоугольника", 1241}, {"По прямоугольнику", 1242}, {"-", -1},
    {"Внутри полигона", 1243},       {"По полигону", 1244},       {"-", -1},
    {"Внутри круга", 1245},          {"По кругу", 1246},
};

// Items 0, 1, 3, 4, 6, 7 stand for the six rules; a separator follows each
// pair.
TContainerSelectMode SelectModeOfItem(int Item) { return TContainerSelectMode(Item - Item / 3); }

// The modifier keys passed to ApplyListOperation; holding any of them also prevents the group drag
// in SelectOrEdit.
constexpr TShiftState ModifierKeys = ssShift | ssAlt | ssCtrl;

// Refuses any container that is not a TVectorContainer by throwing an Exception whose message is
// VectorModeRefusal formatted with ClassName.
TVectorContainer* CheckedVectorContainer(TCustomContainer* Container, const char* ClassName)
{
    auto* vector = dynamic_cast<TVectorContainer*>(Container);
    if (!vector)
        throw Exception(Format(VectorModeRefusal, {ClassName}));
    return vector;
}

}  // namespace

// --- TVectorContainerModeHandler --------------------------------------------------

TVectorContainerModeHandler::TVectorContainerModeHandler(TCustomContainer* AContainer, int AParam)
    : TVectorContainerModeHandler(AContainer, AParam, "TVectorContainerModeHandler")
{
}

// The base handler is built first and FVectorContainer second, so a refused container throws after
// the base part exists, which is then destroyed as usual.
TVectorContainerModeHandler::TVectorContainerModeHandler(TCustomContainer* AContainer, int AParam,
                                                         const char* ClassName)
    : TContainerModeHandler(AContainer, AParam), FVectorContainer(CheckedVectorContainer(AContainer, ClassName))
{
}

// --- TContainerModeWithItemPopupMenu ------------------------------------------------

TContainerModeWithItemPopupMenu::TContainerModeWithItemPopupMenu(TCustomContainer* AContainer, int AParam)
    : TContainerModeWithItemPopupMenu(AContainer, AParam, "TContainerModeWithItemPopupMenu")
{
}

// Passes the caller's class name on, so a refusal names the handler actually being built, such as
// TContainerModeEdit.
TContainerModeWithItemPopupMenu::TContainerModeWithItemPopupMenu(TCustomContainer* AContainer, int AParam,
                                                                 const char* ClassName)
    : TVectorContainerModeHandler(AContainer, AParam, ClassName)
{
}

TContainerModeWithItemPopupMenu::~TContainerModeWithItemPopupMenu() = default;

void TContainerModeWithItemPopupMenu::FreeItems() { Items.clear(); }

// Adds the figure's verb items at the top of the popup menu. PopupLayer, PopupPoint and
// PopupFigure stay on the container for BeforePaint and ItemClick; a missing layer, menu or figure
// ends it with no items added.
void TContainerModeWithItemPopupMenu::ContextPopup(int X, int Y, TPopupMenu* PopupMenu, bool&)
{
    FreeItems();
    TVectorContainer& vc = *VectorContainer();
    vc.PopupLayer = vc.GetActiveLayer();
    if (!vc.PopupLayer || !PopupMenu)
        return;
    TContainerLayer* layer = vc.PopupLayer;
    vc.PopupPoint = vc.GetTransformator(LayerTransformKind(layer)).DevicePointToModel({X, Y});
    TContainerFigure* single = vc.GetSingleSelected();
    // The single selected figure wins when the press is within the pick tolerance of kind 0 around
    // it; otherwise a figure at the point is searched with the tolerance of the layer's transform
    // kind.
    if (single && vc.FigureDistance(layer, single, vc.PopupPoint) <= vc.GetModelPickTolerance(vc.PopupPoint, 0))
        vc.PopupFigure = single;
    else
        vc.PopupFigure = vc.FindFigureAt(layer, vc.PopupPoint, nullptr,
                                         vc.GetModelPickTolerance(vc.PopupPoint, LayerTransformKind(layer)));
    if (!vc.PopupFigure)
        return;
    TMenuItem* lastTop = nullptr;
    const int count = vc.GetFigureVerbCount(layer, vc.PopupFigure);
    for (int i = 0; i < count; ++i) {
        TMenuVerb verb = EmptyMenuVerb;
        vc.GetFigureVerb(layer, vc.PopupFigure, verb, vc.PopupPoint, i);
        // A caption starting with '_' marks a subitem of the last top-level item, and the '_' is
        // removed: verbs "A", "_B", "_C", "D" give A with B and C under it, then D. A leading '_'
        // before any top-level item still makes a top-level item.
        const bool sub = !verb.Caption.empty() && verb.Caption[0] == '_';
        if (sub)
            verb.Caption.erase(0, 1);
        TMenuItem* item = MenuVerbToMenuItem(verb, nullptr);
        item->OnClick = [this](TObject* Sender) { ItemClick(Sender); };
        // The verb index is stored as a negative tag: verb 0 gets -1, verb 3 gets -4; ItemClick
        // reads it back as -1 - Tag.
        item->Tag = -1 - i;
        if (sub && lastTop) {
            lastTop->Add(item);
            continue;
        }
        // Each top-level item is inserted at the count already added, so the verbs sit at the
        // start of the menu in verb order, ahead of the menu's own items; Items keeps only these
        // top-level items.
        PopupMenu->Items()->Insert(int(Items.size()), item);
        Items.emplace_back(item);
        lastTop = item;
    }
    // Repainting lets BeforePaint highlight the popup figure while the menu is open.
    Container->Invalidate();
}

void TContainerModeWithItemPopupMenu::ContextPopupClosed()
{
    // Repainting removes the highlight; the added items are dropped afterwards.
    Container->Invalidate();
    FreeItems();
}

void TContainerModeWithItemPopupMenu::BeforePaint()
{
    TVectorContainer& vc = *VectorContainer();
    // The qualified name picks the base container's PopupPoint, not the model point of the same
    // name kept by the vector container.
    if (Container->PopupActive)
        vc.HighlightPopupFigure(Container->TCustomContainer::PopupPoint.X, Container->TCustomContainer::PopupPoint.Y,
                                vc.PopupFigure, vc.PopupLayer);
    TVectorContainerModeHandler::BeforePaint();
}

void TContainerModeWithItemPopupMenu::ItemClick(TObject* Sender)
{
    auto* item = static_cast<TMenuItem*>(Sender);
    TVectorContainer& vc = *VectorContainer();
    // Items with subitems only open their submenu; a click without a popup figure or layer does
    // nothing.
    if (item->Count() > 0 || !vc.PopupFigure || !vc.PopupLayer)
        return;
    const TContainerModeHandlerClass edit = ModeHandlerClass<TContainerModeEdit>();
    // The edit mode is set before the verb runs; PopupFigure is cleared and the frame updated
    // whether the verb returns or throws.
    Container->SetModeByClass(&edit, 0, -1, -1);
    try {
        vc.ExecuteFigureVerb(vc.PopupLayer, vc.PopupFigure, vc.PopupPoint, int(-1 - item->Tag));
    } catch (...) {
        vc.PopupFigure = nullptr;
        vc.UpdateSelectionFrame();
        throw;
    }
    vc.PopupFigure = nullptr;
    vc.UpdateSelectionFrame();
}

// --- TContainerModeEdit -------------------------------------------------------------

TContainerModeEdit::TContainerModeEdit(TCustomContainer* AContainer, int AParam)
    : TContainerModeWithItemPopupMenu(AContainer, AParam, "TContainerModeEdit")
{
}

void TContainerModeEdit::PhaseByCount()
{
    TVectorContainer& vc = *VectorContainer();
    const size_t count = vc.Selection.size();
    // Phase by selection size: none gives epSelect, one gives DefaultEditPhase, more give epGroup.
    vc.SetEditPhase(count == 0 ? epSelect : count == 1 ? vc.DefaultEditPhase : epGroup);
}

void TContainerModeEdit::Activate()
{
    TContainerModeWithItemPopupMenu::Activate();
    TVectorContainer& vc = *VectorContainer();
    // ItemIndex picks the selection rule: item 4 gives mode 4 - 4 / 3 = 3, item 7 gives 7 - 2 = 5.
    vc.ContainerSelectMode = SelectModeOfItem(ItemIndex);
    // Node snapping stays on only while this mode is active; Deactivate turns it off.
    vc.SnapToNodes = true;
    PhaseByCount();
    vc.UpdateSelectionFrame();
    vc.Invalidate();
}

void TContainerModeEdit::Deactivate(TContainerModeHandler* NewHandler, int NewGroupIndex)
{
    TContainerModeWithItemPopupMenu::Deactivate(NewHandler, NewGroupIndex);
    Container->SnapToNodes = false;
    Container->Invalidate();
}

void TContainerModeEdit::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                        int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group, int& Order)
{
    Describe(EditDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    // The mode is offered only when the container can be edited.
    Enabled = VectorContainer()->CanEdit();
}

int TContainerModeEdit::GetItemGroupCount() { return 1; }

// One untitled group without an image holds all the rule items.
void TContainerModeEdit::GetItemGroup(int, std::string& Caption, int& ImageIndex, int& ItemCount)
{
    Caption.clear();
    ImageIndex = -1;
    ItemCount = EditModeItemCount;
}

void TContainerModeEdit::GetItem(int, int Index, std::string& Caption, int& ImageIndex, bool& Enabled, TShortCut&)
{
    // Indexes out of range leave every output unchanged.
    if (Index < 0 || Index >= EditModeItemCount)
        return;
    Caption = SelectRuleItems[Index].Caption;
    ImageIndex = SelectRuleItems[Index].ImageIndex;
    Enabled = true;
}

// Cursor priority: no layer gives CursorAdjust; when not tracking, an adjust point under the
// cursor in the select phase, then a frame handle in the group phase; otherwise the modifier
// cursor, Shift before Ctrl before Alt, so Shift+Ctrl shows CursorSelectPlus.
TCursor TContainerModeEdit::GetCursor(TShiftState Shift, int X, int Y)
{
    TVectorContainer& vc = *VectorContainer();
    TContainerLayer* layer = vc.GetActiveLayer();
    if (!layer)
        return CursorAdjust;
    if (!vc.Tracking) {
        TContainerFigure* single = vc.GetSingleSelected();
        if (vc.EditPhase() == epSelect && single) {
            TAdjustPointDynArray points;
            vc.GetFigureAdjustPoints(layer, single, points, vc.ViewScale());
            const TModelPoint p = vc.GetTransformator(LayerTransformKind(layer)).DevicePointToModel({X, Y});
            const int index = vc.FindNearestAdjustPoint(layer, points, EditableAdjustPointKinds, p);
            if (index >= 0)
                return vc.GetFigurePointCursor(layer, single, false, index);
        }
        if (vc.EditPhase() == epGroup && !vc.Selection.empty() && !IsEmptyFlatRect(vc.SelectionFrame())) {
            TRect frame;
            // The frame is converted to device pixels so HandleAtPoint tests the handles against
            // the mouse position directly.
            vc.FlatRectToDevice(vc.SelectionFrame(), frame);
            const int handle = HandleAtPoint(frame, {X, Y});
            if (handle >= 0)
                return GetHandleCursor(handle);
        }
    }
    if (Shift & ssShift)
        return CursorSelectPlus;
    if (Shift & ssCtrl)
        return CursorSelectXor;
    if (Shift & ssAlt)
        return CursorSelectMinus;
    return CursorSelect;
}

// Selected figures are hit-tested first with the layer's tolerance, so a selected figure under the
// point wins over an unselected one; only then is any unlocked figure searched with the tolerance
// of kind 0.
TContainerFigure* TContainerModeEdit::FigureAt(const TModelPoint& P)
{
    TVectorContainer& vc = *VectorContainer();
    TContainerLayer* layer = vc.GetActiveLayer();
    TContainerFigure* figure =
        vc.FindFigureAt(layer, P, [&vc](TContainerLayer* L, TContainerFigure* F) { return vc.IsFigureSelected(L, F); },
                        vc.GetModelPickTolerance(P, LayerTransformKind(layer)));
    if (!figure)
        figure = vc.FindFigureAt(
            layer, P, [&vc](TContainerLayer* L, TContainerFigure* F) { return !vc.IsFigureLocked(L, F); },
            vc.GetModelPickTolerance(P, 0));
    return figure;
}

void TContainerModeEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled)
{
    TVectorContainer& vc = *VectorContainer();
    TContainerLayer* layer = vc.GetActiveLayer();
    // Only left presses with an active layer are taken; Handled is set and the frame updated also
    // when SelectOrEdit throws.
    if (Button != mbLeft || !layer)
        return;
    const TModelPoint p = vc.GetTransformator(LayerTransformKind(layer)).DevicePointToModel({X, Y});
    try {
        SelectOrEdit(Shift, X, Y, p);
    } catch (...) {
        vc.UpdateSelectionFrame();
        Handled = true;
        throw;
    }
    vc.UpdateSelectionFrame();
    Handled = true;
}

void TContainerModeEdit::SelectOrEdit(TShiftState Shift, int X, int Y, const TModelPoint& P)
{
    TVectorContainer& vc = *VectorContainer();
    TContainerLayer* layer = vc.GetActiveLayer();
    // A double click only passes the unlocked figure under the point to FigureDoubleClick and
    // never changes the selection here.
    if (Shift & ssDouble) {
        TContainerFigure* figure = vc.FindFigureAt(
            layer, P, [&vc](TContainerLayer* L, TContainerFigure* F) { return !vc.IsFigureLocked(L, F); },
            vc.GetModelPickTolerance(P, 0));
        if (figure && !vc.IsFigureLocked(layer, figure))
            vc.FigureDoubleClick(layer, figure, P);
        return;
    }
    TContainerFigure* single = vc.GetSingleSelected();
    // Holding Ctrl and Alt together skips the adjust point and frame handle tests, so an area
    // selection can start even over a handle.
    if ((Shift & (ssCtrl | ssAlt)) != (ssCtrl | ssAlt)) {
        if (vc.EditPhase() == epSelect && single) {
            TAdjustPointDynArray points;
            vc.GetFigureAdjustPoints(layer, single, points, vc.ViewScale());
            if (vc.FindNearestAdjustPoint(layer, points, EditableAdjustPointKinds, P) >= 0) {
                vc.MoveAdjustPoint(X, Y);
                return;
            }
        }
        if (vc.EditPhase() == epGroup && !vc.Selection.empty() && !IsEmptyFlatRect(vc.SelectionFrame())) {
            TRect frame;
            vc.FlatRectToDevice(vc.SelectionFrame(), frame);
            if (HandleAtPoint(frame, {X, Y}) >= 0) {
                vc.TransformSelection(X, Y, false);
                return;
            }
        }
    }
    TContainerFigure* figure = FigureAt(P);
    const bool selected = figure && std::find(vc.Selection.begin(), vc.Selection.end(), figure) != vc.Selection.end();
    // In the group phase a plain press on a selected figure drags the selection; when no drag
    // happens and it was the single selected figure, the phase goes back to epSelect.
    if (vc.EditPhase() == epGroup && selected && !(Shift & ModifierKeys)) {
        if (!vc.DragSelection(false, false) && figure == single)
            vc.SetEditPhase(epSelect);
        return;
    }
    // Area selection; an EPointTracked from it is handled as a click by ClickSelect.
    try {
        TFigureHandleList list;
        vc.SelectByArea(list);
        // Modifier keys are read after the area tracking, so the keys held at that moment decide
        // the list operation.
        const TShiftState keys = GetCurrentShiftState();
        vc.SetEditPhase(epSelect);
        ApplyListOperation(vc.Selection, list, uint8_t(keys & ModifierKeys));
        // SelectionChanged is skipped only when the same single figure stays selected; with A
        // selected alone, reselecting A by area sends no notification.
        if (vc.GetSingleSelected() != single || !single)
            vc.SelectionChanged();
        vc.SetEditPhase(vc.Selection.size() == 1 ? vc.DefaultEditPhase : epGroup);
    } catch (const EPointTracked&) {
        ClickSelect(P);
    }
}

void TContainerModeEdit::ClickSelect(const TModelPoint& P)
{
    TVectorContainer& vc = *VectorContainer();
    TContainerLayer* layer = vc.GetActiveLayer();
    const TShiftState keys = GetCurrentShiftState() & ModifierKeys;
    TContainerFigure* single = vc.GetSingleSelected();
    TContainerFigure* figure = FigureAt(P);
    if (figure) {
        // Clicking the single selected figure with no modifier switches to the group phase to show
        // its frame.
        if (figure == single && !keys) {
            vc.SetEditPhase(epGroup);
            vc.Invalidate();
            return;
        }
        // Otherwise the figure is combined with the selection by the held keys, and the layer
        // receives the new selection.
        ApplyListOperation(vc.Selection, {figure}, uint8_t(keys));
        bool redraw = false;
        vc.SetLayerSelection(layer, vc.Selection, redraw);
        vc.RedrawAll(true, true);
        vc.SelectionChanged();
    } else if (!keys) {
        vc.Selection.clear();
        vc.SelectionChanged();
    }
    // Runs on every path but the early return, so the phase always follows the final selection
    // size.
    PhaseByCount();
}

void TContainerModeEdit::Tracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos)
{
    // While TrackSnapping is set the position is filtered first, then snapped to a node relative
    // to the previous position.
    if (Container->TrackSnapping)
        Container->FilterCursorPoint(CurrentPos, CurrentPos);
    Container->SnapToNode(PreviousPos, CurrentPos);
}

void TContainerModeEdit::Tracked(TFlatPoint& FlatPos, bool& Continue)
{
    if (Container->TrackSnapping)
        Container->FilterCursorPoint(FlatPos, FlatPos);
    // The final position is snapped to a tracked node, which also sets Continue.
    Container->SnapTrackedNode(FlatPos, Continue);
}

void TContainerModeEdit::BeforePaint()
{
    TContainerModeWithItemPopupMenu::BeforePaint();
    TVectorContainer& vc = *VectorContainer();
    if (vc.Selection.empty())
        return;
    // Frame marks are drawn only in the group phase. A std::exception while drawing clears the
    // selection and is reported through the application instead of leaving BeforePaint.
    try {
        vc.DrawSelection(vc.PaintBitmap().Canvas(), vc.EditPhase() == epGroup);
    } catch (const std::exception& e) {
        vc.Selection.clear();
        vc.SelectionChanged();
        Application()->HandleException(e);
    }
}
