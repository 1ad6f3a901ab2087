#pragma once
// The feedback of a dragged handle: drawn with the inverting pen (solid,
// width 1), so drawing the same again erases it.

#include <functional>

#include "foundation/geometry/geometry_records.h"

class TCanvas;
class TCoordinateTransformator;

// Draws the feedback of the handle at a model point.
using TAdjustFeedback = std::function<void(TCanvas& Canvas, TCoordinateTransformator& Transformator,
                                           const TModelPoint& P)>;

// The drag phases of a handle (see TFigure::MoveAdjustPoint): with a canvas
// and a transformator, phases 2 to 4 erase the feedback at PreviousPoint and
// phase 2 draws it at NewPoint; phase 1 draws nothing.
void ShowDragFeedback(int Phase, TCanvas* Canvas, TCoordinateTransformator* Transformator,
                      const TAdjustFeedback& Feedback, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint);

// A cross at the device position of P: a vertical stroke from 4 pixels
// above to 5 below and a horizontal one from 4 left to 5 right, each
// leaving its end pixel out.
void DrawAdjustCross(TCanvas& Canvas, TCoordinateTransformator& Transformator, const TModelPoint& P);

// A line from each of Count neighbours to P, leaving P's pixel out.
void DrawAdjustLines(TCanvas& Canvas, TCoordinateTransformator& Transformator, const TModelPoint* Neighbours,
                     int Count, const TModelPoint& P);
