// Removing the references to a point that is about to be deleted.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An additional point that records the points it was asked to unlink.
class RecordingAddPoint : public TAdditionalPoint {
public:
    using TAdditionalPoint::TAdditionalPoint;
    // Records each pointer it is asked about instead of unlinking anything, so a test can check
    // which points an additional point was told to drop. The second test expects exactly one
    // entry, the removed station.
    void RemoveRangeLinksTo(const TCustomGeoPoint* Point) override { Removed.push_back(Point); }
    std::vector<const TCustomGeoPoint*> Removed;
};

} // namespace

TEST(PointReferences, LinkedPointsKeepThePositionAndHeight)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TFieldTraverse* third = book.AddFieldTraverse();
    TTraversePoint* station = first->Stations[0].get();
    station->Position = {10, 20};
    station->Height = 30;
    // CorrectedX differs from Position.X so that the expectations below can tell which value the
    // unlinked point keeps: X comes out as 11, not 10, while Y stays 20 and the height stays 30.
    station->CorrectedX = 11;  // adjusted: where the linked points stood
    TTraversePoint* begin2 = second->BeginPoint.get();
    TTraversePoint* begin3 = third->BeginPoint.get();
    begin2->SetLinkedPoint(station);
    // begin3 links to begin2, not to the removed station. Only direct links to the removed point
    // are cleared, so this chain must survive.
    begin3->SetLinkedPoint(begin2);

    RemovePointReferences(station, &book);
    EXPECT_EQ(begin2->GetLinkedPoint(), nullptr);
    EXPECT_EQ(begin2->Position.X, 11);
    EXPECT_EQ(begin2->Position.Y, 20);
    EXPECT_EQ(begin2->Height, 30);
    EXPECT_EQ(begin3->GetLinkedPoint(), begin2);  // links to others stay
}

TEST(PointReferences, SurveysLoseTheirStations)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TTraversePoint* station = first->Stations[0].get();
    station->Position = {0, 0};
    TSurvey* standing = second->AddSurvey();
    standing->SetFromStation(station);
    standing->AimingStation = first->BeginPoint.get();
    // The picket hangs off a survey that stands on the removed station. Once that survey loses its
    // standing point, the picket's X becomes NaN, while its measured Length of 7 is kept.
    TSurveyPoint* picket = standing->AddSurveyPoint();
    picket->Position = {5, 5};
    picket->Length = 7;
    picket->DirAngle = 1;
    TSurvey* aiming = first->AddSurvey();
    aiming->SetFromStation(first->BeginPoint.get());
    aiming->AimingStation = station;
    RecordingAddPoint* add = new RecordingAddPoint(second, &book);
    second->AdditionalPoints.emplace_back(add);

    // Each survey loses only the end that was the removed station: standing keeps its aiming
    // station, and aiming keeps its standing one.
    RemovePointReferences(station, &book);
    EXPECT_EQ(standing->GetFromStation(), nullptr);
    EXPECT_EQ(standing->AimingStation, first->BeginPoint.get());
    EXPECT_EQ(aiming->AimingStation, nullptr);
    EXPECT_EQ(aiming->GetFromStation(), first->BeginPoint.get());
    // Recalculated without a standing point: no position.
    EXPECT_TRUE(std::isnan(picket->Position.X));
    EXPECT_EQ(picket->Length, 7);
    EXPECT_EQ(add->Removed, (std::vector<const TCustomGeoPoint*>{station}));
}

TEST(PointReferences, TraverseRemovesTheReferencesToAllItsPoints)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TSurveyPoint* picket = first->AddSurvey()->AddSurveyPoint();
    second->BeginPoint->SetLinkedPoint(first->EndPoint.get());
    second->AimingBeginPoint->SetLinkedPoint(first->Stations[0].get());
    TSurvey* s = second->AddSurvey();
    s->SetFromStation(second->BeginPoint.get());
    // The aiming target is a survey point of the first traverse, not a station, so removing a
    // whole traverse must clear references to its pickets too.
    s->AimingStation = picket;

    // Removes the references to every point of the traverse in one call: the end point, the first
    // station and the picket are each unlinked from the second traverse.
    first->RemoveReferences(&book);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(second->AimingBeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(s->AimingStation, nullptr);
    EXPECT_EQ(s->GetFromStation(), second->BeginPoint.get());
}
