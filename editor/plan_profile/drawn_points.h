#pragma once
// Which points of the book the plan draws: the rule shared by the plan's
// extent, the snapping tree and the drawing.

#include <functional>

class TCustomGeoPoint;
class TFieldTraverse;
class TGeodesyBook;
class TSurvey;

// The draw switches of the book window, all on at start.
struct TDrawSwitches {
    bool Traverses = true;       // draw traverses
    bool AllTraverses = true;    // every traverse, else only the current one
    bool SurveyPoints = true;    // surveys and additional points
    bool AllSurveyPoints = true; // every survey, else only the current one
    bool Labels = true;          // labels of survey and additional points
    bool Lines = true;           // survey rays
};

// What besides the book decides which points are drawn.
struct TDrawnPointsView {
    TDrawSwitches Switches;
    const TFieldTraverse* ActiveTraverse = nullptr;
    const TSurvey* ActiveSurvey = nullptr;
};

// Calls Proc for every point the plan draws: nothing while traverses are not
// drawn; else, for every visible traverse that is drawn (all, or only the
// active one), its aiming begin, begin, end and aiming end points, its
// stations (with AllStations every element of the list, else all but the
// last), and while survey points are drawn the points of its visible
// surveys (all, or only the active one) and its additional points.
void ForEachDrawnPoint(const TGeodesyBook& Book, const TDrawnPointsView& View,
                       const std::function<void(TCustomGeoPoint*)>& Proc, bool AllStations);
