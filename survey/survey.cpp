#include "survey/survey.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "platform/system/exceptions.h"
#include "survey/additional_point.h"
#include "survey/book_dependents.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/traverse_point.h"

#include <algorithm>
#include <map>
#include <utility>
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

double TSurvey::GetOrientation()
{
    if (FHeldOrientation)
        return *FHeldOrientation;
    TCustomGeoPoint* from = FromStation;
    TCustomGeoPoint* aiming = AimingStation;
    auto* aimingBegin = dynamic_cast<TCustomSurveyPoint*>(aiming);
    if (aimingBegin && aimingBegin->Role != prAimingBeginPoint)
        aimingBegin = nullptr;
    const bool directionGiven = Traverse && Traverse->IsAimingDirAngle;

    if (from && aiming && !(directionGiven && aimingBegin)) {
        // Each position is worked out once (a traverse point follows its
        // links for it).
        const TModelPoint a = aiming->GetCorrectedPosition();
        const TModelPoint f = from->GetCorrectedPosition();
        if (!std::isnan(a.X) && !std::isnan(a.Y) && !std::isnan(f.X) && !std::isnan(f.Y))
            return DirectionAngle(a, f, true);
    }
    // The traverse's own orientation: the aiming begin point holds the
    // direction from the begin point to it.
    if (aimingBegin) {
        const double d = aimingBegin->GetDirAngle();
        return IsUndefined(d) ? UndefinedValue : static_cast<double>(d - Pi);
    }
    return UndefinedValue;
}

namespace {

// One pass of dependent recalculation. Surveys that follow a changed point
// wait here, ordered by their place in the book, and each is recalculated
// once: a survey only follows points of earlier traverses, so by its turn
// everything it stands on or aims at is final. Recalculating each follower
// again for every changed input would take time exponential in the length
// of a chain of surveys standing on each other's points.
class TDependentPass {
public:
    TDependentPass()
        : FOuter(Active() == nullptr)
    {
        if (FOuter)
            Active() = this;
    }
    ~TDependentPass()
    {
        if (FOuter)
            Active() = nullptr;
    }
    TDependentPass(const TDependentPass&) = delete;
    TDependentPass& operator=(const TDependentPass&) = delete;

    static void Schedule(TSurvey* Survey, int TraverseIndex, int SurveyIndex)
    {
        Active()->FPending.emplace(std::pair{TraverseIndex, SurveyIndex}, Survey);
    }

    // Recalculates the waiting surveys in book order; those they schedule in
    // turn join the queue. Only the outermost pass drains.
    void Drain()
    {
        if (!FOuter)
            return;
        while (!FPending.empty()) {
            TSurvey* survey = FPending.begin()->second;
            FPending.erase(FPending.begin());
            survey->Recalculate();
        }
    }

private:
    static TDependentPass*& Active()
    {
        static TDependentPass* pass = nullptr;
        return pass;
    }

    bool FOuter;
    std::map<std::pair<int, int>, TSurvey*> FPending;
};

// Passes on the change of a point with the identifier Id of a survey of the
// traverse at TraverseIndex (-1: none): the surveys of later traverses that
// follow the point wait in the pass, and the range points linked to it, from
// that traverse on, become dirty.
void FollowChangedPoint(TBookDependents& Dependents, int TraverseIndex, int32_t Id)
{
    auto refersTo = [Id](const TCustomGeoPoint* p) { return p && p->Id == Id; };
    // Only later traverses can stand on or aim at the point.
    for (const auto& place : Dependents.SurveysOn(Id)) {
        TSurvey* survey = place.Survey;
        if (place.TraverseIndex > TraverseIndex && !survey->FixedXYZ && survey->GetFromStation() &&
            survey->AimingStation && (refersTo(survey->GetFromStation()) || refersTo(survey->AimingStation)))
            TDependentPass::Schedule(survey, place.TraverseIndex, place.SurveyIndex);
    }
    Dependents.ForEachRangePointOn(Id, std::max(TraverseIndex, 0),
                                   [](TAdditionalPoint* point) { point->Invalidate(); });
}

// Whether Point's place comes from measurements: a slope length or a
// horizontal angle. A point with neither was given by its coordinates.
bool PlacedByMeasurements(const TSurveyPoint& Point)
{
    return !std::isnan(Point.Length) || !IsUndefined(Point.HorzAngle);
}

} // namespace

void TSurvey::Recalculate()
{
    TDependentPass pass;
    TDependentsScope dependents(Book);
    const int traverse = Book && Traverse ? dependents.Dependents().IndexOf(Traverse) : -1;
    {
        // Stations of traverses move only with their traverse, never with
        // the points placed here or the additional points these make dirty:
        // standing and aiming on them, the survey keeps its orientation.
        struct THold {
            std::optional<double>& Held;
            ~THold() { Held.reset(); }
        } hold{FHeldOrientation};
        if (dynamic_cast<TTraversePoint*>(FromStation) && dynamic_cast<TTraversePoint*>(AimingStation))
            FHeldOrientation = GetOrientation();
        // Without a standing point the measurements place a point nowhere:
        // a point they place has no plan position and no height, while a
        // point given only by its coordinates keeps them. Computed from
        // coordinates only, a point stays where it was given, and its
        // measurements are derived from there.
        // A height offered with the last basis is offered anew, with the
        // basis as it stands now.
        const TSightBasis basis{FromStation ? FromStation->GetCorrectedH() : NaN, InstrumentHeight};
        for (const auto& point : SurveyPoints) {
            if (FSightBasis && FromStation && !FixedXYZ)
                point->ForgetOfferedHeight(FSightBasis->StationHeight, FSightBasis->InstrumentHeight);
            if (FixedXYZ) {
                point->SetPosition(point->Position);
                point->SetHeight(point->Height);
            } else if (!FromStation) {
                if (PlacedByMeasurements(*point)) {
                    point->Position = {NaN, NaN};
                    point->Height = NaN;
                }
            } else {
                point->PlaceFromMeasurements();
            }
            if (Book)
                FollowChangedPoint(dependents.Dependents(), traverse, point->Id);
        }
        FSightBasis = basis;
    }
    pass.Drain();
}

void TSurvey::RecalculateDependents(TCustomGeoPoint* Point)
{
    if (!Book)
        return;
    TDependentsScope dependents(Book);
    TDependentPass pass;
    FollowChangedPoint(dependents.Dependents(), Traverse ? dependents.Dependents().IndexOf(Traverse) : -1,
                       Point->Id);
    pass.Drain();
}
