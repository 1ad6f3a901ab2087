// The edit drags of a vector container: the selection moved or transformed
// through its frame, and one adjust point moved.

#include "containers/vector_container.h"

#include "containers/container_drag_scope.h"
#include "foundation/cursors/input_state.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/parallelogram_drawing.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/raster_operations.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"

#include <cstdlib>

namespace {

// Undo captions by action (stretch, rotate, shear) and by what is edited
// (points of one figure, one figure, several figures).
constexpr const char* TransformCaptions[3][3] = {
    {"Растяжение точек фигуры", "Растяжение фигуры", "Растяжение фигур"},
    {"Вращение точек фигуры", "Вращение фигуры", "Вращение фигур"},
    {"Наклон блока точек фигуры", "Наклон фигуры", "Наклон фигур"},
};

// Takes a device pixel into flat space, applies M there and maps it back, so the preview corners
// follow the same flat transform whose coefficients later go to TransformFiguresFlat; the point
// keeps the integer rounding of FlatToDevice before it becomes a double.
TDoublePoint Through(TCustomContainer& Container, const TAffineMatrix& M, const TPoint& P)
{
    const TFlatPoint f = Container.DeviceToFlat(P);
    const TPoint q = Container.FlatToDevice(ApplyMatrix(M, f));
    return {double(q.X), double(q.Y)};
}

// Closes the undo group also when the edit fails.
class TUndoGroupScope {
public:
    TUndoGroupScope(TLayeredContainer& AContainer, const std::string& Caption) : Container(AContainer)
    {
        Container.BeginUndoGroup(Caption);
    }
    ~TUndoGroupScope() { Container.EndUndoGroup(); }
    // Copying is deleted so each BeginUndoGroup is matched by exactly one EndUndoGroup.
    TUndoGroupScope(const TUndoGroupScope&) = delete;
    TUndoGroupScope& operator=(const TUndoGroupScope&) = delete;

private:
    TLayeredContainer& Container;
};

}  // namespace

// Builds a bitmap the size of the content bitmap holding only what is dragged: the selected points
// when PointsMode is set, otherwise the whole active layer, with selection marks added when
// FrameMode is set.
std::unique_ptr<TBitmap> TVectorContainer::MakeDragImage(bool PointsMode, bool FrameMode)
{
    const TBitmap& content = GetContentBitmap();
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf24bit);
    image->SetSize(content.GetWidth(), content.GetHeight());
    TCanvas& canvas = image->Canvas();
    const TRect all{0, 0, image->GetWidth(), image->GetHeight()};
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(all);
    if (PointsMode) {
        DrawSelectedPoints(canvas, true, FrameMode);
    } else {
        bool handled = false;
        TBitmap noLayerBitmap;
        DoBeforeLayerDraw(ActiveLayer, canvas, handled, noLayerBitmap);
        DrawLayer(ActiveLayer, canvas, all, NoDeadline, true, true);
        if (FrameMode)
            DrawSelectionMarks(canvas, true, SelectionFrame(), nullptr, ActiveLayer);
    }
    // Inverting the whole image turns the white background into black, so when the image is later
    // combined with SRCINVERT the background leaves the target unchanged and only the drawn parts
    // alter it.
    InvertRect(canvas.GetHandle(), all);
    return image;
}

// Moves each selected point of the single selected figure through M in flat space: model to flat
// by the layer's transformator, M applied, then back to model. With no single selected figure it
// returns without change.
void TVectorContainer::TransformSelectedPoints(const TAffineMatrix& M)
{
    TContainerFigure* figure = GetSingleSelected();
    if (!figure)
        return;
    TContainerTransformator& transformator = GetTransformator(LayerTransformKind(ActiveLayer));
    const TSeveralPointsEdit several;
    for (int index : SelectedPoints) {
        TModelPoint p{0, 0};
        GetFigurePoint(ActiveLayer, figure, p, index);
        const TFlatPoint f = transformator.ModelPointToFlat(p);
        const TModelPoint q = transformator.FlatPointToModel(ApplyMatrix(M, f));
        SetFigurePoint(ActiveLayer, figure, q, index);
    }
}

void TVectorContainer::TransformSelection(int X, int Y, bool PointsMode)
{
    // Returns quietly unless the left button is still down, a layer is active, something is
    // selected, figure mode is in the group phase and the selection frame is not empty; point mode
    // skips the phase test.
    if (!KeyIsDown(VK_LBUTTON) || !ActiveLayer || Selection.empty() || (!PointsMode && EditPhase() != epGroup) ||
        IsEmptyFlatRect(SelectionFrame()))
        return;
    CheckFiguresEditable(ActiveLayer, Selection);
    // The preview image carries no selection marks, unlike the image that DragSelection moves.
    const std::unique_ptr<TBitmap> image = MakeDragImage(PointsMode, false);
    TBitmap working;
    working.SetPixelFormat(pf24bit);
    working.SetSize(image->GetWidth(), image->GetHeight());
    const TRect all{0, 0, image->GetWidth(), image->GetHeight()};
    // Feedback for TrackFrameTransform: phase 0 resets the working bitmap to the current content,
    // sets SRCINVERT as its copy mode and hands its canvas back; any other phase draws the drag
    // image into the parallelogram M makes of the image rectangle and copies the working bitmap
    // onto the control canvas.
    const auto feedback = [&](int Phase, TCanvas*& Canvas, const TAffineMatrix& M) {
        if (Phase == 0) {
            working.Canvas().CopyMode = SRCCOPY;
            working.Canvas().CopyRect(all, GetContentBitmap().Canvas(), all);
            working.Canvas().CopyMode = SRCINVERT;
            Canvas = &working.Canvas();
            return;
        }
        // Three corners fix the parallelogram: top-left, bottom-left and bottom-right of the
        // image; with an identity M they are (0, 0), (0, Bottom) and (Right, Bottom), the image
        // rectangle itself.
        const TDoubleParallelogram corners{Through(*this, M, {0, 0}), Through(*this, M, {0, all.Bottom}),
                                           Through(*this, M, {all.Right, all.Bottom})};
        DrawGraphicInParallelogram(&working.Canvas(), corners, image.get(), 255, false);
        working.Canvas().CopyMode = SRCCOPY;
        this->Canvas()->CopyRect(all, working.Canvas(), all);
    };
    TFrameAction action = faNone;
    TAffineMatrix matrix;
    // When tracking returns false nothing is edited and no undo group is opened; on success action
    // and matrix hold the chosen transform.
    if (!TrackFrameTransform(ActiveLayer, X, Y, action, feedback, matrix, false, SelectionFrame()))
        return;
    BeforeEdit();
    {
        // Column of the caption table: 0 for points, 1 for a single figure, 2 for several; with
        // three figures selected in figure mode, what is 2.
        const int what = PointsMode ? 0 : Selection.size() == 1 ? 1 : 2;
        // The caption row is action - 1; the group closes when this block ends, before AfterEdit
        // runs.
        const TUndoGroupScope group(*this, TransformCaptions[action - 1][what]);
        if (PointsMode)
            TransformSelectedPoints(matrix);
        else
            TransformFiguresFlat(ActiveLayer, Selection, matrix.A, matrix.B, matrix.C, matrix.D, matrix.E, matrix.F);
    }
    AfterEdit();
    RedrawSelection();
}

bool TVectorContainer::SnapStep()
{
    // Shift inverts the snap setting: snapping on with Shift up gives true, on with Shift down
    // gives false, off with Shift down gives true.
    return GetSnapEnabled() != KeyIsDown(VK_SHIFT);
}

// Moves the selection, or only its selected points when PointsOnly is set and one figure is
// selected, by dragging from LastMouseDown. Returns true only when an edit was applied; Escape
// redraws and throws EAbort. StartAtOnce shows the preview before the first mouse move.
bool TVectorContainer::DragSelection(bool PointsOnly, bool StartAtOnce)
{
    if (!KeyIsDown(VK_LBUTTON) || !ActiveLayer || Selection.empty())
        return false;
    const std::unique_ptr<TBitmap> image = MakeDragImage(PointsOnly, true);
    // Snapshot of the content taken before the loop; each frame starts from it, so the XOR of
    // earlier frames never accumulates.
    TBitmap content;
    content.Assign(GetContentBitmap());
    TBitmap working;
    working.SetPixelFormat(pf24bit);
    working.SetSize(image->GetWidth(), image->GetHeight());
    const TRect all{0, 0, image->GetWidth(), image->GetHeight()};
    const TPoint start = LastMouseDown;
    // The press snapped once with snapping on: later positions keep this
    // offset to the grid.
    const TFlatPoint startFlat = DeviceToFlat(start);
    TFlatPoint snapped = startFlat;
    SnapPoint(startFlat, 0, snapped);
    // Worked case: if SnapPoint takes the press at flat (12.3, 7) to (10, 5), offset is (-2.3,
    // -2).
    const TFlatPoint offset{snapped.X - startFlat.X, snapped.Y - startFlat.Y};
    // Draws one frame: restores the snapshot, XORs the drag image shifted by the cursor's
    // displacement from the press, and puts the result on the control canvas.
    const auto show = [&](const TPoint& At) {
        working.Canvas().CopyMode = SRCCOPY;
        working.Canvas().CopyRect(all, content.Canvas(), all);
        BitBlt(working.Canvas().GetHandle(), At.X - start.X, At.Y - start.Y, all.Right, all.Bottom,
               image->Canvas().GetHandle(), 0, 0, SRCINVERT);
        Canvas()->Draw(0, 0, working);
        Canvas()->FreeHandle();
    };
    TPoint p = start;
    bool moved = false;
    {
        const TContainerDragScope scope(*this, Cursor());
        // The prompt is chosen by the current snap setting; without Composition() the status line
        // is cleared instead.
        if (!Composition())
            ClearStatusMessage();
        else
            StatusMessage(GetSnapEnabled() ? SnapOffPrompt : SnapOnPrompt);
        if (StartAtOnce)
            show(start);
        const TInputLoopScope loop;
        // Reads messages directly until the button is released: Escape throws EAbort so no edit
        // happens, mouse moves update the preview, and all other messages are ignored.
        for (;;) {
            const TMsg msg = GetMessage();
            if (msg.Message == WM_LBUTTONUP)
                break;
            if (msg.Message == WM_KEYDOWN && msg.WParam == VK_ESCAPE) {
                RedrawAll(true, true);
                throw EAbort();
            }
            if (msg.Message != WM_MOUSEMOVE)
                continue;
            TPoint q{LParamX(msg.LParam), LParamY(msg.LParam)};
            if (SnapStep()) {
                const TFlatPoint f = DeviceToFlat(q);
                // The press's offset is removed before snapping and added back after, so the
                // grabbed spot keeps its own distance to the grid. With offset (-2.3, -2), a
                // cursor at flat (23.1, 14) becomes (25.4, 16); if that snaps to (25, 15) the
                // shown position is (22.7, 13).
                TFlatPoint g{f.X - offset.X, f.Y - offset.Y};
                SnapPoint(g, 0, g);
                q = FlatToDevice({g.X + offset.X, g.Y + offset.Y});
            }
            // Positions equal after snapping cause no MouseMove and no redraw.
            if (q.X == p.X && q.Y == p.Y)
                continue;
            p = q;
            MouseMove(GetCurrentShiftState(), p.X, p.Y);
            SetFixedCursor(CursorPanning);
            show(p);
            // moved becomes true once the cursor has gone more than 2 pixels, summed over both
            // axes, from the press, and stays true even if the cursor comes back.
            if (std::abs(p.X - start.X) + std::abs(p.Y - start.Y) > 2)
                moved = true;
        }
        ClearStatusMessage();
    }
    // No edit unless the cursor passed that threshold and ended away from the press; a drag that
    // only reached (start.X + 1, start.Y + 1) gives distance 2, not above 2, so the call returns
    // false.
    if (!moved || (p.X == start.X && p.Y == start.Y)) {
        Invalidate();
        return false;
    }
    CheckFiguresEditable(ActiveLayer, Selection);
    const TTransformKind kind = LayerTransformKind(ActiveLayer);
    // The displacement is taken in model coordinates between the device press and release; only
    // the end is snapped again, in flat space, when SnapStep holds.
    const TModelPoint from = GetTransformator(kind).DevicePointToModel(start);
    TModelPoint to = GetTransformator(kind).DevicePointToModel(p);
    if (SnapStep()) {
        TFlatPoint f = GetTransformator(kind).ModelPointToFlat(to);
        SnapPoint(f, 0, f);
        to = GetTransformator(kind).FlatPointToModel(f);
    }
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    BeforeEdit();
    TContainerFigure* single = GetSingleSelected();
    // Points are moved only with PointsOnly and a single selected figure; otherwise, including
    // PointsOnly with several figures, the whole selection is shifted.
    if (PointsOnly && single) {
        const TUndoGroupScope group(*this, "Перемещение точек фигур");
        const TSeveralPointsEdit several;
        for (int index : SelectedPoints) {
            TModelPoint point{0, 0};
            GetFigurePoint(ActiveLayer, single, point, index);
            SetFigurePoint(ActiveLayer, single, {point.X + dx, point.Y + dy}, index);
        }
        AfterEdit();
    } else {
        const TUndoGroupScope group(*this, "Перемещение фигур");
        // The coefficients keep the identity part at 1 and 0 and carry dx and dy, so the figures
        // are only shifted.
        TransformFiguresModel(ActiveLayer, Selection, 1, 0, dx, 0, 1, dy);
        AfterEdit();
    }
    RedrawSelection();
    return true;
}

// Drags the editable adjust point of the single selected figure nearest the press, only in the
// select phase. MoveFigurePoint is called with 1 before the loop, 2 on each model position change,
// then 3 to commit with the last position or 4 to put the point back at old.
void TVectorContainer::MoveAdjustPoint(int X, int Y)
{
    TContainerLayer* layer = ActiveLayer;
    TContainerFigure* figure = GetSingleSelected();
    if (!KeyIsDown(VK_LBUTTON) || !layer || !figure || EditPhase() != epSelect)
        return;
    const TTransformKind kind = LayerTransformKind(layer);
    const TPoint start{X, Y};
    TAdjustPointDynArray points;
    GetFigureAdjustPoints(layer, figure, points, ViewScale());
    // The search runs in model coordinates; a negative index means no point was found and the drag
    // does not start.
    const int index = FindNearestAdjustPoint(layer, points, EditableAdjustPointKinds,
                                             GetTransformator(kind).DevicePointToModel(start));
    if (index < 0)
        return;
    TModelPoint old{0, 0};
    GetFigurePoint(layer, figure, old, index);
    MoveFigurePoint(layer, figure, 1, old, old, index);
    TModelPoint last = old;
    TPoint end = start;
    // Any exception inside, including the EAbort from Escape, restores the point with 4, redraws
    // and is rethrown.
    try {
        const TContainerDragScope scope(*this, GetFigurePointCursor(layer, figure, true, index));
        BeforeEdit();
        StatusMessage(Composition() ? PointDragPrompt : "");
        TPoint p = start;
        const TInputLoopScope loop;
        for (;;) {
            const TMsg msg = GetMessage();
            if (msg.Message == WM_LBUTTONUP) {
                // The release position, not the last move, decides below whether the point stays.
                end = {LParamX(msg.LParam), LParamY(msg.LParam)};
                break;
            }
            if (msg.Message == WM_KEYDOWN && msg.WParam == VK_ESCAPE)
                throw EAbort();
            if (msg.Message != WM_MOUSEMOVE)
                continue;
            const TPoint q{LParamX(msg.LParam), LParamY(msg.LParam)};
            if (q.X == p.X && q.Y == p.Y)
                continue;
            p = q;
            // Editability is checked again on each move that changes the cursor pixel.
            CheckFigureEditable(layer, figure);
            MouseMove(GetCurrentShiftState(), p.X, p.Y);
            // The cursor goes device to flat, is snapped when SnapStep holds, then passes
            // FilterCursorPoint and AdjustEditPoint, in that order, before becoming a model point.
            TFlatPoint f = DeviceToFlat(p);
            if (SnapStep())
                SnapPoint(f, 0, f);
            FilterCursorPoint(f, f);
            AdjustEditPoint(f, f);
            const TModelPoint m = GetTransformator(kind).FlatPointToModel(f);
            // MoveFigurePoint with 2 runs only when the model position changes, always with old as
            // the reference; last keeps the newest position for the commit.
            if (m.X != last.X || m.Y != last.Y) {
                MoveFigurePoint(layer, figure, 2, m, old, index);
                last = m;
            }
        }
        ClearStatusMessage();
    } catch (...) {
        // The point goes back to where it was.
        ClearStatusMessage();
        MoveFigurePoint(layer, figure, 4, old, old, index);
        RedrawAll(true, true);
        throw;
    }
    // Only the release pixel counts: a drag that wandered off and came back to the press pixel
    // also ends with the point restored.
    if (end.X == start.X && end.Y == start.Y) {
        // Released in place: the drag ends without a change.
        MoveFigurePoint(layer, figure, 4, old, old, index);
        Invalidate();
        return;
    }
    {
        // The commit runs inside one undo group: PointMoveFinishing with the last position,
        // MoveFigurePoint with 3, then PointMoved.
        const TUndoGroupScope group(*this, "Перемещение точки настройки");
        PointMoveFinishing(last, true);
        MoveFigurePoint(layer, figure, 3, last, old, index);
        PointMoved(layer, figure, index);
    }
    RedrawSelection();
}
