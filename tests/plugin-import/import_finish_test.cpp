// The common finish of an import and the post-pass, on traverses put into a
// real book through the importer's own routines.

#include "plugin-import/end_aiming_point_select.h"

#include "import_test_support.h"

#include <cmath>

namespace {

namespace a = aiming_point_fields;

// Angles the same up to whole turns.
double Turns(double A, double B) { return std::remainder(A - B, 2 * Pi); }

class ImportFinish : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        Importer = NewImporter();
    }

    // The first traverse: A at the origin looking north, B 100 m east of it
    // and C 100 m further east (right angles unless Left). The first survey
    // (at A) saw B, the last one (at C) sees P1, A and D.
    void BuildTraverse(FieldTraverseConstants Type, bool Left = false)
    {
        Importer->AnglesAreLeft = Left;
        Importer->CurrentTraverse = Importer->NewTraverse(false);
        T = Importer->CurrentTraverse;
        OleCall(T, &IFieldTraverse::Set_FieldTraverseType, Type);
        Get("A");
        Observe(Importer->CurrentSurvey.Get(), "B", Right(270 * Deg), 100);
        Get("B");
        Observe(Importer->CurrentSurvey.Get(), "C", Right(180 * Deg), 100);
        Get("C");
        for (const char* name : {"P1", "A", "D"})
            Observe(Importer->CurrentSurvey.Get(), name, Right(90 * Deg), 30);
    }

    // A right angle as the importer writes it for the traverse's convention.
    double Right(double Angle) const { return Importer->AnglesAreLeft ? 2 * Pi - Angle : Angle; }

    ComPtr<IFieldTraversePoint> Get(const std::string& Name) { return Importer->GetStation(Name, "", true); }
    ComPtr<IFieldTraversePoint> Begin() const { return OleGet(T, &IFieldTraverse::Get_BeginPoint); }
    ComPtr<IFieldTraversePoint> End() const { return OleGet(T, &IFieldTraverse::Get_EndPoint); }
    ComPtr<ILinkedGeoPoint> AimingBegin() const { return OleGet(T, &IFieldTraverse::Get_AimingBeginPoint); }
    ComPtr<ILinkedGeoPoint> AimingEnd() const { return OleGet(T, &IFieldTraverse::Get_AimingEndPoint); }
    double LastStationHorzAngle() const
    {
        return RadiansOf(OleGet(T, &IFieldTraverse::Get_LastStationHorzAngle).Get());
    }
    ComPtr<ISurvey> LastSurvey() const { return Survey(T.Get(), SurveyCount(T.Get()) - 1); }

    void AnswerAimingPoints(TModalResult Result, TFormFields Fields = {})
    {
        Answers.AnswerForm("TEndAimingPointSelectForm", Result, std::move(Fields));
    }

    std::unique_ptr<TTestImports> Importer;
    ComPtr<IFieldTraverse> T;
};

TEST_F(ImportFinish, AnImportWithoutTraversesChangesNothing)
{
    OleGet(Book, &IGeodesyBook::AddFieldTraverse);
    const auto importer = NewImporter();
    importer->Execute();
    importer->ResolveAimingBeginPoints();
    EXPECT_EQ(TraverseCount(), 1);
    EXPECT_TRUE(Answers.Requests.empty());
}

TEST_F(ImportFinish, AnOpenTraverseEndsOnItsLastStation)
{
    BuildTraverse(FieldTraverseOpened);
    OleCall(Station(T.Get(), 1), &IFieldTraversePoint::Set_InstrumentHeight, 1.45);
    AnswerAimingPoints(mrCancel);
    Importer->Execute();
    EXPECT_EQ(StationNames(T.Get()), std::vector<std::string>{"B"});
    EXPECT_EQ(NumberOf(End().Get()), "C");
    EXPECT_NEAR(PositionOf(End().Get()).X, 0, 1e-6);
    EXPECT_NEAR(PositionOf(End().Get()).Y, 200, 1e-6);
    EXPECT_EQ(OleGet(End(), &IFieldTraversePoint::Get_InstrumentHeight), 1.45);
}

TEST_F(ImportFinish, AnOpenTraverseEndingOnTheBeginAimingPointsNameTakesItsPlace)
{
    BuildTraverse(FieldTraverseOpened);
    SetNumber(AimingBegin().Get(), "C");
    OleCall(AimingBegin(), &IGeoPoint::Set_Height, 12.5);
    AnswerAimingPoints(mrCancel);
    Importer->Execute();
    EXPECT_EQ(StationCount(T.Get()), 1);
    EXPECT_EQ(NumberOf(End().Get()), "C");
    EXPECT_NEAR(PositionOf(End().Get()).X, 1, 1e-9);
    EXPECT_NEAR(PositionOf(End().Get()).Y, 0, 1e-9);
    EXPECT_EQ(OleGet(End(), &IGeoPoint::Get_Height), 12.5);
}

TEST_F(ImportFinish, ASurveyPointChosenAsEndAimsTheOpenTraversesEnd)
{
    BuildTraverse(FieldTraverseOpened);
    // D, the third point of the last survey.
    AnswerAimingPoints(mrOk, {{a::EndIndex, "3"}});
    OleCall(Book, &IGeodesyBook::Recalculate);
    const TPointXY d = PositionOf(SurveyPoint(LastSurvey().Get(), 2).Get());
    Importer->Execute();
    EXPECT_EQ(NumberOf(AimingEnd().Get()), "D");
    EXPECT_NEAR(PositionOf(AimingEnd().Get()).X, d.X, 1e-6);
    EXPECT_NEAR(PositionOf(AimingEnd().Get()).Y, d.Y, 1e-6);
    EXPECT_NEAR(Turns(LastStationHorzAngle(), 90 * Deg), 0, 1e-9);
}

TEST_F(ImportFinish, AKnownPointChosenAsEndAimsTheOpenTraversesEnd)
{
    BuildTraverse(FieldTraverseOpened);
    Importer->KnownPoints = {{-5, 300, NaN, "K1"}};
    AnswerAimingPoints(mrOk, {{a::EndIndex, "1"}});
    Importer->Execute();
    EXPECT_EQ(NumberOf(AimingEnd().Get()), "K1");
    EXPECT_NEAR(PositionOf(AimingEnd().Get()).X, -5, 1e-9);
    EXPECT_NEAR(PositionOf(AimingEnd().Get()).Y, 300, 1e-9);
}

// A known back sight keeps the first leg's direction, whichever way the
// angles are counted.
class KnownStart : public ImportFinish, public testing::WithParamInterface<bool> {};

TEST_P(KnownStart, TheFirstLegKeepsItsDirection)
{
    BuildTraverse(FieldTraverseHanging, GetParam());
    Importer->KnownPoints = {{-300, 400, NaN, "K1"}};
    OleCall(Book, &IGeodesyBook::Recalculate);
    const double before = AngleOf(Station(T.Get(), 0).Get(), &ICustomSurveyPoint::Get_DirAngle);
    AnswerAimingPoints(mrOk, {{a::StartIndex, "1"}});
    Importer->Execute();
    EXPECT_EQ(Answers.FormRequest("TEndAimingPointSelectForm").Fields.at(a::EndVisible), "0");
    EXPECT_EQ(NumberOf(AimingBegin().Get()), "K1");
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).X, -300, 1e-9);
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).Y, 400, 1e-9);
    EXPECT_NEAR(Turns(AngleOf(Station(T.Get(), 0).Get(), &ICustomSurveyPoint::Get_DirAngle), before), 0, 1e-5);
    EXPECT_NEAR(PositionOf(Station(T.Get(), 1).Get()).Y, 200, 1e-3);
    // A hanging traverse keeps its end.
    EXPECT_EQ(StationCount(T.Get()), 2);
}

INSTANTIATE_TEST_SUITE_P(RightAndLeft, KnownStart, testing::Bool());

TEST_F(ImportFinish, ASurveyPointChosenAsStartBecomesTheBeginAimingPoint)
{
    BuildTraverse(FieldTraverseHanging);
    AnswerAimingPoints(mrOk, {{a::StartIndex, "1"}});
    OleCall(Book, &IGeodesyBook::Recalculate);
    // B, seen from A, is also a station: the station's position is taken.
    Importer->Execute();
    EXPECT_EQ(NumberOf(AimingBegin().Get()), "B");
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).Y, 100, 1e-6);
}

TEST_F(ImportFinish, AClosedTraverseAimedAtItsFirstStationGetsTheDifferenceOfTheAngles)
{
    BuildTraverse(FieldTraverseClosed);
    // The last survey sees B, named like the first station, at 100 deg.
    const ComPtr<ISurveyPoint> b = Observe(LastSurvey().Get(), "B", 100 * Deg, 100);
    AnswerAimingPoints(mrOk, {{a::EndIndex, "4"}});
    Importer->Execute();
    // C's sight of A, the begin point, is the loop's closing leg: it reaches
    // a station A, which merges into the end, and C stays a station.
    EXPECT_EQ(StationNames(T.Get()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(NumberOf(End().Get()), "A");
    EXPECT_NEAR(Turns(LastStationHorzAngle(), (100 - 270) * Deg), 0, 1e-9);
}

TEST_F(ImportFinish, AClosedTraverseAimedAtItsBeginAimingPointTakesThatAngle)
{
    BuildTraverse(FieldTraverseClosed);
    SetNumber(AimingBegin().Get(), "P1");
    AnswerAimingPoints(mrOk, {{a::EndIndex, "1"}});
    Importer->Execute();
    EXPECT_NEAR(Turns(LastStationHorzAngle(), 90 * Deg), 0, 1e-9);
}

TEST_F(ImportFinish, ALoopClosesOnItsBeginAimingPoint)
{
    BuildTraverse(FieldTraverseLocked);
    // The first survey saw C too.
    Observe(Survey(T.Get(), 0).Get(), "C", 200 * Deg, 80);
    OleCall(Station(T.Get(), 1), &IFieldTraversePoint::Set_InstrumentHeight, 1.5);
    OleCall(Book, &IGeodesyBook::Recalculate);
    const TPointXY c = PositionOf(SurveyPoint(Survey(T.Get(), 0).Get(), 1).Get());
    Importer->Execute();
    EXPECT_EQ(Answers.FormCount("TEndAimingPointSelectForm"), 0);
    EXPECT_EQ(NumberOf(AimingBegin().Get()), "C");
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).X, c.X, 1e-6);
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).Y, c.Y, 1e-6);
    const ComPtr<ISurvey> first = Survey(T.Get(), 0);
    EXPECT_TRUE(SamePoint(OleGet(first, &ISurvey::Get_FromStation).Get(), Begin().Get()));
    EXPECT_TRUE(SamePoint(OleGet(first, &ISurvey::Get_AimingStation).Get(), AimingBegin().Get()));
    EXPECT_TRUE(SamePoint(OleGet(Survey(T.Get(), 1), &ISurvey::Get_AimingStation).Get(), Begin().Get()));
    EXPECT_EQ(StationCount(T.Get()), 1);
    EXPECT_EQ(OleGet(End(), &IFieldTraversePoint::Get_InstrumentHeight), 1.5);
    // The last survey's observation of A.
    EXPECT_NEAR(Turns(LastStationHorzAngle(), 90 * Deg), 0, 1e-9);
}

TEST_F(ImportFinish, ALoopOfOneSurveyStillEnds)
{
    Importer->CurrentTraverse = Importer->NewTraverse(false);
    T = Importer->CurrentTraverse;
    OleCall(T, &IFieldTraverse::Set_FieldTraverseType, FieldTraverseLocked);
    Get("A");
    Observe(Importer->CurrentSurvey.Get(), "B", 270 * Deg, 100);
    Observe(Importer->CurrentSurvey.Get(), "A", 45 * Deg, 10);
    const ComPtr<IFieldTraversePoint> b = OleGet(T, &IFieldTraverse::AddStation);
    SetNumber(b.Get(), "B");
    OleCall(b, &IFieldTraversePoint::Set_InstrumentHeight, 1.6);
    ASSERT_EQ(SurveyCount(T.Get()), 1);
    Importer->KnownPoints = {{1000, 2000, NaN, "P5"}};
    Importer->Execute();
    EXPECT_EQ(NumberOf(AimingBegin().Get()), "B");
    EXPECT_EQ(StationCount(T.Get()), 0);
    EXPECT_EQ(OleGet(End(), &IFieldTraversePoint::Get_InstrumentHeight), 1.6);
    // B, the last vertex, was never set up: no sight of it closes the angles.
    EXPECT_TRUE(IsUndefined(LastStationHorzAngle()));
}

TEST_F(ImportFinish, ATraverseWithoutAdjoiningAnglesClosesOnItsBeginPointsName)
{
    BuildTraverse(FieldTraverseWithoutAdjoining);
    OleCall(Book, &IGeodesyBook::Recalculate);
    SetNumber(Station(T.Get(), 1).Get(), "A");
    OleCall(Station(T.Get(), 1), &IFieldTraversePoint::Set_InstrumentHeight, 1.2);
    Importer->Execute();
    EXPECT_EQ(StationCount(T.Get()), 1);
    EXPECT_EQ(NumberOf(End().Get()), "A");
    EXPECT_EQ(OleGet(End(), &IFieldTraversePoint::Get_InstrumentHeight), 1.2);
    EXPECT_NEAR(PositionOf(End().Get()).X, 0, 1e-9);
    EXPECT_NEAR(PositionOf(End().Get()).Y, 0, 1e-9);
    EXPECT_EQ(OleGet(End(), &IGeoPoint::Get_Height), 0);
}

TEST_F(ImportFinish, TheNorthTargetEndsDueNorth)
{
    BuildTraverse(FieldTraverseHanging);
    // The first survey, at A, sees N at direction 30 deg.
    Observe(Survey(T.Get(), 0).Get(), "N", 330 * Deg, 50);
    OleCall(Book, &IGeodesyBook::Recalculate);
    const ComPtr<ISurveyPoint> n = SurveyPoint(Survey(T.Get(), 0).Get(), 1);
    ASSERT_NEAR(AngleOf(n.Get(), &ICustomSurveyPoint::Get_DirAngle), 30 * Deg, 1e-9);
    Importer->Stations.Add("A", 1);
    Importer->Targets.Add("B", 0);
    Importer->Targets.Add("N", 0);
    Importer->NorthTarget = 1;
    AnswerAimingPoints(mrCancel);
    Importer->Execute();
    EXPECT_NEAR(Turns(AngleOf(n.Get(), &ICustomSurveyPoint::Get_DirAngle), 0), 0, 1e-5);
    EXPECT_NEAR(PositionOf(n.Get()).X, 50, 1e-3);
    EXPECT_NEAR(PositionOf(n.Get()).Y, 0, 1e-3);
}

// The value of tests/data/import_fit.py.
TEST_F(ImportFinish, AStationWithoutCoordinatesIsPlacedFromAKnownPointItSaw)
{
    BuildTraverse(FieldTraverseHanging);
    Importer->KnownPoints = {{1000, 2000, NaN, "P5"}};
    // A survey at B, which gets no coordinates: it saw P5 100 m away, due east.
    const ComPtr<IFieldTraversePoint> b = Station(T.Get(), 0);
    const ComPtr<ISurvey> survey = OleGet(T, &IFieldTraverse::AddSurvey);
    OleCall(survey, &ISurvey::Set_FromStation, b.Get());
    const ComPtr<ISurveyPoint> p5 = OleGet(survey, &ISurvey::AddSurveyPoint);
    SetNumber(p5.Get(), "P5");
    OleCall(p5, &ICustomSurveyPoint::Set_Length, 100.0);
    SetRadians(OleGet(p5, &ICustomSurveyPoint::Get_VertAngle).Get(), 0);
    SetRadians(OleGet(p5, &ICustomSurveyPoint::Get_DirAngle).Get(), 90 * Deg);
    OleCall(b, &ICustomSurveyPoint::Set_Length, NaN);
    AnswerAimingPoints(mrCancel);
    Importer->Execute();
    EXPECT_NEAR(PositionOf(b.Get()).X, 1000, 1e-9);
    EXPECT_NEAR(PositionOf(b.Get()).Y, 1900, 1e-9);
}

TEST_F(ImportFinish, TheBeginAimingPointIsPlacedFromItsOwnStationsObservationOfTheBeginPoint)
{
    Importer->CurrentTraverse = Importer->NewTraverse(false);
    T = Importer->CurrentTraverse;
    SetNumber(Begin().Get(), "B");
    SetNumber(AimingBegin().Get(), "A");
    // A station named like the begin aiming point, 50 m from B at a right
    // angle of 90 deg, saw B along its back sight, while the traverse still
    // looked north; then the begin aiming point lost its coordinates.
    const ComPtr<IFieldTraversePoint> a = OleGet(T, &IFieldTraverse::AddStation);
    SetNumber(a.Get(), "A");
    OleCall(a, &ICustomSurveyPoint::Set_Length, 50.0);
    SetRadians(OleGet(a, &ICustomSurveyPoint::Get_HorzAngle).Get(), 90 * Deg);
    SetRadians(OleGet(a, &ICustomSurveyPoint::Get_VertAngle).Get(), 0);
    const ComPtr<ISurvey> survey = OleGet(T, &IFieldTraverse::AddSurvey);
    OleCall(survey, &ISurvey::Set_FromStation, a.Get());
    OleCall(survey, &ISurvey::Set_AimingStation, Begin().Get());
    Observe(survey.Get(), "B", 0, 50);
    SetXY(AimingBegin().Get(), NaN, NaN);
    Importer->ResolveAimingBeginPoints();
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).X, 0, 1e-6);
    EXPECT_NEAR(PositionOf(AimingBegin().Get()).Y, -50, 1e-6);
}

} // namespace
