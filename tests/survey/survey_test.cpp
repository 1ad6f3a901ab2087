// Picket surveys: the standing station and its instrument height, the
// recalculation of the points and of what depends on them.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "angle_units.h"
#include "linked_add_point.h"
#include "settled_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(Survey, NewSurvey)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    TSurvey* s = t->AddSurvey();
    EXPECT_EQ(s->Traverse, t);
    EXPECT_EQ(s->Book, &book);
    EXPECT_TRUE(s->AnglesAreLeft);
    EXPECT_TRUE(s->Visible);
    EXPECT_EQ(s->Limb, 0);
    EXPECT_TRUE(std::isnan(s->InstrumentHeight));
    EXPECT_EQ(s->GetFromStation(), nullptr);
    EXPECT_EQ(s->AimingStation, nullptr);
    EXPECT_EQ(s->GetSurveyPointCount(), 0);
    s->HorzAngleCorrection = Deg(1);
    s->Limb = Deg(3);
    EXPECT_NEAR(s->GetHorzAngleCorrection(), Deg(-2), 1e-15);
}

TEST(Survey, InstrumentHeightFollowsTheStationUntilGivenItsOwn)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->AddStation();
    TTraversePoint* a = t->BeginPoint.get();
    TTraversePoint* b = t->Stations[0].get();
    TTraversePoint* c = t->Stations[1].get();
    a->InstrumentHeight = 1.5;
    b->InstrumentHeight = 1.6;
    c->InstrumentHeight = 1.8;
    TSurvey* s = t->AddSurvey();

    s->SetFromStation(a);
    EXPECT_EQ(s->InstrumentHeight, 1.5);  // had none
    s->SetFromStation(b);
    EXPECT_EQ(s->InstrumentHeight, 1.6);  // still the old station's
    s->InstrumentHeight = 1.7;
    s->SetFromStation(c);
    EXPECT_EQ(s->InstrumentHeight, 1.7);  // typed for the survey
    s->SetFromStation(nullptr);
    EXPECT_EQ(s->GetFromStation(), nullptr);
    EXPECT_EQ(s->InstrumentHeight, 1.7);

    // A station without an instrument height leaves the survey's.
    TSurvey* other = t->AddSurvey();
    other->InstrumentHeight = 1.2;
    b->InstrumentHeight = NaN;
    other->SetFromStation(b);
    EXPECT_EQ(other->InstrumentHeight, 1.2);
    // Any point may be the standing point; only stations lend a height.
    TSurveyPoint* picket = s->AddSurveyPoint();
    other->SetFromStation(picket);
    EXPECT_EQ(other->GetFromStation(), picket);
    EXPECT_EQ(other->InstrumentHeight, 1.2);
}

namespace {

// A survey of a new traverse of Book on its begin point (100, 200), H 50,
// aiming at the begin aiming point (200, 200), with the instrument at 1.5.
TSurvey* SurveyOnTheBeginPoint(TGeodesyBook& Book)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    TTraversePoint* from = t->BeginPoint.get();
    from->Position = {100, 200};
    from->Height = 50;
    t->AimingBeginPoint->Position = {200, 200};
    TSurvey* s = t->AddSurvey();
    s->SetFromStation(from);
    s->AimingStation = t->AimingBeginPoint.get();
    s->InstrumentHeight = 1.5;
    return s;
}

} // namespace

TEST(Survey, RecalculateFollowsTheStation)
{
    TGeodesyBook book;
    TSurvey* s = SurveyOnTheBeginPoint(book);
    TCustomGeoPoint* from = s->GetFromStation();

    TSurveyPoint* p = s->AddSurveyPoint();
    p->VaneHeight = 1.2;
    p->Length = 100;
    p->VertAngle = Deg(2);
    p->HorzAngle = Deg(30);  // read left: 330 degrees to the right
    TSurveyPoint* q = s->AddSurveyPoint();
    q->DirAngle = Deg(45);
    q->Length = 10;

    from->Position = {110, 200};
    from->Height = 52;
    for (int pass = 0; pass < 3; ++pass) {
        s->Recalculate();
        EXPECT_NEAR(p->Position.X, 196.549784, 1e-6);
        EXPECT_NEAR(p->Position.Y, 249.969541, 1e-6);
        EXPECT_NEAR(p->Height, 55.789950, 1e-6);
        // Without a horizontal angle the point keeps its length and direction.
        EXPECT_EQ(q->Length, 10);
        EXPECT_NEAR(q->Position.X, 117.071068, 1e-6);
        EXPECT_NEAR(q->Position.Y, 207.071068, 1e-6);
    }
}

// Pickets without a length on a station of H 50: a height a level sight
// offered (50 + instrument - target) follows the station's height and the
// instrument height; a height typed for a picket stands. By hand: 50 + 1.5
// - 1.2 = 50.3; with the instrument at 1.7, 50.5; with the station at 52,
// 52.5.
TEST(Survey, ALevelSightsHeightFollowsItsBasisAndATypedOneStands)
{
    TGeodesyBook book;
    TSurvey* s = SurveyOnTheBeginPoint(book);
    TSurveyPoint* offered = s->AddSurveyPoint();
    offered->SetVaneHeightText("1.2");
    TSurveyPoint* typed = s->AddSurveyPoint();
    typed->SetVaneHeightText("1.2");
    typed->SetHeightText("49.875");
    s->Recalculate();
    EXPECT_NEAR(offered->Height, 50.3, 1e-12);
    EXPECT_EQ(typed->Height, 49.875);

    s->InstrumentHeight = 1.7;
    s->Recalculate();
    EXPECT_NEAR(offered->Height, 50.5, 1e-12);
    EXPECT_EQ(typed->Height, 49.875);

    s->GetFromStation()->Height = 52;
    s->Traverse->Recalculate(s->GetFromStation());
    EXPECT_NEAR(offered->Height, 52.5, 1e-12);
    EXPECT_EQ(typed->Height, 49.875);
    ExpectSettled(book);
}

TEST(Survey, DependentsInLaterTraversesAreRecalculated)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TTraversePoint* from = first->BeginPoint.get();
    TTraversePoint* aiming = first->AimingBeginPoint.get();
    from->Position = {100, 200};
    aiming->Position = {200, 200};
    TSurvey* s1 = first->AddSurvey();
    s1->SetFromStation(from);
    s1->AimingStation = aiming;
    TSurveyPoint* p = s1->AddSurveyPoint();
    p->Length = 100;
    p->HorzAngle = Deg(30);

    // A survey of the second traverse stands on p and looks straight on
    // from the aiming point through p.
    TSurvey* s2 = second->AddSurvey();
    s2->SetFromStation(p);
    s2->AimingStation = aiming;
    TSurveyPoint* q = s2->AddSurveyPoint();
    q->Length = 10;
    q->HorzAngle = Deg(180);
    // Surveys that are not followed: coordinates only, no orientation, and
    // one of the same traverse.
    TSurvey* fixed = second->AddSurvey();
    fixed->SetFromStation(p);
    fixed->AimingStation = aiming;
    fixed->FixedXYZ = true;
    TSurveyPoint* fixedPoint = fixed->AddSurveyPoint();
    fixedPoint->Length = 10;
    fixedPoint->HorzAngle = Deg(180);
    TSurvey* unoriented = second->AddSurvey();
    unoriented->SetFromStation(p);
    unoriented->AddSurveyPoint()->Length = 10;
    TSurvey* sameTraverse = first->AddSurvey();
    sameTraverse->SetFromStation(p);
    sameTraverse->AimingStation = aiming;
    TSurveyPoint* sameTraversePoint = sameTraverse->AddSurveyPoint();
    sameTraversePoint->Length = 10;
    sameTraversePoint->HorzAngle = Deg(180);

    // Range points linked to p, in both traverses, and one linked elsewhere.
    LinkedAddPoint* a1 = AddLinked(first, &book, p->Id);
    LinkedAddPoint* a2 = AddLinked(second, &book, p->Id);
    LinkedAddPoint* a3 = AddLinked(second, &book, from->Id);

    from->Position = {110, 200};
    s1->Recalculate();

    const TModelPoint pp = p->Position;
    EXPECT_NEAR(pp.X, 110 + 100 * std::cos(Deg(30)), 1e-9);
    const double dx = q->Position.X - pp.X, dy = q->Position.Y - pp.Y;
    EXPECT_NEAR(std::hypot(dx, dy), 10, 1e-9);
    // On, beyond p, the line from the aiming point through p: the same
    // direction up to the rounding of direction angles to whole seconds.
    EXPECT_NEAR(std::atan2(dy, dx), std::atan2(pp.Y - 200, pp.X - 200), Deg(0.5 / 3600));

    EXPECT_TRUE(std::isnan(fixedPoint->Position.X));
    EXPECT_TRUE(std::isnan(sameTraversePoint->Position.X));
    EXPECT_TRUE(a1->Dirty);
    EXPECT_TRUE(a2->Dirty);
    EXPECT_FALSE(a3->Dirty);
}

TEST(Survey, DependentsAreFoundByIdentifier)
{
    TSurveyPoint twin(nullptr, nullptr);  // outlives the book that refers to it
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TTraversePoint* aiming = first->AimingBeginPoint.get();
    first->BeginPoint->Position = {100, 200};
    aiming->Position = {200, 200};
    TSurvey* s1 = first->AddSurvey();
    s1->SetFromStation(first->BeginPoint.get());
    s1->AimingStation = aiming;
    TSurveyPoint* p = s1->AddSurveyPoint();

    // A survey standing on another object with p's identifier, as during a
    // replacement, follows p all the same.
    twin.Id = p->Id;
    twin.Position = {0, 0};
    TSurvey* s2 = second->AddSurvey();
    s2->SetFromStation(&twin);
    s2->AimingStation = aiming;
    TSurveyPoint* q = s2->AddSurveyPoint();
    q->Length = 10;
    q->HorzAngle = Deg(180);  // read left: straight on from the aiming point

    s1->Recalculate();
    EXPECT_NEAR(q->Position.X, -7.071068, 1e-6);
    EXPECT_NEAR(q->Position.Y, -7.071068, 1e-6);
}

// A chain of surveys, each standing on a point of the previous traverse's
// survey and aiming at a point two traverses back. Moving the first station
// moves every point of the chain by the same vector (all directions come
// from points that move with it), and the recalculation visits each
// follower once however long the chain.
TEST(Survey, ChainsOfFollowingSurveysMoveTogether)
{
    constexpr int Count = 60;
    TGeodesyBook book;
    std::vector<TSurveyPoint*> points;   // the first point of each survey
    std::vector<TSurveyPoint*> seconds;  // the second
    TTraversePoint* from = nullptr;
    TTraversePoint* aiming = nullptr;
    for (int i = 0; i < Count; ++i) {
        TFieldTraverse* t = book.AddFieldTraverse();
        TSurvey* s = t->AddSurvey();
        if (i == 0) {
            from = t->BeginPoint.get();
            aiming = t->AimingBeginPoint.get();
            from->Position = {100, 200};
            aiming->Position = {200, 200};
            s->SetFromStation(from);
            s->AimingStation = aiming;
        } else {
            s->SetFromStation(points[i - 1]);
            s->AimingStation = i >= 2 ? static_cast<TCustomGeoPoint*>(seconds[i - 2]) : aiming;
        }
        TSurveyPoint* p = s->AddSurveyPoint();
        p->Length = 10;
        p->HorzAngle = Deg(30);
        TSurveyPoint* q = s->AddSurveyPoint();
        q->Length = 5;
        q->HorzAngle = Deg(90);
        points.push_back(p);
        seconds.push_back(q);
        s->Recalculate();
    }
    std::vector<TModelPoint> before;
    for (TSurveyPoint* p : points)
        before.push_back(p->Position);

    from->Position = {103, 196};
    aiming->Position = {203, 196};
    book.GetFieldTraverse(0)->Surveys[0]->Recalculate();
    for (int i = 0; i < Count; ++i) {
        EXPECT_NEAR(points[i]->Position.X, before[i].X + 3, 1e-6) << i;
        EXPECT_NEAR(points[i]->Position.Y, before[i].Y - 4, 1e-6) << i;
    }
}

// A survey computed from coordinates only, standing on B (1000, 1000),
// 100.00 high, set up 1.50 high and oriented on A0 (900, 1000), so due
// north; its picket given at (1010, 1040), 99.00 high, sighted with a vane
// of 2.00. Whatever the survey's settings, and wherever it stands, every
// recalculation leaves the picket where it was given and derives its
// measurements from there: from B it lies 41.231056 m away (hypot(10, 40))
// at 75.963757 degrees (atan2(40, 10)); from station "1" (1000, 1050),
// 100.00 high with a set-up of 1.60 (which the survey followed from B's),
// 14.142136 m away at 315 degrees. The derived right angle is the back
// direction + 180 less the direction: 0 + 180 - 75.963757 = 104.036243
// degrees at B (oriented north), 90 + 180 - 315 = -45, so 315 degrees, at
// "1" (oriented on B, east of it). The derived sight gives the height back.
TEST(Survey, ComputedFromCoordinatesOnlyItsPointsStay)
{
    struct TFrom {
        double Direction, Angle, Horizontal, Instrument;
    };
    const TFrom fromB{Deg(75.963757), Deg(104.036243), 41.231056, 1.5};
    const TFrom fromStation{Deg(315), Deg(315), 14.142136, 1.6};
    const struct {
        const char* Change;
        std::function<void(TSurvey&, TFieldTraverse&)> Make;
        TFrom Expected;
    } cases[] = {
        {"circle setting", [](TSurvey& s, TFieldTraverse&) { s.Limb = Deg(10); }, fromB},
        {"angle sense", [](TSurvey& s, TFieldTraverse&) { s.AnglesAreLeft = !s.AnglesAreLeft; }, fromB},
        {"horizontal correction", [](TSurvey& s, TFieldTraverse&) { s.HorzAngleCorrection = Deg(0, 1); }, fromB},
        {"vertical correction", [](TSurvey& s, TFieldTraverse&) { s.VertAngleCorrection = Deg(0, 2); }, fromB},
        {"length correction", [](TSurvey& s, TFieldTraverse&) { s.LengthCorrection = 0.05; }, fromB},
        {"standing point",
         [](TSurvey& s, TFieldTraverse& t) {
             s.SetFromStation(t.GetStation(0));
             s.AimingStation = t.BeginPoint.get();
         },
         fromStation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(FieldTraverseHanging);
        t->AimingBeginPoint->Position = {900, 1000};
        t->BeginPoint->Position = {1000, 1000};
        t->BeginPoint->Height = 100;
        t->BeginPoint->InstrumentHeight = 1.5;
        // Station "1": 50.00 m level, turned 90 degrees right from the line
        // A0 - B, to (1000, 1050).
        t->AddStation();
        TTraversePoint* station = t->GetStation(0);
        station->SetNumber("1");
        station->HorzAngle = Deg(90);
        station->Length = 50;
        station->VertAngle = 0;
        station->VaneHeight = 1.5;
        station->InstrumentHeight = 1.6;
        t->Recalculate(t->BeginPoint.get());
        ASSERT_NEAR(station->GetCorrectedX(), 1000, 1e-9);
        ASSERT_NEAR(station->GetCorrectedY(), 1050, 1e-9);
        ASSERT_NEAR(station->GetCorrectedH(), 100, 1e-9);

        TSurvey* s = t->AddSurvey();
        s->FixedXYZ = true;
        s->SetFromStation(t->BeginPoint.get());
        s->AimingStation = t->AimingBeginPoint.get();
        TSurveyPoint* picket = s->AddSurveyPoint();
        picket->VaneHeight = 2;
        picket->SetPosition({1010, 1040});
        picket->SetHeight(99);
        s->Recalculate();

        c.Make(*s, *t);
        s->Recalculate();
        EXPECT_EQ(picket->Position.X, 1010);
        EXPECT_EQ(picket->Position.Y, 1040);
        EXPECT_EQ(picket->Height, 99);
        const TFrom& e = c.Expected;
        EXPECT_EQ(s->InstrumentHeight, e.Instrument);
        EXPECT_NEAR(picket->DirAngle, e.Direction, Sec(0.5));
        EXPECT_NEAR(NormalizeAngle(picket->GetHorzAngle()), e.Angle, Sec(0.5));
        EXPECT_NEAR(picket->GetHorzLength(), e.Horizontal, 1e-6);
        // 100 + L sin v + the set-up less the vane.
        const double rise = picket->GetCorrectedLength() * std::sin(picket->GetCorrectedVertAngle());
        EXPECT_NEAR(100 + rise + e.Instrument - 2, 99, 1e-3);
        ExpectSettled(book);
    }
}
