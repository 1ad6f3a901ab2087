/*
 * Draws and erases the feedback of a dragged handle with the inverting pen: ShowDragFeedback calls
 * the given feedback once to erase the old drawing and once more to draw the new one, since
 * inverting twice restores the pixels.
 */
#include "graphics/adjust_feedback.h"

#include "foundation/geometry/coordinate_transformator.h"
#include "platform/drawing/canvas.h"

namespace {

// Draws with the inverting, solid, one-pixel pen and gives the canvas its
// own pen back afterwards.
template <class TDraw>
void WithInvertingPen(TCanvas& Canvas, TDraw&& Draw)
{
    const TPen saved = Canvas.Pen;
    Canvas.Pen.Mode = pmNot;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Draw();
    Canvas.Pen = saved;
}

}  // namespace

void ShowDragFeedback(int Phase, TCanvas* Canvas, TCoordinateTransformator* Transformator,
                      const TAdjustFeedback& Feedback, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint)
{
    if (Canvas == nullptr || Transformator == nullptr || Phase < 2 || Phase > 4)
        return;
    // Phases 3 and 4 only erase, leaving nothing of the feedback on the canvas.
    Feedback(*Canvas, *Transformator, PreviousPoint);
    if (Phase == 2)
        Feedback(*Canvas, *Transformator, NewPoint);
}

void DrawAdjustCross(TCanvas& Canvas, TCoordinateTransformator& Transformator, const TModelPoint& P)
{
    const TPoint d = Transformator.ModelPointToDevice(P);
    WithInvertingPen(Canvas, [&] {
        // LineTo stops short of its end point, so -4 to +5 covers the 9 pixels from 4 before to 4
        // after the centre.
        Canvas.MoveTo(d.X, d.Y - 4);
        Canvas.LineTo(d.X, d.Y + 5);
        Canvas.MoveTo(d.X - 4, d.Y);
        Canvas.LineTo(d.X + 5, d.Y);
    });
}

void DrawAdjustLines(TCanvas& Canvas, TCoordinateTransformator& Transformator, const TModelPoint* Neighbours,
                     int Count, const TModelPoint& P)
{
    const TPoint d = Transformator.ModelPointToDevice(P);
    WithInvertingPen(Canvas, [&] {
        for (int i = 0; i < Count; ++i) {
            const TPoint from = Transformator.ModelPointToDevice(Neighbours[i]);
            Canvas.MoveTo(from.X, from.Y);
            Canvas.LineTo(d.X, d.Y);
        }
    });
}
