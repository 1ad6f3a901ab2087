// The SDR reader on small files written from the record layouts
// (tests/data/sdr_files.py, which also works out the coordinates).

#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/import_params_dialog.h"
#include "plugin-import/sdr_survey_imports.h"

#include "typelib/additional_point_interfaces.h"

#include "import_test_support.h"

#include <cmath>
#include <cstdio>

namespace {

namespace p = import_params_fields;

class SdrReader : public ReaderTest<TSDRSurveyImports> {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        // Right angles for the traverse (left ones for the pickets, as
        // offered), a hanging traverse; no begin aiming point chosen.
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "1"}, {p::TypeButton, "4"}});
    }
};

TEST_F(SdrReader, ReadsTheWorkedFile)
{
    Import(TestDataPath("sdr_worked.sdr"));
    const TModalRequest& params = Answers.FormRequest("TImportParamsForm");
    EXPECT_EQ(FieldList(params.Fields, p::StationItems, {}), (std::vector<std::string>{"ST1", "ST2"}));
    EXPECT_EQ(params.Fields.at(p::VertAngles), "0");
    EXPECT_EQ(Answers.Requests.front().Fields.at("FilterIndex"), "0");
    EXPECT_EQ(Answers.Requests.front().Text, "Все файлы (*.*)|*.*|Файлы в формате SDR (*.sdr)|*.sdr");

    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(OleGet(t, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseHanging);
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    const ComPtr<IFieldTraversePoint> begin = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(begin.Get()), "ST1");
    EXPECT_EQ(WideToUtf8(OleGet(begin, &IGeoPoint::Get_KindDescription)), "PEG");
    EXPECT_EQ(OleGet(begin, &IFieldTraversePoint::Get_InstrumentHeight), 1.5);
    EXPECT_EQ(OleGet(begin, &IGeoPoint::Get_Height), 100);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(aiming.Get()), "K1");
    ExpectAt(aiming.Get(), 1100, 2000);
    ExpectAt(begin.Get(), 1000, 2000);

    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"ST2"});
    const ComPtr<IFieldTraversePoint> st2 = Station(t.Get(), 0);
    ExpectAt(st2.Get(), 1000, 1900);
    // The first observation's reading came off the first station's angle.
    EXPECT_NEAR(AngleOf(st2.Get(), &ICustomSurveyPoint::Get_HorzAngle), 90 * Deg, 1e-12);
    EXPECT_EQ(OleGet(st2, &ICustomSurveyPoint::Get_VaneHeight), 1.6);
    EXPECT_EQ(OleGet(st2, &IFieldTraversePoint::Get_InstrumentHeight), 1.4);
    EXPECT_EQ(OleGet(st2, &IFieldTraversePoint::Get_BackLength), 100);

    ASSERT_EQ(SurveyCount(t.Get()), 2);
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"ST1", "K1", "ST2"}));
    EXPECT_NEAR(AngleOf(SurveyPoint(first.Get(), 0).Get(), &ICustomSurveyPoint::Get_HorzAngle), 0, 1e-12);
    EXPECT_NEAR(AngleOf(SurveyPoint(first.Get(), 1).Get(), &ICustomSurveyPoint::Get_HorzAngle), 90 * Deg, 1e-12);
    const ComPtr<ISurvey> second = Survey(t.Get(), 1);
    EXPECT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"ST2", "P0", "ST1", "P1"}));
    const ComPtr<ISurveyPoint> p0 = SurveyPoint(second.Get(), 0);
    const ComPtr<ISurveyPoint> p1 = SurveyPoint(second.Get(), 2);
    EXPECT_NEAR(AngleOf(p0.Get(), &ICustomSurveyPoint::Get_HorzAngle), 40 * Deg, 1e-12);
    EXPECT_NEAR(AngleOf(SurveyPoint(second.Get(), 1).Get(), &ICustomSurveyPoint::Get_HorzAngle), 0, 1e-12);
    EXPECT_EQ(WideToUtf8(OleGet(p1, &IGeoPoint::Get_KindDescription)), "УГОЛ");
    ExpectAt(p0.Get(), 987.144248, 1915.320889);
    ExpectAt(p1.Get(), 950, 1900);

    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    const ComPtr<IAdditionalPoint> k1 = OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0);
    EXPECT_EQ(NumberOf(k1.Get()), "K1");
    ExpectAt(k1.Get(), 1100, 2000);
    EXPECT_EQ(OleGet(k1, &IGeoPoint::Get_Height), 101);

    EXPECT_EQ(OleGet(Editor->Active, &IMeasuring::Get_Handle), OleGet(t, &IMeasuring::Get_Handle));
    EXPECT_EQ(Editor->Calls("Update"), 1);
}

TEST_F(SdrReader, ATransmissionTrailerIsNoRecord)
{
    // The worked file as downloaded from a serial line: ending with ETX and
    // a checksum, which read as a record would be a header ("00").
    const std::string worked = FileBytes(TestDataPath("sdr_worked.sdr"));
    std::vector<std::string> books;
    for (const std::string trailer : {"", "\x03" "0000\r\n", "\x03" "0123"}) {
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Written = (std::filesystem::temp_directory_path() / ("kelvo-trailer-" + std::to_string(::getpid()))).string();
        std::ofstream(Written, std::ios::binary) << worked << trailer;
        Import(Written);
        const std::string saved = Written + ".vgb";
        OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(saved));
        books.push_back(FileBytes(saved));
        std::filesystem::remove(saved);
    }
    EXPECT_EQ(books[1], books[0]);
    EXPECT_EQ(books[2], books[0]);
}

TEST_F(SdrReader, AFileInFeetScalesLengthsButNotAngles)
{
    Import(TestDataPath("sdr_feet.sdr"));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<IFieldTraversePoint> begin = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    ExpectAt(begin.Get(), 30.48, 60.96);
    EXPECT_NEAR(OleGet(begin, &IFieldTraversePoint::Get_InstrumentHeight), 1.524, 1e-12);
    const ComPtr<ISurveyPoint> q = SurveyPoint(Survey(t.Get(), 0).Get(), 0);
    EXPECT_NEAR(OleGet(q, &ICustomSurveyPoint::Get_Length), 3.048, 1e-12);
    EXPECT_NEAR(AngleOf(q.Get(), &ICustomSurveyPoint::Get_HorzAngle), 30 * Deg, 1e-12);
}

// An open traverse T001 -> T002 -> T003 (tests/data/sdr_target_height_change.sdr)
// whose set-ups observe the backsight and the foresight with the target at
// 1.50 and then raise it to 2.00 for 48 side shots each. Worked by hand with
// the target height each foresight was observed with, from T001 at height
// 150 (instrument 1.41): T002 stands at 150 + 1.41 + 108.00343076 cos
// 89.54331639 deg - 1.50 = 150.7708, and (instrument 1.42) T003 at
// 150.7708 + 1.42 + 96.00126280 cos 89.70612232 deg - 1.50 = 151.1832, as the
// file's own station records say.
TEST_F(SdrReader, ALegKeepsTheTargetHeightItsForesightWasObservedWith)
{
    Import(TestDataPath("sdr_target_height_change.sdr"));
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    ASSERT_EQ(StationNames(t.Get()), (std::vector<std::string>{"T002", "T003"}));
    for (const auto& [station, height] : {std::pair{0, 150.7708}, std::pair{1, 151.1832}}) {
        const ComPtr<IFieldTraversePoint> point = Station(t.Get(), station);
        EXPECT_EQ(OleGet(point, &ICustomSurveyPoint::Get_VaneHeight), 1.5) << NumberOf(point.Get());
        EXPECT_NEAR(OleGet(point, &IGeoPoint::Get_Height), height, 0.005) << NumberOf(point.Get());
    }
    ExpectImportStaysInPlace(Book.Get());
}

TEST_F(SdrReader, ACancelledDialogLeavesTheBookAlone)
{
    Import("");
    EXPECT_EQ(TraverseCount(), 0);
    Answers.AnswerForm("TImportParamsForm", mrCancel);
    Import(TestDataPath("sdr_worked.sdr"));
    EXPECT_EQ(TraverseCount(), 0);
}

TEST_F(SdrReader, TheNarrowLayoutAndAZenithOverride)
{
    Import(WriteFile({"00NMSDR2                                 1", "01NM                                              1",
                      "02TPA   100.000   200.000   10.0000   1.500     x",
                      "09F1A   B   12.500    90.0000   45.0000   ",
                      "00NMSDR33                                1",
                      "09F1A               C                         7.000         91.0000          0.0000"}));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_TRUE(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)));
    const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(OleGet(SurveyPoint(survey.Get(), 0), &ICustomSurveyPoint::Get_Length), 12.5);
    EXPECT_EQ(OleGet(SurveyPoint(survey.Get(), 1), &ICustomSurveyPoint::Get_Length), 7);
}

TEST_F(SdrReader, BadInputStopsWithAMessageAndLeavesTheBookAsItWas)
{
    ExpectRefused({
        {{"00NMSDR33", "02TPA"}, "Ошибка в строке 1: \"\" не является числом"},
        {{"00NMSDR33                                x"}, "Ошибка в строке 1: \"X\" не является числом"},
        {{"02TPA                   abc"}, "Ошибка в строке 1: \"ABC\" не является числом"},
        {{"02TPA", "09F1A               B               12,5.3"}, "Ошибка в строке 2: \"12,5.3\" не является числом"},
        {{"\x01\x02 random \xff bytes", "more"}, "не содержит данных в формате SDR"},
    });
}

// Records of the wide layout, by the templates of tests/data/sdr_files.py.
std::string Record(const char* Format, const char* A = "", const char* B = "", const char* C = "", const char* D = "",
                   const char* E = "", const char* F = "")
{
    char text[160];
    std::snprintf(text, sizeof text, Format, A, B, C, D, E, F);
    return text;
}
constexpr const char* KnownPointRecord = "08KI%-16s%16s%16s%16s%s%s";
constexpr const char* StationRecord = "02TP%-16s%16s%16s%16s%16s%s";
constexpr const char* BacksightRecord = "07TP%-16s%-16s%s%s%s%s";
constexpr const char* ObservationRecord = "09F1%-16s%-16s%16s%16s%16s%s";

// A point at (X, Y), to the millimetre.
void ExpectNear(IGeoPoint* Point, double X, double Y)
{
    const TPointXY p = PositionOf(Point);
    EXPECT_NEAR(p.X, X, 1e-3) << NumberOf(Point);
    EXPECT_NEAR(p.Y, Y, 1e-3) << NumberOf(Point);
}

// How a file writes its coordinates and circle readings: its header, with
// the coordinate order in column 45 (1 north-east, 2 east-north) and the
// direction of horizontal angles in column 46 (1 clockwise, 2
// counter-clockwise) after the units of columns 41-44.
struct TConventions {
    const char* Header;
    bool EastNorth;
    bool CounterClockwise;
};
const TConventions FileConventions[] = {
    {"00NMSDR33                                1", false, false},  // no columns 45 and 46
    {"00NMSDR33                               111111", false, false},
    {"00NMSDR33                               111121", true, false},
    {"00NMSDR33                               111112", false, true},
    {"00NMSDR33                               111122", true, true},
};

// One set-up on the known point STLEV (1000, 2000), instrument height 0.90,
// with a back sight to the known point KRYSHA (1030, 2040) read 200 degrees
// on the circle, and three pickets, all level sights with target height
// 1.50. Worked by hand: the back direction is arctan(40 / 30) = 53.1301
// degrees (cos 0.6, sin 0.8). The pickets' circle readings less the back
// sight's are turned clockwise from it: 290 - 200 = 90 degrees gives the
// direction (-0.8, 0.6), picket 1 10 m along it at (992, 2006);
// 20 - 200 = 180 degrees gives (-0.6, -0.8), picket 2 20 m along it at
// (988, 1984); 245 - 200 = 45 degrees gives ((0.6 - 0.8) / sqrt 2,
// (0.8 + 0.6) / sqrt 2), picket 3 30 m along it at (1000 - 3 sqrt 2,
// 2000 + 21 sqrt 2). Heights: 100 + 0.90 - 1.50 = 99.40.
// The same set-up as File writes it: east-north files give the
// coordinates east first; a counter-clockwise circle reads 360 - r where
// a clockwise one with the same zero reads r (200, 290, 20, 245 are read
// 160, 70, 340, 115).
std::vector<std::string> OneSetUp(const TConventions& File = FileConventions[0])
{
    const auto point = [&](const char* Format, const char* Id, const char* X, const char* Y, const char* Height,
                           const char* Rest = "") {
        return File.EastNorth ? Record(Format, Id, Y, X, Height, Rest) : Record(Format, Id, X, Y, Height, Rest);
    };
    const auto observation = [&](const char* Target, const char* Distance, const char* Clockwise,
                                 const char* CounterClockwise) {
        return Record(ObservationRecord, "STLEV", Target, Distance, "0.0000",
                      File.CounterClockwise ? CounterClockwise : Clockwise);
    };
    return {File.Header,
            "01NM                                              2",
            point(KnownPointRecord, "STLEV", "1000.000", "2000.000", "100.000"),
            point(KnownPointRecord, "KRYSHA", "1030.000", "2040.000", "110.000"),
            "03NM           1.500",
            point(StationRecord, "STLEV", "1000.000", "2000.000", "100.000", "0.900"),
            Record(BacksightRecord, "STLEV", "KRYSHA"),
            observation("KRYSHA", "50.000", "200.0000", "160.0000"),
            observation("1", "10.000", "290.0000", "70.0000"),
            observation("2", "20.000", "20.0000", "340.0000"),
            observation("3", "30.000", "245.0000", "115.0000")};
}

// An open traverse T1 -> T2 -> T3 -> T4 that ends on the known point T4,
// its observations carrying a blunder of 0.50 m (zenith distances, target
// height 1.50; the values of an SDR33 download written for this check).
// Worked by hand from T1 (6200, 12000) and its back sight BS0 (6110,
// 11844.11542732), azimuth 240 degrees, each leg turned by its foresight
// reading less its back sight reading and reduced by the sine of its zenith
// distance: the legs are 170.483, 241.542 and 211.713 m, 623.738 m in all,
// and reach T4 at (6574.274986, 12498.122709), while T4 is known at
// (6574.774986, 12498.122709), height 147.658336: a linear misclosure of
// 0.500 m, 623.738 / 0.500 = 1/1247. FS5 stands where the observations
// from the computed T4 put it, so that the left angles (foresight reading
// less back sight reading) carried from the azimuth of BS0 give the
// direction 73.767876 degrees from T4 to FS5, where the known points give
// 73.892982: an angular misclosure of -450.38".
std::vector<std::string> OpenTraverseWithABlunder()
{
    const auto observation = [](const char* From, const char* Target, const char* Slope, const char* Zenith,
                                const char* Reading) {
        return Record(ObservationRecord, From, Target, Slope, Zenith, Reading);
    };
    return {FileConventions[1].Header,
            "01NM                                              1",
            Record(KnownPointRecord, "BS0", "6110.00000000", "11844.11542732", "149.00000000"),
            Record(KnownPointRecord, "T1", "6200.00000000", "12000.00000000", "150.00000000"),
            Record(KnownPointRecord, "T4", "6574.77498599", "12498.12270916", "147.65833613"),
            Record(KnownPointRecord, "FS5", "6635.77146938", "12709.35287398", "148.65833613"),
            "03NM1.50000000",
            Record(StationRecord, "T1", "6200.00000000", "12000.00000000", "150.00000000", "1.47700000"),
            Record(BacksightRecord, "T1", "BS0"),
            observation("T1", "BS0", "180.00265145", "90.31098570", "359.35020000"),
            observation("T1", "T2", "170.48334844", "89.88864600", "168.16031756"),
            Record(StationRecord, "T2", "", "", "", "1.51000000"),
            Record(BacksightRecord, "T2", "T1"),
            observation("T2", "T1", "170.48332367", "90.10698499", "69.57790000"),
            observation("T2", "T3", "241.54203491", "90.00738641", "255.99994575"),
            Record(StationRecord, "T3", "", "", "", "1.60100000"),
            Record(BacksightRecord, "T3", "T2"),
            observation("T3", "T2", "241.54204610", "90.01894372", "36.56550000"),
            observation("T3", "T4", "211.73047577", "90.73873958", "215.39332406"),
            Record(StationRecord, "T4", "6574.77498599", "12498.12270916", "147.65833613", "1.44100000"),
            Record(BacksightRecord, "T4", "T3"),
            observation("T4", "T3", "211.72993842", "89.27262501", "345.88510000"),
            observation("T4", "FS5", "220.00254881", "89.72420108", "185.59298861")};
}

// Imported as an open traverse with FS5 for its end aiming point, offered
// as a known point (entry 4 of the end list, after "(нет)" and BS0, T1, T4)
// and as an observation of the last survey (entry 6, after T3): the end
// point takes the known T4, so that the misclosure shows. The known FS5
// gives no angle at T4, so the linear misclosure stands alone; the
// observed one gives its angle, so the angular misclosure shows (and is
// spread before the linear one is worked out).
TEST_F(SdrReader, AnOpenTraverseEndingOnAKnownPointShowsItsMisclosure)
{
    namespace a = aiming_point_fields;
    for (const bool observed : {false, true}) {
        SCOPED_TRACE(observed ? "observed FS5" : "known FS5");
        const char* fs5 = observed ? "6" : "4";
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, "0"}});
        Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::EndIndex, fs5}});
        Import(WriteFile(OpenTraverseWithABlunder()));
        ASSERT_EQ(TraverseCount(), 1);
        const ComPtr<IFieldTraverse> t = Traverse(0);
        EXPECT_EQ(StationNames(t.Get()), (std::vector<std::string>{"T2", "T3"}));
        const ComPtr<IFieldTraversePoint> end = OleGet(t, &IFieldTraverse::Get_EndPoint);
        EXPECT_EQ(NumberOf(end.Get()), "T4");
        ExpectNear(end.Get(), 6574.774986, 12498.122709);
        EXPECT_NEAR(OleGet(end, &IGeoPoint::Get_Height), 147.658336, 1e-6);
        const ComPtr<ILinkedGeoPoint> aimingEnd = OleGet(t, &IFieldTraverse::Get_AimingEndPoint);
        EXPECT_EQ(NumberOf(aimingEnd.Get()), "FS5");
        ExpectNear(aimingEnd.Get(), 6635.771469, 12709.352874);
        const double angular = RadiansOf(OleGet(t, &IFieldTraverse::Get_AngleDiscrepancy).Get());
        if (observed) {
            EXPECT_NEAR(angular, -450.38 / 3600 * Deg, 0.05 / 3600 * Deg);
        } else {
            EXPECT_TRUE(IsUndefined(angular));
            EXPECT_NEAR(OleGet(t, &IFieldTraverse::Get_AbsLengthDiscrepancy), 0.500, 1e-3);
            EXPECT_NEAR(OleGet(t, &IFieldTraverse::Get_RelativeLengthDiscrepancy), 1247.5, 0.5);
        }
        ExpectImportStaysInPlace(Book.Get());
    }
}

TEST_F(SdrReader, OneSetUpOnAKnownPointIsOrientedByItsBacksightAndStaysInPlace)
{
    for (const TConventions& file : FileConventions) {
        SCOPED_TRACE(file.Header);
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Import(WriteFile(OneSetUp(file)));
        ASSERT_EQ(TraverseCount(), 1);
        const ComPtr<IFieldTraverse> t = Traverse(0);
        const ComPtr<IFieldTraversePoint> stlev = OleGet(t, &IFieldTraverse::Get_BeginPoint);
        const ComPtr<ILinkedGeoPoint> aiming = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
        const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
        ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"STLEV", "KRYSHA", "1", "2", "3"}));
        const ComPtr<ISurveyPoint> krysha = SurveyPoint(survey.Get(), 0);
        const auto expectPlaced = [&](const std::string& When) {
            SCOPED_TRACE(When);
            ExpectNear(stlev.Get(), 1000, 2000);
            EXPECT_NEAR(OleGet(stlev, &IGeoPoint::Get_Height), 100, 1e-3);
            EXPECT_EQ(NumberOf(aiming.Get()), "KRYSHA");
            ExpectNear(aiming.Get(), 1030, 2040);
            // The back sight points at the known point it was aimed at.
            EXPECT_NEAR(AngleOf(krysha.Get(), &ICustomSurveyPoint::Get_DirAngle), std::atan2(40.0, 30.0),
                        30.0 / 3600 * Deg);
            ExpectNear(krysha.Get(), 1030, 2040);
            ExpectNear(SurveyPoint(survey.Get(), 1).Get(), 992, 2006);
            ExpectNear(SurveyPoint(survey.Get(), 2).Get(), 988, 1984);
            ExpectNear(SurveyPoint(survey.Get(), 3).Get(), 1000 - 3 * std::sqrt(2.0), 2000 + 21 * std::sqrt(2.0));
            for (int i = 0; i < PointCount(survey.Get()); ++i)
                EXPECT_NEAR(OleGet(SurveyPoint(survey.Get(), i), &IGeoPoint::Get_Height), 99.4, 1e-3);
        };
        expectPlaced("imported");
        OleCall(Book, &IGeodesyBook::Recalculate);
        expectPlaced("recalculated");
        TypeInstrumentHeight(t.Get(), stlev.Get(), "0.91");
        EXPECT_EQ(OleGet(stlev, &IFieldTraversePoint::Get_InstrumentHeight), 0.91);
        // The survey keeps its own instrument height, and so its pickets their heights.
        EXPECT_EQ(OleGet(survey, &ISurvey::Get_InstrumentHeight), 0.9);
        expectPlaced("instrument height typed");
        ExpectImportStaysInPlace(Book.Get());
    }
}

// The east-north download of tests/data/sdr_east_north.sdr, its places
// worked out by tests/data/sdr_files.py: STLEV at X (north) 15102.106,
// Y (east) 6594.363, KRYSHA at 14783.699, 6463.655, so that STLEV ->
// KRYSHA is atan2(-130.708, -318.407) = 202.31844673 degrees, the azimuth
// of the file's backsight record; picket 2000, read 214.59416667 against
// the backsight's 201.77777778, lies 84.015 sin 122.37861111 = 70.953 m
// from STLEV at 202.31844673 + 12.81638889 = 215.13483562 degrees, at
// (15044.080630, 6553.529359), picket 2001 at (15043.119975, 6555.753248).
TEST_F(SdrReader, AnEastNorthFileGivesItsBacksightsAzimuth)
{
    Import(TestDataPath("sdr_east_north.sdr"));
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<IFieldTraversePoint> stlev = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    const ComPtr<ILinkedGeoPoint> krysha = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(stlev.Get()), "STLEV");
    EXPECT_EQ(NumberOf(krysha.Get()), "KRYSHA");
    ExpectAt(stlev.Get(), 15102.106, 6594.363);
    ExpectAt(krysha.Get(), 14783.699, 6463.655);
    const TPointXY from = PositionOf(stlev.Get());
    const TPointXY to = PositionOf(krysha.Get());
    // Directions compared whole turns aside.
    const double azimuth = 202.31844673 * Deg;
    EXPECT_NEAR(std::remainder(std::atan2(to.Y - from.Y, to.X - from.X) - azimuth, 2 * Pi), 0, 1e-8);

    const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
    ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"STLEV", "KRYSHA", "2000", "2001"}));
    // The backsight observation's direction, kept to the second.
    const double backsight = AngleOf(SurveyPoint(survey.Get(), 0).Get(), &ICustomSurveyPoint::Get_DirAngle);
    EXPECT_NEAR(std::remainder(backsight - azimuth, 2 * Pi), 0, 0.5 / 3600 * Deg);
    ExpectNear(SurveyPoint(survey.Get(), 1).Get(), 15044.080630, 6553.529359);
    ExpectNear(SurveyPoint(survey.Get(), 2).Get(), 15043.119975, 6555.753248);

    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 3);
    const ComPtr<IAdditionalPoint> bvv = OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 2);
    EXPECT_EQ(NumberOf(bvv.Get()), "BVV");
    ExpectAt(bvv.Get(), 15093.126, 6584.555);
}

// A download of a Focus 6 (east-north header "113121"), whose instrument
// record writes a 17-character name, so that its column 51 holds "3", a
// digit of the serial number; the note "Zero VA: Zenith" states the origin
// of its vertical angles (83 to 101 degrees). The set-up on the known point
// 202 (X -2.422, Y 4.773, H 0.044, instrument and target heights 0) has no
// observation of its backsight 101; the backsight record gives the circle
// reading there, 260.55138889, after the azimuth. Worked by hand: 202 -> 101
// is atan2(-11.567, -1.925) = 260.55133361 degrees by the coordinates; a
// check shot lies slope * sin(zenith distance) from 202 in that direction
// turned by its reading less 260.55138889, and cos(zenith distance) * slope
// above it. 1011 (11.730 m, 88.10416667, read 260.55055556) at
// (-4.346757, -6.791498), height 0.432058, 2.5 mm from the known 101
// (-4.347, -6.794, 0.432); 1012 (11.775 m, 87.27694444, read 281.02611111)
// at (-0.172511, -6.771587), height 0.603411, 1.5 mm from the known 102
// (-0.172, -6.773, 0.603).
const std::vector<std::string> ZenithBacksightSetUp{
    "00NMSDR33V04-01     000027-Sep-18 14:20:113121",
    "01KI1Nikon FOCUS 6W 5\"900723Nikon FOCUS 6W 5\"90072311     0.000     0.000     0.000",
    "13NMZero VA: Zenith",
    Record(KnownPointRecord, "101", "-6.794", "-4.347", "0.432"),
    Record(KnownPointRecord, "102", "-6.773", "-0.172", "0.603"),
    Record(KnownPointRecord, "202", "4.773", "-2.422", "0.044"),
    Record(StationRecord, "202", "4.773", "-2.422", "0.044", "0.000"),
    Record(BacksightRecord, "202", "101", "260.55138889    ", "260.55138889"),
    "03NM0.000",
    Record(ObservationRecord, "202", "11", "", "101.40277778", "289.43833333"),
    Record(ObservationRecord, "202", "1011", "11.730", "88.10416667", "260.55055556"),
    Record(ObservationRecord, "202", "1012", "11.775", "87.27694444", "281.02611111")};

TEST_F(SdrReader, AZenithFileWithABacksightRecordPutsItsCheckShotsOnTheirPoints)
{
    // The dialog's defaults: the origin the file states.
    Answers.AnswerForm("TImportParamsForm", mrOk);
    Import(WriteFile(ZenithBacksightSetUp));
    EXPECT_EQ(Answers.FormRequest("TImportParamsForm").Fields.at(p::VertAngles), "1");
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_TRUE(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)));
    const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
    ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"202", "11", "1011", "1012"}));
    const ComPtr<ISurveyPoint> shot1011 = SurveyPoint(survey.Get(), 1);
    const ComPtr<ISurveyPoint> shot1012 = SurveyPoint(survey.Get(), 2);
    ExpectNear(shot1011.Get(), -4.346757, -6.791498);
    EXPECT_NEAR(OleGet(shot1011, &IGeoPoint::Get_Height), 0.432058, 1e-3);
    ExpectNear(shot1012.Get(), -0.172511, -6.771587);
    EXPECT_NEAR(OleGet(shot1012, &IGeoPoint::Get_Height), 0.603411, 1e-3);
    ExpectImportStaysInPlace(Book.Get());

    // The origin the user confirms is the one the traverse gets, whatever
    // the instrument record says.
    for (const char* vertAngles : {"0", "1"}) {
        SCOPED_TRACE(vertAngles);
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::VertAngles, vertAngles}});
        for (const char* instrument : {"2", "1"}) {
            std::vector<std::string> lines = OneSetUp();
            lines[1] = std::string("01NM") + std::string(46, ' ') + instrument;
            Import(WriteFile(lines));
            EXPECT_EQ(bool(OleGet(Traverse(TraverseCount() - 1), &IMeasuring::Get_VertAnglesAreFromZenith)),
                      vertAngles[0] == '1');
        }
    }
}

// Three set-ups of a detail survey in zenith distances, without an
// instrument record (the values of an SDR33 download written for this
// check): T001 (6200, 12000, H 150, instrument 1.41) with its backsight BS0
// at azimuth 215 degrees read 201.3, and a foresight to T002 (100 m, 90
// degrees, read 46.3): T002 lies 100 m from T001 at 215 + 46.3 - 201.3 = 60
// degrees, at (6250, 12086.602540), H 150 + 1.41 - 1.50 = 149.91. At T002
// (instrument 1.42) the backsight record orients on the known K (6300,
// 12150) at azimuth atan2(63.397460, 50) = 51.738034 degrees, read 100; the
// side shots (target 2.00) lie in that direction turned by their reading
// less 100: Q1 (30 m, 88 degrees, read 130) 29.981725 m away at 81.738034
// degrees, at (6254.308353, 12116.273097), H 149.91 + 1.42 + 30 cos 88 - 2
// = 150.376985; Q2 (45 m, 91 degrees, read 250) 44.993146 m away at
// 201.738034 degrees, at (6208.206455, 12069.938724), H 148.544642. The
// foresight from T002 (target 1.50; 50 m, 90 degrees, read 190) continues
// from there: T003 lies 50 m away at 141.738034 degrees, at (6210.740619,
// 12117.565438), its height the mean of the forward levelling, 1.42 -
// 1.50 = -0.08, and of the back sight from T003 (instrument 1.43, level,
// target 1.50), 1.50 - 1.43 = 0.07: 149.91 - 0.005 = 149.905; from it R1
// (target 2.00; 10 m, 90 degrees, read 110 against the backsight T002's
// 20) lies 10 m away at 321.738034 + 90 degrees, at (6216.933199,
// 12125.417314), H 149.905 + 1.43 - 2.00 = 149.335.
std::vector<std::string> SecondSetUpOnControl()
{
    return {FileConventions[1].Header,
            Record(KnownPointRecord, "BS0", "6118.08479557", "11942.64235636", "149.00000000"),
            Record(KnownPointRecord, "T001", "6200.00000000", "12000.00000000", "150.00000000"),
            Record(KnownPointRecord, "K", "6300.00000000", "12150.00000000", "151.00000000"),
            Record(StationRecord, "T001", "6200.00000000", "12000.00000000", "150.00000000", "1.41000000"),
            Record(BacksightRecord, "T001", "BS0", "215.00000000    ", "201.30000000"),
            "03NM1.50000000",
            Record(ObservationRecord, "T001", "BS0", "100.00000000", "90.00000000", "201.30000000"),
            Record(ObservationRecord, "T001", "T002", "100.00000000", "90.00000000", "46.30000000"),
            "03NM2.00000000",
            Record(ObservationRecord, "T001", "P1", "20.00000000", "89.00000000", "10.00000000"),
            Record(StationRecord, "T002", "6250.00000000", "12086.60254038", "149.91000000", "1.42000000"),
            Record(BacksightRecord, "T002", "K", "51.73803380     ", "100.00000000"),
            Record(ObservationRecord, "T002", "Q1", "30.00000000", "88.00000000", "130.00000000"),
            Record(ObservationRecord, "T002", "Q2", "45.00000000", "91.00000000", "250.00000000"),
            "03NM1.50000000",
            Record(ObservationRecord, "T002", "T003", "50.00000000", "90.00000000", "190.00000000"),
            Record(StationRecord, "T003", "", "", "", "1.43000000"),
            Record(BacksightRecord, "T003", "T002"),
            Record(ObservationRecord, "T003", "T002", "50.00000000", "90.00000000", "20.00000000"),
            "03NM2.00000000",
            Record(ObservationRecord, "T003", "R1", "10.00000000", "90.00000000", "110.00000000")};
}

TEST_F(SdrReader, ALaterSetUpOnAKnownBacksightIsTurnedFromIt)
{
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::VertAngles, "1"}, {p::TypeButton, "4"}});
    Import(WriteFile(SecondSetUpOnControl()));
    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> first = Traverse(0);
    EXPECT_EQ(StationNames(first.Get()), std::vector<std::string>{"T002"});
    ASSERT_EQ(SurveyCount(first.Get()), 1);
    EXPECT_EQ(SurveyNames(Survey(first.Get(), 0).Get()), (std::vector<std::string>{"T001", "BS0", "T002", "P1"}));
    const ComPtr<IFieldTraversePoint> t002 = Station(first.Get(), 0);
    ExpectNear(t002.Get(), 6250, 12086.602540);
    EXPECT_NEAR(OleGet(t002, &IGeoPoint::Get_Height), 149.91, 1e-3);

    // The set-up on T002 begins on it and aims at K, read 100 degrees.
    const ComPtr<IFieldTraverse> setUp = Traverse(1);
    const ComPtr<IFieldTraversePoint> begin = OleGet(setUp, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(begin.Get()), "T002");
    EXPECT_TRUE(SamePoint(OleGet(begin, &ILinkedGeoPoint::Get_LinkedPoint).Get(), t002.Get()));
    ASSERT_EQ(SurveyCount(setUp.Get()), 2);
    const ComPtr<ISurvey> survey = Survey(setUp.Get(), 0);
    ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"T002", "Q1", "Q2", "T003"}));
    const ComPtr<IGeoPoint> aiming = OleGet(survey, &ISurvey::Get_AimingStation);
    ASSERT_TRUE(aiming);
    EXPECT_EQ(NumberOf(aiming.Get()), "K");
    ExpectNear(aiming.Get(), 6300, 12150);
    const auto expectAt = [](ISurveyPoint* Shot, double X, double Y, double H) {
        const TPointXY at = PositionOf(Shot);
        EXPECT_NEAR(at.X, X, 0.005) << NumberOf(Shot);
        EXPECT_NEAR(at.Y, Y, 0.005) << NumberOf(Shot);
        EXPECT_NEAR(OleGet(Shot, &IGeoPoint::Get_Height), H, 0.005) << NumberOf(Shot);
    };
    expectAt(SurveyPoint(survey.Get(), 0).Get(), 6254.308353, 12116.273097, 150.376985);
    expectAt(SurveyPoint(survey.Get(), 1).Get(), 6208.206455, 12069.938724, 148.544642);

    // The set-up's foresight continues its traverse.
    ASSERT_EQ(StationNames(setUp.Get()), std::vector<std::string>{"T003"});
    const ComPtr<IFieldTraversePoint> t003 = Station(setUp.Get(), 0);
    ExpectNear(t003.Get(), 6210.740619, 12117.565438);
    EXPECT_NEAR(OleGet(t003, &IGeoPoint::Get_Height), 149.905, 1e-3);
    const ComPtr<ISurvey> next = Survey(setUp.Get(), 1);
    ASSERT_EQ(SurveyNames(next.Get()), (std::vector<std::string>{"T003", "T002", "R1"}));
    expectAt(SurveyPoint(next.Get(), 1).Get(), 6216.933199, 12125.417314, 149.335);
    ExpectImportStaysInPlace(Book.Get());
}

// Back on the begin point after its first station sighted it back along
// the leg: no loop closes, the set-up stands on the begin point.
TEST_F(SdrReader, ASetUpOnTheBeginPointAfterItsBacksightClosesNoLoop)
{
    const auto observation = [](const char* From, const char* Target, const char* Slope, const char* Reading) {
        return Record(ObservationRecord, From, Target, Slope, "90.00000000", Reading);
    };
    Import(WriteFile({FileConventions[1].Header, "01NM                                              1",
                      Record(StationRecord, "A", "5000.00000000", "3000.00000000", "100.00000000", "1.5"),
                      observation("A", "S1", "100.00000000", "45.00000000"),
                      Record(StationRecord, "S1", "", "", "", "1.5"), observation("S1", "A", "100.00000000", "0"),
                      Record(StationRecord, "A", "", "", "", "1.5"),
                      observation("A", "Q1", "10.00000000", "90.00000000")}));
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"S1"});
    const ComPtr<ISurvey> last = Survey(t.Get(), SurveyCount(t.Get()) - 1);
    EXPECT_EQ(SurveyNames(last.Get()), (std::vector<std::string>{"A", "Q1"}));
    EXPECT_TRUE(SamePoint(OleGet(last, &ISurvey::Get_FromStation).Get(),
                          OleGet(t, &IFieldTraverse::Get_BeginPoint).Get()));
}

// The set-ups above with Q1's vertical angle missing: the download cut by the
// end of the file inside Q1's record, right after its slope distance (written
// as the instrument writes it, the last line without its line end), and Q1's
// record whole in the middle of the file with its vertical angle field blank.
// The book would read the missing angle as a level sight (H 149.91 + 1.42 - 2
// = 149.33): Q1 keeps its name but gets no length, place or height, and the
// warning names it. What the file gives lands as in the whole file: T002 at
// (6250, 12086.602540), H 149.91; P1 (20 m, zenith 89 degrees, read 10, target
// 2.00) 20 sin 89 = 19.996954 m from T001 at 215 + 10 - 201.3 = 23.7 degrees,
// at (6218.310463, 12008.037731), H 150 + 1.41 + 20 cos 89 - 2 = 149.759048;
// in the middle of the file Q2 at (6208.206455, 12069.938724), H 148.544642,
// as worked out above.
TEST_F(SdrReader, ASideShotWithoutItsVerticalAngleGetsNoLengthPlaceOrHeight)
{
    const std::vector<std::string> whole = SecondSetUpOnControl();
    std::vector<std::string> cut(whole.begin(), whole.begin() + 13);
    cut.push_back("09F1            T002              Q130.00000");
    std::vector<std::string> blank = whole;
    blank[13] = Record(ObservationRecord, "T002", "Q1", "30.00000000", "", "130.00000000");
    const std::string warning = "Нет вертикального угла: строка 14, точка \"Q1\". Расстояния до этих точек не "
                                "импортированы, точки оставлены без координат и высоты.";
    for (const bool cutAtEnd : {true, false})
        for (const char* vertAngles : {"1", "0"}) {
            SCOPED_TRACE(std::string(cutAtEnd ? "cut by the end of the file" : "blank in the middle") +
                         ", vertical angles " + vertAngles);
            Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
            Editor = MakeComObject<TTestSurveyEditor>(Book);
            Answers.Requests.clear();
            Answers.AnswerForm("TImportParamsForm", mrOk, {{p::VertAngles, vertAngles}, {p::TypeButton, "4"}});
            const std::string file = WriteFile(cutAtEnd ? cut : blank);
            if (cutAtEnd)
                std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
            Import(file);

            std::vector<std::string> warnings;
            for (const TModalRequest& request : Answers.Requests)
                if (request.Kind == TModalKind::MessageBox) {
                    EXPECT_EQ(request.DialogType, mtWarning);
                    warnings.push_back(request.Text);
                }
            EXPECT_EQ(warnings, std::vector<std::string>{warning});

            ASSERT_EQ(TraverseCount(), 2);
            const ComPtr<ISurvey> setUp = Survey(Traverse(1).Get(), 0);
            ASSERT_EQ(SurveyNames(setUp.Get()), cutAtEnd ? (std::vector<std::string>{"T002", "Q1"})
                                                         : (std::vector<std::string>{"T002", "Q1", "Q2", "T003"}));
            const ComPtr<ISurveyPoint> q1 = SurveyPoint(setUp.Get(), 0);
            EXPECT_TRUE(std::isnan(OleGet(q1, &ICustomSurveyPoint::Get_Length)));
            EXPECT_TRUE(IsUndefined(AngleOf(q1.Get(), &ICustomSurveyPoint::Get_VertAngle)));
            EXPECT_TRUE(std::isnan(OleGet(q1, &IGeoPoint::Get_Height)));
            const TPointXY at = PositionOf(q1.Get());
            EXPECT_TRUE(std::isnan(at.X) && std::isnan(at.Y)) << at.X << ", " << at.Y;
            if (vertAngles[0] == '0')
                continue;

            const auto expectAt = [](IGeoPoint* Point, double X, double Y, double H) {
                ExpectNear(Point, X, Y);
                EXPECT_NEAR(OleGet(Point, &IGeoPoint::Get_Height), H, 1e-3) << NumberOf(Point);
            };
            const ComPtr<IFieldTraverse> first = Traverse(0);
            expectAt(Station(first.Get(), 0).Get(), 6250, 12086.602540, 149.91);
            const ComPtr<ISurvey> atT001 = Survey(first.Get(), 0);
            ASSERT_EQ(SurveyNames(atT001.Get()), (std::vector<std::string>{"T001", "BS0", "T002", "P1"}));
            expectAt(SurveyPoint(atT001.Get(), 2).Get(), 6218.310463, 12008.037731, 149.759048);
            if (!cutAtEnd) {
                // The reading the record does give turns Q1 from K: 51.738034
                // + 130 - 100 degrees.
                EXPECT_NEAR(AngleOf(q1.Get(), &ICustomSurveyPoint::Get_DirAngle), 81.738034 * Deg, 1e-6);
                expectAt(SurveyPoint(setUp.Get(), 1).Get(), 6208.206455, 12069.938724, 148.544642);
            }
            ExpectImportStaysInPlace(Book.Get());
        }
}

TEST_F(SdrReader, TruncatedAndUnknownRecordsAreReadAsFarAsTheyGo)
{
    // A counter-clockwise file's missing reading stays missing.
    for (const char* header : {"", "00NMSDR33                               111112"}) {
        SCOPED_TRACE(header);
        Import(WriteFile({header, "02TPA", "77 whatever", "09F1A               B"}));
        const ComPtr<IFieldTraverse> t = Traverse(TraverseCount() - 1);
        EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"A", "B"}));
        const ComPtr<ISurveyPoint> b = SurveyPoint(Survey(t.Get(), 0).Get(), 0);
        EXPECT_TRUE(std::isnan(OleGet(b, &ICustomSurveyPoint::Get_Length)));
        EXPECT_TRUE(IsUndefined(AngleOf(b.Get(), &ICustomSurveyPoint::Get_HorzAngle)));
    }
}

} // namespace
