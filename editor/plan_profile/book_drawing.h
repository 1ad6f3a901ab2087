#pragma once
// Drawing the book over a view's content, in device pixels: the traverses
// with their stations, begin and end sides, the surveys with their rays and
// points, the additional points, the adjusted course of the current
// traverse and the marks of what the grids have current. The book window
// fills a TBookDrawing from its state and its target view; everything the
// drawing reads is in it.

#include "editor/plan_profile/drawn_points.h"
#include "platform/drawing/colors.h"
#include "platform/drawing/point_rect.h"
#include "foundation/geometry/geometry_records.h"

#include <cstdint>
#include <functional>
#include <string>

class TAdditionalPoint;
class TCanvas;
class TCustomGeoPoint;
class TFieldTraverse;
class TGeodesyBook;
class TSurvey;

// The colours of the drawing (the window's settings).
struct TBookColors {
    TColor SurveyPoint = 0x0000FF;      // survey and additional points
    TColor SurveyLines = 0x808080;      // survey orientation marks and rays
    TColor Traverse = 0xFF0000;         // survey standing marks
    TColor CorrectTraverse = 0x00FF00;  // the adjusted course
};

struct TBookDrawing {
    TGeodesyBook* Book = nullptr;
    TDrawSwitches Switches;
    TFieldTraverse* CurrentTraverse = nullptr;
    TSurvey* CurrentSurvey = nullptr;
    // The point of the stations grid's current row; its source station is
    // the standing point drawn bold and marked.
    TCustomGeoPoint* ActiveStation = nullptr;
    // The current row of the survey-point grid (a point index of the
    // current survey when valid).
    int SurveyPointRow = -1;
    // The selected additional point of the current traverse.
    const TAdditionalPoint* SelectedAdditionalPoint = nullptr;
    TBookColors Colors;
    // The label of a point (the window's GetPointLabel).
    std::function<std::string(TCustomGeoPoint&)> Label;
    // The device point of a plan model point; False when it has no place
    // (an undefined coordinate).
    std::function<bool(const TModelPoint&, TPoint&)> ToDevice;
    // 40 device pixels as a length of the target view's flat plane: the
    // stub drawn for an aiming given as a direction angle.
    double StubLength = 40;
};

// Draws the book on Canvas; nothing without a current traverse. Rectangles
// and circles are given by their corners, right and bottom exclusive.
void DrawBook(TCanvas& Canvas, const TBookDrawing& Drawing);
