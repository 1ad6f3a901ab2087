/*
 * Keeps book points in a point tree at the positions read when they were added, and answers
 * nearest-point queries that favour traverse points.
 */
#include "editor/plan_profile/geo_point_tree.h"

#include "foundation/numbers/values.h"
#include "survey/custom_survey_point.h"

#include <cmath>

TGeoPointTree::TGeoPointTree() : TPointTree(TItemBounds::PointAtStart) {}

void TGeoPointTree::AddPoint(TCustomGeoPoint* Point)
{
    const TModelPoint p = Point->GetCorrectedPosition();
    if (std::isnan(p.X) || std::isnan(p.Y))
        return;
    // A deque keeps the addresses of its elements on push_back, so the entry handed to the tree
    // stays valid as more are added.
    FEntries.push_back({p, Point});
    Add(&FEntries.back());
}

void TGeoPointTree::Clear()
{
    TPointTree::Clear();
    FEntries.clear();
}

void TGeoPointTree::GetItemPoint(void* Item, TModelPoint& Point) const
{
    Point = static_cast<const TEntry*>(Item)->Position;
}

bool IsTraversePoint(const TCustomGeoPoint* Point)
{
    const auto* surveyPoint = dynamic_cast<const TCustomSurveyPoint*>(Point);
    return surveyPoint && surveyPoint->Role >= prStation && surveyPoint->Role <= prAimingEndPoint;
}

TCustomGeoPoint* TGeoPointTree::FindNearest(const TModelPoint& Q, double Radius)
{
    Search({Q.X - Radius, Q.Y + Radius, Q.X + Radius, Q.Y - Radius}, FFound);
    const double threshold = Radius * Radius;
    TCustomGeoPoint* best = nullptr;
    double bestDistance = UndefinedValue;
    bool bestPreferred = false;
    for (void* item : FFound) {
        const auto* entry = static_cast<const TEntry*>(item);
        const double dx = entry->Position.X - Q.X;
        const double dy = entry->Position.Y - Q.Y;
        const double d = dx * dx + dy * dy;
        const bool preferred = d < threshold && IsTraversePoint(entry->Point);
        // A preferred point beats any point that is not preferred; within the same kind the nearer
        // one wins. For example, with Radius 2 a survey point at distance 1 loses to a station at
        // distance 1.5.
        if (preferred == bestPreferred ? d < bestDistance : preferred) {
            best = entry->Point;
            bestDistance = d;
            bestPreferred = preferred;
        }
    }
    return best;
}
