#pragma once
// TGeodesyProfiler: the height profile of the book window's current
// traverse along an axis (the traverse itself or a polyline drawn on the
// plan): each station at its chainage and height with its adjusted height,
// and the survey points of those stations that lie within a corridor along
// the axis. The profile is a snapshot, rebuilt on request; its points live
// on a local heap freed at once on each rebuild.
//
// The profile view shows chainage across and height / S up, S being the
// window's vertical scale (0.2 stretches heights five times).

#include "editor/plan_profile/profile_axis.h"
#include "foundation/geometry/geometry_records.h"
#include "foundation/collections/local_heap.h"

#include <vector>

class TCustomGeoPoint;
class TFieldTraverse;
class TGeodesyBookForm;
class TSurvey;

struct TProfilePoint {
    double Chainage;
    double Height;
    TProfilePoint* Owner;    // a survey point's station; nullptr for a station
    TCustomGeoPoint* Point;  // the book point
};

class TGeodesyProfiler {
public:
    TGeodesyProfiler();
    ~TGeodesyProfiler();

    // The axis in plan coordinates; SetAxisCount gives room for Count
    // points (their values undefined unless Count is unchanged).
    void SetAxisCount(int Count);
    int GetAxisCount() const { return int(FAxis.size()); }
    TModelPoint& AxisPoint(int Index) { return FAxis[size_t(Index)]; }

    // Empties the profile.
    void Clear();
    // Rebuilds the profile of Window's current traverse (the axis taken
    // from it while ToolButton81 is down, else as drawn), and redraws the
    // profile view; an axis of fewer than 2 points leaves the profile empty
    // and the view as it was. Without a current traverse, or with one the
    // plan does not draw, the profile is empty and the view redrawn so.
    void Build(TGeodesyBookForm& Window);
    // The flat position (chainage, height / S) of the profile point nearest
    // to FlatPos among those Window draws; the NaN point when none lies
    // within Tolerance.
    void FindNearestPoint(TGeodesyBookForm& Window, const TFlatPoint& FlatPos, TFlatPoint& Result, double Tolerance);

    int GetStationPointCount() const { return int(FStationPoints.size()); }
    TProfilePoint* GetStationPoint(int Index) const { return FStationPoints[size_t(Index)]; }
    double GetAdjustedHeight(int Index) const { return FAdjustedHeights[size_t(Index)]; }
    int GetSurveyPointCount() const { return int(FSurveyPoints.size()); }
    TProfilePoint* GetSurveyPoint(int Index) const { return FSurveyPoints[size_t(Index)]; }
    // Least chainage, greatest height, greatest chainage, least height;
    // EmptyFlatRect when nothing was projected.
    const TFlatRect& GetExtent() const { return FExtent; }

private:
    // Adds Station (and the points within Width of its surveys Surveys,
    // those standing on it) projected onto the axis from vertex First on.
    void ProjectStation(TCustomGeoPoint& Station, const std::vector<TSurvey*>* Surveys, int First, double Width);
    bool Project(const TModelPoint& P, double Height, int First, double Limit, double& Chainage);
    TProfilePoint* NewPoint(double Chainage, double Height, TProfilePoint* Owner, TCustomGeoPoint* Point);

    std::vector<TModelPoint> FAxis;
    TProfileAxis FIndex;
    std::vector<TProfilePoint*> FStationPoints;
    std::vector<float> FAdjustedHeights;
    std::vector<TProfilePoint*> FSurveyPoints;
    TLocalHeap FHeap;
    TFlatRect FExtent;
};

// Whether a vertical scale can place heights: finite and above 0.
bool IsProfileScaleValid(double S);
