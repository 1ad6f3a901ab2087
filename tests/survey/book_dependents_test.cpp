// What a moved point takes with it across traverses: the survey of a later
// traverse standing on a picket of an earlier one, and a range point linked
// to that picket, move with it; what does not depend on it stays.
//
// The layout, in the book's axes (X up, Y right), all angles right-hand:
//   traverse 1: A0 (-100, 0) -> B (0, 0) -> S1 straight on, 100 m: (100, 0);
//     survey V1 on S1 oriented on B: p1 at 90 deg, 10 m: (100, 10);
//     p2 at 90 deg, 20 m: (100, 20); p3 at 90 deg, 30 m: (100, 30).
//   traverse 2: survey V2 on p1 oriented on p3 (the direction -Y): q1 at
//     90 deg, 5 m, along +X: (105, 10); survey V3 on B, never recomputed;
//     R, the fourth corner of (p1, (0, 0), (1000, 1000)): (1100, 1010).
// Every move below is a shift along X or Y, worked out by hand.

#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geodesy_book.h"

#include "angle_units.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BookDependents : public testing::Test {
protected:
    void SetUp() override
    {
        first = book.AddFieldTraverse();
        first->SetFieldTraverseType(FieldTraverseHanging);
        first->AimingBeginPoint->Position = {-100, 0};
        first->BeginPoint->Position = {0, 0};
        first->Stations[0]->HorzAngle = Deg(180);
        first->Stations[0]->Length = 100;
        TSurvey* v1 = AddSurvey(first, first->Stations[0].get(), first->BeginPoint.get());
        p1 = AddPicket(v1, 10);
        p2 = AddPicket(v1, 20);
        p3 = AddPicket(v1, 30);

        second = book.AddFieldTraverse();
        second->SetFieldTraverseType(FieldTraverseHanging);
        second->AimingBeginPoint->Position = {400, 500};
        second->BeginPoint->Position = {500, 500};
        second->Stations[0]->HorzAngle = Deg(180);
        second->Stations[0]->Length = 10;
        q1 = AddPicket(AddSurvey(second, p1, p3), 5);
        TSurvey* v3 = AddSurvey(second, first->BeginPoint.get(), first->AimingBeginPoint.get());
        v3->FixedXYZ = true;
        fixed = AddPicket(v3, 1);
        fixed->Position = {7, 7};
        r = static_cast<TFrom3AddPoint*>(AppendAdditionalPoint(std::make_unique<TFrom3AddPoint>(second, &book)));
        r->SetRangeLinkToPoint(0, p1);
        r->SetRangePoint(1, {0, 0});
        r->SetRangePoint(2, {1000, 1000});

        first->Recalculate(first->BeginPoint.get());
    }

    static TSurvey* AddSurvey(TFieldTraverse* Traverse, TCustomGeoPoint* From, TCustomGeoPoint* Aiming)
    {
        TSurvey* survey = Traverse->AddSurvey();
        survey->AnglesAreLeft = false;
        survey->SetFromStation(From);
        survey->AimingStation = Aiming;
        return survey;
    }

    static TSurveyPoint* AddPicket(TSurvey* Survey, double Length)
    {
        TSurveyPoint* picket = Survey->AddSurveyPoint();
        picket->HorzAngle = Deg(90);
        picket->Length = Length;
        return picket;
    }

    static void ExpectAt(TCustomGeoPoint* Point, double X, double Y)
    {
        const TModelPoint p = Point->GetPosition();
        EXPECT_NEAR(p.X, X, 1e-9) << Point->Id;
        EXPECT_NEAR(p.Y, Y, 1e-9) << Point->Id;
    }

    TGeodesyBook book;
    TFieldTraverse* first = nullptr;
    TFieldTraverse* second = nullptr;
    TSurveyPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *q1 = nullptr, *fixed = nullptr;
    TFrom3AddPoint* r = nullptr;
};

} // namespace

TEST_F(BookDependents, AMovedPicketTakesExactlyItsDependentsAlong)
{
    ExpectAt(p1, 100, 10);
    ExpectAt(q1, 105, 10);
    ExpectAt(r, 1100, 1010);
    EXPECT_FALSE(r->Dirty);

    // The station moves 100 m on, and every picket of the first traverse
    // with it.
    first->Stations[0]->Length = 200;
    first->Recalculate(first->Stations[0].get());
    ExpectAt(p1, 200, 10);
    ExpectAt(p2, 200, 20);
    EXPECT_TRUE(r->Dirty);
    ExpectAt(q1, 205, 10);
    ExpectAt(r, 1200, 1010);
    ExpectAt(fixed, 7, 7);
}

TEST_F(BookDependents, APicketNothingDependsOnMovesNothingElse)
{
    ExpectAt(r, 1100, 1010);  // read, so clean
    TSurvey* v1 = first->Surveys[0].get();
    p2->SetLength(25);
    v1->RecalculateDependents(p2);
    ExpectAt(p2, 100, 25);
    EXPECT_FALSE(r->Dirty);
    ExpectAt(q1, 105, 10);
    ExpectAt(r, 1100, 1010);

    // p1 has dependents: they follow it.
    p1->SetLength(15);
    v1->RecalculateDependents(p1);
    EXPECT_TRUE(r->Dirty);
    ExpectAt(q1, 105, 15);
    ExpectAt(r, 1100, 1015);
    ExpectAt(fixed, 7, 7);
}
