// The edit drags of a vector container: the selection transformed through
// its frame.

#include "containers/vector_container.h"

#include "foundation/rect_operations.h"
#include "graphics/parallelogram_drawing.h"
#include "platform/control_canvas.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/raster_operations.h"
#include "platform/key_state.h"
#include "platform/virtual_keys.h"

namespace {

// Undo captions by action (stretch, rotate, shear) and by what is edited
// (points of one figure, one figure, several figures).
constexpr const char* TransformCaptions[3][3] = {
    {"Растяжение точек фигуры", "Растяжение фигуры", "Растяжение фигур"},
    {"Вращение точек фигуры", "Вращение фигуры", "Вращение фигур"},
    {"Наклон блока точек фигуры", "Наклон фигуры", "Наклон фигур"},
};

TDoublePoint Through(TCustomContainer& Container, const TAffineMatrix& M, const TPoint& P)
{
    const TFlatPoint f = Container.DeviceToFlat(P);
    const TPoint q = Container.FlatToDevice({M.A * f.X + M.B * f.Y + M.C, M.D * f.X + M.E * f.Y + M.F});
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
    TUndoGroupScope(const TUndoGroupScope&) = delete;
    TUndoGroupScope& operator=(const TUndoGroupScope&) = delete;

private:
    TLayeredContainer& Container;
};

}  // namespace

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
    InvertRect(canvas.GetHandle(), all);
    return image;
}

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
        const TModelPoint q =
            transformator.FlatPointToModel({M.A * f.X + M.B * f.Y + M.C, M.D * f.X + M.E * f.Y + M.F});
        SetFigurePoint(ActiveLayer, figure, q, index);
    }
}

void TVectorContainer::TransformSelection(int X, int Y, bool PointsMode)
{
    if (!KeyIsDown(VK_LBUTTON) || !ActiveLayer || Selection.empty() || (!PointsMode && EditPhase() != epGroup) ||
        IsEmptyFlatRect(SelectionFrame()))
        return;
    CheckFiguresEditable(ActiveLayer, Selection);
    const std::unique_ptr<TBitmap> image = MakeDragImage(PointsMode, false);
    TBitmap working;
    working.SetPixelFormat(pf24bit);
    working.SetSize(image->GetWidth(), image->GetHeight());
    const TRect all{0, 0, image->GetWidth(), image->GetHeight()};
    const auto feedback = [&](int Phase, TCanvas*& Canvas, const TAffineMatrix& M) {
        if (Phase == 0) {
            working.Canvas().CopyMode = SRCCOPY;
            working.Canvas().CopyRect(all, GetContentBitmap().Canvas(), all);
            working.Canvas().CopyMode = SRCINVERT;
            Canvas = &working.Canvas();
            return;
        }
        const TDoubleParallelogram corners{Through(*this, M, {0, 0}), Through(*this, M, {0, all.Bottom}),
                                           Through(*this, M, {all.Right, all.Bottom})};
        DrawGraphicInParallelogram(&working.Canvas(), corners, image.get(), 255, false);
        working.Canvas().CopyMode = SRCCOPY;
        this->Canvas()->CopyRect(all, working.Canvas(), all);
    };
    TFrameAction action = faNone;
    TAffineMatrix matrix;
    if (!TrackFrameTransform(ActiveLayer, X, Y, action, feedback, matrix, false, SelectionFrame()))
        return;
    BeforeEdit();
    {
        const int what = PointsMode ? 0 : Selection.size() == 1 ? 1 : 2;
        const TUndoGroupScope group(*this, TransformCaptions[action - 1][what]);
        if (PointsMode)
            TransformSelectedPoints(matrix);
        else
            TransformFiguresFlat(ActiveLayer, Selection, matrix.A, matrix.B, matrix.C, matrix.D, matrix.E, matrix.F);
    }
    AfterEdit();
    RedrawSelection();
}
