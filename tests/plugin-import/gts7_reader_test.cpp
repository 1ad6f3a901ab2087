// The GTS-7 reader on small files (tests/data/gts7_worked.txt, its
// coordinates worked out by tests/data/gts7_worked.py).

#include "exchange/export_points.h"
#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/import_params_dialog.h"

#include "platform/text/date_time.h"
#include "platform/text/locale_format.h"
#include "typelib/additional_point_interfaces.h"

#include "import_test_support.h"

namespace {

namespace p = import_params_fields;

class Gts7Reader : public ReaderTest<TGTS7SurveyImports> {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        SetShortDateFormatOverride(TShortDateFormat{"DMY", '.'});
    }
    void TearDown() override
    {
        SetShortDateFormatOverride(std::nullopt);
        ReaderTest::TearDown();
    }
};

TEST_F(Gts7Reader, ReadsTheWorkedFile)
{
    // The file is worked out with right angles, chosen instead of the left
    // ones offered.
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "1"}, {p::PicketHorAngles, "0"}});
    Import(TestDataPath("gts7_worked.txt"));
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    // Level sights: angles from the horizon.
    EXPECT_EQ(params.Fields.at(p::VertAngles), "0");
    EXPECT_EQ(FieldList(params.Fields, p::StationItems, {}), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(FieldList(params.Fields, p::NorthItems, {}),
              (std::vector<std::string>{"(нет)", "P7 (ст. № A1)", "P8 (ст. № A2)"}));

    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(NameOf(t.Get()), "MY");
    EXPECT_EQ(OleGet(t, &IFieldTraverse::Get_Date).Value, EncodeDateTime({2024, 3, 25}));
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)));
    const ComPtr<IFieldTraversePoint> a1 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(a1.Get()), "A1");
    EXPECT_EQ(WideToUtf8(OleGet(a1, &IGeoPoint::Get_KindDescription)), "BENCH");
    EXPECT_EQ(OleGet(a1, &IFieldTraversePoint::Get_InstrumentHeight), 1.5);
    // Shifted onto the known P7.
    ExpectAt(a1.Get(), 3000, 5050);

    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"A2"});
    const ComPtr<IFieldTraversePoint> a2 = Station(t.Get(), 0);
    ExpectAt(a2.Get(), 2900, 5050);
    EXPECT_EQ(OleGet(a2, &ICustomSurveyPoint::Get_VaneHeight), 1.6);
    // The station record's code comes last.
    EXPECT_EQ(WideToUtf8(OleGet(a2, &IGeoPoint::Get_KindDescription)), "X");

    ASSERT_EQ(SurveyCount(t.Get()), 3);
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"A1", "BK_K1", "P7"}));
    const ComPtr<ISurveyPoint> bk = SurveyPoint(first.Get(), 0);
    EXPECT_EQ(OleGet(bk, &ICustomSurveyPoint::Get_VaneHeight), 1.6);
    const ComPtr<ISurveyPoint> p7 = SurveyPoint(first.Get(), 1);
    EXPECT_EQ(WideToUtf8(OleGet(p7, &IGeoPoint::Get_KindDescription)), "TREE");
    ExpectAt(p7.Get(), 3000, 5025);
    EXPECT_EQ(OleGet(p7, &IGeoPoint::Get_Height), 50);

    const ComPtr<ISurvey> last = Survey(t.Get(), 2);
    EXPECT_EQ(SurveyNames(last.Get()), (std::vector<std::string>{"A2", "P8"}));
    EXPECT_EQ(OleGet(last, &ISurvey::Get_InstrumentHeight), 1.45);
    const ComPtr<ISurveyPoint> p8 = SurveyPoint(last.Get(), 0);
    EXPECT_NEAR(AngleOf(p8.Get(), &ICustomSurveyPoint::Get_HorzAngle), 45.5 * Deg, 1e-12);
    EXPECT_NEAR(OleGet(p8, &ICustomSurveyPoint::Get_HorzLength), 12.345, 1e-9);
    // The book reads the height difference back between the points, with
    // the instrument (1.45) and target (1.70) heights: 0.25 + 1.45 - 1.70.
    EXPECT_NEAR(OleGet(p8, &ICustomSurveyPoint::Get_DH), 0, 1e-9);
    ExpectAt(p8.Get(), 2908.652725, 5041.194923);

    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    const ComPtr<IAdditionalPoint> known = OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0);
    EXPECT_EQ(NumberOf(known.Get()), "P7");
    ExpectAt(known.Get(), 3000, 5025);
}

// The head of a download with a backsight: station 1001 at X 2000, Y 4000
// (its XYZ record gives Y first), the backsight 1002 at X 2500, Y 4500, in
// the azimuth arctan(500 / 500) = 45 degrees, which the circle reads too:
// the instrument's clockwise circle reads azimuths. Worked by hand, each
// picket lies slope * sin(zenith distance) from 1001 in the azimuth of its
// reading: 100 read 74°39'01", 2.165 * sin 87°47'00" = 2.163380 m, at
// (2000 + 2.163380 cos 74.650278°, 4000 + 2.163380 sin 74.650278°) =
// (2000.572668, 4002.086208); 101 read 97°00'39", 3.243 * sin 87°49'49" =
// 3.240675 m, at (1999.604453, 4003.216445); 102 read 97°35'40",
// 3.202 * sin 61°33'11" = 2.815386 m, at (1999.627918, 4002.790690).
const std::vector<std::string> BacksightHead{
    "TopSURV v6.04(OnBoard)", "JOB     SURVEY2,", "INST    GPT-7000", "UNITS   M,D",
    "SCALE   1.000000,1.000000,0.000000", "DATE    15/03/07,09:44:26", "TEMP    20.0,1013.3",
    "STN     1001,0.000,", "XYZ     4000.000,2000.000,100.000", "BKB     1002,45.00000,45.00000",
    "XYZ     4500.000,2500.000,100.000", "BS      1002,0.000", "HV      45.00000,87.46350",
    "SS      100,0.000,epsarok", "SD      74.39010,87.47000,2.1650", "SS      101,0.000,epsarok",
    "SD      97.00390,87.49490,3.2430", "SS      102,0.000,epsarok", "SD      97.35400,61.33110,3.2020"};

TEST_F(Gts7Reader, ClockwiseReadingsAreOfferedAsLeftAngles)
{
    Import(WriteFile(BacksightHead));
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(params.Fields.at(p::DirHorAngles), "2");
    EXPECT_EQ(params.Fields.at(p::PicketHorAngles), "1");
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_TRUE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
    ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"1001", "BK_1002", "100", "101", "102"}));
    ExpectAt(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get(), 2000, 4000);
    // The backsight points in the azimuth of the known point it was aimed at.
    EXPECT_NEAR(AngleOf(SurveyPoint(survey.Get(), 0).Get(), &ICustomSurveyPoint::Get_DirAngle), 45 * Deg, 1e-9);
    ExpectAt(SurveyPoint(survey.Get(), 1).Get(), 2000.572668, 4002.086208);
    ExpectAt(SurveyPoint(survey.Get(), 2).Get(), 1999.604453, 4003.216445);
    ExpectAt(SurveyPoint(survey.Get(), 3).Get(), 1999.627918, 4002.790690);
}

// The backsight observation holds angles only: its picket has no distance
// and so no place, and the exports (the points with both coordinates) hold
// one point of each name: the known backsight BK_1002 at X 2500, Y 4500,
// height 100, as its "XYZ" record gives it, and not the picket beside it.
TEST_F(Gts7Reader, TheBacksightPicketHasNoPlaceOfItsOwn)
{
    Import(WriteFile(BacksightHead));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<ISurveyPoint> backsight = SurveyPoint(Survey(t.Get(), 0).Get(), 0);
    ASSERT_EQ(NumberOf(backsight.Get()), "BK_1002");
    EXPECT_TRUE(std::isnan(OleGet(backsight, &ICustomSurveyPoint::Get_Length)));
    EXPECT_FALSE(HasXY(backsight.Get()));
    EXPECT_TRUE(std::isnan(OleGet(backsight, &IGeoPoint::Get_Height)));

    auto* traverse = dynamic_cast<TFieldTraverse*>(&ModelFromHandle<TMeasuring>(OleGet(t, &IMeasuring::Get_Handle)));
    ASSERT_TRUE(traverse);
    for (const bool stations : {false, true}) {
        TPointExportChoice choice;
        choice.Stations = stations;
        std::map<std::string, std::vector<TExportedPoint>> exported;
        ForEachExportedPoint({traverse}, choice,
                             [&](const TExportedPoint& Point) { exported[Point.Point->GetDisplayName()].push_back(Point); });
        for (const auto& [name, points] : exported)
            EXPECT_EQ(points.size(), 1u + (stations && name == "1001")) << name;
        ASSERT_EQ(exported["BK_1002"].size(), 1u);
        const TExportedPoint& known = exported["BK_1002"].front();
        EXPECT_EQ(known.First, 2500);
        EXPECT_EQ(known.Second, 4500);
        EXPECT_EQ(known.Height, 100);
    }
}

// A set-up on T057 (Y 16555.077, X 8762.865, H 150.770, instrument 1.430)
// whose circle is not set to the bearing of its backsight T056 (bearing
// 264°56'20.2", read 204°02'20.2"; its XYZ record gives X 8755.102,
// Y 16467.420, H 151.183), with side shots at target height 2.000, in two
// files: the foresight to T058 after the side shots
// (tests/data/gts7_circle_not_on_bearing.txt) and before them
// (tests/data/gts7_foresight_first.txt). Worked by hand, each side shot lies
// slope * sin(zenith distance) from T057 in the direction bearing + reading
// - backsight reading, and 1.430 + slope * cos(zenith distance) - 2.000 above
// it: P05701 (read 9°18'00", 82°04'39", 18.2976 m) in 70°12'00" at
// (8769.004, 16572.129), H 152.722; P05702 (read 16°48'00", 85°11'23.4",
// 25.3352 m) in 77°42'00" at (8768.243, 16579.743), H 152.324. The real
// download's circle reads bearings (45° at the backsight): its side shots
// stand where the test above put them. The first set-up's backsight, with
// the coordinates of its XYZ record, is the begin aiming point it is
// turned from.
TEST_F(Gts7Reader, SideShotsAreTurnedFromTheirStationsBacksight)
{
    struct TPlaced {
        const char* Name;
        double X, Y, Height;
    };
    struct TCase {
        std::string File;
        TPlaced Backsight;
        std::vector<TPlaced> Shots;  // the survey's points after the backsight
    };
    const TPlaced t056{"T056", 8755.102, 16467.420, 151.183};
    const std::vector<TPlaced> pickets{{"P05701", 8769.004, 16572.129, 152.722},
                                       {"P05702", 8768.243, 16579.743, 152.324}};
    const TCase cases[] = {
        {TestDataPath("gts7_circle_not_on_bearing.txt"), t056, pickets},
        {TestDataPath("gts7_foresight_first.txt"), t056, pickets},
        {WriteFile(BacksightHead), {"1002", 2500, 4500, 100},
         {{"100", 2000.572668, 4002.086208, NaN}, {"101", 1999.604453, 4003.216445, NaN}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Import(c.File);
        ASSERT_EQ(TraverseCount(), 1);
        const ComPtr<IFieldTraverse> t = Traverse(0);
        const ComPtr<ILinkedGeoPoint> aiming = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
        EXPECT_EQ(NumberOf(aiming.Get()), c.Backsight.Name);
        ExpectAt(aiming.Get(), c.Backsight.X, c.Backsight.Y);
        EXPECT_EQ(OleGet(aiming, &IGeoPoint::Get_Height), c.Backsight.Height);

        // The side shots belong to the station they were measured from.
        const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
        EXPECT_EQ(NumberOf(OleGet(survey, &ISurvey::Get_FromStation).Get()),
                  NumberOf(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get()));
        ASSERT_GT(PointCount(survey.Get()), static_cast<int>(c.Shots.size()));
        EXPECT_EQ(NumberOf(SurveyPoint(survey.Get(), 0).Get()), std::string("BK_") + c.Backsight.Name);
        for (size_t i = 0; i < c.Shots.size(); ++i) {
            const TPlaced& shot = c.Shots[i];
            const ComPtr<ISurveyPoint> point = SurveyPoint(survey.Get(), static_cast<int>(i) + 1);
            ASSERT_EQ(NumberOf(point.Get()), shot.Name);
            const TPointXY p = PositionOf(point.Get());
            EXPECT_NEAR(p.X, shot.X, 0.005) << shot.Name;
            EXPECT_NEAR(p.Y, shot.Y, 0.005) << shot.Name;
            if (!std::isnan(shot.Height)) {
                EXPECT_NEAR(OleGet(point, &IGeoPoint::Get_Height), shot.Height, 0.005) << shot.Name;
            }
        }
        ExpectImportStaysInPlace(Book.Get());
    }
}

// Two set-ups: A (X 5000, Y 3000, H 100; instrument 1.500) backsights B at
// bearing 0 read 10°, sees C 100 m level at reading 70° and a side shot P1;
// at C (instrument 1.400) the backsight is the known D (X 5200, Y 3200,
// H 102) at bearing 37°05'19.2", the direction C -> D, read 200° + Turn, and
// the side shots Q1-Q3 follow with their readings turned as much. Without
// StationXyz C has no "XYZ" record of its own; without BacksightXyz D has
// none either and only the bearing orients the set-up.
std::vector<std::string> SecondSetUp(int Turn, bool StationXyz, bool BacksightXyz)
{
    const auto read = [Turn](int Degrees, const char* Rest) {
        return std::to_string(((Degrees + Turn) % 360 + 360) % 360) + Rest;
    };
    std::vector<std::string> lines{"JOB TWOSET", "UNITS M,D", "STN A,1.500,", "XYZ 3000.000,5000.000,100.000",
                                   "BKB B,0.00000,10.00000", "XYZ 3000.000,5100.000,101.000", "BS B,1.500",
                                   "HV 10.00000,89.25000", "FS C,1.500,", "SD 70.00000,90.00000,100.0000",
                                   "SS P1,1.800,pk", "SD 55.30000,89.00000,25.0000", "STN C,1.400,"};
    if (StationXyz)
        lines.push_back("XYZ 3086.603,5050.000,100.000");
    lines.push_back("BKB D,37.05192," + read(200, ".00000"));
    if (BacksightXyz)
        lines.push_back("XYZ 3200.000,5200.000,102.000");
    lines.insert(lines.end(), {"BS D,1.500", "HV " + read(200, ".00000,89.30000"), "SS Q1,1.800,pk",
                               "SD " + read(230, ".00000,88.00000,30.0000"), "SS Q2,1.800,pk",
                               "SD " + read(300, ".30150,91.15000,45.5000"), "SS Q3,2.000,pk",
                               "SD " + read(15, ".00000,90.00000,12.0000")});
    return lines;
}

// The side shots of the second set-up are turned from D, whatever the circle
// read there, and A and C stay where their records and A's foresight put
// them. Worked by hand: C = A + 100 m at 70° - 10° = (5050, 3086.603),
// height 100 + 1.5 - 1.5; each Q lies slope * sin(zenith) from C in the
// direction 37°05'19.2" + reading - 200°, 100 + 1.400 + slope * cos(zenith)
// - target above it: Q1 (230°, 88°, 30 m, 1.8) at 5061.672 / 3114.219 /
// 100.647, Q2 (300°30'15", 91°15', 45.5 m, 1.8) at 5016.412 / 3117.280 /
// 98.607, Q3 (15°, 90°, 12 m, 2.0) at 5039.833 / 3080.228 / 99.400.
TEST_F(Gts7Reader, ALaterSetUpIsTurnedFromTheBacksightItNames)
{
    struct TCase {
        int Turn;
        bool StationXyz, BacksightXyz;
    };
    const TCase cases[] = {{0, false, true}, {0, true, true},  {-200, true, true},
                           {100, true, true}, {0, true, false}, {100, false, false}};
    struct TPlaced {
        const char* Name;
        double X, Y, Height;
    };
    const TPlaced shots[] = {{"Q1", 5061.672, 3114.219, 100.647},
                             {"Q2", 5016.412, 3117.280, 98.607},
                             {"Q3", 5039.833, 3080.228, 99.400}};
    const auto expectAt = [](IGeoPoint* Point, const TPlaced& At) {
        const TPointXY p = PositionOf(Point);
        EXPECT_NEAR(p.X, At.X, 0.005) << At.Name;
        EXPECT_NEAR(p.Y, At.Y, 0.005) << At.Name;
        EXPECT_NEAR(OleGet(Point, &IGeoPoint::Get_Height), At.Height, 0.005) << At.Name;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.Turn << ", XYZ of C " << c.StationXyz << ", of D "
                                        << c.BacksightXyz);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Import(WriteFile(SecondSetUp(c.Turn, c.StationXyz, c.BacksightXyz)));

        const ComPtr<IFieldTraverse> t = Traverse(0);
        expectAt(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get(), {"A", 5000, 3000, 100});
        ASSERT_EQ(StationNames(t.Get()), std::vector<std::string>{"C"});
        expectAt(Station(t.Get(), 0).Get(), {"C", 5050, 3086.603, 100});

        // The set-up on C: the survey that holds the side shots stands on C
        // and aims at D.
        ComPtr<ISurvey> survey;
        for (int i = 0; i < TraverseCount(); ++i)
            for (int s = 0; s < SurveyCount(Traverse(i).Get()); ++s)
                if (PointCount(Survey(Traverse(i).Get(), s).Get()) == 4)
                    survey = Survey(Traverse(i).Get(), s);
        ASSERT_TRUE(survey);
        EXPECT_EQ(NumberOf(OleGet(survey, &ISurvey::Get_AimingStation).Get()), "D");
        ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"C", "BK_D", "Q1", "Q2", "Q3"}));
        for (int i = 0; i < 3; ++i)
            expectAt(SurveyPoint(survey.Get(), i + 1).Get(), shots[i]);
        // It is the survey of a traverse begun on C.
        ASSERT_EQ(TraverseCount(), 2);
        const ComPtr<IFieldTraverse> setUp = Traverse(1);
        const ComPtr<IFieldTraversePoint> begin = OleGet(setUp, &IFieldTraverse::Get_BeginPoint);
        EXPECT_TRUE(SamePoint(OleGet(begin, &ILinkedGeoPoint::Get_LinkedPoint).Get(), Station(t.Get(), 0).Get()));
        ASSERT_EQ(SurveyCount(setUp.Get()), 1);
        EXPECT_TRUE(SameMeasuring(Survey(setUp.Get(), 0).Get(), survey.Get()));
        ExpectImportStaysInPlace(Book.Get());
    }
}

// A connecting traverse A -> S1 -> C: A known at X 5000, Y 3000, H 100,
// with the known backsight B due north (bearing 0, read 10°); S1 100 m from
// A read 70° (direction 60°); at S1 (backsight A, read 0) a side shot P1
// 20 m away read 90° and C 120 m away read 170° (direction 50°); at C
// (backsight S1, read 0) a side shot Q1 10 m away read 90°. C's "XYZ" gives
// the control point it stands on, X 5127.165, Y 3178.508 and the height
// EndHeight. Level sights with the target at instrument height: every
// measured height is 100. Without BeginXyz neither A nor B has an "XYZ".
std::vector<std::string> ConnectingTraverse(bool BeginXyz, const std::string& EndHeight = "100.000")
{
    std::vector<std::string> lines{"JOB KNOWNEND", "UNITS M,D", "STN A,1.500,"};
    if (BeginXyz)
        lines.push_back("XYZ 3000.000,5000.000,100.000");
    lines.push_back("BKB B,0.00000,10.00000");
    if (BeginXyz)
        lines.push_back("XYZ 3000.000,5100.000,101.000");
    lines.insert(lines.end(), {"BS B,1.500", "HV 10.00000,89.25000", "FS S1,1.500,", "SD 70.00000,90.00000,100.0000",
                               "STN S1,1.500,", "BKB A,240.00000,0.00000", "BS A,1.500", "HV 0.00000,90.00000",
                               "SS P1,1.500,pk", "SD 90.00000,90.00000,20.0000", "FS C,1.500,",
                               "SD 170.00000,90.00000,120.0000", "STN C,1.500,", "XYZ 3178.508,5127.165," + EndHeight,
                               "BKB S1,230.00000,0.00000", "BS S1,1.500", "HV 0.00000,90.00000", "SS Q1,1.500,pk",
                               "SD 90.00000,90.00000,10.0000"});
    return lines;
}

struct TPlaced {
    const char* Name;
    double X, Y;
};

// Point at the place At, to 0.1 mm, at height 100.
void ExpectPlaced(IGeoPoint* Point, const TPlaced& At)
{
    const TPointXY p = PositionOf(Point);
    EXPECT_NEAR(p.X, At.X, 1e-4) << At.Name;
    EXPECT_NEAR(p.Y, At.Y, 1e-4) << At.Name;
    EXPECT_NEAR(OleGet(Point, &IGeoPoint::Get_Height), 100, 1e-9) << At.Name;
}

// The side shot of Traverse called Name.
ComPtr<ISurveyPoint> ShotNamed(IFieldTraverse* Traverse, const std::string& Name)
{
    for (int s = 0; s < SurveyCount(Traverse); ++s)
        for (int i = 0; i < PointCount(Survey(Traverse, s).Get()); ++i)
            if (ComPtr<ISurveyPoint> point = SurveyPoint(Survey(Traverse, s).Get(), i); NumberOf(point.Get()) == Name)
                return point;
    ADD_FAILURE() << "no side shot " << Name;
    return nullptr;
}

// A station's adjusted place.
void ExpectCorrected(IFieldTraversePoint* Station, const TPlaced& At)
{
    EXPECT_NEAR(OleGet(Station, &IFieldTraversePoint::Get_CorrectedX), At.X, 1e-4) << At.Name;
    EXPECT_NEAR(OleGet(Station, &IFieldTraversePoint::Get_CorrectedY), At.Y, 1e-4) << At.Name;
}

// The points the file places stay where it places them, and the known point
// a later station stands on is one the traverse reaches. Worked by hand
// (python3): S1 = A + 100 m at 60° = (5050, 3086.602540); measured,
// C = S1 + 120 m at 50° = (5127.134513, 3178.527874), 0.036392 m short of
// the known (5127.165, 3178.508): (+0.030487, -0.019874).
// - Hanging: nothing closes. P1 = S1 + 20 m at 240° + 90° =
//   (5067.320508, 3076.602540); Q1 = C + 10 m at 230° + 90° =
//   (5134.794958, 3172.099997).
// - Open: the compass rule gives S1 100/220 of the misclosure, at the book's
//   0.01 m: (+0.01, -0.01), S1 at (5050.01, 3086.592540); P1 20 m from it
//   at its direction to A + 90° = (5067.329142, 3076.590174); Q1 10 m from
//   the known C at its direction to S1 + 90° = (5134.824264, 3172.078717).
//   The misclosure shown is 0.036 m at 0.01 m: 0.04.
// - Without adjoining angles: the traverse turns about A by -0.009506° so
//   that C lies on the line to the known C (1.5 mm short of it: no
//   misclosure at 0.01 m): S1 at (5050.014367, 3086.594244), P1 at
//   (5067.333216, 3076.591371), Q1 at (5134.824384, 3172.078861).
TEST_F(Gts7Reader, ATraverseThatEndsOnAKnownPointKeepsItsKnownBegin)
{
    struct TCase {
        const char* Type;
        TPlaced S1, C, P1, Q1;
        double Misclosure;
    };
    const TPlaced measuredC{"C", 5127.134513, 3178.527874};
    const TCase cases[] = {
        {"4", {"S1", 5050, 3086.602540}, measuredC, {"P1", 5067.320508, 3076.602540}, {"Q1", 5134.794958, 3172.099997},
         NaN},
        {"0", {"S1", 5050.01, 3086.592540}, measuredC, {"P1", 5067.329142, 3076.590174},
         {"Q1", 5134.824264, 3172.078717}, 0.04},
        {"3", {"S1", 5050.014367, 3086.594244}, {"C", 5127.164130, 3178.506779}, {"P1", 5067.333216, 3076.591371},
         {"Q1", 5134.824384, 3172.078861}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.Type);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, c.Type}});
        Import(WriteFile(ConnectingTraverse(true)));

        const ComPtr<IFieldTraverse> t = Traverse(0);
        const ComPtr<IFieldTraversePoint> a = OleGet(t, &IFieldTraverse::Get_BeginPoint);
        EXPECT_EQ(PositionOf(a.Get()).X, 5000);
        EXPECT_EQ(PositionOf(a.Get()).Y, 3000);
        EXPECT_EQ(OleGet(a, &IGeoPoint::Get_Height), 100);
        const ComPtr<ILinkedGeoPoint> b = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
        EXPECT_EQ(PositionOf(b.Get()).X, 5100);
        EXPECT_EQ(PositionOf(b.Get()).Y, 3000);

        ExpectCorrected(Station(t.Get(), 0).Get(), c.S1);
        ExpectPlaced(ShotNamed(t.Get(), "P1").Get(), c.P1);
        ExpectPlaced(ShotNamed(t.Get(), "Q1").Get(), c.Q1);
        // The leg into C ends where the measurements put it.
        ExpectPlaced(Station(t.Get(), 1).Get(), c.C);
        if (std::isnan(c.Misclosure)) {
            EXPECT_EQ(StationNames(t.Get()), (std::vector<std::string>{"S1", "C"}));
        } else {
            EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"S1"});
            const ComPtr<IFieldTraversePoint> end = OleGet(t, &IFieldTraverse::Get_EndPoint);
            EXPECT_EQ(NumberOf(end.Get()), "C");
            EXPECT_EQ(PositionOf(end.Get()).X, 5127.165);
            EXPECT_EQ(PositionOf(end.Get()).Y, 3178.508);
            EXPECT_EQ(OleGet(end, &IGeoPoint::Get_Height), 100);
            EXPECT_NEAR(OleGet(t, &IFieldTraverse::Get_AbsLengthDiscrepancy), c.Misclosure, 1e-9);
        }
        ExpectImportStaysInPlace(Book.Get());
    }
}

// The height of the known end closes the traverse too: 5 cm above the
// measured 100, the open traverse shows 0.05 of height misclosure and A
// keeps its height.
TEST_F(Gts7Reader, TheKnownEndsHeightIsAMisclosureNotAShift)
{
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, "0"}});
    Import(WriteFile(ConnectingTraverse(true, "100.050")));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(OleGet(OleGet(t, &IFieldTraverse::Get_BeginPoint), &IGeoPoint::Get_Height), 100);
    EXPECT_EQ(OleGet(OleGet(t, &IFieldTraverse::Get_EndPoint), &IGeoPoint::Get_Height), 100.05);
    EXPECT_NEAR(std::fabs(OleGet(t, &IFieldTraverse::Get_HeightDiscrepancy)), 0.05, 1e-9);
    ExpectImportStaysInPlace(Book.Get());
}

// Without A's and B's "XYZ" only C is placed by the file: the traverse is
// shifted so that its measured C falls on the known one, A by (+0.030487,
// -0.019874) to (5000.030487, 2999.980126), and Q1 stands 10 m from the
// known C at 320°: (5134.825444, 3172.080124).
TEST_F(Gts7Reader, ATraverseWithoutAKnownBeginIsShiftedOntoItsKnownPoint)
{
    Import(WriteFile(ConnectingTraverse(false)));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    ExpectPlaced(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get(), {"A", 5000.030487, 2999.980126});
    ASSERT_EQ(StationNames(t.Get()), (std::vector<std::string>{"S1", "C"}));
    ExpectPlaced(Station(t.Get(), 1).Get(), {"C", 5127.165, 3178.508});
    ExpectPlaced(ShotNamed(t.Get(), "Q1").Get(), {"Q1", 5134.825444, 3172.080124});
    ExpectImportStaysInPlace(Book.Get());
}

// The two set-ups of the test above, A to C without adjoining angles: A and
// the known C close the traverse, and the side shots stand at the same hand
// values; P1 (read 55°30', 89°, 25 m from A, 45°30' from B) at
// (5017.520063, 3017.828545).
TEST_F(Gts7Reader, ASecondSetUpOnAControlPointClosesATraverseWithoutAdjoiningAngles)
{
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, "3"}});
    Import(WriteFile(SecondSetUp(0, true, true)));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    ExpectAt(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get(), 5000, 3000);
    const ComPtr<IFieldTraversePoint> end = OleGet(t, &IFieldTraverse::Get_EndPoint);
    EXPECT_EQ(NumberOf(end.Get()), "C");
    ExpectAt(end.Get(), 5050, 3086.603);
    const ComPtr<ISurveyPoint> p1 = ShotNamed(t.Get(), "P1");
    EXPECT_NEAR(PositionOf(p1.Get()).X, 5017.520063, 1e-4);
    EXPECT_NEAR(PositionOf(p1.Get()).Y, 3017.828545, 1e-4);
    ASSERT_EQ(TraverseCount(), 2);
    const TPlaced shots[] = {{"Q1", 5061.672, 3114.219}, {"Q2", 5016.412, 3117.280}, {"Q3", 5039.833, 3080.228}};
    for (int i = 0; i < 3; ++i) {
        const TPointXY q = PositionOf(ShotNamed(Traverse(1).Get(), shots[i].Name).Get());
        EXPECT_NEAR(q.X, shots[i].X, 0.005) << shots[i].Name;
        EXPECT_NEAR(q.Y, shots[i].Y, 0.005) << shots[i].Name;
    }
    ExpectImportStaysInPlace(Book.Get());
}

// tests/data/gts7_foresight_to_earlier_station.txt (tests/data/
// closed_loop.py): at C, set up on the known D, the foresight back to S1 is
// a check shot of C's set-up, 120 m at D's bearing + 130°00'20": from C
// where the legs put it under "Висячий" (0.9 cm from S1), from the known C
// under "Разомкнутый" (4.9 cm from S1), to the millimetre: the set-up
// stands on C as the adjustment leaves the last leg's end, in centimetre
// shares of the misclosure (0.5 mm from the known C here). S1 keeps its leg
// from A, 100 m at 60°, and P1 stands as in the connecting traverse above.
TEST_F(Gts7Reader, AForesightBackToAnEarlierStationIsACheckShot)
{
    struct TCase {
        const char* Type;
        TPlaced S1, P1, Check;
    };
    const TCase cases[] = {
        {"4", {"S1", 5050, 3086.602540}, {"P1", 5067.320508, 3076.602540}, {"S1", 5049.993216, 3086.608233}},
        {"0", {"S1", 5050.01, 3086.592540}, {"P1", 5067.329142, 3076.590174}, {"S1", 5050.039991, 3086.574693}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.Type);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, c.Type}});
        Import(TestDataPath("gts7_foresight_to_earlier_station.txt"));
        ASSERT_EQ(TraverseCount(), 2);
        const ComPtr<IFieldTraverse> t = Traverse(0);
        const ComPtr<IFieldTraversePoint> s1 = Station(t.Get(), 0);
        EXPECT_EQ(NumberOf(s1.Get()), "S1");
        EXPECT_EQ(OleGet(s1, &ICustomSurveyPoint::Get_Length), 100);
        ExpectCorrected(s1.Get(), c.S1);
        ExpectPlaced(ShotNamed(t.Get(), "P1").Get(), c.P1);
        if (*c.Type == '0') {
            EXPECT_NEAR(OleGet(t, &IFieldTraverse::Get_AbsLengthDiscrepancy), 0.04, 1e-9);
        }
        const ComPtr<ISurvey> setUp = Survey(Traverse(1).Get(), 0);
        EXPECT_EQ(SurveyNames(setUp.Get()), (std::vector<std::string>{"C", "BK_D", "S1", "Q1"}));
        const TPointXY check = PositionOf(SurveyPoint(setUp.Get(), 1).Get());
        EXPECT_NEAR(check.X, c.Check.X, 1e-3);
        EXPECT_NEAR(check.Y, c.Check.Y, 1e-3);
        ExpectImportStaysInPlace(Book.Get());
    }
}

// The known points of the file are named after their own points: the
// backsight's "XYZ" gives T056, not the station T057, in the lists of the
// aiming points, and chosen there it names the begin aiming point.
TEST_F(Gts7Reader, TheBacksightsKnownPointBearsItsOwnName)
{
    namespace a = aiming_point_fields;
    Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::StartIndex, "2"}});
    Import(TestDataPath("gts7_circle_not_on_bearing.txt"));
    const TModalRequest& request = Answers.FormRequest("TEndAimingPointSelectForm");
    const std::vector<std::string> known{"(нет)", "T057 (x: 8762.865; y: 16555.077)",
                                         "T056 (x: 8755.102; y: 16467.42)"};
    const std::vector<std::string> start = FieldList(request.Fields, a::StartItems, {});
    ASSERT_GE(start.size(), known.size());
    EXPECT_EQ(std::vector<std::string>(start.begin(), start.begin() + 3), known);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(Traverse(0), &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(aiming.Get()), "T056");
    ExpectAt(aiming.Get(), 8755.102, 16467.420);
}

TEST_F(Gts7Reader, TheVoteOnVerticalAnglesAndTheDate)
{
    struct TCase {
        std::vector<std::string> Lines;
        const char* VertAngles;
    };
    const TCase cases[] = {
        {{"STN,A", "SS,P", "HV,0.0000,10.0000", "HV,0.0000,80.0000", "SD,0.0000,5.0000,1"}, "0"},
        {{"STN,A", "SS,P", "HV,0.0000,10.0000", "HV,0.0000,80.0000"}, "1"},
        {{"STN,A", "SS,P", "HV,0.0000,"}, "1"},
    };
    for (const TCase& c : cases) {
        Import(WriteFile(c.Lines));
        EXPECT_EQ(Answers.FormRequest("TImportParamsForm").Fields.at(p::VertAngles), c.VertAngles);
    }
    const double before = OleGet(Traverse(0), &IFieldTraverse::Get_Date).Value;
    Import(WriteFile({"DATE,2024-03-25", "STN,A"}));
    EXPECT_EQ(OleGet(Traverse(TraverseCount() - 1), &IFieldTraverse::Get_Date).Value, before);
}

TEST_F(Gts7Reader, AReducedObservationReadsBackInEitherVerticalConvention)
{
    // Instrument and target at one height: the height difference between
    // the points is the one the record gives.
    for (const char* vertAngles : {"0", "1"}) {
        SCOPED_TRACE(vertAngles);
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::VertAngles, vertAngles}});
        Import(WriteFile({"STN,A,1.5", "SS,P,1.5", "HD,45.3000,12.345,0.250"}));
        const ComPtr<IFieldTraverse> t = Traverse(TraverseCount() - 1);
        EXPECT_EQ(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)), vertAngles[0] == '1');
        const ComPtr<ISurveyPoint> point = SurveyPoint(Survey(t.Get(), 0).Get(), 0);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_HorzAngle), 45.5 * Deg, 1e-12);
        EXPECT_NEAR(OleGet(point, &ICustomSurveyPoint::Get_HorzLength), 12.345, 1e-9);
        EXPECT_NEAR(OleGet(point, &ICustomSurveyPoint::Get_DH), 0.25, 1e-9);
    }
}

TEST_F(Gts7Reader, FeetScaleDistancesAndHeights)
{
    Import(WriteFile({"UNITS,F,D", "STN,A,5.0", "SS,P,2", "SD,10.0000,90.0000,10"}));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_NEAR(OleGet(OleGet(t, &IFieldTraverse::Get_BeginPoint), &IFieldTraversePoint::Get_InstrumentHeight),
                1.524, 1e-12);
    const ComPtr<ISurveyPoint> point = SurveyPoint(Survey(t.Get(), 0).Get(), 0);
    EXPECT_NEAR(OleGet(point, &ICustomSurveyPoint::Get_Length), 3.048, 1e-12);
    EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_HorzAngle), 10 * Deg, 1e-12);
}

TEST_F(Gts7Reader, BadInputStopsWithAMessageAndLeavesTheBookAsItWas)
{
    ExpectRefused({
        {{"STN,A,abc"}, "Ошибка в строке 1: \"ABC\" не является числом"},
        {{"STN,A", "SS,P", "SD,1.2x00,90.0000,5"}, "Ошибка в строке 3: \"1.2X00\" не является числом"},
        {{"UNITS,FT,D", "STN,A"}, "Единицы измерения \"FT\" не поддерживаются"},
        {{"UNITS,M,G", "STN,A"}, "Единицы измерения \"G\" не поддерживаются"},
        {{"\x01\x7f random", "bytes \xff"}, "не содержит данных в формате GTS-7"},
    });
}

TEST_F(Gts7Reader, RecordsBeforeTheirPointAndTruncatedRecordsDoNoHarm)
{
    Import(WriteFile({"SS,P0", "HV,10.0000,90.0000", "BS,X,1", "STN,A", "SS,P", "SD", "WHATEVER,1,2"}));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"A", "P"}));
    EXPECT_TRUE(std::isnan(OleGet(SurveyPoint(Survey(t.Get(), 0).Get(), 0), &ICustomSurveyPoint::Get_Length)));
}

} // namespace
