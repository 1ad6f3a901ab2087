// The Nikon RAW reader on small files (tests/data/nikon_worked.txt, its
// coordinates worked out by tests/data/nikon_worked.py).

#include "plugin-import/import_params_dialog.h"
#include "plugin-import/nikon_raw_survey_imports.h"

#include "typelib/additional_point_interfaces.h"

#include "import_test_support.h"

namespace {

namespace p = import_params_fields;

class NikonReader : public ReaderTest<TNikonRawSurveyImports, true> {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "2"}, {p::PicketHorAngles, "1"}});
    }
};

TEST_F(NikonReader, ReadsTheWorkedFile)
{
    Import(TestDataPath("nikon_worked.txt"));
    EXPECT_EQ(Answers.Requests.front().Fields.at("FilterIndex"), "2");
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(params.Fields.at(p::VertAngles), "0");
    EXPECT_EQ(params.Fields.at(p::DirHorAngles), "1");
    EXPECT_EQ(FieldList(params.Fields, p::StationItems, {}), (std::vector<std::string>{"A", "B", "C"}));

    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(OleGet(t, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseHanging);
    EXPECT_TRUE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)));
    const ComPtr<IFieldTraversePoint> a = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(a.Get()), "A");
    EXPECT_EQ(OleGet(a, &IFieldTraversePoint::Get_InstrumentHeight), 1.5);
    ExpectAt(a.Get(), 0, 0);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(aiming.Get()), "K1");
    ExpectAt(aiming.Get(), 100, 0);
    EXPECT_EQ(OleGet(aiming, &IGeoPoint::Get_Height), 10);

    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"B"});
    const ComPtr<IFieldTraversePoint> b = Station(t.Get(), 0);
    ExpectAt(b.Get(), 0, 100);
    EXPECT_EQ(OleGet(b, &IFieldTraversePoint::Get_BackLength), 100);

    ASSERT_EQ(SurveyCount(t.Get()), 2);
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"A", "P1", "B"}));
    const ComPtr<ISurveyPoint> p1 = SurveyPoint(first.Get(), 0);
    EXPECT_EQ(WideToUtf8(OleGet(p1, &IGeoPoint::Get_KindDescription)), "TREE");
    ExpectAt(p1.Get(), 35.355339, 35.355339);
    const ComPtr<ISurvey> second = Survey(t.Get(), 1);
    EXPECT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"B", "A", "A", "P2"}));
    EXPECT_EQ(OleGet(second, &ISurvey::Get_InstrumentHeight), 1.4);
    ExpectAt(SurveyPoint(second.Get(), 0).Get(), 0, 0);
    // Face 2 turned back: 360 - 10 deg.
    EXPECT_NEAR(AngleOf(SurveyPoint(second.Get(), 1).Get(), &ICustomSurveyPoint::Get_HorzAngle), 350 * Deg, 1e-12);
    const ComPtr<ISurveyPoint> p2 = SurveyPoint(second.Get(), 2);
    EXPECT_EQ(OleGet(p2, &ICustomSurveyPoint::Get_VaneHeight), 1.7);
    EXPECT_EQ(OleGet(p2, &ICustomSurveyPoint::Get_Length), 30);
    EXPECT_EQ(WideToUtf8(OleGet(p2, &IGeoPoint::Get_KindDescription)), "CODE");
    ExpectAt(p2.Get(), 30, 100);

    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    ExpectAt(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0).Get(), 100, 0);

    // A station whose back sight is not the last station starts a traverse,
    // which keeps a new traverse's type; comments after the head change nothing.
    const ComPtr<IFieldTraverse> second_traverse = Traverse(1);
    EXPECT_EQ(OleGet(second_traverse, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseOpened);
    EXPECT_FALSE(bool(OleGet(second_traverse, &IMeasuring::Get_VertAnglesAreFromZenith)));
    EXPECT_EQ(NumberOf(OleGet(second_traverse, &IFieldTraverse::Get_BeginPoint).Get()), "C");
    ExpectAt(SurveyPoint(Survey(second_traverse.Get(), 0).Get(), 0).Get(), 10, 0);
    EXPECT_EQ(OleGet(Editor->Active, &IMeasuring::Get_Handle), OleGet(second_traverse, &IMeasuring::Get_Handle));
}

TEST_F(NikonReader, TheHeadSetsTheDialogsDefaults)
{
    Import(WriteFile({"CO,HA RAW DATA: AZIMUTH", "CO,ZERO VA: ZENITH", "SS,P,1,10,10.0000,90.0000,12:00:00"}));
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(params.Fields.at(p::DirHorAngles), "0");
    EXPECT_EQ(params.Fields.at(p::VertAngles), "1");
}

TEST_F(NikonReader, AShotBeforeAnyStationMakesStationHashOne)
{
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "1"}});
    Import(WriteFile({"F1,P,1.5,20,30.0000,0.0000", "F2,P,1.5,20,30.0000,0.0000"}));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(NumberOf(OleGet(t, &IFieldTraverse::Get_BeginPoint).Get()), "#1");
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"#1", "P", "P"}));
    EXPECT_NEAR(AngleOf(SurveyPoint(Survey(t.Get(), 0).Get(), 1).Get(), &ICustomSurveyPoint::Get_HorzAngle),
                330 * Deg, 1e-12);
}

TEST_F(NikonReader, CancelOrCommentsOnlyLeaveTheBookAlone)
{
    Import(WriteFile({"CO,only comments", "CO,ZERO VA: ZENITH"}));
    EXPECT_EQ(TraverseCount(), 0);
    EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 0);
    Answers.AnswerForm("TImportParamsForm", mrCancel);
    Import(TestDataPath("nikon_worked.txt"));
    EXPECT_EQ(TraverseCount(), 0);
}

TEST_F(NikonReader, TheHeadNamesTheAngleUnit)
{
    struct TCase {
        const char* Head;  // none: no unit named
        const char* Shot;
        double HorzAngle;
        double VertAngle;
    };
    const TCase cases[] = {
        {"CO,Angle Units: Gons", "SS,P,1.5,10,100.0000,50.0000", 90 * Deg, 45 * Deg},
        {"CO,Angle Units: Degrees", "SS,P,1.5,10,90.5,45.25", 90.5 * Deg, 45.25 * Deg},
        {"CO,Angle Units: DDDMMSS", "SS,P,1.5,10,100.0000,50.0000", 100 * Deg, 50 * Deg},
        {nullptr, "SS,P,1.5,10,100.0000,50.0000", 100 * Deg, 50 * Deg},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shot);
        std::vector<std::string> lines{"CO,Nikon RAW data format V2.00"};
        if (c.Head != nullptr)
            lines.push_back(c.Head);
        lines.push_back(c.Shot);
        Import(WriteFile(lines));
        const ComPtr<ISurveyPoint> point = SurveyPoint(Survey(Traverse(TraverseCount() - 1).Get(), 0).Get(), 0);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_HorzAngle), c.HorzAngle, 1e-12);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_VertAngle), c.VertAngle, 1e-12);
    }
}

// Two set-ups on the known point AMILA2 (X 257754.002, Y 656114.161,
// H 120.075), the first with the backsight AMILA3, the second, instrument
// height 1.216, with the backsight A3, a picket of the first. The shot 567
// of the second (target 1.300, 200.388 m, azimuth 293°36'04", zenith
// distance 90°36'02") was aimed at the known AMILA1 (X 257834.178,
// Y 655930.542, H 117.856). Worked by hand: 200.388 sin 90.600556° =
// 200.377 m from AMILA2 in that azimuth, at (257834.226296, 655930.544548),
// 0.048 m from AMILA1; height 120.075 + 200.388 cos 90.600556° + 1.216 -
// 1.300 = 117.890637. The file gives the coordinates in the order its head
// names: east first for "ENZ", north first for "NEZ" or when it names none.
TEST_F(NikonReader, TwoSetUpsOnOnePointOfAnEastFirstFileAreOneStation)
{
    struct TCase {
        const char* Order;
        bool EastFirst;
    };
    const TCase cases[] = {{"CO,Coord Order: ENZ", true}, {"CO,Coord Order: NEZ", false}, {"CO,Client:", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Order);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        // The dialog's defaults.
        Answers.AnswerForm("TImportParamsForm", mrOk);
        const auto point = [&](const std::string& Name, const std::string& X, const std::string& Y,
                               const std::string& H) {
            return "UP," + Name + ",," + (c.EastFirst ? Y + "," + X : X + "," + Y) + "," + H + ",code";
        };
        Import(WriteFile({"CO,Ruide Raw data", c.Order, "CO,Angle Units: DDDMMSS", "CO,VA: Zenith",
                          "CO,HA Raw data: Azimuth", point("AMILA1", "257834.178", "655930.542", "117.856"),
                          point("AMILA2", "257754.002", "656114.161", "120.075"),
                          point("AMILA3", "257638.374", "656308.240", "124.117"),
                          "ST,AMILA2,,AMILA3,,1.280,120.4708,120.4708", "F1,AMILA3,1.300,,120.4708,88.5654, 15:34:26",
                          "SS,A3,1.300,225.967,120.4716,88.5654, 15:35:55,",
                          "SS,500,1.300,3.580,149.2117,91.4931, 15:43:15,",
                          "ST,AMILA2,,A3,,1.216,120.4716,120.4716", "F1,A3,1.300,225.976,13.1726,88.5648, 09:00:28",
                          "SS,567,1.300,200.388,293.3604,90.3602, 10:58:15,"}));
        ASSERT_EQ(TraverseCount(), 1);
        const ComPtr<IFieldTraverse> t = Traverse(0);
        const ComPtr<IFieldTraversePoint> amila2 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
        EXPECT_EQ(NumberOf(amila2.Get()), "AMILA2");
        ExpectAt(amila2.Get(), 257754.002, 656114.161);
        EXPECT_EQ(StationCount(t.Get()), 0);
        ASSERT_EQ(SurveyCount(t.Get()), 2);
        EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"AMILA2", "AMILA3", "A3", "500"}));
        const ComPtr<ISurvey> second = Survey(t.Get(), 1);
        ASSERT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"AMILA2", "A3", "567"}));
        const ComPtr<ISurveyPoint> shot = SurveyPoint(second.Get(), 1);
        const TPointXY at = PositionOf(shot.Get());
        EXPECT_NEAR(at.X, 257834.226296, 1e-3);
        EXPECT_NEAR(at.Y, 655930.544548, 1e-3);
        EXPECT_NEAR(OleGet(shot, &IGeoPoint::Get_Height), 117.890637, 1e-3);
        ExpectAt(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0).Get(), 257834.178, 655930.542);
        ExpectImportStaysInPlace(Book.Get());
    }
}

// A traverse 1 -> 4 -> 5 of a download whose horizontal values are
// azimuths (the values of a DTM-330 download): station 1 free with the
// circle set to 0, shots 2 and 4 from it; station 4 set up twice with the
// back sight 1 (its first shot to 5 starred, so not read); station 5 with
// the back sight 4 and a shot 6. With the dialog's defaults
// ("Дирекционные", "Левые", "От зенита"). Worked by hand from station 1 at
// (0, 0), each shot reduced by the sine of its zenith distance along its
// azimuth: 4 at 25.237 sin 91°48'48" = 25.2244 m, 164°30'51", at (-24.309,
// 6.735); 5 at 48.5635 m, 142°50'26" from 4, at (-63.006, 36.065); 6 at
// 87.1565 m, 163°34'24" from 5, at (-146.621, 60.716). The file's back
// sight azimuths agree: 344°30'51" from 4 to 1, 322°50'24" from 5 to 4.
// With directions the traverse counts its angles as the pickets do, right
// ones: the angle at 1 from 4 turned clockwise to the begin aiming point
// (due north) is 360° - 164°30'51" = 195°29'09".
TEST_F(NikonReader, AnAzimuthTraverseLandsWhereMeasured)
{
    Answers.AnswerForm("TImportParamsForm", mrOk);
    Import(WriteFile({"CO,Nikon RAW data format V2.00", "CO,Angle Units: DDDMMSS", "CO,Zero VA: Zenith",
                      "CO,Coord Order: NEZ", "CO,HA Raw data: Azimuth", "CO,HA set in Quick Station",
                      "ST,1,,,,1.286,0.0000,0.0000", "SS,2,1.800,30.188,0.0000,88.5655,16:21:20,HC",
                      "SS,4,1.515,25.237,164.3051,91.4848,16:36:11,HUB", "ST,4,,1,,1.242,344.3051,344.3051",
                      "*SS,5,1.515,48.591,142.4339,88.5934,17:10:11,HUB", "ST,4,,1,,1.245,344.3051,344.3051",
                      "SS,5,1.515,48.564,142.5026,88.5933,17:35:41,HUB", "ST,5,,4,,1.278,322.5024,322.5024",
                      "SS,6,1.515,87.357,163.3424,86.1704,18:15:08,GATE"}));
    EXPECT_EQ(Answers.FormRequest("TImportParamsForm").Fields.at(p::DirHorAngles), "0");
    // The repeated set-up leaves no traverse behind.
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    EXPECT_FALSE(bool(OleGet(Survey(t.Get(), 0), &IMeasuring::Get_AnglesAreLeft)));
    ASSERT_EQ(StationNames(t.Get()), (std::vector<std::string>{"4", "5"}));
    EXPECT_NEAR(AngleOf(Station(t.Get(), 0).Get(), &ICustomSurveyPoint::Get_HorzAngle),
                (195 + 29 / 60.0 + 9 / 3600.0) * Deg, 1e-9);
    const auto expectNear = [](IGeoPoint* Point, double X, double Y) {
        const TPointXY at = PositionOf(Point);
        EXPECT_NEAR(at.X, X, 0.15) << NumberOf(Point);
        EXPECT_NEAR(at.Y, Y, 0.15) << NumberOf(Point);
    };
    expectNear(Station(t.Get(), 0).Get(), -24.309, 6.735);
    expectNear(Station(t.Get(), 1).Get(), -63.007, 36.065);
    // Shot 4 stands where station 4 stands.
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    ASSERT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"1", "2", "4"}));
    expectNear(SurveyPoint(first.Get(), 1).Get(), -24.309, 6.735);
    const ComPtr<ISurvey> last = Survey(t.Get(), SurveyCount(t.Get()) - 1);
    ASSERT_EQ(SurveyNames(last.Get()), (std::vector<std::string>{"5", "6"}));
    expectNear(SurveyPoint(last.Get(), 0).Get(), -146.619, 60.715);
    ExpectImportStaysInPlace(Book.Get());
}

// Two free set-ups ("HA set in Quick Station", no coordinates, no back
// sight) of a download in gons. The shots of the second, which nothing
// ties to the first and so has no place, keep their readings as the
// angles turned clockwise from the survey's aiming station, the first
// station: in the survey's right angles 400 gon less the reading, as the
// first's shots, read from due north, have them. Given coordinates later,
// (10, 0), the second station looks back to the first due south, and its
// shot 2001, 3.02 m at the zenith distance 116.2412 gon, lies 3.02 sin
// 116.2412 gon = 2.922255 m away at 200 + 266.8884 - 400 = 66.8884 gon from
// north: at (10 + 2.922255 cos 66.8884 gon, 2.922255 sin 66.8884 gon) =
// (11.452304, 2.535820).
TEST_F(NikonReader, TheShotsOfASecondFreeSetUpKeepTheirReadings)
{
    Answers.AnswerForm("TImportParamsForm", mrOk);
    Import(WriteFile({"CO,Nikon RAW data format V2.00", "CO,Angle Units: Gons", "CO,Zero VA: Zenith",
                      "CO,HA Raw data: Azimuth", "CO,HA set in Quick Station", "ST,1000,,,,1.500,0.0000,0.0000",
                      "SS,1001,3.610,5.74,0.0000,108.7690,11:24:32,", "SS,1002,3.610,7.34,69.3716,102.932,SPIGOLO",
                      "CO,HA set in Quick Station", "ST,2000,,,,1.500,0.0000,0.0000",
                      "SS,2001,3.610,3.02,266.8884,116.2412,11:28:58,",
                      "SS,2002,3.610,8.34,323.7412,102.3770,11:29:41,SPIGOLO",
                      "SS,3002,3.610,12.84,7.1536,101.7790,12:00:28,SPIGOLO"}));
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    ASSERT_EQ(SurveyCount(t.Get()), 2);
    const auto expectReadings = [](ISurvey* Survey, const std::vector<double>& Gons) {
        ASSERT_EQ(PointCount(Survey), static_cast<int>(Gons.size()));
        for (int i = 0; i < PointCount(Survey); ++i) {
            const ComPtr<ISurveyPoint> shot = SurveyPoint(Survey, i);
            // To a tenth of a second; 0 and 400 gon are one reading.
            const double off = AngleOf(shot.Get(), &ICustomSurveyPoint::Get_HorzAngle) - (400 - Gons[i]) * Pi / 200;
            EXPECT_NEAR(std::remainder(off, 2 * Pi), 0, 0.1 / 3600 * Deg) << NumberOf(shot.Get());
        }
    };
    expectReadings(Survey(t.Get(), 0).Get(), {0, 69.3716});
    const ComPtr<ISurvey> second = Survey(t.Get(), 1);
    EXPECT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"2000", "2001", "2002", "3002"}));
    expectReadings(second.Get(), {266.8884, 323.7412, 7.1536});
    const ComPtr<IFieldTraversePoint> station = OleGet(second, &ISurvey::Get_FromStation).As<IFieldTraversePoint>();
    EXPECT_FALSE(HasXY(station.Get()));
    SetXY(station.Get(), 10, 0);
    OleCall(Book, &IGeodesyBook::Recalculate);
    const TPointXY shot = PositionOf(SurveyPoint(second.Get(), 0).Get());
    EXPECT_NEAR(shot.X, 11.452304, 1e-4);
    EXPECT_NEAR(shot.Y, 2.535820, 1e-4);
}

TEST_F(NikonReader, AnglesOfAnotherUnitAndUnknownUnitsAreRefused)
{
    ExpectRefused({
        {{"SS,P,1.5,10,108.7690,50.0000"}, "Ошибка в строке 1: \"108.7690\" не является углом в формате ГГГ.ММСС"},
        {{"CO,Angle Units: Mils", "SS,P,1.5,10,1.0000,0.0000"},
         "Ошибка в строке 1: единицы измерения \"MILS\" не поддерживаются"},
    });
}

TEST_F(NikonReader, BadInputStopsWithAMessageAndLeavesTheBookAsItWas)
{
    ExpectRefused({
        {{"ST,A,,K,,tall"}, "Ошибка в строке 1: \"TALL\" не является числом"},
        {{"ST,A", "SS,P,1,20,north,0.0000"}, "Ошибка в строке 2: \"NORTH\" не является числом"},
        {{"UP,K,,1e,2,3"}, "Ошибка в строке 1: \"1E\" не является числом"},
        {{"\x02\x03 not a raw file", "at all"}, "не содержит данных в формате Nikon RAW"},
    });
}

} // namespace
