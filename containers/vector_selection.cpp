// The selection of a vector container: its frame, the change notification,
// the protection check, the selection marks and the popup highlight.

#include "containers/vector_container.h"

#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_types.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/raster_operations.h"

#include <algorithm>

namespace {

// Kind of an adjust point that is not drawn.
constexpr uint8_t HiddenPointKind = 3;

// Linear search. Duplicates in List make no difference to the answer.
bool Contains(const std::vector<int>& List, int Value)
{
    return std::find(List.begin(), List.end(), Value) != List.end();
}

}  // namespace

// Returns the union of the flat bounds of every selected figure on the active layer. Figures whose
// model extent has an undefined corner add nothing. The result stays empty when there is no active
// layer, when nothing is selected, or when every figure was skipped.
TFlatRect TVectorContainer::CalcSelectionFrame()
{
    TFlatRect frame = EmptyFlatRect;
    if (!ActiveLayer || Selection.empty())
        return frame;
    TContainerTransformator& transformator = GetTransformator(LayerTransformKind(ActiveLayer));
    for (TContainerFigure* figure : Selection) {
        TModelRect extent = EmptyModelRect;
        GetFigureExtent(ActiveLayer, figure, extent);
        const auto corners = ModelRectCorners(extent);
        if (std::any_of(corners.begin(), corners.end(), IsUndefinedModelPoint))
            continue;
        TFlatPoint flat[4];
        // All four corners are converted, so the bounds cover the whole converted rectangle
        // whatever the layer's transformation does to it.
        transformator.ModelToFlat(4, corners.data(), flat);
        frame = FlatRectUnion(frame, FlatPointsBounds(flat, 4));
    }
    return frame;
}

void TVectorContainer::SelectionChanged()
{
    bool redraw = false;
    // The layer reports through redraw whether a full redraw is needed. Otherwise only an
    // invalidation follows. OnSelectionChanged is fired last, after UpdateSelectionFrame.
    if (ActiveLayer && LayerAcceptsSelection(ActiveLayer))
        SetLayerSelection(ActiveLayer, Selection, redraw);
    if (redraw)
        RedrawAll(true, true);
    else
        Invalidate();
    UpdateSelectionFrame();
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

void TVectorContainer::SelectByArea(TFigureHandleList& List)
{
    // Tracked points are not snapped, and the rectangle and the circle end
    // with the release of the button; both as before afterwards.
    class TAreaTrackScope {
    public:
        explicit TAreaTrackScope(TVectorContainer& AContainer)
            : Container(AContainer), Snapping(AContainer.TrackSnapping), Kinds(AContainer.ReleaseEndsTrackKinds)
        {
            Container.TrackSnapping = false;
            Container.ReleaseEndsTrackKinds |= TrackKindBit(tkDividedRect) | TrackKindBit(tkCircle);
        }
        ~TAreaTrackScope()
        {
            Container.TrackSnapping = Snapping;
            Container.ReleaseEndsTrackKinds = Kinds;
            Container.Invalidate();
        }
        TAreaTrackScope(const TAreaTrackScope&) = delete;
        TAreaTrackScope& operator=(const TAreaTrackScope&) = delete;

    private:
        TVectorContainer& Container;
        bool Snapping;
        TTrackKinds Kinds;
    };
    const TAreaTrackScope scope(*this);
    // The list is cleared first, so a track that does not yield a multipart shape returns an empty
    // list. The scope's destructor restores snapping and the release kinds even if tracking
    // throws.
    List.clear();
    std::unique_ptr<TShapeFigure> shape;
    switch (ContainerSelectMode) {
    case smInsideRect:
    case smByRect: shape = TrackRectangleShape(stPolygon, 0, 0, 0); break;
    case smInsidePolygon:
    case smByPolygon: shape = TrackModelPolygon(stPolygon, 0); break;
    // The default branch takes the remaining modes, the circle ones among them.
    default: shape = TrackCircleShape(stPolygon, 0); break;
    }
    auto* area = dynamic_cast<TShapeMultipart*>(shape.get());
    if (!area)
        return;
    const bool inside = ContainerSelectMode == smInsideRect || ContainerSelectMode == smInsidePolygon ||
                        ContainerSelectMode == smInsideCircle;
    CollectFiguresInShape(ActiveLayer, *area, inside, List);
    // Locked figures are dropped after collection, whatever the mode.
    std::erase_if(List, [this](TContainerFigure* Figure) { return IsFigureLocked(ActiveLayer, Figure); });
}

void TVectorContainer::CheckFigureEditable(TContainerLayer* Layer, TContainerFigure* Figure)
{
    if (!IsFigureProtected(Layer, Figure))
        return;
    // A protected figure becomes the sole selection and is repainted before the exception, so it
    // is shown marked when the error is reported.
    Selection = {Figure};
    SetFigureSelected(Layer, Figure, true);
    SelectionChanged();
    Invalidate();
    throw Exception(ProtectedFigureMessage);
}

void TVectorContainer::CheckFiguresEditable(TContainerLayer* Layer, const TFigureHandleList& List)
{
    // Stops at the first protected figure in List order, and that figure replaces the selection.
    for (TContainerFigure* figure : List)
        CheckFigureEditable(Layer, figure);
}

void TVectorContainer::DrawSelection(TCanvas& Canvas, bool FrameMode)
{
    if (FrameMode) {
        DrawSelectionMarks(Canvas, true, FSelectionFrame, nullptr, ActiveLayer);
        return;
    }
    // Without a frame, marks are drawn only when GetSingleSelected returns a figure, using that
    // figure's adjust points at the current view scale.
    TContainerFigure* figure = GetSingleSelected();
    if (!ActiveLayer || !figure)
        return;
    TAdjustPointDynArray points;
    GetFigureAdjustPoints(ActiveLayer, figure, points, ViewScale());
    DrawSelectionMarks(Canvas, false, FSelectionFrame, &points, ActiveLayer);
}

void TVectorContainer::DrawSelectedPoints(TCanvas& Canvas, bool HideUnselected, bool FrameMode)
{
    TContainerFigure* figure = GetSingleSelected();
    if (!ActiveLayer || !figure)
        return;
    // A negative point count is clamped to an empty array.
    TAdjustPointDynArray points(std::max(GetFigurePointCount(ActiveLayer, figure), 0));
    for (int i = 0; i < int(points.size()); ++i) {
        TAdjustPoint& point = points[i];
        // Every point starts hidden. Kinds 3 and 4 stay hidden, and so do unselected points when
        // HideUnselected is set. Drawn points get kind 0 when selected and 1 otherwise.
        point.Kind = HiddenPointKind;
        const uint8_t kind = GetFigurePointKind(ActiveLayer, figure, i);
        if (kind == 3 || kind == 4)
            continue;
        const bool selected = Contains(SelectedPoints, i);
        if (!selected && HideUnselected)
            continue;
        TModelPoint p{0, 0};
        GetFigurePoint(ActiveLayer, figure, p, i);
        point = {p.X, p.Y, uint8_t(selected ? 0 : 1)};
    }
    DrawSelectionMarks(Canvas, false, FSelectionFrame, &points, ActiveLayer);
    // The frame is drawn as well only in frame mode, when more than one point is selected and the
    // frame is not empty.
    if (SelectedPoints.size() > 1 && !IsEmptyFlatRect(FSelectionFrame) && FrameMode)
        DrawSelectionMarks(Canvas, true, FSelectionFrame, nullptr, ActiveLayer);
}

void TVectorContainer::HighlightPopupFigure(int X, int Y, TContainerFigure* Figure, TContainerLayer* Layer)
{
    if (!Layer || !Figure)
        return;
    // Nothing is drawn for a figure that belongs to a selection of two or more.
    if (Selection.size() >= 2 && std::find(Selection.begin(), Selection.end(), Figure) != Selection.end())
        return;
    // Restores the colour, the layer's show-selection state and its
    // selection, also when the drawing fails.
    class TSavedSelection {
    public:
        TSavedSelection(TVectorContainer& AContainer, TContainerLayer* ALayer)
            : Container(AContainer), Layer(ALayer), Colour(SelectionColor),
              ShowSelection(AContainer.GetLayerShowSelection(ALayer))
        {
            Container.GetLayerSelection(Layer, Saved);
        }
        ~TSavedSelection()
        {
            bool redraw = false;
            Container.SetLayerSelection(Layer, Saved, redraw);
            Container.SetLayerShowSelection(Layer, ShowSelection);
            SelectionColor = Colour;
        }
        TSavedSelection(const TSavedSelection&) = delete;
        TSavedSelection& operator=(const TSavedSelection&) = delete;

    private:
        TVectorContainer& Container;
        TContainerLayer* Layer;
        TColor Colour;
        bool ShowSelection;
        TFigureHandleList Saved;
    };
    TCanvas& canvas = PaintBitmap().Canvas();
    {
        // For the layer draw only, the figure becomes the layer's sole selection and is drawn in
        // PopupHighlightColor on the paint bitmap. The inner block ends before DrawPopupMarker, so
        // the saved colour, show-selection state and selection are back in place before the marker
        // is drawn.
        TSavedSelection saved(*this, Layer);
        SelectionColor = PopupHighlightColor;
        SetLayerShowSelection(Layer, true);
        bool redraw = false;
        SetLayerSelection(Layer, {Figure}, redraw);
        canvas.CopyMode = SRCCOPY;
        canvas.Pen.Mode = pmCopy;
        TBitmap noLayerBitmap;
        bool handled = false;
        DoBeforeLayerDraw(Layer, canvas, handled, noLayerBitmap);
        DrawLayer(Layer, canvas, ClientRect(), NoDeadline, true, true);
        DoAfterLayerDraw(Layer, canvas, handled, noLayerBitmap);
    }
    DrawPopupMarker(canvas, X, Y);
}
