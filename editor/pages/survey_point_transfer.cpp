/*
 * Moves or copies pickets between surveys. The requested rows are first resolved to points, and a
 * move is checked against references before anything changes. Each point is then either handed
 * over to Target or duplicated field by field. Moved entries leave empty slots in the source list,
 * which are erased in one pass afterwards, so row indices stay valid while the loop runs.
 */
#include "editor/pages/survey_point_transfer.h"

#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <algorithm>

namespace {

// Raises the refusal when a survey from the traverse's first up to Target
// refers to one of Points (by identifier).
void CheckMayMove(const TSurvey& Target, const std::vector<TSurveyPoint*>& Points)
{
    for (const auto& survey : Target.Traverse->Surveys) {
        // The standing and aiming stations of each survey are compared with every chosen point by
        // Id; a null station is skipped.
        for (const TCustomGeoPoint* station : {survey->GetFromStation(), survey->AimingStation})
            for (const TSurveyPoint* point : Points)
                if (station && station->Id == point->Id)
                    throw Exception(Format("Невозможно переместить, так как съемка %s ссылается на пикет %s",
                                           {survey->Name, point->GetDisplayName()}));
        // The break comes after the check, so Target's own references are included.
        if (survey.get() == &Target)
            break;
    }
}

void CopyPoint(TSurveyPoint& Point, TSurveyPoint& Copy)
{
    Copy.SetNumber(Point.GetDisplayName());
    Copy.SetPosition(Point.GetPosition());
    Copy.SetHeight(Point.Height);
    Copy.SetDirAngle(Point.GetDirAngle());
    Copy.SetHorzAngle(Point.GetHorzAngle());
    // The corrected length and vertical angle become the copy's plain measurements, so the copy
    // carries the corrections within them.
    Copy.SetLength(Point.GetCorrectedLength());
    Copy.SetVertAngle(Point.GetCorrectedVertAngle());
    Copy.SetVaneHeight(Point.VaneHeight);
    Copy.KindCode = Point.KindCode;
    Copy.KindDescription = Point.KindDescription;
}

} // namespace

void TransferSurveyPoints(TSurvey& Source, const std::vector<int>& Rows, TSurvey& Target, bool Move)
{
    auto& points = Source.SurveyPoints;
    std::vector<TSurveyPoint*> chosen;
    for (int row : Rows)
        if (row >= 0 && row < int(points.size()))
            chosen.push_back(points[size_t(row)].get());
    if (Move)
        CheckMayMove(Target, chosen);
    for (int row : Rows) {
        // In a move, a repeated row finds its slot already emptied and is skipped; in a copy, it
        // is copied again.
        if (row < 0 || row >= int(points.size()) || !points[size_t(row)])
            continue;
        if (Move) {
            points[size_t(row)]->Survey = &Target;
            // The moved-from slot is left empty for the erase after the loop.
            Target.SurveyPoints.push_back(std::move(points[size_t(row)]));
        } else {
            CopyPoint(*points[size_t(row)], *Target.AddSurveyPoint());
        }
    }
    // Erasing only after the loop keeps every index in Rows pointing at the original row.
    std::erase(points, nullptr);
    if (Move) {
        Target.Recalculate();
        Source.Recalculate();
    }
}
