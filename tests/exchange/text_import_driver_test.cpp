// Stations and pickets read from text files into a real book: the row
// values, modes 1 and 2, the special points taken from the file, the
// instrument height estimate, coordinates that stand where the file puts
// them, and the command end to end.

#include "exchange/text_import_driver.h"

#include "exchange/geo_import_options.h"
#include "exchange/geodesy_import_frame.h"
#include "exchange/import_text_wizard.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/values.h"
#include "platform/files/memory_stream.h"
#include "platform/system/registry.h"
#include "survey/survey_point.h"

#include "gui_application_environment.h"
#include "import_test_host.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "survey/book_bytes.h"
#include "survey/settled_book.h"
#include "survey_column_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr double Deg = M_PI / 180;

class TextImport : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // A reader over Text whose blank-separated columns carry Types, and a
    // frame with the command's roles.
    void Prepare(const std::string& Text, const std::vector<int>& Types)
    {
        const std::string file = Path("rows.txt");
        std::ofstream(file, std::ios::binary) << Text;
        Reader = std::make_unique<TImportTextEngine>(file);
        for (const char* caption : SurveyColumnCaptions)
            Reader->AddColumnType(caption, false);
        Reader->SetColCount(static_cast<int>(Types.size()));
        for (size_t c = 0; c < Types.size(); ++c)
            Reader->SetColType(static_cast<int>(c), Types[c]);
        Frame = std::make_unique<TImportFrameState>(Reader.get());
        Frame->NumberType = tNumber;
        Frame->MeasuredAngleType = tMeasured;
        Frame->DirAngleType = tDir;
        Frame->VertAngleType = tVert;
        Frame->LengthType = tLength;
        Frame->YType = tY;
        Frame->XType = tX;
        Frame->HeightType = tHeight;
        Frame->StaffHeightType = tStaff;
    }

    TImportTestHost Host;
    std::unique_ptr<TImportTextEngine> Reader;
    std::unique_ptr<TImportFrameState> Frame;
};

const std::vector<int> StationColumns = {tNumber, tX, tY, tHeight, tDir, tLength, tVert, tStaff};

// Three rows on level ground: 1 at (1000, 2000), 100 m along 90 degrees to
// 2 at (1000, 2100), 50 m along 0 degrees to 3 at (1050, 2100).
const char* const ThreeStations = "1 1000 2000 100 0 0 0 1.5\r\n"
                                  "2 1000 2100 100 90 100 0 1.5\r\n"
                                  "3 1050 2100 100 0 50 0 1.5\r\n";

TEST_F(TextImport, StationsIntoANewTraverse)
{
    Prepare(ThreeStations, StationColumns);
    Frame->SetTraverseKind(4);
    Frame->BegPChecked = true;
    ImportStations(Host, *Reader, *Frame);
    TFieldTraverse* t = Host.Active;
    ASSERT_TRUE(t);
    EXPECT_EQ(Host.Book->GetFieldTraverseCount(), 1);
    EXPECT_EQ(t->GetFieldTraverseType(), FieldTraverseHanging);
    EXPECT_EQ(t->BeginPoint->Number, "1");
    ASSERT_EQ(t->GetStationCount(), 3);
    EXPECT_EQ(t->GetStation(0)->Number, "2");
    EXPECT_EQ(t->GetStation(1)->Number, "3");
    EXPECT_EQ(t->GetStation(2)->Number, "");
    // The first station's angle is cleared: the begin point came from the file.
    EXPECT_TRUE(IsUndefined(t->GetStation(0)->HorzAngle));
    const TModelPoint p = t->GetStation(1)->GetCorrectedPosition();
    EXPECT_NEAR(p.X, 1050, 1e-6);
    EXPECT_NEAR(p.Y, 2100, 1e-6);
    // Level legs: the standing height is the staff height, 1.5.
    EXPECT_NEAR(t->BeginPoint->InstrumentHeight, 1.5, 1e-9);
    EXPECT_FALSE(Reader->IsImportOpen());
    EXPECT_GE(Host.Shown, 2);
    EXPECT_EQ(Host.GridUpdates, 1);
}

TEST_F(TextImport, NewTraverseOfThreeRows)
{
    Prepare(ThreeStations, StationColumns);
    ImportStations(Host, *Reader, *Frame);
    TFieldTraverse* t = Host.Active;
    ASSERT_EQ(t->GetStationCount(), 4);
    const char* names[] = {"1", "2", "3", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->GetStation(i)->Number, names[i]) << i;
}

TEST_F(TextImport, TheStandingHeightComesFromTheNextLeg)
{
    // 2 lies 100 m away at 1 degree of elevation, 1 m higher, under a
    // 1.5 m staff. Its coordinates are set before its vertical angle, so
    // the leg keeps their horizontal 100 cos 1 degree = 99.98476951563913 m
    // as its length: (101 - 100 + 1.5) - 99.98476951563913 sin 1 degree.
    Prepare("1 1000 2000 100 0 0 0 1.5\r\n2 1000 2099.98476951563913 101 90 100 1 1.5\r\n", StationColumns);
    ImportStations(Host, *Reader, *Frame);
    EXPECT_NEAR(Host.Active->GetStation(0)->InstrumentHeight, 0.7550251648749515, 1e-9);
}

TEST_F(TextImport, CoordinatesOrAnglesAndLengths)
{
    // The second row's coordinates lie half a metre off its measurements.
    const char* off = "1 1000 2000 100 0 0 0 1.5\r\n"
                      "2 1000.5 2100.5 100 90 100 0 1.5\r\n";
    for (const int prec : {0, 1}) {
        Prepare(off, StationColumns);
        Frame->BegPChecked = true;
        Frame->PrecItemIndex = prec;
        ImportStations(Host, *Reader, *Frame);
        const TModelPoint p = Host.Active->GetStation(0)->GetCorrectedPosition();
        // Half a metre apart; the recalculation keeps the angles to its own
        // precision, a few tenths of a millimetre here.
        EXPECT_NEAR(p.X, prec == 0 ? 1000.5 : 1000, 1e-3) << prec;
        EXPECT_NEAR(p.Y, prec == 0 ? 2100.5 : 2100, 1e-3) << prec;
    }
}

TEST_F(TextImport, LeftAnglesAndZenithDistances)
{
    Host.AddFieldTraverseExecute(nullptr);
    TFieldTraverse* horizon = Host.Active;
    Prepare("1 90 85\r\n", {tNumber, tMeasured, tVert});
    Frame->NewFieldTraverse = false;
    Frame->AddTofieldTraverse = true;
    Frame->LeftRightAnglesItemIndex = 1;
    Frame->VertAnglesItemIndex = 1;
    const TImportRow row = ReadImportRow(*Reader, *Frame);
    ASSERT_EQ(Reader->OpenImportFile(), 1);
    const TImportRow first = ReadImportRow(*Reader, *Frame);
    Reader->CloseImportFile();
    EXPECT_TRUE(IsUndefined(row.B));  // no line read yet
    EXPECT_NEAR(first.B, 270 * Deg, 1e-12);
    EXPECT_NEAR(StoredVertAngle(first.V, true, false), 5 * Deg, 1e-12);
    EXPECT_NEAR(ElevationAngle(first.V, true), 5 * Deg, 1e-12);
    EXPECT_NEAR(ElevationAngle(first.V, false), 85 * Deg, 1e-12);
    EXPECT_EQ(ElevationAngle(UndefinedValue, false), 0);

    ImportStations(Host, *Reader, *Frame);
    EXPECT_EQ(Host.Active, horizon);
    ASSERT_EQ(horizon->GetStationCount(), 2);
    EXPECT_NEAR(horizon->GetStation(0)->VertAngle, 5 * Deg, 1e-12);
    EXPECT_NEAR(horizon->GetStation(0)->HorzAngle, 270 * Deg, 1e-12);
}

TEST_F(TextImport, AddingToAMissingTraverseMakesANewOne)
{
    Prepare(ThreeStations, StationColumns);
    Frame->NewFieldTraverse = false;
    Frame->AddTofieldTraverse = true;
    ImportStations(Host, *Reader, *Frame);
    ASSERT_TRUE(Host.Active);
    EXPECT_EQ(Host.Active->GetStationCount(), 4);
}

struct FilePointsCase {
    bool BegAP, BegP, EndP, EndAP;
    int Kind;
    const char* AimingBegin;
    const char* Begin;
    const char* End;
    const char* AimingEnd;
    std::vector<std::string> Stations;  // with the empty last one
};

TEST_F(TextImport, FilePointsBecomeSpecialPoints)
{
    const FilePointsCase cases[] = {
        {false, false, false, false, 0, "", "", "", "", {"1", "2", "3", "4", ""}},
        {false, true, false, false, 0, "", "1", "", "", {"2", "3", "4", ""}},
        {true, true, false, false, 0, "1", "2", "", "", {"3", "4", ""}},
        {true, false, false, false, 0, "1", "", "", "", {"2", "3", "4", ""}},
        {false, false, false, true, 0, "", "", "", "4", {"1", "2", "3", ""}},
        {false, false, true, true, 0, "", "", "3", "4", {"1", "2", ""}},
        {true, true, true, true, 0, "1", "2", "3", "4", {""}},
        // Without adjoining angles there are no aiming points; a hanging
        // traverse has no end.
        {true, true, true, true, 3, "", "1", "4", "", {"2", "3", ""}},
        {true, true, true, true, 4, "1", "2", "", "", {"3", "4", ""}},
    };
    for (const FilePointsCase& c : cases) {
        Prepare("1 0 0 100\r\n2 0 100 100\r\n3 100 100 100\r\n4 100 0 100\r\n", {tNumber, tX, tY, tHeight});
        Frame->BegAPChecked = c.BegAP;
        Frame->BegPChecked = c.BegP;
        Frame->EndPChecked = c.EndP;
        Frame->EndAPChecked = c.EndAP;
        Frame->SetTraverseKind(c.Kind);
        ImportStations(Host, *Reader, *Frame);
        TFieldTraverse* t = Host.Active;
        EXPECT_EQ(t->AimingBeginPoint->Number, c.AimingBegin);
        EXPECT_EQ(t->BeginPoint->Number, c.Begin);
        EXPECT_EQ(t->EndPoint->Number, c.End);
        EXPECT_EQ(t->AimingEndPoint->Number, c.AimingEnd);
        std::vector<std::string> stations;
        for (int i = 0; i < t->GetStationCount(); ++i)
            stations.push_back(t->GetStation(i)->Number);
        EXPECT_EQ(stations, c.Stations) << c.BegAP << c.BegP << c.EndP << c.EndAP << " kind " << c.Kind;
    }
    // A one-row file: its station may become the begin point (n = 2 > 1),
    // never the aiming end (n = 2 is not above 2).
    Prepare("1 0 0 100\r\n", {tNumber, tX, tY, tHeight});
    Frame->BegPChecked = true;
    Frame->EndAPChecked = true;
    ImportStations(Host, *Reader, *Frame);
    EXPECT_EQ(Host.Active->BeginPoint->Number, "1");
    EXPECT_EQ(Host.Active->AimingEndPoint->Number, "");
}

TEST_F(TextImport, PicketsIntoANewSurveyWithTheEstimatedInstrumentHeight)
{
    Host.AddFieldTraverseExecute(nullptr);
    TFieldTraverse* t = Host.Active;
    t->AddSurvey()->Name = "A";
    TSurvey* second = t->AddSurvey();
    second->Name = "B";
    Prepare("p1 101.50 10 0 0\r\np2 101.52 10 0 0\r\np3 101.49 10 0 0\r\np4 101.51 10 0 0\r\n",
            {tNumber, tHeight, tLength, tVert, tStaff});
    Frame->PicketsItemIndex = 0;
    ImportPickets(Host, *Reader, *Frame);
    ASSERT_EQ(t->GetSurveyCount(), 3);
    TSurvey* s = t->GetSurvey(2);
    EXPECT_EQ(s->Name, "Съемка № 3");
    EXPECT_EQ(Host.ActiveSurvey, s);
    EXPECT_EQ(Host.SurveyListFills, 1);
    ASSERT_EQ(s->GetSurveyPointCount(), 4);
    EXPECT_EQ(s->GetSurveyPoint(3)->Number, "p4");
    // No standing station: no estimate.
    EXPECT_TRUE(std::isnan(s->InstrumentHeight));

    // Into the current survey standing on a station of height 100.
    t->BeginPoint->Position = {0, 0};
    t->BeginPoint->SetHeight(100);
    second->SetFromStation(t->BeginPoint.get());
    Host.ActiveSurvey = second;
    Prepare("p1 101.50 10 0 0\r\np2 101.52 10 0 0\r\np3 101.49 10 0 0\r\np4 101.51 10 0 0\r\n",
            {tNumber, tHeight, tLength, tVert, tStaff});
    Frame->PicketsItemIndex = 1;
    ImportPickets(Host, *Reader, *Frame);
    EXPECT_EQ(second->GetSurveyPointCount(), 4);
    // 1.49, 1.50, 1.51, 1.52: the upper middle one.
    EXPECT_FLOAT_EQ(static_cast<float>(second->InstrumentHeight), 1.51f);
}

// A picket row whose coordinates and measured angle disagree, into a
// survey standing on (1000, 2000) and aiming at (1100, 2000), the back
// direction 180 degrees: with "Координаты" the row's coordinates stand,
// and a recalculation of the traverse leaves the picket there (the angle
// kept to the second moves it less than a millimetre at 41 m); with "Углы
// и расстояния" the right angle of 90 degrees and the 50 m place it at
// 180 + 180 - 90 = 270 degrees, (1000, 1950).
TEST_F(TextImport, PicketCoordinatesOrItsAngleAndLength)
{
    for (const int prec : {0, 1}) {
        SCOPED_TRACE(prec);
        Host.AddFieldTraverseExecute(nullptr);
        TFieldTraverse* t = Host.Active;
        t->BeginPoint->Position = {1000, 2000};
        t->AimingBeginPoint->Position = {1100, 2000};
        TSurvey* survey = t->AddSurvey();
        survey->SetFromStation(t->BeginPoint.get());
        survey->AimingStation = t->AimingBeginPoint.get();
        Host.ActiveSurvey = survey;
        Prepare("5 1010 1960 90 50\r\n", {tNumber, tX, tY, tMeasured, tLength});
        Frame->PicketsItemIndex = 1;
        Frame->PrecItemIndex = prec;
        ImportPickets(Host, *Reader, *Frame);
        ASSERT_EQ(survey->GetSurveyPointCount(), 1);
        TSurveyPoint* p = survey->GetSurveyPoint(0);
        const TModelPoint expected = prec == 0 ? TModelPoint{1010, 1960} : TModelPoint{1000, 1950};
        EXPECT_NEAR(p->GetPosition().X, expected.X, 1e-6);
        EXPECT_NEAR(p->GetPosition().Y, expected.Y, 1e-6);
        t->Recalculate(t->BeginPoint.get());
        EXPECT_NEAR(p->GetPosition().X, expected.X, 1e-3);
        EXPECT_NEAR(p->GetPosition().Y, expected.Y, 1e-3);
    }
}

// The book saved and opened again, worked out as opening it does.
std::unique_ptr<TGeodesyBook> Reopened(const TGeodesyBook& Book)
{
    TMemoryStream stream;
    Book.SaveToStream(stream);
    stream.SetPosition(0);
    auto book = std::make_unique<TGeodesyBook>();
    book->LoadFromStream(stream);
    RecalculateBook(*book);
    return book;
}

// A list of stations as a file gives it: number, X, Y, height.
struct TFileStation {
    std::string Name;
    double X, Y, H;
};

std::string FileText(const std::vector<TFileStation>& Stations)
{
    std::string text;
    char line[128];
    for (const TFileStation& s : Stations) {
        std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f\r\n", s.Name.c_str(), s.X, s.Y, s.H);
        text += line;
    }
    return text;
}

// 300 stations on legs of 40 to 80 m, turning and rising or falling by up
// to a metre from leg to leg, at the millimetres a file holds.
std::vector<TFileStation> LongList()
{
    std::vector<TFileStation> stations;
    double x = 6000, y = 4000, h = 150, direction = 0.3;
    for (int i = 0; i < 300; ++i) {
        stations.push_back({"Ст" + std::to_string(i + 1), std::round(x * 1000) / 1000, std::round(y * 1000) / 1000,
                            std::round(h * 1000) / 1000});
        direction += 0.35 * std::sin(i * 1.7);
        const double leg = 60 + 20 * std::sin(i * 0.9);
        x += leg * std::cos(direction);
        y += leg * std::sin(direction);
        h += std::cos(i * 2.3);
    }
    return stations;
}

// Every named point of Traverse stands where the file put it: the special
// points, which keep the place they are given, to a nanometre, the stations
// to Tolerance metres.
void ExpectFilePlaces(TFieldTraverse& Traverse, const std::vector<TFileStation>& File, double Tolerance,
                      const std::string& When)
{
    size_t found = 0;
    Traverse.ForEachPoint([&](TCustomGeoPoint* Point) {
        auto* p = static_cast<TTraversePoint*>(Point);
        const auto given = std::find_if(File.begin(), File.end(),
                                        [p](const TFileStation& s) { return s.Name == p->Number; });
        if (p->Number.empty() || given == File.end())
            return;
        ++found;
        const double tolerance = p->KeepsGivenPlace() ? 1e-9 : Tolerance;
        EXPECT_NEAR(p->GetCorrectedX(), given->X, tolerance) << When << ": " << p->Number;
        EXPECT_NEAR(p->GetCorrectedY(), given->Y, tolerance) << When << ": " << p->Number;
        // The aiming end point gives a direction only; no height.
        if (p->Role != prAimingEndPoint) {
            EXPECT_NEAR(p->GetCorrectedH(), given->H, tolerance) << When << ": " << p->Number;
        }
    });
    EXPECT_EQ(found, File.size()) << When;
}

// Stations whose coordinates a file gives with "Координаты" stand where the
// file puts them, after the import's recalculation and after a save and a
// reopen: a connecting traverse whose four known points and one station the
// file gives, with each leg's vertical angle worked from the file's heights
// (so that no leg is shortened by its height difference twice) and no
// misclosure; and 300 stations whose begin point the file gives, or none of
// whose special points it gives.
TEST_F(TextImport, FileCoordinatesStandAsTheStationsFileGivesThem)
{
    const std::vector<TFileStation> five = {{"A1", 5000.000, 3000.000, 120.000},
                                            {"A2", 5123.456, 3077.890, 121.500},
                                            {"A3", 5201.234, 3210.987, 119.250},
                                            {"A4", 5150.111, 3355.555, 118.000},
                                            {"A5", 5033.333, 3401.010, 117.125}};
    struct TCase {
        const char* What;
        std::vector<TFileStation> File;
        bool BegAP, BegP, EndP, EndAP;
        double Tolerance;
    };
    const TCase cases[] = {
        {"the connecting traverse", five, true, true, true, true, 0.5e-3},
        {"300 stations from their begin point", LongList(), false, true, false, false, 1e-3},
        {"300 stations, no special point in the file", LongList(), false, false, false, false, 1e-3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Prepare(FileText(c.File), {tNumber, tX, tY, tHeight});
        Frame->BegAPChecked = c.BegAP;
        Frame->BegPChecked = c.BegP;
        Frame->EndPChecked = c.EndP;
        Frame->EndAPChecked = c.EndAP;
        ImportStations(Host, *Reader, *Frame);
        TFieldTraverse* t = Host.Active;
        ExpectFilePlaces(*t, c.File, c.Tolerance, "imported");
        ExpectSettled(*Host.Book);
        const auto reopened = Reopened(*Host.Book);
        ExpectFilePlaces(*reopened->GetFieldTraverse(Host.Book->IndexOfFieldTraverse(t)), c.File, c.Tolerance,
                         "reopened");
    }
    // The connecting traverse closes on its known points: A2-A3 falls 2.25 m
    // over 154.156507 m, elevation atan2(-2.25, 154.156507), slope
    // 154.172926 m (by hand).
    const TFieldTraverse* connecting = Host.Book->GetFieldTraverse(0);
    const TTraversePoint* a3 = connecting->GetStation(0);
    EXPECT_NEAR(a3->VertAngle, -0.014594520137, 1e-11);
    EXPECT_NEAR(a3->Length, 154.172926, 1e-6);
    EXPECT_LT(connecting->AbsLengthDiscrepancy, 1e-3);
    EXPECT_LT(std::fabs(connecting->AngleDiscrepancy), Deg / 3600);
}

// Pickets whose coordinates and heights a file gives with "Координаты",
// added to a survey standing on a station, stand where the file puts them
// after a save and a reopen, and the book saved again is the same, byte for
// byte. The survey stands on (1000, 2000) at height 100 with an instrument
// height of 1.6 and aims at (1100, 2000); the pickets, under a 2 m staff,
// lie 300, 900, 1500 and 3000 m off (by hand).
TEST_F(TextImport, FileCoordinatesStandAsThePicketsFileGivesThem)
{
    Host.AddFieldTraverseExecute(nullptr);
    TFieldTraverse* t = Host.Active;
    t->BeginPoint->SetPosition({1000, 2000});
    t->BeginPoint->SetHeight(100);
    t->AimingBeginPoint->SetPosition({1100, 2000});
    TSurvey* survey = t->AddSurvey();
    survey->SetFromStation(t->BeginPoint.get());
    survey->AimingStation = t->AimingBeginPoint.get();
    survey->InstrumentHeight = 1.6;
    Host.ActiveSurvey = survey;
    const std::vector<TFileStation> pickets = {{"p1", 1286.428, 2089.212, 104.250},
                                               {"p2", 504.567, 2751.363, 87.500},
                                               {"p3", 380.343, 633.975, 131.750},
                                               {"p4", 2972.126, -260.690, 62.000}};
    std::string text;
    for (const TFileStation& p : pickets)
        text += p.Name + " " + std::to_string(p.X) + " " + std::to_string(p.Y) + " " + std::to_string(p.H) + " 2\r\n";
    Prepare(text, {tNumber, tX, tY, tHeight, tStaff});
    Frame->PicketsItemIndex = 1;
    ImportPickets(Host, *Reader, *Frame);
    ASSERT_EQ(survey->GetSurveyPointCount(), 4);

    const TBytes saved = BytesOf(*Host.Book);
    const auto reopened = Reopened(*Host.Book);
    const TSurvey* again = reopened->GetFieldTraverse(0)->GetSurvey(0);
    for (size_t i = 0; i < pickets.size(); ++i) {
        TSurveyPoint* p = again->GetSurveyPoint(int(i));
        EXPECT_NEAR(p->GetCorrectedX(), pickets[i].X, 1e-4) << p->Number;
        EXPECT_NEAR(p->GetCorrectedY(), pickets[i].Y, 1e-4) << p->Number;
        EXPECT_NEAR(p->GetCorrectedH(), pickets[i].H, 1e-4) << p->Number;
    }
    EXPECT_TRUE(BytesOf(*reopened) == saved);
}

TEST_F(TextImport, PicketsOfUnknownHeightStayOutOfTheInstrumentHeight)
{
    const double none = NaN;
    struct TCase {
        std::vector<double> Heights;  // of the pickets, 10 m level sights with target height 0
        bool FallBackToStation;
        double InstrumentHeight;      // NaN: none
    };
    // The station stands at height 100 with instrument height 1.7: a picket
    // at 101.5 gives 1.5.
    const TCase cases[] = {
        {{101.50, none, 101.49, 101.52}, false, 1.50},  // 1.49, 1.50, 1.52: the middle one
        {{101.60, none}, false, 1.60},
        {{none, none}, false, none},
        {{none, none}, true, 1.7},
    };
    for (const TCase& c : cases) {
        Host.AddFieldTraverseExecute(nullptr);
        TFieldTraverse* t = Host.Active;
        t->BeginPoint->Position = {0, 0};
        t->BeginPoint->SetHeight(100);
        t->BeginPoint->InstrumentHeight = 1.7;
        TSurvey* s = t->AddSurvey();
        s->SetFromStation(t->BeginPoint.get());
        s->InstrumentHeight = NaN;
        for (const double h : c.Heights) {
            auto point = std::make_unique<TSurveyPoint>(s, Host.Book.get());
            point->Length = 10;
            point->VertAngle = 0;
            point->VaneHeight = 0;
            point->Height = h;
            s->SurveyPoints.push_back(std::move(point));
        }
        EstimateSurveyInstrumentHeight(*s, c.FallBackToStation);
        if (std::isnan(c.InstrumentHeight))
            EXPECT_TRUE(std::isnan(s->InstrumentHeight)) << s->InstrumentHeight;
        else
            EXPECT_FLOAT_EQ(static_cast<float>(s->InstrumentHeight), static_cast<float>(c.InstrumentHeight));
    }
}

TEST_F(TextImport, APicketImportThatFailsPartWayMarksTheBookModified)
{
    struct TCase {
        bool IntoCurrentSurvey;
        const char* Rows;  // the angle of "x" fails
        bool Modified;
    };
    const TCase cases[] = {
        {false, "p1 10\r\np2 x\r\n", true},
        {false, "p1 x\r\n", true},   // the survey made for the import stays
        {true, "p1 10\r\np2 x\r\n", true},
        {true, "p1 x\r\n", false},   // nothing written
    };
    for (const TCase& c : cases) {
        Host.AddFieldTraverseExecute(nullptr);
        Host.ActiveSurvey = Host.Active->AddSurvey();
        Host.Book->SetModified(false);
        Prepare(c.Rows, {tNumber, tDir});
        Frame->SetColExpression(tDir, "Val(#)");
        Frame->PicketsItemIndex = c.IntoCurrentSurvey ? 1 : 0;
        EXPECT_THROW(ImportPickets(Host, *Reader, *Frame), EAngleError);
        EXPECT_FALSE(Reader->IsImportOpen());
        EXPECT_EQ(Host.Book->GetModified(), c.Modified) << c.IntoCurrentSurvey << " " << c.Rows;
    }
}

// Every mode keeps what it wrote before a refused row and marks the book,
// so nothing is lost on close without a question; a run that wrote nothing
// leaves the mark alone. The file's third row has an angle that is none.
TEST_F(TextImport, WhatAFailedImportWroteStaysAndMarksTheBook)
{
    struct TCase {
        TImportMode Mode;
        bool NewTraverse;
        int Traverses;  // afterwards
        int Stations;   // of the traverse filled, the empty last one counted
        int Pickets;    // of the book
        bool Modified;
    };
    const TCase cases[] = {
        {imStations, false, 1, 3, 0, true},
        {imStations, true, 2, 3, 0, true},
        {imPickets, false, 1, 1, 2, true},
        // The first pass reads every row before anything is written: only
        // the traverse made for the import stays.
        {imStationsAndPickets, true, 2, 1, 0, true},
        {imStationsAndPickets, false, 1, 1, 0, false},
    };
    for (const TCase& c : cases) {
        TImportTestHost host;
        host.AddFieldTraverseExecute(nullptr);
        host.ActiveSurvey = host.Active->AddSurvey();
        host.Book->SetModified(false);
        Prepare("1 10\r\n2 20\r\n3 x\r\n", {tNumber, tDir});
        Frame->SetColExpression(tDir, "Val(#)");
        Frame->NewFieldTraverse = c.NewTraverse;
        Frame->AddTofieldTraverse = !c.NewTraverse;
        const auto run = [&] {
            switch (c.Mode) {
            case imStations: ImportStations(host, *Reader, *Frame); break;
            case imPickets: ImportPickets(host, *Reader, *Frame); break;
            case imStationsAndPickets: ImportStationsAndPickets(host, *Reader, *Frame); break;
            }
        };
        EXPECT_THROW(run(), EAngleError) << c.Mode;
        EXPECT_FALSE(Reader->IsImportOpen());
        int pickets = 0;
        for (int t = 0; t < host.Book->GetFieldTraverseCount(); ++t)
            for (int s = 0; s < host.Book->GetFieldTraverse(t)->GetSurveyCount(); ++s)
                pickets += host.Book->GetFieldTraverse(t)->GetSurvey(s)->GetSurveyPointCount();
        EXPECT_EQ(host.Book->GetFieldTraverseCount(), c.Traverses) << c.Mode << " " << c.NewTraverse;
        EXPECT_EQ(host.Active->GetStationCount(), c.Stations) << c.Mode << " " << c.NewTraverse;
        EXPECT_EQ(pickets, c.Pickets) << c.Mode;
        EXPECT_EQ(host.Book->GetModified(), c.Modified) << c.Mode << " " << c.NewTraverse;
    }
}

// Number, X, Y and height; the third row's X cannot be read.
const char* const MalformedX = "P1 100.00 200.00 10.00\r\n"
                               "P2 110.00 210.00 11.00\r\n"
                               "P3 1x0.00 220.00 12.00\r\n"
                               "P4 130.00 230.00 13.00\r\n"
                               "P5 140.00 240.00 14.00\r\n";

// The points the import wrote, in file order: the traverse's stations, the
// pickets of the survey made, or those of the survey collecting the rows
// that could not be placed (rows without length and direction).
std::vector<TCustomGeoPoint*> ImportedPoints(TImportTestHost& Host, TImportMode Mode)
{
    std::vector<TCustomGeoPoint*> points;
    TFieldTraverse* t = Host.Active;
    if (Mode == imStations) {
        for (int i = 0; i + 1 < t->GetStationCount(); ++i)
            points.push_back(t->GetStation(i));
        return points;
    }
    TSurvey* s = t->GetSurvey(t->GetSurveyCount() - 1);
    EXPECT_EQ(s->Name, Mode == imPickets ? "Съемка № 1" : "Точки с ошибками");
    for (int i = 0; i < s->GetSurveyPointCount(); ++i)
        points.push_back(s->GetSurveyPoint(i));
    return points;
}

std::vector<std::string> MessageTexts(const TScriptedResponder& Responder)
{
    std::vector<std::string> texts;
    for (const TModalRequest& request : Responder.Requests)
        if (request.Kind == TModalKind::MessageBox) {
            EXPECT_EQ(request.DialogType, mtWarning);
            texts.push_back(request.Text);
        }
    return texts;
}

// Every mode stores the rows as read, the unreadable X empty, and says
// once which cell it could not read; mode 3 reads the file twice.
TEST_F(TextImport, AnUnreadableNumberStaysEmptyAndIsReportedOnce)
{
    struct TCase {
        TImportMode Mode;
        int Prec;  // 0 "Координаты", 1 "Углы и расстояния"
    };
    const TCase cases[] = {{imStations, 0}, {imStations, 1}, {imPickets, 0}, {imStationsAndPickets, 0}, {imStationsAndPickets, 1}};
    for (const TCase& c : cases) {
        TImportTestHost host;
        if (c.Mode == imPickets)
            host.AddFieldTraverseExecute(nullptr);
        Prepare(MalformedX, {tNumber, tX, tY, tHeight});
        Frame->PrecItemIndex = c.Prec;
        Frame->PicketsItemIndex = 0;
        TScriptedResponder responder;
        // Mode 3 finds no station (no row has a length) and the station
        // selection is confirmed as it stands.
        responder.Answers.push_back({mrOk, {}});
        switch (c.Mode) {
        case imStations: ImportStations(host, *Reader, *Frame); break;
        case imPickets: ImportPickets(host, *Reader, *Frame); break;
        case imStationsAndPickets: ImportStationsAndPickets(host, *Reader, *Frame); break;
        }
        const std::vector<TCustomGeoPoint*> points = ImportedPoints(host, c.Mode);
        ASSERT_EQ(points.size(), 5u) << c.Mode << " " << c.Prec;
        for (int i = 0; i < 5; ++i) {
            const std::string at = std::to_string(c.Mode) + " " + std::to_string(c.Prec) + " P" + std::to_string(i + 1);
            EXPECT_EQ(points[i]->Number, "P" + std::to_string(i + 1)) << at;
            EXPECT_DOUBLE_EQ(points[i]->Height, 10 + i) << at;
            if (c.Mode == imStations) {
                // The stations keep the legs and angles their coordinates
                // give: without P3's X the legs into P3 and P4 are empty,
                // and so are the angles at P2, P3 and P4 (kept on the next
                // stations). The legs into P2 and P5 run 10 m along X and
                // 10 m along Y and rise 1 m: a slope of sqrt 201 =
                // 14.177446878757825 m.
                auto* station = static_cast<TTraversePoint*>(points[i]);
                EXPECT_EQ(std::isnan(station->Length), i == 0 || i == 2 || i == 3) << at;
                if (c.Prec == 0 && (i == 1 || i == 4)) {
                    EXPECT_NEAR(station->Length, 14.177446878757825, 1e-9) << at;
                }
                EXPECT_TRUE(IsUndefined(station->HorzAngle)) << at;
            } else {
                const TModelPoint p = points[i]->GetCorrectedPosition();
                if (i == 2)
                    EXPECT_TRUE(std::isnan(p.X)) << at << ": " << p.X;
                else
                    EXPECT_DOUBLE_EQ(p.X, 100 + 10 * i) << at;
                EXPECT_DOUBLE_EQ(p.Y, 200 + 10 * i) << at;
            }
        }
        EXPECT_EQ(MessageTexts(responder),
                  std::vector<std::string>{
                      "Не удалось прочитать как число: строка 3, столбец \"X\". Эти значения оставлены пустыми."})
            << c.Mode << " " << c.Prec;
    }
}

// The message names the cells by their line in the file, blank lines and
// the heading counted, and by their column's caption, left to right; it
// lists ten and counts the rest. Empty places ("-") are no error, and a
// file read in full says nothing.
TEST_F(TextImport, TheMessageListsTenUnreadableCellsAndCountsTheRest)
{
    // Cells that cannot be read, by line: 3 X and direction, 4 Y and
    // length, 7 all four, 8 X, 9 X, 11 Y and length: twelve.
    const char* rows = "Номер X Y Угол Длина\r\n"
                       "\r\n"
                       "A 1x0 200 abc 10\r\n"
                       "B 100 2y0 - 1O\r\n"
                       "   \r\n"
                       "C - - - -\r\n"
                       "D ? ? ? ?\r\n"
                       "E ?? 1 2 3\r\n"
                       "F 1..5 2 0 1\r\n"
                       "G 1 2 3 4\n"
                       "H 5 Y5 5 L5\r\n";
    Host.AddFieldTraverseExecute(nullptr);
    Prepare(rows, {tNumber, tX, tY, tDir, tLength});
    Reader->SetFirstLine(2);
    Frame->PicketsItemIndex = 0;
    TScriptedResponder responder;
    ImportPickets(Host, *Reader, *Frame);
    TSurvey* s = Host.Active->GetSurvey(0);
    ASSERT_EQ(s->GetSurveyPointCount(), 8);
    EXPECT_EQ(s->GetSurveyPoint(7)->Number, "H");
    EXPECT_DOUBLE_EQ(s->GetSurveyPoint(7)->Position.X, 5);
    EXPECT_TRUE(std::isnan(s->GetSurveyPoint(7)->Length));
    EXPECT_EQ(MessageTexts(responder),
              std::vector<std::string>{"Не удалось прочитать как число: строка 3, столбец \"X\"; строка 3, столбец "
                                       "\"Дир. угол\"; строка 4, столбец \"Y\"; строка 4, столбец \"Длина\"; строка "
                                       "7, столбец \"X\"; строка 7, столбец \"Y\"; строка 7, столбец \"Дир. угол\"; "
                                       "строка 7, столбец \"Длина\"; строка 8, столбец \"X\"; строка 9, столбец "
                                       "\"X\" и еще 2. Эти значения оставлены пустыми."});

    Prepare("A 100 200 - 10\r\nB - - 30 -\r\n", {tNumber, tX, tY, tDir, tLength});
    TScriptedResponder quiet;
    ImportPickets(Host, *Reader, *Frame);
    EXPECT_TRUE(quiet.Requests.empty());
}

TEST_F(TextImport, PicketsNeedASurvey)
{
    Host.AddFieldTraverseExecute(nullptr);
    Prepare("p1 1 2\r\n", {tNumber, tX, tY});
    Frame->PicketsItemIndex = 1;
    try {
        ImportPickets(Host, *Reader, *Frame);
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, "Не выбрана съемка для добавления пикетов");
    }
    EXPECT_EQ(CompareSingles(1.5f, 1.25f), 1);
    EXPECT_EQ(CompareSingles(1.25f, 1.5f), -1);
    EXPECT_EQ(CompareSingles(1.5f, 1.5f), 0);
}

TEST_F(TextImport, AFailingRowKeepsWhatWasWrittenAndClosesTheReader)
{
    Prepare("1 10\r\n2 20\r\n3 x\r\n4 40\r\n", {tNumber, tDir});
    // An angle column whose expression fails on the third row: its error
    // text is no angle.
    Frame->SetColExpression(tDir, "Val(#)");
    EXPECT_THROW(ImportStations(Host, *Reader, *Frame), EAngleError);
    EXPECT_FALSE(Reader->IsImportOpen());
    EXPECT_EQ(Host.GridUpdates, 1);
    EXPECT_EQ(Host.Active->GetStation(1)->Number, "2");
}

TEST_F(TextImport, TheCommandEndToEnd)
{
    // A saved setting: blank-separated number, X and Y from the first line.
    TGeoImportOptions setting;
    setting.Name = "XY";
    setting.Mask = "*.txt";
    setting.DataTypeRG_ItemIndex = 1;
    setting.FirstLineSe_Value = 1;
    setting.DelimeterCheck = dcBlanks;
    setting.ColCount = 3;
    setting.ColWidth = {5, 5, 5};
    setting.ColTypes = {tNumber, tX, tY};
    setting.TraverseOpt = toNewTraverse | toBeginStanding;
    setting.Save(*Host.Storage);
    const std::string file = Path("xy.txt");
    std::ofstream(file, std::ios::binary) << "A 10 20\r\nB 30 40\r\n";

    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {{"FileName", file}, {"FilterIndex", "3"}}});
    responder.Answers.push_back({mrOk, {}});
    ImportTextFile(Host, imStations);
    ASSERT_EQ(responder.Requests.size(), 2u);
    EXPECT_EQ(responder.Requests[0].Caption, "Импорт из текстового файла");
    EXPECT_EQ(responder.Requests[0].Text, "Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt|XY (*.txt)|*.txt");
    EXPECT_EQ(Host.ImportOpenDialog.FilterIndex, 3);
    ASSERT_TRUE(Host.Active);
    EXPECT_EQ(Host.Active->BeginPoint->Number, "A");
    ASSERT_EQ(Host.Active->GetStationCount(), 2);
    EXPECT_EQ(Host.Active->GetStation(0)->Number, "B");
    EXPECT_NEAR(Host.Active->GetStation(0)->GetCorrectedPosition().Y, 40, 1e-9);

    // The filter index is remembered; a cancelled dialog changes nothing.
    Host.ImportOpenDialog.FilterIndex = 0;
    TScriptedResponder cancel;
    ImportTextFile(Host, imStations);
    ASSERT_EQ(cancel.Requests.size(), 1u);
    EXPECT_EQ(cancel.Requests[0].Fields.at("FilterIndex"), "3");
    EXPECT_EQ(Host.Book->GetFieldTraverseCount(), 1);
}

// A saved setting with a column count no text line has fields for is
// refused with its message; the wizard then starts from its own defaults
// (delimited, one column for each of the nine survey types) and the
// setting stays as it is saved.
TEST_F(TextImport, ADamagedSettingIsRefusedAndTheWizardGoesOn)
{
    TGeoImportOptions setting;
    setting.Name = "Битая";
    setting.ColCount = 2;
    setting.Save(*Host.Storage);
    const std::string keyPath = "\\" + ImportSettingsKeyPath(*Host.Storage) + "\\Битая";
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(keyPath, false));
        registry.WriteString("ColCount", "2000000000");
    }
    const std::string file = Path("xy.txt");
    std::ofstream(file, std::ios::binary) << "A 10 20\r\n";

    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {{"FileName", file}, {"FilterIndex", "3"}}});
    responder.Answers.push_back({mrOk, {}});
    int wizardColumns = 0;
    int wizardDataType = 0;
    responder.BeforeAnswer = [&](const TModalRequest& request) {
        if (request.Kind != TModalKind::Form)
            return;
        const auto* wizard = ShownForm<TImportTextWizardWnd>();
        ASSERT_TRUE(wizard);
        wizardColumns = wizard->GetColCount();
        wizardDataType = wizard->Engine.DataType;
    };
    ImportTextFile(Host, imStations);
    ASSERT_EQ(responder.Requests.size(), 3u);
    EXPECT_EQ(responder.Requests[1].Kind, TModalKind::MessageBox);
    EXPECT_EQ(responder.Requests[1].DialogType, mtError);
    EXPECT_EQ(responder.Requests[1].Text,
              "Настройка импорта \"Битая\" повреждена: число столбцов 2000000000 больше допустимого (10000)");
    EXPECT_EQ(responder.Requests[2].Kind, TModalKind::Form);
    EXPECT_EQ(wizardColumns, 9);
    EXPECT_EQ(wizardDataType, 1);
    EXPECT_EQ(Host.Book->GetFieldTraverseCount(), 0);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(keyPath));
    EXPECT_EQ(registry.ReadString("ColCount"), "2000000000");
}

} // namespace
