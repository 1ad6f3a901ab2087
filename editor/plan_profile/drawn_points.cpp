/*
 * Walks a book's traverses in order and hands each point the plan shows to a callback, choosing by
 * the view's switches, its active traverse and survey, and each traverse's and survey's Visible
 * flag.
 */
#include "editor/plan_profile/drawn_points.h"

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

void ForEachDrawnPoint(const TGeodesyBook& Book, const TDrawnPointsView& View,
                       const std::function<void(TCustomGeoPoint*)>& Proc, bool AllStations)
{
    const TDrawSwitches& switches = View.Switches;
    if (!switches.Traverses)
        return;
    for (const auto& traverse : Book.FieldTraverses) {
        if (!traverse->Visible || (!switches.AllTraverses && traverse.get() != View.ActiveTraverse))
            continue;
        Proc(traverse->AimingBeginPoint.get());
        Proc(traverse->BeginPoint.get());
        Proc(traverse->EndPoint.get());
        Proc(traverse->AimingEndPoint.get());
        const size_t stations = traverse->Stations.size();
        // Without AllStations the last station is left out: five stations give four, and a list of
        // zero or one gives none.
        const size_t shown = AllStations ? stations : (stations < 2 ? 0 : stations - 1);
        for (size_t i = 0; i < shown; ++i)
            Proc(traverse->Stations[i].get());
        // With survey points off, the loop goes on to the next traverse and skips the additional
        // points too.
        if (!switches.SurveyPoints)
            continue;
        for (const auto& survey : traverse->Surveys) {
            if (!survey->Visible || (!switches.AllSurveyPoints && survey.get() != View.ActiveSurvey))
                continue;
            for (const auto& point : survey->SurveyPoints)
                Proc(point.get());
        }
        for (const auto& point : traverse->AdditionalPoints)
            Proc(point.get());
    }
}
