// Reversing a traverse, checked against the same traverse measured the
// other way round.
//
// The traverse (X north, Y east): aiming begin P1, begin P2, stations S1
// and S2, end P3, aiming end P4, with legs P2-S1 120 m at 80 degrees, S1-S2
// 95 m at 140 degrees and S2-P3 110 m at 60 degrees, P1 200 m from P2 at
// 30 degrees and P4 150 m from P3 at 100 degrees, so the right angles are
// 310, 120, 260 and 140 degrees. Heights P2 100, S1 140, S2 120.5, P3
// 150.25 (steep legs, 11 to 19 degrees); instrument heights P2 1.45, S1
// 1.52, S2 1.38, P3 1.61. Each leg was sighted forward and back; the slope
// lengths and vertical angles below are hypot(horizontal, dh - i + v) and
// atan((dh - i + v) / horizontal) of those heights (python). Measured the other way round, the legs are the
// back sights, and the right angles 220, 100, 240 and 50 degrees.

#include "platform/system/exceptions.h"
#include "survey/automation/station_deletion.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/range_add_point.h"

#include "angle_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Metres and radians: the computations agree to rounding.
constexpr double Close = 1e-6;
constexpr double CloseAngle = 1e-9;

struct PointData {
    std::string Number;
    double X, Y, Height, Instrument;
    int32_t Kind;
};

struct LegData {
    double AngleDeg;  // right angle at the leg's first station
    double Length, VertAngle, Vane;
    double BackLength, BackVertAngle, BackVane;
};

struct TraverseData {
    PointData AimingBegin, Begin;
    std::vector<PointData> Stations;
    PointData End, AimingEnd;
    std::vector<LegData> Legs;
    double EndAngleDeg;
    double BeginDirectionDeg, EndDirectionDeg;  // aiming directions when given as angles
};

const TraverseData Forward = {
    {"P1", 673.2050807568878, 600.0, NaN, 1.11, 1},
    {"P2", 500.0, 500.0, 100.0, 1.45, 2},
    {{"S1", NaN, NaN, NaN, 1.52, 3}, {"S2", NaN, NaN, NaN, 1.38, 4}},
    {"P3", 503.0635592237288, 774.5045476979744, 150.25, 1.61, 5},
    {"P4", 477.0163325736893, 922.2257106498056, NaN, 1.22, 6},
    {{310, 126.66610635840986, 0.3258698670097602, 2.0, 126.37145405509901, -0.3188978520604421, 1.9},
     {120, 96.92475638349575, -0.19962128560680245, 1.8, 97.12800008236553, 0.20971269469136167, 2.1},
     {260, 114.03598072538334, 0.2668442611089807, 1.7, 113.98078610011426, -0.26506705147539383, 1.5}},
    140,
    30,
    100,
};

const TraverseData Reversed = {
    {"P4", 477.0163325736893, 922.2257106498056, NaN, 1.22, 6},
    {"P3", 503.0635592237288, 774.5045476979744, 150.25, 1.61, 5},
    {{"S2", NaN, NaN, NaN, 1.38, 4}, {"S1", NaN, NaN, NaN, 1.52, 3}},
    {"P2", 500.0, 500.0, 100.0, 1.45, 2},
    {"P1", 673.2050807568878, 600.0, NaN, 1.11, 1},
    {{220, 113.98078610011426, -0.26506705147539383, 1.5, 114.03598072538334, 0.2668442611089807, 1.7},
     {100, 97.12800008236553, 0.20971269469136167, 2.1, 96.92475638349575, -0.19962128560680245, 1.8},
     {240, 126.37145405509901, -0.3188978520604421, 1.9, 126.66610635840986, 0.3258698670097602, 2.0}},
    50,
    100,
    30,
};

// How the angles of a traverse are read.
struct Conventions {
    bool Left = false;        // horizontal angles counter-clockwise
    bool Zenith = false;      // vertical angles from the zenith
    bool Directions = false;  // orientation given as direction angles
};

void SetPoint(TTraversePoint* Point, const PointData& Data)
{
    Point->SetNumber(Data.Number);
    Point->KindCode = Data.Kind;
    Point->KindDescription = "вид " + Data.Number;
    Point->Position = {Data.X, Data.Y};
    Point->Height = Data.Height;
    Point->InstrumentHeight = Data.Instrument;
}

// Fills a new traverse with Data as read with the given conventions and
// recalculates it.
TFieldTraverse* Build(TGeodesyBook& Book, const TraverseData& Data, Conventions How)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    t->AnglesAreLeft = How.Left;
    t->VertAnglesAreFromZenith = How.Zenith;
    t->IsAimingDirAngle = How.Directions;
    auto horizontal = [&](double deg) { return How.Left ? Deg(360 - deg) : Deg(deg); };
    auto vertical = [&](double v) { return How.Zenith ? M_PI / 2 - v : v; };
    for (size_t i = 0; i < Data.Stations.size(); ++i)
        t->AddStation();
    SetPoint(t->AimingBeginPoint.get(), Data.AimingBegin);
    SetPoint(t->BeginPoint.get(), Data.Begin);
    for (size_t i = 0; i < Data.Stations.size(); ++i)
        SetPoint(t->Stations[i].get(), Data.Stations[i]);
    SetPoint(t->EndPoint.get(), Data.End);
    t->Stations.back()->InstrumentHeight = Data.End.Instrument;
    SetPoint(t->AimingEndPoint.get(), Data.AimingEnd);
    if (How.Directions) {
        t->AimingBeginPoint->DirAngle = Deg(Data.BeginDirectionDeg);
        t->AimingEndPoint->DirAngle = Deg(Data.EndDirectionDeg);
    }
    for (size_t k = 0; k < Data.Legs.size(); ++k) {
        TTraversePoint* s = t->Stations[k].get();
        const LegData& leg = Data.Legs[k];
        s->HorzAngle = horizontal(leg.AngleDeg);
        s->Length = leg.Length;
        s->VertAngle = vertical(leg.VertAngle);
        s->VaneHeight = leg.Vane;
        s->BackLength = leg.BackLength;
        s->BackVertAngle = vertical(leg.BackVertAngle);
        s->BackVaneHeight = leg.BackVane;
    }
    t->AimingEndPoint->HorzAngle = horizontal(Data.EndAngleDeg);
    t->Recalculate(t->BeginPoint.get());
    return t;
}

// The editor's inversion dialog, answering as told.
class InversionDialog : public TSurveyEditorHooks {
public:
    bool InverseFieldTraverseDialog(bool& ByBack, bool& PreferCoordinates, double& Vane) override
    {
        ++Calls;
        Proposed = Vane;
        if (!Confirm)
            return false;
        ByBack = AnswerByBack;
        PreferCoordinates = AnswerPreferCoordinates;
        Vane = AnswerVane;
        return true;
    }

    bool Confirm = true;
    bool AnswerByBack = false;
    bool AnswerPreferCoordinates = true;
    double AnswerVane = 1.9;
    double Proposed = NaN;
    int Calls = 0;
};

class TraverseInversion : public testing::Test {
protected:
    void SetUp() override { InstallSurveyEditorHooks(&Dialog); }
    void TearDown() override { InstallSurveyEditorHooks(nullptr); }

    InversionDialog Dialog;
};

std::vector<TTraversePoint*> Chain(TFieldTraverse* T)
{
    std::vector<TTraversePoint*> chain{T->AimingBeginPoint.get(), T->BeginPoint.get()};
    for (const auto& s : T->Stations)
        chain.push_back(s.get());
    chain.push_back(T->EndPoint.get());
    chain.push_back(T->AimingEndPoint.get());
    return chain;
}

void ExpectSameValue(double Actual, double Expected, const char* What)
{
    if (std::isnan(Expected)) {
        EXPECT_TRUE(std::isnan(Actual)) << What;
    } else {
        EXPECT_EQ(Actual, Expected) << What;
    }
}

// Everything the traverse's points carry, compared with the reference
// measured the other way round; with Sights also the raw sights.
void ExpectSameTraverse(TFieldTraverse* Actual, TFieldTraverse* Expected, bool Sights)
{
    const std::vector<TTraversePoint*> actual = Chain(Actual);
    const std::vector<TTraversePoint*> expected = Chain(Expected);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        TTraversePoint* a = actual[i];
        TTraversePoint* e = expected[i];
        SCOPED_TRACE("point " + std::to_string(i) + " " + e->Number);
        EXPECT_EQ(a->Number, e->Number);
        EXPECT_EQ(a->KindCode, e->KindCode);
        EXPECT_EQ(a->KindDescription, e->KindDescription);
        ExpectSameValue(a->InstrumentHeight, e->InstrumentHeight, "instrument height");
        if (!std::isnan(e->GetCorrectedX())) {
            EXPECT_NEAR(a->GetCorrectedX(), e->GetCorrectedX(), Close);
            EXPECT_NEAR(a->GetCorrectedY(), e->GetCorrectedY(), Close);
        }
        if (!std::isnan(e->GetCorrectedH())) {
            EXPECT_NEAR(a->GetCorrectedH(), e->GetCorrectedH(), Close);
        }
        if (a->Role != prStation && a->Role != prAimingEndPoint)
            continue;
        EXPECT_NEAR(a->GetHorzAngle(), e->GetHorzAngle(), CloseAngle);
        if (a->Role != prStation)
            continue;
        EXPECT_NEAR(a->GetHorzLength(), e->GetHorzLength(), Close);
        EXPECT_NEAR(a->GetDirAngle(), e->GetDirAngle(), CloseAngle);
        if (!Sights)
            continue;
        ExpectSameValue(a->Length, e->Length, "length");
        ExpectSameValue(a->VertAngle, e->VertAngle, "vertical angle");
        ExpectSameValue(a->VaneHeight, e->VaneHeight, "vane height");
        ExpectSameValue(a->BackLength, e->BackLength, "back length");
        ExpectSameValue(a->BackVertAngle, e->BackVertAngle, "back vertical angle");
        ExpectSameValue(a->BackVaneHeight, e->BackVaneHeight, "back vane height");
    }
}

// The stations, computed from the measurements (python).
void ExpectReversedStationsInPlace(TFieldTraverse* T)
{
    const double expected[][3] = {
        {448.0635592237288, 679.2417532816862, 120.5},  // S2
        {520.8377813200317, 618.176930361465, 140.0},   // S1
        {500.0, 500.0, 100.0},                          // the leg into P2
    };
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(T->Stations[k]->GetCorrectedX(), expected[k][0], Close) << k;
        EXPECT_NEAR(T->Stations[k]->GetCorrectedY(), expected[k][1], Close) << k;
        EXPECT_NEAR(T->Stations[k]->GetCorrectedH(), expected[k][2], Close) << k;
    }
}

// What another traverse refers to: its begin point stands on P3, a survey
// on S1 aims at S2, a range point follows P2.
struct OutsideReferences {
    TFieldTraverse* Other;
    TSurvey* Survey;
    TRangeAddPoint* Range;

    OutsideReferences(TGeodesyBook& Book, TFieldTraverse* T)
    {
        Other = Book.AddFieldTraverse();
        Other->BeginPoint->SetLinkedPoint(T->EndPoint.get());
        Survey = Other->AddSurvey();
        Survey->SetFromStation(T->Stations[0].get());
        Survey->AimingStation = T->Stations[1].get();
        Range = static_cast<TRangeAddPoint*>(
            AppendAdditionalPoint(std::make_unique<TRangeAddPoint>(Other, 1, &Book)));
        Range->SetRangeLinkToPoint(0, T->BeginPoint.get());
    }

    void ExpectFollowed() const
    {
        EXPECT_EQ(Other->BeginPoint->GetLinkedPoint()->GetDisplayName(), "P3");
        EXPECT_EQ(Other->BeginPoint->GetLinkedPoint()->Role, prBeginPoint);
        EXPECT_EQ(Survey->GetFromStation()->GetDisplayName(), "S1");
        EXPECT_EQ(Survey->AimingStation->GetDisplayName(), "S2");
        EXPECT_EQ(Survey->InstrumentHeight, 1.52);
        EXPECT_EQ(Range->GetRangeLinkToPoint(0)->GetDisplayName(), "P2");
    }
};

} // namespace

TEST_F(TraverseInversion, ByTheForwardMeasurements)
{
    struct Case {
        bool preferCoordinates;
        Conventions how;
    };
    const Case cases[] = {
        {true, {}},
        {false, {}},
        {true, {true, true, true}},
        {false, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferCoordinates ? "coordinates" : "angles and lengths");
        TGeodesyBook book;
        TFieldTraverse* t = Build(book, Forward, c.how);
        OutsideReferences outside(book, t);
        TTraversePoint* s1 = t->Stations[0].get();
        Dialog.AnswerByBack = false;
        Dialog.AnswerPreferCoordinates = c.preferCoordinates;

        t->Inverse();
        t->Recalculate(t->BeginPoint.get());

        // The station objects moved with everything they carry.
        EXPECT_EQ(t->Stations[1].get(), s1);
        EXPECT_EQ(Dialog.Proposed, -1.9);  // the measured back vane on P2
        TGeodesyBook reference;
        ExpectSameTraverse(t, Build(reference, Reversed, c.how), false);
        ExpectReversedStationsInPlace(t);
        outside.ExpectFollowed();
        // The back sights are not carried over; the vane on the new end is
        // the dialog's.
        for (const auto& s : t->Stations) {
            EXPECT_TRUE(std::isnan(s->BackLength));
            EXPECT_TRUE(std::isnan(s->BackVaneHeight));
            EXPECT_EQ(s->BackVertAngle, UndefinedValue);
        }
        EXPECT_EQ(t->Stations[2]->VaneHeight, 1.9);
        EXPECT_NEAR(t->AngleDiscrepancy, 0, CloseAngle);
        EXPECT_NEAR(t->HeightDiscrepancy, 0, Close);
    }
}

TEST_F(TraverseInversion, ByTheBackMeasurements)
{
    // The sights of element k come from element 2 - k with forward and back
    // exchanged (the middle leg's own two), the angles move to where they
    // were measured, and every station keeps its instrument height.
    const Conventions cases[] = {{}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const Conventions& how : cases) {
        SCOPED_TRACE(std::to_string(how.Left) + std::to_string(how.Zenith) + std::to_string(how.Directions));
        TGeodesyBook book;
        TFieldTraverse* t = Build(book, Forward, how);
        OutsideReferences outside(book, t);
        TTraversePoint* s1 = t->Stations[0].get();
        Dialog.AnswerByBack = true;

        t->Inverse();
        t->Recalculate(t->BeginPoint.get());

        // The objects stay in place; the stations' identities move.
        EXPECT_EQ(t->Stations[0].get(), s1);
        TGeodesyBook reference;
        ExpectSameTraverse(t, Build(reference, Reversed, how), true);
        ExpectReversedStationsInPlace(t);
        outside.ExpectFollowed();
    }
}

TEST_F(TraverseInversion, ACancelledDialogChangesNothing)
{
    TGeodesyBook book;
    TFieldTraverse* t = Build(book, Forward, {});
    Dialog.Confirm = false;
    t->Inverse();
    EXPECT_EQ(Dialog.Calls, 1);
    EXPECT_EQ(Dialog.Proposed, -1.9);
    TGeodesyBook reference;
    ExpectSameTraverse(t, Build(reference, Forward, {}), true);

    // Without a back vane on the begin point its instrument height is
    // proposed.
    t->Stations[0]->BackVaneHeight = NaN;
    t->Inverse();
    EXPECT_EQ(Dialog.Proposed, 1.45);
}

TEST_F(TraverseInversion, AnEndWithoutCoordinatesIsRefusedBeforeTheDialog)
{
    // Hanging, the traverse has no end point to start again from; neither
    // has it when the end point's link leads to a point without coordinates.
    for (const bool hanging : {true, false}) {
        SCOPED_TRACE(hanging ? "hanging" : "linked");
        TGeodesyBook book;
        TTraversePoint* nowhere = book.AddFieldTraverse()->Stations[0].get();
        TFieldTraverse* t = Build(book, Forward, {});
        TGeodesyBook reference;
        TFieldTraverse* same = Build(reference, Forward, {});
        for (TFieldTraverse* each : {t, same}) {
            if (hanging) {
                each->SetFieldTraverseType(FieldTraverseHanging);
            } else {
                each->EndPoint->Position = {NaN, NaN};
                each->Recalculate(each->BeginPoint.get());
            }
        }
        if (!hanging)
            t->EndPoint->SetLinkedPoint(nowhere);

        EXPECT_THROW(t->Inverse(), Exception);
        EXPECT_EQ(Dialog.Calls, 0);
        ExpectSameTraverse(t, same, true);
    }
}

TEST_F(TraverseInversion, TheTypeKeepsItsEndLinks)
{
    // A closed traverse returns to its begin point, a polygon ends on its
    // aiming begin point; either keeps its ends wired after the inversion.
    // The instrument heights of the first and last set-ups change places.
    for (const int type : {FieldTraverseClosed, FieldTraverseLocked}) {
        SCOPED_TRACE(type);
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->AddStation();
        t->AimingBeginPoint->SetNumber("A");
        t->BeginPoint->SetNumber("B");
        t->Stations[0]->SetNumber("S");
        t->BeginPoint->InstrumentHeight = 1.4;
        t->Stations[0]->InstrumentHeight = 1.5;
        t->Stations[1]->InstrumentHeight = 1.6;  // the set-up on the end point
        t->SetFieldTraverseType(type);
        Dialog.AnswerByBack = false;

        t->Inverse();
        const bool closed = type == FieldTraverseClosed;
        EXPECT_EQ(t->BeginPoint->Number, closed ? "B" : "A");
        EXPECT_EQ(t->AimingBeginPoint->Number, closed ? "A" : "B");
        EXPECT_EQ(t->EndPoint->GetLinkedPoint(),
                  closed ? t->BeginPoint.get() : t->AimingBeginPoint.get());
        EXPECT_EQ(t->AimingEndPoint->GetLinkedPoint(),
                  closed ? t->AimingBeginPoint.get() : t->BeginPoint.get());
        EXPECT_EQ(t->BeginPoint->InstrumentHeight, 1.6);
        EXPECT_EQ(t->Stations[0]->InstrumentHeight, 1.5);
        EXPECT_EQ(t->Stations[1]->InstrumentHeight, 1.4);
        EXPECT_EQ(t->EndPoint->InstrumentHeight, 1.4);
    }
}

TEST_F(TraverseInversion, LinksStayWithTheirStations)
{
    // S1 takes its position from a point of another traverse; whichever
    // object carries S1 afterwards is the one linked.
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back" : "forward");
        TGeodesyBook book;
        TTraversePoint* x = book.AddFieldTraverse()->Stations[0].get();
        TFieldTraverse* t = Build(book, Forward, {});
        t->Stations[0]->SetLinkedPoint(x);
        Dialog.AnswerByBack = byBack;

        t->Inverse();
        for (const auto& s : t->Stations)
            EXPECT_EQ(s->GetLinkedPoint(), s->Number == "S1" ? x : nullptr) << s->Number;
    }
}

TEST_F(TraverseInversion, LinkChainsThroughOtherTraversesTurnAround)
{
    // The begin point stands on X, which stands on the end point; reversed,
    // the end point stands on X and X on the begin point. No step in between
    // may be refused as a cycle.
    TGeodesyBook book;
    TTraversePoint* x = book.AddFieldTraverse()->Stations[0].get();
    TFieldTraverse* t = book.AddFieldTraverse();
    t->BeginPoint->SetNumber("B");
    t->EndPoint->SetNumber("E");
    t->BeginPoint->SetLinkedPoint(x);
    x->SetLinkedPoint(t->EndPoint.get());

    t->Inverse();
    EXPECT_EQ(t->BeginPoint->Number, "E");
    EXPECT_EQ(t->BeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(t->EndPoint->GetLinkedPoint(), x);
    EXPECT_EQ(x->GetLinkedPoint(), t->BeginPoint.get());
}

TEST_F(TraverseInversion, TheAngleAtTheNewEndIsTheOneMeasuredAtTheOldBegin)
{
    // Without the aiming begin point's coordinates the angle at the new end
    // cannot come from directions: it is the old first angle seen from the
    // other side, 360 - 310 degrees.
    for (const bool preferCoordinates : {true, false}) {
        TGeodesyBook book;
        TFieldTraverse* t = Build(book, Forward, {});
        t->AimingBeginPoint->Position = {NaN, NaN};
        Dialog.AnswerPreferCoordinates = preferCoordinates;

        t->Inverse();
        EXPECT_NEAR(t->AimingEndPoint->GetHorzAngle(), Deg(50), CloseAngle);
    }
}

TEST_F(TraverseInversion, AClosedTraverseRunsTheOtherWayRound)
{
    // A square from B (0, 0), oriented on A (100, 0): B, S1 (0, 100), S2
    // (100, 100) and back to B. Right angles 270, 270, 315 and 45 degrees.
    // The end point has no coordinates of its own: its link to B gives them.
    for (const bool preferCoordinates : {true, false}) {
        SCOPED_TRACE(preferCoordinates ? "coordinates" : "angles and lengths");
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->AddStation();
        t->AddStation();
        t->SetFieldTraverseType(FieldTraverseClosed);
        t->AimingBeginPoint->Position = {100, 0};
        t->BeginPoint->Position = {0, 0};
        t->Stations[0]->SetNumber("S1");
        t->Stations[1]->SetNumber("S2");
        const double angles[] = {270, 270, 315};
        const double lengths[] = {100, 100, 100 * M_SQRT2};
        for (int k = 0; k < 3; ++k) {
            t->Stations[k]->HorzAngle = Deg(angles[k]);
            t->Stations[k]->Length = lengths[k];
        }
        t->AimingEndPoint->HorzAngle = Deg(45);
        t->Recalculate(t->BeginPoint.get());
        Dialog.AnswerPreferCoordinates = preferCoordinates;

        t->Inverse();
        t->Recalculate(t->BeginPoint.get());
        EXPECT_EQ(t->Stations[0]->Number, "S2");
        EXPECT_EQ(t->Stations[1]->Number, "S1");
        const double expected[][2] = {{100, 100}, {0, 100}, {0, 0}};
        const double reversedAngles[] = {315, 45, 90};  // 360 less 45 (at B), 315 (S2), 270 (S1)
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(t->Stations[k]->GetCorrectedX(), expected[k][0], Close) << k;
            EXPECT_NEAR(t->Stations[k]->GetCorrectedY(), expected[k][1], Close) << k;
            EXPECT_NEAR(t->Stations[k]->GetHorzAngle(), Deg(reversedAngles[k]), CloseAngle) << k;
        }
        EXPECT_NEAR(t->AimingEndPoint->GetHorzAngle(), Deg(90), CloseAngle);
        EXPECT_NEAR(t->AngleDiscrepancy, 0, CloseAngle);
        EXPECT_EQ(t->EndPoint->GetLinkedPoint(), t->BeginPoint.get());
    }
}

// The known points of the reversed traverse keep the coordinates and heights
// given for them through a station deletion and later edits: the end point
// is not laid out again along its old leg from a station that moved.
TEST_F(TraverseInversion, TheKnownPointsStayAsGivenAfterADeletionAndAnEdit)
{
    TGeodesyBook book;
    TFieldTraverse* t = Build(book, Forward, {});
    t->Inverse();
    t->Recalculate(t->BeginPoint.get());
    DeleteTraverseStation(*t, 0);
    t->Recalculate(t->BeginPoint.get());
    ASSERT_EQ(t->GetStationCount(), 2);
    t->Stations[0]->SetInstrumentHeightText("1.5");
    t->Recalculate(t->Stations[0].get());

    const std::pair<TTraversePoint*, const PointData*> given[] = {
        {t->AimingBeginPoint.get(), &Forward.AimingEnd},
        {t->BeginPoint.get(), &Forward.End},
        {t->EndPoint.get(), &Forward.Begin},
        {t->AimingEndPoint.get(), &Forward.AimingBegin},
    };
    for (const auto& [point, data] : given) {
        SCOPED_TRACE(data->Number);
        EXPECT_NEAR(point->Position.X, data->X, Close);
        EXPECT_NEAR(point->Position.Y, data->Y, Close);
        ExpectSameValue(point->Height, data->Height, "height");
    }
}
