// Traverse recalculation and closures: the stations from their
// measurements, the angular, coordinate and height closures of each traverse
// type, and the propagation to surveys, additional points and later
// traverses.
//
// The worked traverse (three legs B - S1 - S2 - E, worked_traverse.h) and
// its expected values come from tests/data/traverse_closure.py, which
// adjusts it independently.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"

#include "angle_units.h"
#include "left_connecting_traverse.h"
#include "linked_add_point.h"
#include "settled_book.h"
#include "turned_traverse.h"
#include "worked_traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace worked_traverse;

// Coordinates and heights of the worked traverse are compared to 1e-7 m,
// the script prints 8 decimals.
constexpr double Tol = 1e-7;

// Gives Traverse the three elements of the worked legs, from B oriented on
// A0 (due south of B).
void LayLegs(TFieldTraverse* Traverse)
{
    Traverse->AddStation();
    Traverse->AddStation();
    Traverse->AimingBeginPoint->Position = {AimingBegin.X, AimingBegin.Y};
    Traverse->BeginPoint->Position = {Begin.X, Begin.Y};
    Traverse->BeginPoint->Height = Begin.Height;
    TTraversePoint* standing = Traverse->BeginPoint.get();
    for (int i = 0; i < 3; ++i) {
        TTraversePoint* s = Traverse->Stations[i].get();
        s->HorzAngle = Legs[i].Angle;
        s->Length = Legs[i].Length;
        s->VertAngle = Legs[i].VertAngle;
        s->VaneHeight = Legs[i].Vane;
        standing->InstrumentHeight = Legs[i].Instrument;
        standing = s;
    }
}

// The known end E with its height, oriented on AE due east of it, with the
// worked angle at E.
void SetKnownEnd(TFieldTraverse* Traverse)
{
    Traverse->EndPoint->Position = {End.X, End.Y};
    Traverse->EndPoint->Height = End.Height;
    Traverse->AimingEndPoint->Position = {AimingEnd.X, AimingEnd.Y};
    Traverse->AimingEndPoint->HorzAngle = EndAngle;
}

void ExpectStations(const TFieldTraverse* Traverse, double TTraversePoint::*Field, std::vector<double> Expected,
                    double Tolerance)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Traverse->Stations[i].get()->*Field, Expected[i], Tolerance) << "station " << i;
}

// Every station holds the empty value Empty (NaN or UndefinedValue) in Field.
void ExpectAllEmpty(const TFieldTraverse* Traverse, double TTraversePoint::*Field, double Empty = NaN)
{
    for (const auto& s : Traverse->Stations) {
        const double v = s.get()->*Field;
        EXPECT_TRUE(std::isnan(Empty) ? std::isnan(v) : v == Empty) << v;
    }
}

// A polygon ending on its orientation point: Count elements of 100 m, every
// angle Angle, the one at the end included.
TFieldTraverse* AddEqualPolygon(TGeodesyBook& Book, int Count, double Angle)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseLocked);
    while (t->GetStationCount() < Count)
        t->AddStation();
    for (const auto& s : t->Stations) {
        s->HorzAngle = Angle;
        s->Length = 100;
    }
    t->AimingEndPoint->HorzAngle = Angle;
    return t;
}

class WorkedTraverse : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = book.AddFieldTraverse();
        LayLegs(t);
        SetKnownEnd(t);
    }

    TGeodesyBook book;
    TFieldTraverse* t = nullptr;
};

} // namespace

// ---- The open traverse, worked through --------------------------------------

TEST_F(WorkedTraverse, StationsFromTheirMeasurements)
{
    t->Recalculate(t->BeginPoint.get());
    ExpectStations(t, &TTraversePoint::Height, {154.14465788, 152.13336865, 152.92220128}, Tol);
    const double x[] = {5100.03823686, 5073.90908697, 4945.26760298};
    const double y[] = {5173.27712907, 5321.43349994, 5474.73188488};
    const double horz[] = {200.08151412, 150.44282204, 200.12252804};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(t->Stations[i]->Position.X, x[i], Tol);
        EXPECT_NEAR(t->Stations[i]->Position.Y, y[i], Tol);
        EXPECT_NEAR(t->Stations[i]->GetHorzLength(), horz[i], 1e-8);
    }
}

TEST_F(WorkedTraverse, AngularClosureSpreadsElevenSeconds)
{
    t->Recalculate(t->BeginPoint.get());
    EXPECT_NEAR(t->AngleDiscrepancy, 11 * Second, 1e-12);
    // 11" over four angles: 2.75" rounds to 3" each, 12" in all; the -1"
    // left over goes to S1, whose sides (150.456 + 200.123) are the
    // shortest pair.
    ExpectStations(t, &TTraversePoint::Fa, {3 * Second, 2 * Second, 3 * Second}, 1e-12);
    EXPECT_NEAR(t->AimingEndPoint->Fa, 3 * Second, 1e-12);

    // Run alone, the angular closure leaves the angle-corrected legs; the
    // step at S1 turned its leg and the one after it.
    EXPECT_TRUE(t->AdjustAngles(0));
    ExpectStations(t, &TTraversePoint::CorrectedX, {5100.04075706, 5073.91519860, 4945.27966039}, Tol);
    ExpectStations(t, &TTraversePoint::CorrectedY, {5173.27567405, 5321.43267827, 5474.73605246}, Tol);
}

TEST_F(WorkedTraverse, CoordinateClosure)
{
    t->Recalculate(t->BeginPoint.get());
    // fx = 0.0453: the shares 0.02, 0.01, 0.02 (0.0165, 0.0124, 0.0165)
    // make the rounded 0.05; fy = 0.0309: the shares 0.01 each make the
    // rounded 0.03.
    ExpectStations(t, &TTraversePoint::Fx, {0.02, 0.01, 0.02}, 1e-12);
    ExpectStations(t, &TTraversePoint::Fy, {0.01, 0.01, 0.01}, 1e-12);
    ExpectStations(t, &TTraversePoint::CorrectedX, {5100.06075706, 5073.94519860, 4945.32966039}, Tol);
    ExpectStations(t, &TTraversePoint::CorrectedY, {5173.28567405, 5321.45267827, 5474.76605246}, Tol);
    EXPECT_NEAR(t->EndPoint->Fx, 0.02, 1e-12);
    EXPECT_NEAR(t->EndPoint->Fy, 0.01, 1e-12);
    EXPECT_NEAR(t->AbsLengthDiscrepancy, 0.05, 1e-12);
    EXPECT_NEAR(t->RelativeLengthDiscrepancy, 11013, 1e-6);  // 550.65 / 0.05
}

TEST_F(WorkedTraverse, HeightClosure)
{
    t->Recalculate(t->BeginPoint.get());
    EXPECT_NEAR(t->HeightDiscrepancy, 0.02779872, 1e-8);
    ExpectStations(t, &TTraversePoint::Fh, {0.01010087, 0.00759492, 0.01010294}, 1e-8);
    ExpectStations(t, &TTraversePoint::CorrectedH, {154.15475875, 152.15106443, 152.95}, 1e-8);
    EXPECT_NEAR(t->EndPoint->Fh, 0.01010294, 1e-8);
    EXPECT_NEAR(t->EndPoint->CorrectedH, 152.95, 1e-8);
    EXPECT_NEAR(t->FullLength, 550.64686420, 1e-8);
}

TEST_F(WorkedTraverse, AnglesSummingToTheTheoryGetNoCorrection)
{
    t->Stations[0]->HorzAngle = Deg(120);
    t->Stations[1]->HorzAngle = Deg(140);
    t->AimingEndPoint->HorzAngle = Deg(220);
    t->Recalculate(t->BeginPoint.get());
    EXPECT_NEAR(t->AngleDiscrepancy, 0, 1e-12);
    for (const auto& s : t->Stations)
        EXPECT_EQ(s->Fa, 0);
    EXPECT_EQ(t->AimingEndPoint->Fa, 0);
}

TEST_F(WorkedTraverse, StationWithoutLength)
{
    t->Stations[1]->Length = NaN;
    t->Recalculate(t->BeginPoint.get());
    // The misclosure is known, but no leg can be corrected.
    EXPECT_NEAR(t->AngleDiscrepancy, 11 * Second, 1e-12);
    ExpectAllEmpty(t, &TTraversePoint::Fa, UndefinedValue);
    EXPECT_EQ(t->AimingEndPoint->Fa, UndefinedValue);
    ExpectAllEmpty(t, &TTraversePoint::Fx);
    ExpectAllEmpty(t, &TTraversePoint::Fy);
    ExpectAllEmpty(t, &TTraversePoint::CorrectedX);
    ExpectAllEmpty(t, &TTraversePoint::CorrectedY);
    EXPECT_TRUE(std::isnan(t->AbsLengthDiscrepancy));
    EXPECT_TRUE(std::isnan(t->RelativeLengthDiscrepancy));
}

TEST_F(WorkedTraverse, FixedCoordinatesStayAndMisclosuresAreReported)
{
    t->FixedXYZ = true;
    const TModelPoint given[] = {{5100.038, 5173.277}, {5073.909, 5321.433}, {4945.268, 5474.732}};
    const double heights[] = {154.145, 152.133, 152.922};
    for (int i = 0; i < 3; ++i) {
        t->Stations[i]->Position = given[i];
        t->Stations[i]->Height = heights[i];
    }
    t->Recalculate(t->BeginPoint.get());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t->Stations[i]->Position.X, given[i].X);
        EXPECT_EQ(t->Stations[i]->Position.Y, given[i].Y);
        EXPECT_EQ(t->Stations[i]->Height, heights[i]);
    }
    // The angular closure lays the corrected legs out from the angles, so
    // the coordinate closure is the worked one.
    EXPECT_NEAR(t->AngleDiscrepancy, 11 * Second, 1e-12);
    EXPECT_NEAR(t->AbsLengthDiscrepancy, 0.05, 1e-12);
    ExpectStations(t, &TTraversePoint::CorrectedX, {5100.06075706, 5073.94519860, 4945.32966039}, Tol);
    EXPECT_NEAR(t->HeightDiscrepancy, 152.95 - 152.922, 1e-9);
}

// ---- The angular residual ----------------------------------------------------------

// A polygon of 121 angles (120 elements of equal length): a misclosure
// under a minute is far below half a second per angle, so the equal shares
// are 0 and the whole misclosure is residual. Up to 59" it is spread, one
// second to each of the first angles (equal keys keep list order); 60" is
// not spread.
TEST(AngularResidual, SpreadBelowAMinuteOnly)
{
    struct Case {
        int Misclosure;  // seconds, theory - measured
        int Spread;      // angles that get one second
    };
    for (const Case c : {Case{-59, 59}, Case{-60, 0}, Case{59, 59}, Case{60, 0}, Case{1, 1}}) {
        TGeodesyBook book;
        TFieldTraverse* t = AddEqualPolygon(book, 120, (119 * M_PI - c.Misclosure * Second) / 121);

        EXPECT_TRUE(t->AdjustAngles(0));
        EXPECT_NEAR(t->AngleDiscrepancy, c.Misclosure * Second, 1e-12) << c.Misclosure;
        const double step = c.Misclosure > 0 ? Second : -Second;
        for (int i = 0; i < 120; ++i)
            EXPECT_NEAR(t->Stations[i]->Fa, i < c.Spread ? step : 0, 1e-15) << c.Misclosure << " at " << i;
        EXPECT_EQ(t->AimingEndPoint->Fa, 0);
    }
}

// ---- A connecting traverse of left angles -------------------------------------------

// The seconds the equal shares leave over turn every leg after their
// angles: each adjusted station stands where the corrected angles, laid out
// leg by leg, and the linear misclosure spread over the legs put it.
namespace lct = left_connecting_traverse;

// The misclosures are read at the traverse's 4 decimals.
class LeftConnectingTraverse : public ::testing::Test {
protected:
    void SetUp() override { DefaultNumberPrecision = lct::Decimals; }
    void TearDown() override { DefaultNumberPrecision = 2; }
};

TEST_F(LeftConnectingTraverse, EveryStationFollowsTheCorrectedAngles)
{
    TGeodesyBook book;
    TFieldTraverse& t = lct::AddTraverse(book);
    t.Recalculate(t.BeginPoint.get());

    EXPECT_NEAR(t.AngleDiscrepancy, lct::AngleDiscrepancySeconds * Second, 1e-6 * Second);
    // The traverse keeps its corrections in the clockwise sense.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(t.Stations[i]->Fa, -lct::LeftCorrections[i] * Second, 1e-12) << "angle " << i;
    EXPECT_NEAR(t.AimingEndPoint->Fa, -lct::LeftCorrections[6] * Second, 1e-12);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(t.Stations[i]->CorrectedX, lct::Adjusted[i].X, Tol) << "station " << i;
        EXPECT_NEAR(t.Stations[i]->CorrectedY, lct::Adjusted[i].Y, Tol) << "station " << i;
    }
    EXPECT_NEAR(t.AbsLengthDiscrepancy, lct::AbsLengthDiscrepancy, 1e-12);
    EXPECT_NEAR(t.RelativeLengthDiscrepancy, lct::RelativeLengthDiscrepancy, 1e-6);
    ExpectSettled(book);
}

// The angle at "102" changed so that the misclosure is Misclosure seconds,
// read as left or as right angles: the corrections of the seven angles make
// up the misclosure rounded to the second, a half rounded away from zero,
// so that the corrected angles reach the known end direction to within half
// a second.
TEST_F(LeftConnectingTraverse, TheCorrectionsMakeUpTheMisclosureRoundedToTheSecond)
{
    struct Case {
        double Misclosure;  // seconds
        int Corrections;    // their sum, seconds, in the clockwise sense
    };
    const Case cases[] = {{10, 10},        {11.009, 11},  {12.009, 12},  {12.5, 13},    {13.009, 13},
                          {14.491, 14},    {14.991, 15},  {15, 15},      {-11.009, -11}, {-12.5, -13}};
    for (const bool left : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.Misclosure) + (left ? "\" with left angles" : "\" with right angles"));
            TGeodesyBook book;
            TFieldTraverse& t = lct::AddTraverse(book);
            if (!left) {
                t.AnglesAreLeft = false;
                for (int i = 0; i < 6; ++i)
                    t.GetStation(i)->HorzAngle = 2 * M_PI - lct::LeftAngles[i];
                t.AimingEndPoint->HorzAngle = 2 * M_PI - lct::LeftAngles[6];
            }
            t.Recalculate(t.BeginPoint.get());
            // A left angle larger by d is a clockwise angle smaller by d,
            // which raises the misclosure by d.
            const double change = c.Misclosure * Second - t.AngleDiscrepancy;
            t.AimingEndPoint->HorzAngle += left ? change : -change;
            t.Recalculate(t.BeginPoint.get());

            ASSERT_NEAR(t.AngleDiscrepancy, c.Misclosure * Second, 1e-9 * Second);
            double sum = t.AimingEndPoint->Fa;
            for (const auto& s : t.Stations)
                sum += s->Fa;
            EXPECT_NEAR(sum / Second, c.Corrections, 1e-6);
            ExpectSettled(book);
        }
    }
}

// ---- The coordinate residual ---------------------------------------------------------

// Three legs along X from (0, 0) with a misclosure of 0.05: shares of
// about 0.0167 round to 0.02 each, 0.06 in all; the surplus centimetre comes
// off the longest leg, or the first of legs equal within half a centimetre.
TEST(CoordinateResidual, SurplusGoesToTheLongestLeg)
{
    struct Case {
        double Lengths[3];
        double Fx[3];
    };
    const Case cases[] = {
        {{100, 100, 100}, {0.01, 0.02, 0.02}},
        {{100, 100.5, 99.5}, {0.02, 0.01, 0.02}},
        {{99.5, 100, 100.5}, {0.02, 0.02, 0.01}},
        // 100.004 is longer than 99.996, but both count as equal to 100.
        {{100, 99.996, 100.004}, {0.01, 0.02, 0.02}},
    };
    for (const Case& c : cases) {
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->AddStation();
        t->AddStation();
        t->BeginPoint->Position = {0, 0};
        double x = 0;
        for (int i = 0; i < 3; ++i) {
            x += c.Lengths[i];
            t->Stations[i]->Length = c.Lengths[i];
            t->Stations[i]->Position = {x, 0};
        }
        t->EndPoint->Position = {x + 0.05, 0};

        EXPECT_TRUE(t->AdjustCoordinates(false));
        double moved = 0;
        for (int i = 0; i < 3; ++i) {
            moved += c.Fx[i];
            EXPECT_NEAR(t->Stations[i]->Fx, c.Fx[i], 1e-12) << c.Lengths[i];
            EXPECT_EQ(t->Stations[i]->Fy, 0);
            EXPECT_NEAR(t->Stations[i]->CorrectedX, t->Stations[i]->Position.X + moved, 1e-9);
        }
        EXPECT_NEAR(t->Stations[2]->CorrectedX, x + 0.05, 1e-9);
        EXPECT_NEAR(t->AbsLengthDiscrepancy, 0.05, 1e-12);
        EXPECT_NEAR(t->RelativeLengthDiscrepancy, 6000, 1e-6);
    }
}

TEST(CoordinateClosure, EndWithoutCoordinatesClears)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->BeginPoint->Position = {0, 0};
    t->Stations[0]->Length = 100;
    t->Stations[0]->Position = {100, 0};
    t->Stations[0]->Fx = 0.5;
    t->Stations[0]->CorrectedX = 100.5;
    t->AbsLengthDiscrepancy = 0.5;
    EXPECT_FALSE(t->AdjustCoordinates(false));
    EXPECT_TRUE(std::isnan(t->Stations[0]->Fx));
    EXPECT_TRUE(std::isnan(t->Stations[0]->CorrectedX));
    EXPECT_TRUE(std::isnan(t->AbsLengthDiscrepancy));
}

// ---- The height closure ------------------------------------------------------------------

// Without a horizontal length for every leg (or with none of any length)
// the misclosure is spread equally and the full length is the leg count.
TEST(HeightClosure, EqualWeights)
{
    for (const double missing : {NaN, 0.0}) {
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->AddStation();
        t->AddStation();
        const double heights[] = {10.0, 20.0, 30.0};
        for (int i = 0; i < 3; ++i) {
            t->Stations[i]->Height = heights[i];
            t->Stations[i]->Length = std::isnan(missing) ? (i == 1 ? NaN : 50.0) : 0.0;
        }
        t->EndPoint->Height = 30.06;

        t->AdjustHeights();
        EXPECT_NEAR(t->HeightDiscrepancy, 0.06, 1e-12);
        ExpectStations(t, &TTraversePoint::Fh, {0.02, 0.02, 0.02}, 1e-12);
        ExpectStations(t, &TTraversePoint::CorrectedH, {10.02, 20.04, 30.06}, 1e-12);
        EXPECT_EQ(t->FullLength, 3);
    }
}

TEST(HeightClosure, UnknownHeightsClear)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->AddStation();
    t->Stations[0]->Height = 10;
    t->Stations[1]->Height = 20;
    t->Stations[1]->Fh = 1;
    t->EndPoint->Fh = 1;
    t->AdjustHeights();  // no known end height
    EXPECT_TRUE(std::isnan(t->HeightDiscrepancy));
    ExpectAllEmpty(t, &TTraversePoint::Fh);
    EXPECT_TRUE(std::isnan(t->EndPoint->Fh));
    EXPECT_EQ(t->FullLength, 0);

    t->EndPoint->Height = 21;
    t->Stations[0]->Height = NaN;  // a station without height
    t->AdjustHeights();
    EXPECT_TRUE(std::isnan(t->HeightDiscrepancy));
    EXPECT_TRUE(std::isnan(t->Stations[1]->CorrectedH));
}

// ---- The other traverse types -------------------------------------------------------------

// A closed polygon of five angles: the measured sum 3 pi + 1' is nearer to
// the interior sum 3 pi than to the exterior 7 pi.
TEST(TraverseTypes, PolygonEndingOnItsOrientationPoint)
{
    TGeodesyBook book;
    TFieldTraverse* t = AddEqualPolygon(book, 4, Deg(108));
    t->Stations[2]->HorzAngle = Deg(108, 1);

    EXPECT_TRUE(t->AdjustAngles(0));
    EXPECT_NEAR(t->AngleDiscrepancy, -60 * Second, 1e-12);
    for (const auto& s : t->Stations)
        EXPECT_NEAR(s->Fa, -12 * Second, 1e-15);
    EXPECT_NEAR(t->AimingEndPoint->Fa, -12 * Second, 1e-15);
}

// A square returning to its begin point B = (1000, 1000), oriented on A0
// south of it: legs north, east, south, west, the first 4 cm too long,
// and a vane 5 cm higher on the first leg.
TEST(TraverseTypes, ReturningToItsBeginPoint)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseClosed);
    while (t->GetStationCount() < 4)
        t->AddStation();
    t->AimingBeginPoint->Position = {900, 1000};
    t->BeginPoint->Position = {1000, 1000};
    t->BeginPoint->Height = 100;
    t->BeginPoint->InstrumentHeight = 1.5;
    const double angles[] = {180, 90, 90, 90};
    for (int i = 0; i < 4; ++i) {
        TTraversePoint* s = t->Stations[i].get();
        s->HorzAngle = Deg(angles[i]);
        s->Length = i == 0 ? 100.04 : 100;
        s->VertAngle = 0;
        s->VaneHeight = i == 0 ? 1.55 : 1.5;
        s->InstrumentHeight = 1.5;
    }
    t->AimingEndPoint->HorzAngle = Deg(270);

    t->Recalculate(t->BeginPoint.get());
    EXPECT_NEAR(t->AngleDiscrepancy, 0, 1e-12);
    EXPECT_NEAR(t->Stations[3]->Position.X, 1000.04, 1e-9);
    EXPECT_NEAR(t->Stations[3]->Position.Y, 1000, 1e-9);
    // fx = -0.04 over 400.04 m: -0.01 on each leg, the polygon closes on B.
    ExpectStations(t, &TTraversePoint::Fx, {-0.01, -0.01, -0.01}, 1e-12);
    const double x[] = {1100.03, 1100.02, 1000.01, 1000};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(t->Stations[i]->CorrectedX, x[i], 1e-9);
    EXPECT_NEAR(t->Stations[3]->CorrectedY, 1000, 1e-9);
    EXPECT_NEAR(t->AbsLengthDiscrepancy, 0.04, 1e-12);
    EXPECT_NEAR(t->RelativeLengthDiscrepancy, 10001, 1e-6);  // 400.04 / 0.04
    // The heights come back 5 cm low: +0.05 in proportion to the legs.
    EXPECT_NEAR(t->HeightDiscrepancy, 0.05, 1e-12);
    EXPECT_NEAR(t->Stations[0]->Fh, 0.05 * 100.04 / 400.04, 1e-12);
    EXPECT_NEAR(t->Stations[1]->Fh, 0.05 * 100 / 400.04, 1e-12);
    EXPECT_NEAR(t->Stations[3]->CorrectedH, 100, 1e-12);
    EXPECT_NEAR(t->FullLength, 400.04, 1e-12);
}

// Without adjoining angles the worked legs are laid out from B on a
// provisional orientation and turned about B onto the line B - E; the angle
// at B becomes 0 and there is no angular closure.
TEST(TraverseTypes, WithoutAdjoiningAnglesTurnedOntoTheEnd)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseWithoutAdjoining);
    LayLegs(t);
    t->AimingBeginPoint->Position = {NaN, NaN};
    t->EndPoint->Position = {End.X, End.Y};

    t->Recalculate(t->BeginPoint.get());
    ExpectStations(t, &TTraversePoint::CorrectedX, {5100.06036813, 5073.94989380, 4945.32773432}, Tol);
    ExpectStations(t, &TTraversePoint::CorrectedY, {5173.27435012, 5321.44401343, 5474.76861261}, Tol);
    const double x[] = {5100.06036813, 5073.94989380, 4945.32773432};
    const double y[] = {5173.26435012, 5321.42401343, 5474.73861261};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(t->Stations[i]->Position.X, x[i], Tol);
        EXPECT_NEAR(t->Stations[i]->Position.Y, y[i], Tol);
    }
    EXPECT_NEAR(t->Stations[0]->HorzAngle, 0, 1e-15);
    EXPECT_EQ(t->AngleDiscrepancy, UndefinedValue);
    ExpectAllEmpty(t, &TTraversePoint::Fa, UndefinedValue);
    ExpectStations(t, &TTraversePoint::Fx, {0, 0, 0}, 1e-12);
    ExpectStations(t, &TTraversePoint::Fy, {0.01, 0.01, 0.01}, 1e-12);
    EXPECT_NEAR(t->AbsLengthDiscrepancy, 0.03, 1e-12);
    EXPECT_NEAR(t->RelativeLengthDiscrepancy, 18355, 1e-6);  // 550.65 / 0.03
}

// Typed as the type shows it, a traverse without adjoining angles has no
// angle at its begin point. It is laid out on a provisional orientation,
// turned about B until its end lies on the line B - C, and the closing at C
// is spread over the legs; the angle at B becomes 0.
TEST(TraverseTypes, WithoutAdjoiningAnglesNoAngleAtTheBeginPoint)
{
    namespace turned = turned_traverse;
    for (const turned::TLayout& layout : turned::Layouts) {
        SCOPED_TRACE(layout.Sloped ? "sloped legs" : "level legs");
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(FieldTraverseWithoutAdjoining);
        for (int i = 0; i < 3; ++i)
            t->AddStation();
        t->BeginPoint->Position = {turned::Begin.X, turned::Begin.Y};
        t->EndPoint->Position = {turned::End.X, turned::End.Y};
        for (int i = 0; i < 4; ++i) {
            TTraversePoint* s = t->Stations[i].get();
            if (i > 0)
                s->HorzAngle = turned::Angles[i - 1];
            s->Length = turned::Lengths[i];
            s->VertAngle = layout.Sloped ? turned::VertAngles[i] : 0;
        }

        t->Recalculate(t->BeginPoint.get());
        // The first leg runs along the turn (the provisional one ran along
        // X); directions are kept to the second.
        EXPECT_NEAR(NormalizeAngle(t->Stations[0]->DirAngle), Sec(layout.TurnSeconds), Sec(1));
        EXPECT_NEAR(t->Stations[0]->HorzAngle, 0, 1e-15);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("station " + std::to_string(i + 1));
            const TTraversePoint* s = t->Stations[i].get();
            EXPECT_NEAR(s->Position.X, layout.Turned[i].X, turned::TurnedTolerance);
            EXPECT_NEAR(s->Position.Y, layout.Turned[i].Y, turned::TurnedTolerance);
            EXPECT_NEAR(s->CorrectedX, layout.Spread[i].X, turned::SpreadTolerance);
            EXPECT_NEAR(s->CorrectedY, layout.Spread[i].Y, turned::SpreadTolerance);
        }
        EXPECT_NEAR(t->Stations[3]->CorrectedX, turned::End.X, 0.005);
        EXPECT_NEAR(t->Stations[3]->CorrectedY, turned::End.Y, 0.005);
        EXPECT_EQ(t->AngleDiscrepancy, UndefinedValue);
        EXPECT_NEAR(t->AbsLengthDiscrepancy, layout.Closing, 1e-12);
        EXPECT_NEAR(t->RelativeLengthDiscrepancy, layout.Relative, 1e-6);
    }
}

// Computing from coordinates only, a traverse without adjoining angles is
// not turned: its stations keep the given coordinates, only the angular
// corrections are cleared, and the coordinate closure runs on the given
// coordinates.
TEST(TraverseTypes, WithoutAdjoiningAnglesFromCoordinatesOnly)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseWithoutAdjoining);
    t->FixedXYZ = true;
    t->AddStation();
    t->BeginPoint->Position = {0, 0};
    const double angleAtBegin = Deg(35);
    t->Stations[0]->HorzAngle = angleAtBegin;
    t->Stations[0]->Fa = Second;
    t->Stations[0]->Length = 100;
    t->Stations[0]->Position = {0, 100};
    t->Stations[1]->HorzAngle = Deg(180);
    t->Stations[1]->Length = 100;
    t->Stations[1]->Position = {0, 200};
    t->EndPoint->Position = {0.04, 199.98};
    const double aimingDirection = t->AimingBeginPoint->DirAngle;

    t->Recalculate(t->BeginPoint.get());
    EXPECT_EQ(t->Stations[0]->Position.X, 0);
    EXPECT_EQ(t->Stations[0]->Position.Y, 100);
    EXPECT_EQ(t->Stations[1]->Position.X, 0);
    EXPECT_EQ(t->Stations[1]->Position.Y, 200);
    EXPECT_EQ(t->Stations[0]->HorzAngle, angleAtBegin);
    EXPECT_EQ(t->AimingBeginPoint->DirAngle, aimingDirection);
    EXPECT_EQ(t->Stations[0]->Fa, UndefinedValue);
    EXPECT_EQ(t->AngleDiscrepancy, UndefinedValue);
    // (0.04, -0.02) over two legs of 100 m.
    EXPECT_NEAR(t->AbsLengthDiscrepancy, 0.04, 1e-12);
    EXPECT_NEAR(t->Stations[0]->CorrectedX, 0.02, 1e-9);
    EXPECT_NEAR(t->Stations[0]->CorrectedY, 99.99, 1e-9);
    EXPECT_NEAR(t->Stations[1]->CorrectedX, 0.04, 1e-9);
    EXPECT_NEAR(t->Stations[1]->CorrectedY, 199.98, 1e-9);
}

// A hanging traverse has no known end: the stations are laid out as
// measured and every closure is cleared.
TEST(TraverseTypes, HangingHasNoClosure)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseHanging);
    LayLegs(t);
    t->AimingEndPoint->HorzAngle = EndAngle;

    t->Recalculate(t->BeginPoint.get());
    EXPECT_NEAR(t->Stations[2]->Position.X, 4945.26760298, Tol);
    EXPECT_NEAR(t->Stations[2]->Position.Y, 5474.73188488, Tol);
    EXPECT_NEAR(t->Stations[2]->Height, 152.92220128, Tol);
    EXPECT_EQ(t->AngleDiscrepancy, UndefinedValue);
    EXPECT_EQ(t->AimingEndPoint->Fa, UndefinedValue);
    ExpectAllEmpty(t, &TTraversePoint::Fx);
    ExpectAllEmpty(t, &TTraversePoint::CorrectedX);
    ExpectAllEmpty(t, &TTraversePoint::Fh);
    EXPECT_TRUE(std::isnan(t->AbsLengthDiscrepancy));
    EXPECT_TRUE(std::isnan(t->HeightDiscrepancy));
    EXPECT_EQ(t->FullLength, 0);
    // The corrected position of a station is then its computed one.
    EXPECT_EQ(t->Stations[2]->GetCorrectedX(), t->Stations[2]->Position.X);
}

// ---- What a recalculation reaches ---------------------------------------------------------

// The stations from the changed point on are placed again; those before it
// keep what they hold.
TEST(Recalculate, StartsAtTheChangedPoint)
{
    TGeodesyBook book;
    TFieldTraverse* other = book.AddFieldTraverse();
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseHanging);
    LayLegs(t);
    struct Case {
        TCustomGeoPoint* From;
        int First;  // the first station placed again
    };
    const Case cases[] = {
        {t->BeginPoint.get(), 0},     {t->AimingBeginPoint.get(), 0}, {t->Stations[0].get(), 0},
        {t->Stations[1].get(), 1},    {t->Stations[2].get(), 2},      {t->EndPoint.get(), 2},
        {t->AimingEndPoint.get(), 2}, {other->Stations[0].get(), 0},  {nullptr, 0},
    };
    const TModelPoint stale{-1, -1};
    for (const Case& c : cases) {
        for (const auto& s : t->Stations)
            s->Position = stale;
        t->Recalculate(c.From);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t->Stations[i]->Position.X == stale.X, i < c.First) << "first " << c.First << ", " << i;
    }
}

// Three hanging traverses of one leg each, every one starting on the end
// of the one before and oriented back along it; a survey stands on the end
// of the first. Lengthening the first leg moves everything after it.
TEST(Recalculate, ReachesSurveysAdditionalPointsAndLaterTraverses)
{
    TGeodesyBook book;
    std::vector<TFieldTraverse*> traverses;
    const double angles[] = {180, 90, 90};
    const double lengths[] = {100, 50, 30};
    for (int k = 0; k < 3; ++k) {
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(FieldTraverseHanging);
        t->Stations[0]->HorzAngle = Deg(angles[k]);
        t->Stations[0]->Length = lengths[k];
        if (k > 0) {
            TFieldTraverse* before = traverses.back();
            t->BeginPoint->SetLinkedPoint(before->Stations[0].get());
            t->AimingBeginPoint->SetLinkedPoint(before->BeginPoint.get());
        }
        traverses.push_back(t);
    }
    TFieldTraverse* first = traverses[0];
    first->AimingBeginPoint->Position = {-100, 0};
    first->BeginPoint->Position = {0, 0};

    TSurvey* survey = first->AddSurvey();
    survey->AnglesAreLeft = false;
    survey->SetFromStation(first->Stations[0].get());
    survey->AimingStation = first->BeginPoint.get();
    TSurveyPoint* picket = survey->AddSurveyPoint();
    picket->HorzAngle = Deg(90);
    picket->Length = 10;

    AddLinked(first, &book, first->Stations[0]->Id);
    AddLinked(first, &book, -7);

    first->Recalculate(first->BeginPoint.get());
    EXPECT_NEAR(traverses[1]->Stations[0]->Position.X, 100, 1e-9);
    EXPECT_NEAR(traverses[1]->Stations[0]->Position.Y, 50, 1e-9);
    EXPECT_NEAR(traverses[2]->Stations[0]->Position.X, 70, 1e-9);
    EXPECT_NEAR(traverses[2]->Stations[0]->Position.Y, 50, 1e-9);
    EXPECT_NEAR(picket->Position.X, 100, 1e-9);
    EXPECT_NEAR(picket->Position.Y, 10, 1e-9);
    EXPECT_TRUE(first->AdditionalPoints[0]->Dirty);
    EXPECT_FALSE(first->AdditionalPoints[1]->Dirty);

    first->AdditionalPoints[0]->Dirty = false;
    first->Stations[0]->Length = 200;
    first->Recalculate(first->Stations[0].get());
    EXPECT_NEAR(first->Stations[0]->Position.X, 200, 1e-9);
    EXPECT_NEAR(traverses[1]->Stations[0]->Position.X, 200, 1e-9);
    EXPECT_NEAR(traverses[1]->Stations[0]->Position.Y, 50, 1e-9);
    EXPECT_NEAR(traverses[2]->Stations[0]->Position.X, 170, 1e-9);
    EXPECT_NEAR(traverses[2]->Stations[0]->Position.Y, 50, 1e-9);
    EXPECT_NEAR(picket->Position.X, 200, 1e-9);
    EXPECT_NEAR(picket->Position.Y, 10, 1e-9);
    EXPECT_TRUE(first->AdditionalPoints[0]->Dirty);
}

// A survey that computes from coordinates only, or lacks its aiming
// station, keeps its points.
TEST(Recalculate, SurveysThatAreNotRecomputed)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseHanging);
    t->AimingBeginPoint->Position = {-100, 0};
    t->BeginPoint->Position = {0, 0};
    for (const bool fixed : {true, false}) {
        TSurvey* survey = t->AddSurvey();
        survey->SetFromStation(t->BeginPoint.get());
        survey->AimingStation = fixed ? t->AimingBeginPoint.get() : nullptr;
        survey->FixedXYZ = fixed;
        TSurveyPoint* picket = survey->AddSurveyPoint();
        picket->HorzAngle = Deg(90);
        picket->Length = 10;
        picket->Position = {5, 5};
    }
    t->Recalculate(t->BeginPoint.get());
    for (const auto& survey : t->Surveys) {
        EXPECT_EQ(survey->SurveyPoints[0]->Position.X, 5);
        EXPECT_EQ(survey->SurveyPoints[0]->Position.Y, 5);
    }
}

// A hanging traverse from B (0, 0) at height 150, oriented on A0 (-100, 0):
// five legs of 100 m due north at the vertical angles below, an instrument
// height of 1.00 on every set-up and vanes of 1.00, so each height is the
// one before plus 100 sin v (by hand). Clearing a set-up's instrument
// height leaves the heights sighted from it, and every one computed from
// those, without a height, as when it was never typed; the last leg, which
// the chain of next points skips, included. The heights before stay.
TEST(Recalculate, AClearedInstrumentHeightLeavesNoHeightsAfterIt)
{
    const double vertical[] = {1, -0.5, 2, -1, 0.75};
    const double heights[] = {151.74524064, 150.87258709, 154.36253676, 152.61729612, 153.92625568};
    for (int cleared : {2, 3}) {
        SCOPED_TRACE(cleared);
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        for (int k = 0; k < 4; ++k)
            t->AddStation();
        t->SetFieldTraverseType(FieldTraverseHanging);
        t->AimingBeginPoint->Position = {-100, 0};
        t->BeginPoint->Position = {0, 0};
        t->BeginPoint->Height = 150;
        t->BeginPoint->InstrumentHeight = 1;
        for (int k = 0; k < 5; ++k) {
            TTraversePoint* s = t->Stations[k].get();
            s->InstrumentHeight = 1;
            s->VaneHeight = 1;
            s->Length = 100;
            s->VertAngle = Deg(vertical[k]);
            s->HorzAngle = Deg(180);
        }
        t->Recalculate(t->BeginPoint.get());
        for (int k = 0; k < 5; ++k)
            ASSERT_NEAR(t->Stations[k]->Height, heights[k], Tol) << k;

        t->Stations[cleared]->SetInstrumentHeightText("");
        t->Recalculate(t->Stations[cleared].get());
        for (int k = 0; k < 5; ++k) {
            if (k <= cleared)
                EXPECT_NEAR(t->Stations[k]->Height, heights[k], Tol) << k;
            else
                EXPECT_TRUE(std::isnan(t->Stations[k]->Height)) << k;
        }
        EXPECT_EQ(t->Stations[cleared]->GetInstrumentHeightText(), "");
    }
}
