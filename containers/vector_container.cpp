// The vector container: its neutral figure hooks, the edit phase, the
// layer hooks it takes over and the Ctrl+Alt click.

#include "containers/vector_container.h"

#include "containers/vector_edit_modes.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"

// These globals are shared by every vector container and every descendant.
TColor SelectionColor = DefaultSelectionColor;
bool SinglePointEdit = true;

TVectorContainer::TVectorContainer(TComponent* AOwner) : TLayeredContainer(AOwner) {}

TVectorContainer::~TVectorContainer() = default;

TContainerFigure* TVectorContainer::GetSingleSelected() const
{
    // Returns null both for an empty selection and for several selected figures.
    return Selection.size() == 1 ? Selection.front() : nullptr;
}

// A null active layer short-circuits to false before any layer query.
bool TVectorContainer::CanEdit() { return ActiveLayer && IsLayerVisible(ActiveLayer) && IsLayerEditable(ActiveLayer); }

void TVectorContainer::SetEditPhase(TEditPhase Phase)
{
    // An unchanged phase returns early, which avoids a needless view refresh.
    if (Phase == FEditPhase)
        return;
    FEditPhase = Phase;
    // Refreshing the view recomputes the frame. If the frame is empty, the phase falls straight
    // back to epSelect, so asking for epGroup with nothing selected ends in epSelect.
    DoViewChange();
}

void TVectorContainer::DoViewChange()
{
    // The base handler runs first because the flat frame depends on the view it has just updated.
    TLayeredContainer::DoViewChange();
    UpdateSelectionFrame();
}

void TVectorContainer::UpdateSelectionFrame()
{
    FSelectionFrame = CalcSelectionFrame();
    // The phase is written directly, not through SetEditPhase, which would refresh the view again
    // and so call back into this method.
    if (IsEmptyFlatRect(FSelectionFrame))
        FEditPhase = epSelect;
}

// --- Neutral figure hooks ---------------------------------------------------

bool TVectorContainer::DrawLayerFigures(TContainerLayer*, TCanvas&, const TRect&, TDeadline, bool, bool, int32_t&,
                                        int32_t&, int32_t&)
{
    // Reports true without drawing anything.
    return true;
}

// The neutral hooks that follow find, select, protect and lock no figure, and the point queries
// give no points. The one exception is the selection acceptance here, which follows the layer's
// show-selection setting.
bool TVectorContainer::LayerAcceptsSelection(TContainerLayer* Layer) { return GetLayerShowSelection(Layer); }

bool TVectorContainer::IsFigureProtected(TContainerLayer*, TContainerFigure*) { return false; }

bool TVectorContainer::IsFigureSelected(TContainerLayer*, TContainerFigure*) { return false; }

void TVectorContainer::SetFigureSelected(TContainerLayer*, TContainerFigure*, bool) {}

bool TVectorContainer::IsFigureLocked(TContainerLayer*, TContainerFigure*) { return false; }

void TVectorContainer::SetLayerSelection(TContainerLayer*, const TFigureHandleList&, bool&) {}

void TVectorContainer::GetLayerSelection(TContainerLayer*, TFigureHandleList&) {}

TContainerFigure* TVectorContainer::FindFigureAt(TContainerLayer*, const TModelPoint&, const TFigureFilter&, double)
{
    return nullptr;
}

int TVectorContainer::GetFigurePointCount(TContainerLayer*, TContainerFigure*) { return 0; }

TCursor TVectorContainer::GetFigurePointCursor(TContainerLayer*, TContainerFigure*, bool, int) { return 0; }

// Kind 3 means a hidden point.
uint8_t TVectorContainer::GetFigurePointKind(TContainerLayer*, TContainerFigure*, int) { return 3; }

void TVectorContainer::GetFigurePoint(TContainerLayer*, TContainerFigure*, TModelPoint& Point, int) { Point = {0, 0}; }

void TVectorContainer::MoveFigurePoint(TContainerLayer*, TContainerFigure*, int, const TModelPoint&,
                                       const TModelPoint&, int)
{
}

void TVectorContainer::AdjustEditPoint(const TFlatPoint&, TFlatPoint&) {}

void TVectorContainer::AfterEdit() {}

double TVectorContainer::FigureDistance(TContainerLayer*, TContainerFigure*, const TModelPoint&)
{
    // No figure has a measurable distance here.
    return UndefinedValue;
}

void TVectorContainer::GetFigureExtent(TContainerLayer*, TContainerFigure*, TModelRect& Extent)
{
    Extent = EmptyModelRect;
}

void TVectorContainer::TransformFigure(TContainerLayer*, TContainerFigure*, ICoordinateConvertor*) {}

void TVectorContainer::BeforeEdit() {}

void TVectorContainer::DrawPopupMarker(TCanvas&, int, int) {}

void TVectorContainer::GetFigureAdjustPoints(TContainerLayer*, TContainerFigure*, TAdjustPointDynArray&, double) {}

bool TVectorContainer::SelectFigureAt(const TModelPoint&, bool) { return false; }

void TVectorContainer::CollectFiguresInShape(TContainerLayer*, TShapeMultipart&, bool, TFigureHandleList&) {}

void TVectorContainer::PointMoveFinishing(const TModelPoint&, bool) {}

void TVectorContainer::PointMoved(TContainerLayer*, TContainerFigure*, int) {}

void TVectorContainer::RedrawSelection()
{
    // Redraws first, then recomputes the frame, so its edit-phase fallback applies to the
    // refreshed view.
    RedrawAll(true, true);
    UpdateSelectionFrame();
}

bool TVectorContainer::FigureDoubleClick(TContainerLayer*, TContainerFigure*, const TModelPoint&) { return false; }

int TVectorContainer::GetFigureVerbCount(TContainerLayer*, TContainerFigure*) { return 0; }

void TVectorContainer::GetFigureVerb(TContainerLayer*, TContainerFigure*, TMenuVerb& Verb, const TModelPoint&, int)
{
    Verb = EmptyMenuVerb;
}

void TVectorContainer::ExecuteFigureVerb(TContainerLayer*, TContainerFigure*, const TModelPoint&, int) {}

void TVectorContainer::DiscardNewFigure(TContainerLayer*, TContainerFigure*) {}

// --- Layer and container operations -------------------------------------------

void TVectorContainer::DoBeforeLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, bool& Handled,
                                         TBitmap& ALayerBitmap)
{
    TLayeredContainer::DoBeforeLayerDraw(Layer, Canvas, Handled, ALayerBitmap);
    // The cursors start over for each layer, so a descendant resumes nothing from a previous
    // layer's drawing.
    DrawCursor1 = DrawCursorStart;
    DrawCursor2 = DrawCursorStart;
    DrawCursor3 = DrawCursorStart;
}

bool TVectorContainer::DrawLayer(TContainerLayer* Layer, TCanvas& Canvas, const TRect& Rect, TDeadline Deadline,
                                 bool DragImage, bool Flag)
{
    // The member cursors are passed by reference. Between this reset and the next one, a
    // descendant can store where a drawing stopped at Deadline and pick up from there on the next
    // call.
    return DrawLayerFigures(Layer, Canvas, Rect, Deadline, DragImage, Flag, DrawCursor1, DrawCursor2, DrawCursor3);
}

void TVectorContainer::DoLayerSelecting(TContainerLayer* OldLayer, TContainerLayer* NewLayer)
{
    TLayeredContainer::DoLayerSelecting(OldLayer, NewLayer);
    if (NewFigure && ActiveLayer) {
        // Takes the new figure out of the selection before discarding it, so the later selection
        // change never hands the layer a discarded handle.
        std::erase(Selection, NewFigure);
        DiscardNewFigure(ActiveLayer, NewFigure);
        NewFigure = nullptr;
        ClearStatusMessage();
        SelectionChanged();
        SetEditPhase(epSelect);
    }
    // After the base handler has run, a group selection's frame is recomputed.
    if (ActiveLayer && !Selection.empty() && FEditPhase == epGroup)
        UpdateSelectionFrame();
}

void TVectorContainer::ContextPopup()
{
    // Cleared before the base builds the menu, so a figure from an earlier popup is not shown.
    PopupFigure = nullptr;
    PopupLayer = nullptr;
    PopupPoint = {0, 0};
    TLayeredContainer::ContextPopup();
}

void TVectorContainer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TShiftState ctrlAlt = ssCtrl | ssAlt;
    // Only a left press with both Ctrl and Alt, outside a track, is handled here. Ctrl alone, a
    // right press or a press during tracking goes to the base.
    if (Button != mbLeft || (Shift & ctrlAlt) != ctrlAlt || Tracking) {
        TLayeredContainer::MouseDown(Button, Shift, X, Y);
        return;
    }
    // The press is stored so that a later drag can measure from it.
    LastMouseDown = {X, Y};
    // Maps the press to the model through the active layer's transformation.
    const TModelPoint point = GetTransformator(LayerTransformKind(ActiveLayer)).DevicePointToModel({X, Y});
    // Shift adds to the selection. A miss empties the selection and reports the change.
    if (!SelectFigureAt(point, Shift & ssShift)) {
        Selection.clear();
        SelectionChanged();
    } else if (ActiveLayer && IsLayerEditable(ActiveLayer)) {
        const TContainerModeHandlerClass edit = ModeHandlerClass<TContainerModeEdit>();
        SetModeByClass(&edit, 0, -1, -1);
        SetEditPhase(DefaultEditPhase);
    }
}
