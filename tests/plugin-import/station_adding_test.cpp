// Stations, observations and known points as a reader hands them to the
// importer base, in a real book.

#include "import_test_support.h"

#include <cmath>

namespace {

// Fixture that gives each test a fresh importer whose current traverse is already made, so T0
// below is that traverse and every station a test adds through Get lands in it unless the importer
// opens another.
class StationAdding : public ImportTest {
protected:
    // The base SetUp runs first because the importer and the tests use the book and Editor it
    // prepares. NewTraverse(false) is then made current, so GetStation always has a traverse to
    // fill; later tests count on it being traverse 0 (one traverse in all after three stations in
    // the foresight test).
    void SetUp() override
    {
        ImportTest::SetUp();
        Importer = NewImporter();
        Importer->CurrentTraverse = Importer->NewTraverse(false);
    }

    // With StartSurvey left true, each call opens a new survey at the station it returns. For
    // example, Get("A"), Get("B"), Get("B") leaves three surveys on the traverse. Source is the
    // name of the back sight the record gives, empty for none.
    ComPtr<IFieldTraversePoint> Get(const std::string& Name, const std::string& Source = "", bool StartSurvey = true)
    {
        return Importer->GetStation(Name, Source, StartSurvey);
    }
    ComPtr<IFieldTraverse> T0() const { return Traverse(0); }
    // The first name is the station the survey stands on and the rest are its observations, so
    // {"A", "B"} reads as station A with B observed.
    std::vector<std::string> CurrentSurveyNames() const { return SurveyNames(Importer->CurrentSurvey.Get()); }

    // The placed-by-file test replaces this between its cases, so nothing here may assume one
    // importer per test.
    std::unique_ptr<TTestImports> Importer;
};

// A traverse from NewTraverse(false) begins at (0, 0) with height 0 and aims at (1, 0), one unit
// along X, which the test name calls north. With NewTraverse(true) it aims by direction angle 0
// instead.
TEST_F(StationAdding, ANewTraverseStandsAtTheOriginLookingNorth)
{
    const ComPtr<IFieldTraverse> t = T0();
    const TPointXY begin = PositionOf(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get());
    const TPointXY aiming = PositionOf(OleGet(t, &IFieldTraverse::Get_AimingBeginPoint).Get());
    EXPECT_NEAR(begin.X, 0, 1e-9);
    EXPECT_NEAR(begin.Y, 0, 1e-9);
    EXPECT_EQ(OleGet(OleGet(t, &IFieldTraverse::Get_BeginPoint), &IGeoPoint::Get_Height), 0);
    EXPECT_EQ(aiming.X, 1);
    EXPECT_EQ(aiming.Y, 0);

    // These importer settings are copied into the directed traverse made next; the later
    // assertions read them back from it.
    Importer->AnglesAreLeft = true;
    Importer->VertAnglesFromZenith = true;
    const ComPtr<IFieldTraverse> directed = Importer->NewTraverse(true);
    EXPECT_TRUE(bool(OleGet(directed, &IFieldTraverse::Get_IsAimingDirAngle)));
    EXPECT_EQ(RadiansOf(OleGet(directed, &IFieldTraverse::Get_BeginDirAngle).Get()), 0);
    EXPECT_TRUE(bool(OleGet(directed, &IMeasuring::Get_AnglesAreLeft)));
    EXPECT_TRUE(bool(OleGet(directed, &IMeasuring::Get_VertAnglesAreFromZenith)));

    const ComPtr<IFieldTraverse> forEditor = NewTraverseForEditor(Editor.Get());
    EXPECT_TRUE(bool(OleGet(forEditor, &IMeasuring::Get_AnglesAreLeft)));
    EXPECT_TRUE(bool(OleGet(forEditor, &IMeasuring::Get_VertAnglesAreFromZenith)));
    EXPECT_EQ(PositionOf(OleGet(forEditor, &IFieldTraverse::Get_AimingBeginPoint).Get()).X, 1);
    // Three traverses: the one from SetUp, the directed one and the one made for the editor.
    EXPECT_EQ(TraverseCount(), 3);
}

// The first record does not add a station: A becomes the traverse's begin point, so the station
// count stays 0. Its source BS, found among the known points, becomes the aiming point with its
// stored (500, 600) and height 70, and AimingBeginKnown is set.
TEST_F(StationAdding, TheFirstRecordNamesTheBeginPointAndAKnownBackSightAimsIt)
{
    Importer->KnownPoints = {{500, 600, 70, "BS"}};
    const ComPtr<IFieldTraversePoint> station = Get("A", "BS");
    EXPECT_TRUE(SamePoint(station.Get(), OleGet(T0(), &IFieldTraverse::Get_BeginPoint).Get()));
    EXPECT_EQ(NumberOf(station.Get()), "A");
    EXPECT_EQ(StationCount(T0().Get()), 0);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(T0(), &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(aiming.Get()), "BS");
    EXPECT_EQ(PositionOf(aiming.Get()).X, 500);
    EXPECT_EQ(PositionOf(aiming.Get()).Y, 600);
    EXPECT_EQ(OleGet(aiming, &IGeoPoint::Get_Height), 70);
    EXPECT_TRUE(Importer->AimingBeginKnown);
    EXPECT_EQ(CurrentSurveyNames(), std::vector<std::string>{"A"});
}

// A repeated name finds the existing station instead of adding a second one. Each call still
// starts a survey, so the sequence A, B, B gives surveys 0, 1 and 2, and survey 2 stands on B
// alone.
TEST_F(StationAdding, TwoRecordsOfOneNameGiveOneStation)
{
    Get("A");
    Get("B");
    Get("B");
    EXPECT_EQ(StationNames(T0().Get()), std::vector<std::string>{"B"});
    ASSERT_EQ(SurveyCount(T0().Get()), 3);
    EXPECT_EQ(SurveyNames(Survey(T0().Get(), 2).Get()), std::vector<std::string>{"B"});
    // Without StartSurvey the station is found and its first survey chosen.
    Get("A", "", false);
    EXPECT_EQ(SurveyCount(T0().Get()), 3);
    EXPECT_EQ(CurrentSurveyNames(), std::vector<std::string>{"A"});
}

// B observed from A and then named as a station takes that observation's length, horizontal and
// vertical angles and vane height as its own measurements.
TEST_F(StationAdding, AForesightObservedFromTheLastStationContinuesTheTraverse)
{
    Get("A");
    const ComPtr<ISurveyPoint> b = Observe(Importer->CurrentSurvey.Get(), "B", 90 * Deg, 100, 2 * Deg, 1.5);
    // The height is set after the observation but before Get("B"); the test still expects it on
    // begin point A, the point the survey stands on.
    OleCall(Importer->CurrentSurvey, &ISurvey::Set_InstrumentHeight, 1.4);
    const ComPtr<IFieldTraversePoint> station = Get("B");
    EXPECT_EQ(StationNames(T0().Get()), std::vector<std::string>{"B"});
    EXPECT_EQ(OleGet(station, &ICustomSurveyPoint::Get_Length), 100);
    EXPECT_NEAR(AngleOf(station.Get(), &ICustomSurveyPoint::Get_HorzAngle), 90 * Deg, 1e-12);
    EXPECT_NEAR(AngleOf(station.Get(), &ICustomSurveyPoint::Get_VertAngle), 2 * Deg, 1e-12);
    EXPECT_EQ(OleGet(station, &ICustomSurveyPoint::Get_VaneHeight), 1.5);
    // The survey's instrument height goes to the station it was taken at.
    EXPECT_EQ(OleGet(OleGet(T0(), &IFieldTraverse::Get_BeginPoint), &IFieldTraversePoint::Get_InstrumentHeight), 1.4);
    EXPECT_EQ(CurrentSurveyNames(), std::vector<std::string>{"B"});
    // The observation stays in its survey.
    EXPECT_EQ(SurveyNames(Survey(T0().Get(), 0).Get()), (std::vector<std::string>{"A", "B"}));

    // C is observed from station B, and its record names B as back sight, so C continues the same
    // traverse rather than opening a new one.
    Observe(Importer->CurrentSurvey.Get(), "C", 180 * Deg, 50);
    Get("C", "B");
    EXPECT_EQ(StationNames(T0().Get()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(TraverseCount(), 1);
}

// C is registered with 0 where A and B have 1. The test shows this is what sends C out of the main
// traverse into a side one.
TEST_F(StationAdding, AStationOutsideTheMainTraverseStartsAHangingSideTraverse)
{
    Importer->Stations.Add("A", 1);
    Importer->Stations.Add("B", 1);
    Importer->Stations.Add("C", 0);
    Get("A");
    Observe(Importer->CurrentSurvey.Get(), "B", 90 * Deg, 100);
    OleCall(Importer->CurrentSurvey, &ISurvey::Set_InstrumentHeight, 1.6);
    Get("B");
    OleCall(Importer->CurrentSurvey, &ISurvey::Set_InstrumentHeight, 1.3);
    const ComPtr<ISurveyPoint> c = Observe(Importer->CurrentSurvey.Get(), "C", 90 * Deg, 30);
    // The begin height is reset and the book recalculated so that C's computed position is known.
    // The test records it in seen before C becomes a station.
    OleCall(OleGet(T0(), &IFieldTraverse::Get_BeginPoint), &IGeoPoint::Set_Height, 0.0);
    OleCall(Book, &IGeodesyBook::Recalculate);
    const TPointXY seen = PositionOf(c.Get());

    // Naming C makes a second traverse of hanging type and makes it current. Its begin point links
    // to B (station 0 of traverse 0) and its aiming point links to A. It takes B's survey
    // instrument height of 1.3, and C's position there matches what the observation gave, to
    // within 1e-6.
    const ComPtr<IFieldTraversePoint> station = Get("C");
    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> side = Traverse(1);
    EXPECT_EQ(OleGet(Importer->CurrentTraverse, &IMeasuring::Get_Handle), OleGet(side, &IMeasuring::Get_Handle));
    EXPECT_EQ(OleGet(side, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseHanging);
    EXPECT_EQ(StationNames(side.Get()), std::vector<std::string>{"C"});
    EXPECT_EQ(StationNames(T0().Get()), std::vector<std::string>{"B"});
    const ComPtr<IFieldTraversePoint> begin = OleGet(side, &IFieldTraverse::Get_BeginPoint);
    EXPECT_TRUE(SamePoint(OleGet(begin, &ILinkedGeoPoint::Get_LinkedPoint).Get(), Station(T0().Get(), 0).Get()));
    EXPECT_TRUE(SamePoint(OleGet(OleGet(side, &IFieldTraverse::Get_AimingBeginPoint), &ILinkedGeoPoint::Get_LinkedPoint).Get(),
                          OleGet(T0(), &IFieldTraverse::Get_BeginPoint).Get()));
    EXPECT_EQ(OleGet(begin, &IFieldTraversePoint::Get_InstrumentHeight), 1.3);
    EXPECT_NEAR(PositionOf(station.Get()).X, seen.X, 1e-6);
    EXPECT_NEAR(PositionOf(station.Get()).Y, seen.Y, 1e-6);
    EXPECT_EQ(CurrentSurveyNames(), std::vector<std::string>{"C"});
}

// An empty name is replaced by the generated "#1", which is used both as the station's number and
// in its survey.
TEST_F(StationAdding, AStationWithoutNameIsCalledHashOne)
{
    Get("A");
    const ComPtr<IFieldTraversePoint> station = Get("");
    EXPECT_EQ(NumberOf(station.Get()), "#1");
    EXPECT_EQ(StationNames(T0().Get()), std::vector<std::string>{"#1"});
    EXPECT_EQ(CurrentSurveyNames(), std::vector<std::string>{"#1"});
}

// When the begin point's name is among the known points, the begin point moves to (100, 200, 30).
// The aiming point follows to (101, 200), keeping the default one-unit offset along X.
TEST_F(StationAdding, AKnownStationTakesItsCoordinatesAndAKnownBeginPointLooksNorth)
{
    Importer->KnownPoints = {{100, 200, 30, "A"}, {150, 260, 31, "B"}};
    Get("A");
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(T0(), &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(PositionOf(aiming.Get()).X, 101);
    EXPECT_EQ(PositionOf(aiming.Get()).Y, 200);
    const ComPtr<IFieldTraversePoint> begin = OleGet(T0(), &IFieldTraverse::Get_BeginPoint);
    EXPECT_NEAR(PositionOf(begin.Get()).X, 100, 1e-9);
    EXPECT_NEAR(PositionOf(begin.Get()).Y, 200, 1e-9);
    EXPECT_EQ(OleGet(begin, &IGeoPoint::Get_Height), 30);

    // A later known station takes its stored place and height outright, without moving the
    // traverse's aiming point.
    const ComPtr<IFieldTraversePoint> b = Get("B");
    EXPECT_NEAR(PositionOf(b.Get()).X, 150, 1e-9);
    EXPECT_NEAR(PositionOf(b.Get()).Y, 260, 1e-9);
    EXPECT_EQ(OleGet(b, &IGeoPoint::Get_Height), 31);
    // Only the begin point moves the aiming point.
    EXPECT_EQ(PositionOf(aiming.Get()).X, 101);
}

// Calls plus 2 makes the second GeodesyBook request within the next call fail. The test needs the
// exception to reach the caller with the editor's message, while station B is still named and its
// survey made current.
TEST_F(StationAdding, AFailureWhileAForesightIsSoughtStillNamesTheStationAndStartsItsSurvey)
{
    Get("A");
    // The second request for the book in this call is the search for a foresight.
    Editor->FailMember("GeodesyBook", "Книга занята", Editor->Calls("GeodesyBook") + 2);
    // FAIL sits inside the try, so if the call returns normally the test fails instead of reaching
    // the catch.
    try {
        Get("B", "", false);
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Книга занята");
    }
    EXPECT_EQ(StationNames(T0().Get()), std::vector<std::string>{"B"});
    EXPECT_EQ(CurrentSurveyNames(), std::vector<std::string>{"B"});
}

// TakeBackObservation takes the survey's last observation, here of A, the station just left, as
// B's back measurements: length 99.9, vertical angle -1 degree, vane height 1.7. It then removes
// the observation, leaving one point, the station itself.
TEST_F(StationAdding, TheBackSightObservationFillsTheStationsBackMeasurements)
{
    Get("A");
    Observe(Importer->CurrentSurvey.Get(), "B", 90 * Deg, 100);
    const ComPtr<IFieldTraversePoint> b = Get("B");
    Observe(Importer->CurrentSurvey.Get(), "A", 0, 99.9, -1 * Deg, 1.7);
    Importer->TakeBackObservation();
    EXPECT_EQ(OleGet(b, &IFieldTraversePoint::Get_BackLength), 99.9);
    EXPECT_NEAR(RadiansOf(OleGet(b, &IFieldTraversePoint::Get_BackVertAngle).Get()), -1 * Deg, 1e-12);
    EXPECT_EQ(OleGet(b, &IFieldTraversePoint::Get_BackVaneHeight), 1.7);
    EXPECT_EQ(PointCount(Importer->CurrentSurvey.Get()), 1);

    // An observation of X, which is not the previous station, leaves the back measurements as they
    // were.
    Observe(Importer->CurrentSurvey.Get(), "X", 0, 12, 0, 2.0);
    Importer->TakeBackObservation();
    EXPECT_EQ(OleGet(b, &IFieldTraversePoint::Get_BackLength), 99.9);
    EXPECT_EQ(OleGet(b, &IFieldTraversePoint::Get_BackVaneHeight), 1.7);
}

// The values of tests/data/import_fit.py.
TEST_F(StationAdding, KnownPointsShiftThenTurnTheFirstTraverse)
{
    // P2 has no known height, and P3 is the third known point. The test expects the first fit to
    // shift, the second to turn, and the third to move nothing.
    Importer->KnownPoints = {{110, 190, 55, "P1"}, {153.3012701892, 215.0, NaN, "P2"}, {0, 0, 0, "P3"}};
    Get("A");
    const ComPtr<ISurvey> survey = Importer->CurrentSurvey;
    const ComPtr<ISurveyPoint> p1 = Observe(survey.Get(), "P1", 0, 10);
    SetXY(p1.Get(), 100, 200);
    OleCall(p1, &IGeoPoint::Set_Height, 50.0);
    // p1, computed at (100, 200, 50), has known namesake (110, 190, 55). The fit therefore shifts
    // the whole traverse by (+10, -10, +5): the begin point goes from (0, 0, 0) to (10, -10, 5)
    // and the aiming point from (1, 0) to (11, -10).
    Importer->FitToKnownPoint(p1.Get());

    const ComPtr<IFieldTraversePoint> begin = OleGet(T0(), &IFieldTraverse::Get_BeginPoint);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(T0(), &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_NEAR(PositionOf(begin.Get()).X, 10, 1e-9);
    EXPECT_NEAR(PositionOf(begin.Get()).Y, -10, 1e-9);
    EXPECT_NEAR(OleGet(begin, &IGeoPoint::Get_Height), 5, 1e-9);
    EXPECT_NEAR(PositionOf(aiming.Get()).X, 11, 1e-9);
    EXPECT_NEAR(PositionOf(aiming.Get()).Y, -10, 1e-9);
    EXPECT_NEAR(PositionOf(p1.Get()).X, 110, 1e-9);
    EXPECT_NEAR(PositionOf(p1.Get()).Y, 190, 1e-9);
    EXPECT_EQ(Importer->FitCount, 1);

    // The same known point again changes nothing.
    Importer->FitToKnownPoint(p1.Get());
    EXPECT_NEAR(PositionOf(begin.Get()).X, 10, 1e-9);

    const ComPtr<ISurveyPoint> p2 = Observe(survey.Get(), "P2", 0, 10);
    SetXY(p2.Get(), 203.9692620786, 224.2020143326);
    Importer->FitToKnownPoint(p2.Get());
    // After the second known point the traverse turns as well as moves. The aiming point stays one
    // unit from the begin point, offset (0.9848, 0.1736), about 10 degrees from its former
    // direction along X.
    EXPECT_NEAR(PositionOf(begin.Get()).X, 46.2488602322, 1e-8);
    EXPECT_NEAR(PositionOf(begin.Get()).Y, -24.3263683691, 1e-8);
    EXPECT_NEAR(PositionOf(aiming.Get()).X, 47.2336679852, 1e-8);
    EXPECT_NEAR(PositionOf(aiming.Get()).Y, -24.1527201915, 1e-8);
    EXPECT_NEAR(PositionOf(p2.Get()).X, 153.3012701892, 1e-8);
    EXPECT_NEAR(PositionOf(p2.Get()).Y, 215.0, 1e-8);
    EXPECT_EQ(Importer->FitCount, 2);

    const ComPtr<ISurveyPoint> p3 = Observe(survey.Get(), "P3", 0, 10);
    SetXY(p3.Get(), 5, 5);
    // After the turn, this third known point moves neither the begin point nor itself, so p3 stays
    // at (5, 5).
    Importer->FitToKnownPoint(p3.Get());
    EXPECT_NEAR(PositionOf(begin.Get()).X, 46.2488602322, 1e-8);
    EXPECT_NEAR(PositionOf(p3.Get()).X, 5, 1e-9);
}

// A traverse whose begin point, or begin aiming point, stands on the known
// point of its name is placed by the file: a known point observed later
// moves nothing. Its begin point's own known place is where a fit puts it.
TEST_F(StationAdding, ATraversePlacedByTheFileIsNotFitted)
{
    // Both cases share one body. In the first, begin point A stands on its known point; in the
    // second, the aiming point, renamed B, does.
    for (const char* placed : {"A", "B"}) {
        SCOPED_TRACE(placed);
        Importer = NewImporter();
        Importer->CurrentTraverse = Importer->NewTraverse(false);
        Importer->KnownPoints = {{50, 60, 7, placed}, {110, 190, 55, "P1"}};
        const ComPtr<IFieldTraversePoint> a = Get("A");
        const ComPtr<ILinkedGeoPoint> b = OleGet(Importer->CurrentTraverse, &IFieldTraverse::Get_AimingBeginPoint);
        SetNumber(b.Get(), "B");
        // Whichever point carries the known name is put exactly on (50, 60). That makes the file's
        // placement agree with the known point.
        SetXY(std::string(placed) == "A" ? static_cast<IGeoPoint*>(a.Get()) : b.Get(), 50, 60);
        const ComPtr<ISurveyPoint> p1 = Observe(Importer->CurrentSurvey.Get(), "P1", 0, 10);
        const TPointXY begin = PositionOf(a.Get());
        const TPointXY aiming = PositionOf(b.Get());
        const TPointXY observed = PositionOf(p1.Get());
        // FitCount 0 and the unchanged positions show that P1's known place is ignored for a
        // traverse placed this way.
        Importer->FitToKnownPoint(p1.Get());
        EXPECT_EQ(Importer->FitCount, 0);
        EXPECT_EQ(PositionOf(a.Get()).X, begin.X);
        EXPECT_EQ(PositionOf(a.Get()).Y, begin.Y);
        EXPECT_EQ(PositionOf(b.Get()).X, aiming.X);
        EXPECT_EQ(PositionOf(p1.Get()).Y, observed.Y);
    }
    // A begin point away from its known place is shifted there by itself.
    Importer = NewImporter();
    Importer->CurrentTraverse = Importer->NewTraverse(false);
    Importer->KnownPoints = {{50, 60, 7, "A"}};
    const ComPtr<IFieldTraversePoint> a = Get("A");
    // Get("A") has already put A on its known (50, 60). Moving it back to the origin makes the
    // begin point disagree with its own known place.
    SetXY(a.Get(), 0, 0);
    Importer->FitToKnownPoint(a.Get());
    EXPECT_EQ(Importer->FitCount, 1);
    EXPECT_NEAR(PositionOf(a.Get()).X, 50, 1e-9);
    EXPECT_NEAR(PositionOf(a.Get()).Y, 60, 1e-9);
}

TEST_F(StationAdding, PointsWithoutCoordinatesOrWithoutAKnownNamesakeFitNothing)
{
    Importer->KnownPoints = {{110, 190, 55, "P1"}};
    Get("A");
    // A NaN length leaves the observed point without coordinates, so there is nothing to fit it
    // by.
    const ComPtr<ISurveyPoint> unplaced = Observe(Importer->CurrentSurvey.Get(), "P1", 0, NaN);
    Importer->FitToKnownPoint(unplaced.Get());
    // p1 in lower case does not match the known P1; the name comparison is case-sensitive.
    const ComPtr<ISurveyPoint> other = Observe(Importer->CurrentSurvey.Get(), "p1", 0, 10);
    SetXY(other.Get(), 1, 2);
    Importer->FitToKnownPoint(other.Get());
    EXPECT_EQ(Importer->FitCount, 0);
    // Neither call fitted, so the begin point is still at the origin.
    EXPECT_EQ(PositionOf(OleGet(T0(), &IFieldTraverse::Get_BeginPoint).Get()).X, 0);
}

} // namespace
