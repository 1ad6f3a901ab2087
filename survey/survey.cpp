#include "survey/survey.h"

#include "platform/exceptions.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/traverse_point.h"

#include <algorithm>
#include <cmath>

TSurvey::TSurvey(TGeodesyBook* Book, TFieldTraverse* Traverse)
    : TMeasuring(Book)
    , Traverse(Traverse)
{
    // Readings taken clockwise on the circle are entered as left angles.
    AnglesAreLeft = true;
}

TSurvey::~TSurvey() = default;

bool TSurvey::GetVertAnglesAreFromZenith() const
{
    return Traverse && Traverse->GetVertAnglesAreFromZenith();
}

double TSurvey::GetHorzAngleCorrection() const { return HorzAngleCorrection - Limb; }

void TSurvey::SetFromStation(TCustomGeoPoint* Point)
{
    if (Point == FromStation)
        return;
    double old = InstrumentHeight;
    if (auto* station = dynamic_cast<TTraversePoint*>(FromStation))
        old = station->InstrumentHeight;
    FromStation = Point;
    auto* station = dynamic_cast<TTraversePoint*>(Point);
    if (!station)
        return;
    // Follow the station's instrument height until the survey has one of
    // its own.
    if (!std::isnan(station->InstrumentHeight) &&
        (std::isnan(InstrumentHeight) || (!std::isnan(old) && old == InstrumentHeight)))
        InstrumentHeight = station->InstrumentHeight;
}

TSurveyPoint* TSurvey::GetSurveyPoint(int Index) const
{
    if (Index < 0 || Index >= GetSurveyPointCount())
        RaiseListIndexError(Index);
    return SurveyPoints[Index].get();
}

int TSurvey::GetSurveyPointCount() const { return static_cast<int>(SurveyPoints.size()); }

TSurveyPoint* TSurvey::AddSurveyPoint()
{
    SurveyPoints.push_back(std::make_unique<TSurveyPoint>(this, Book));
    return SurveyPoints.back().get();
}

void TSurvey::Recalculate()
{
    for (const auto& point : SurveyPoints) {
        const double horz = point->GetHorzAngle();
        if (IsUndefined(horz))
            point->SetLength(point->Length);  // placed by its direction angle
        else
            point->SetHorzAngle(horz);  // placed from the current orientation
        if (FromStation && !IsUndefined(point->GetCorrectedVertAngle()))
            point->SetVertAngle(point->VertAngle);
        RecalculateDependents(point.get());
    }
}

void TSurvey::RecalculateDependents(TCustomGeoPoint* Point)
{
    const int index = Book && Traverse ? Book->IndexOfFieldTraverse(Traverse) : -1;
    if (!Book)
        return;
    const int32_t id = Point->Id;
    auto refersTo = [id](const TCustomGeoPoint* p) { return p && p->Id == id; };

    // Only later traverses can stand on or aim at this survey's points.
    std::vector<TSurvey*> dependents;
    for (int t = index + 1; t < Book->GetFieldTraverseCount(); ++t)
        for (const auto& survey : Book->GetFieldTraverse(t)->Surveys)
            if (!survey->FixedXYZ && survey->FromStation && survey->AimingStation &&
                (refersTo(survey->FromStation) || refersTo(survey->AimingStation)))
                dependents.push_back(survey.get());
    for (TSurvey* survey : dependents)
        survey->Recalculate();

    for (int t = std::max(index, 0); t < Book->GetFieldTraverseCount(); ++t)
        Book->GetFieldTraverse(t)->InvalidateRangeLinksTo(id);
}
