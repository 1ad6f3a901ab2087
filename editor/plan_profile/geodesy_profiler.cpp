/*
 * Projects the active traverse's stations and their survey points onto an axis, giving each a
 * chainage and a height. The axis is either the traverse's own course or a polyline set through
 * SetAxisCount and AxisPoint before Build. Build clears everything and indexes the axis in FIndex.
 * ProjectStation allocates points in FHeap, fills FStationPoints and FAdjustedHeights in step,
 * adds survey points to FSurveyPoints linked to their station, and grows FExtent. FindNearestPoint
 * then searches those lists in the view's flat coordinates for snapping.
 */
#include "editor/plan_profile/geodesy_profiler.h"

#include "containers/container.h"
#include "controls/edits/float_edit.h"
#include "editor/window/geodesy_book_form.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"
#include "platform/forms/actions.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

bool IsKnown(const TModelPoint& P)
{
    return !std::isnan(P.X) && !std::isnan(P.Y);
}

} // namespace

// Heights are divided by this scale, so zero, negative, infinite and NaN values are refused.
bool IsProfileScaleValid(double S)
{
    return std::isfinite(S) && S > 0;
}

TGeodesyProfiler::TGeodesyProfiler() : FExtent(EmptyFlatRect) {}

TGeodesyProfiler::~TGeodesyProfiler() = default;

// The points are kept when the count does not change; otherwise each one is reset to NaN, and a
// negative count gives an empty axis.
void TGeodesyProfiler::SetAxisCount(int Count)
{
    if (Count != GetAxisCount())
        FAxis.assign(size_t(std::max(Count, 0)), TModelPoint{NaN, NaN});
}

// The lists hold pointers into FHeap, so they are emptied along with it.
void TGeodesyProfiler::Clear()
{
    FStationPoints.clear();
    FAdjustedHeights.clear();
    FSurveyPoints.clear();
    FHeap.Clear();
    FExtent = EmptyFlatRect;
}

TProfilePoint* TGeodesyProfiler::NewPoint(double Chainage, double Height, TProfilePoint* Owner, TCustomGeoPoint* Point)
{
    auto* p = FHeap.New<TProfilePoint>();
    *p = {Chainage, Height, Owner, Point};
    return p;
}

// Only a point that projects has its chainage and height added to FExtent.
bool TGeodesyProfiler::Project(const TModelPoint& P, double Height, int First, double Limit, double& Chainage)
{
    if (!FIndex.Project(P, First, Limit, Chainage))
        return false;
    FExtent = ExtendFlatRect(FExtent, {Chainage, Height});
    return true;
}

void TGeodesyProfiler::ProjectStation(TCustomGeoPoint& Station, const std::vector<TSurvey*>* Surveys, int First,
                                      double Width)
{
    const TModelPoint position = Station.GetCorrectedPosition();
    const double height = Station.GetCalcHeight();
    if (!IsKnown(position) || std::isnan(height))
        return;
    TProfilePoint* own = nullptr;
    double chainage = 0;
    // The station's own projection has no width limit; its survey points are limited by the
    // corridor width.
    if (Project(position, height, First, std::numeric_limits<double>::infinity(), chainage)) {
        own = NewPoint(chainage, height, nullptr, &Station);
        FStationPoints.push_back(own);
        const double adjusted = Station.GetCorrectedH();
        // The adjusted height falls back to the field height when it is undefined, and is stored
        // as a float.
        FAdjustedHeights.push_back(float(std::isnan(adjusted) ? height : adjusted));
    }
    if (!Surveys)
        return;
    // Survey points are still projected when their station is not, with a null Owner.
    for (TSurvey* survey : *Surveys) {
        for (const auto& point : survey->SurveyPoints) {
            const TModelPoint p = point->GetCalcPosition();
            const double h = point->GetCalcHeight();
            if (IsKnown(p) && !std::isnan(h) && Project(p, h, First, Width, chainage))
                FSurveyPoints.push_back(NewPoint(chainage, h, own, point.get()));
        }
    }
}

void TGeodesyProfiler::Build(TGeodesyBookForm& Window)
{
    Clear();
    // A traverse the plan does not draw has no profile either; the view
    // lets go of the profile it showed.
    TFieldTraverse* traverse = Window.GetActiveFieldTraverse();
    if (!traverse || !traverse->Visible) {
        Window.ProfileContainer->RedrawAll(true, true);
        return;
    }
    const bool alongTraverse = Window.ToolButton81->Down();
    if (alongTraverse) {
        // The traverse axis is the begin point, then the stations up to the first one without a
        // known position, then the end point.
        FAxis.clear();
        if (const TModelPoint p = traverse->BeginPoint->GetCalcPosition(); IsKnown(p))
            FAxis.push_back(p);
        for (const auto& station : traverse->Stations) {
            const TModelPoint p = station->GetCorrectedPosition();
            if (!IsKnown(p))
                break;
            FAxis.push_back(p);
        }
        if (const TModelPoint p = traverse->EndPoint->GetCalcPosition(); IsKnown(p))
            FAxis.push_back(p);
    }
    // With fewer than two axis points there is no line to project onto, and the profile stays
    // empty.
    if (FAxis.size() < 2)
        return;
    FIndex.Assign(FAxis);
    const double width = double(Window.ProfileWidthFloatEdit->Value());
    // The surveys of each standing station, in the traverse's order.
    std::unordered_map<const TCustomGeoPoint*, std::vector<TSurvey*>> surveys;
    for (const auto& survey : traverse->Surveys)
        surveys[survey->GetFromStation()].push_back(survey.get());
    const auto surveysOf = [&surveys](const TCustomGeoPoint* Station) {
        const auto found = surveys.find(Station);
        return found == surveys.end() ? nullptr : &found->second;
    };
    ProjectStation(*traverse->BeginPoint, surveysOf(traverse->BeginPoint.get()), 0, width);
    for (int k = 0; k < traverse->GetStationCount(); ++k) {
        TTraversePoint& station = *traverse->GetStation(k);
        // Along the traverse, the search for station k starts from index k - 1, never below 0; for
        // example, k = 3 starts at 2. A plan axis is always searched from 0.
        ProjectStation(station, surveysOf(&station), alongTraverse ? std::max(0, k - 1) : 0, width);
    }
    Window.ProfileContainer->RedrawAll(true, true);
}

void TGeodesyProfiler::FindNearestPoint(TGeodesyBookForm& Window, const TFlatPoint& FlatPos, TFlatPoint& Result,
                                        double Tolerance)
{
    Result = {NaN, NaN};
    const double s = Window.ProfileVerticalScale;
    if (!IsProfileScaleValid(s))
        return;
    double best = 1.7e308;
    TFlatPoint nearest{NaN, NaN};
    // Candidates are compared in flat units, with height divided by the scale as drawn; only the
    // layers the view shows are searched, and the nearest one counts only when it lies within
    // Tolerance.
    const auto consider = [&](double Chainage, double Height) {
        const TFlatPoint c{Chainage, Height / s};
        const double d = std::hypot(c.X - FlatPos.X, c.Y - FlatPos.Y);
        if (d < best) {
            best = d;
            nearest = c;
        }
    };
    if (Window.DrawSurveyPointsAction->Checked())
        for (const TProfilePoint* p : FSurveyPoints)
            consider(p->Chainage, p->Height);
    if (Window.DrawFieldTraverseAction->Checked()) {
        for (const TProfilePoint* p : FStationPoints)
            consider(p->Chainage, p->Height);
        for (size_t i = 0; i < FStationPoints.size(); ++i)
            consider(FStationPoints[i]->Chainage, FAdjustedHeights[i]);
    }
    if (best <= Tolerance)
        Result = nearest;
}
