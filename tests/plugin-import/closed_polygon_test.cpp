// A closed polygon of four legs downloaded by three instruments: the GTS-7
// file tests/data/gts7_closed_polygon.txt (A -> S1 -> S2 -> S3 -> A), the
// SDR33 file tests/data/sdr_closed_polygon.sdr and the Nikon RAW file
// tests/data/nikon_closed_polygon.raw (T1 -> T2 -> T3 -> T4 -> T1), each
// first set-up backsighting the last vertex, and a GTS-7 pentagon,
// tests/data/gts7_closed_pentagon.txt. Imported as "Замкнутый" and as
// "Сомкнутый", the files and variants of them written here, and checked
// against the values tests/data/closed_polygon.py works out by hand.

#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/import_params_dialog.h"
#include "plugin-import/nikon_raw_survey_imports.h"
#include "plugin-import/sdr_survey_imports.h"

#include "import_test_support.h"

#include <algorithm>
#include <sstream>

namespace {

struct TXY {
    double X, Y;
};

// One download of the polygon: the test data file it is written from (less
// its last Cut lines, with Append after them and each line Replace names
// replaced), its reader, and where Q9 of a second set-up on the first
// vertex stands under "Замкнутый" (NaN without one).
struct TPolygonFile {
    const char* Label;
    const char* File;
    int Cut;
    std::vector<std::string> Append;
    std::vector<std::pair<std::string, std::string>> Replace;
    void (*Import)(ISurveyEditor* Editor, IGeodesyBook* Book);
    TXY Q9;
};

// What one of the two instruments' families must give under a type: the
// stations, the point a "Замкнутый" polygon is oriented on and ends at, the
// stations as the measured angles lay them out from there, and adjusted.
struct TPolygonResult {
    std::vector<std::string> Stations;
    const char* End;
    TXY Orientation;            // "Замкнутый" only; NaN: oriented by a bearing alone
    std::vector<TXY> Measured;  // to half a millimetre: the book keeps directions on whole seconds
    std::vector<TXY> Adjusted;  // to 1.5 cm: the book's corrections are whole centimetres
    double Misclosure;          // the linear misclosure, as the book rounds it to centimetres; NaN unknown
    double AngularSeconds;      // NaN: not measured, shown unknown
};

template <class TReader>
void ImportWith(ISurveyEditor* Editor, IGeodesyBook* Book)
{
    TReader reader(Editor, false, false);
    RunImport(reader, Book);
}

class ClosedPolygonImport : public ImportTest {
protected:
    void TearDown() override
    {
        if (!Written.empty())
            std::filesystem::remove(Written);
    }

    // Imports File, as it is or changed, into a fresh book.
    void Import(const TPolygonFile& File)
    {
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        Answers.FileName = TestDataPath(File.File);
        if (File.Cut > 0 || !File.Append.empty() || !File.Replace.empty()) {
            std::vector<std::string> lines;
            std::istringstream in(FileBytes(Answers.FileName));
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            lines.resize(lines.size() - File.Cut);
            lines.insert(lines.end(), File.Append.begin(), File.Append.end());
            for (const auto& [from, to] : File.Replace)
                std::replace(lines.begin(), lines.end(), from, to);
            Written = (std::filesystem::temp_directory_path() / ("kelvo-polygon-" + std::to_string(::getpid())))
                          .string();
            std::ofstream out(Written, std::ios::binary);
            for (const std::string& line : lines)
                out << line << (line.ends_with('\r') ? "\n" : "\r\n");
            Answers.FileName = Written;
        }
        File.Import(Editor.Get(), Book.Get());
    }

    std::string Written;
};

void ExpectNear(const TXY& At, double X, double Y, double Within, const std::string& What)
{
    EXPECT_NEAR(X, At.X, Within) << What;
    EXPECT_NEAR(Y, At.Y, Within) << What;
}

void ExpectPolygon(IFieldTraverse* Traverse, const TPolygonResult& Expected)
{
    ASSERT_EQ(StationNames(Traverse), Expected.Stations);
    EXPECT_EQ(NumberOf(OleGet(Traverse, &IFieldTraverse::Get_EndPoint).Get()), Expected.End);
    for (size_t i = 0; i < Expected.Stations.size(); ++i) {
        const ComPtr<IFieldTraversePoint> station = Station(Traverse, int(i));
        const TPointXY at = PositionOf(station.Get());
        ExpectNear(Expected.Measured[i], at.X, at.Y, 5e-4, Expected.Stations[i] + " measured");
        ExpectNear(Expected.Adjusted[i], OleGet(station, &IFieldTraversePoint::Get_CorrectedX),
                   OleGet(station, &IFieldTraversePoint::Get_CorrectedY), 0.015, Expected.Stations[i] + " adjusted");
    }
    const double linear = OleGet(Traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy);
    if (std::isnan(Expected.Misclosure))
        EXPECT_TRUE(std::isnan(linear)) << linear << " m";
    else
        EXPECT_NEAR(linear, Expected.Misclosure, 1e-9);
    const double angular = RadiansOf(OleGet(Traverse, &IFieldTraverse::Get_AngleDiscrepancy).Get());
    if (std::isnan(Expected.AngularSeconds))
        EXPECT_TRUE(IsUndefined(angular)) << angular / Deg * 3600 << "\"";
    else
        EXPECT_NEAR(std::fabs(angular), Expected.AngularSeconds / 3600 * Deg, 0.05 / 3600 * Deg);
}

// Q9, shot from a second set-up on the first vertex, in whichever traverse
// the import put it; NaN when it is not there.
TPointXY PlaceOfQ9(IGeodesyBook* Book)
{
    for (int t = 0; t < OleGet(Book, &IGeodesyBook::Get_FieldTraverseCount); ++t) {
        const ComPtr<IFieldTraverse> traverse = OleGet(Book, &IGeodesyBook::Get_FieldTraverses, t);
        for (int s = 0; s < SurveyCount(traverse.Get()); ++s)
            if (const ComPtr<ISurveyPoint> q9 = SurveyPointNamed(Survey(traverse.Get(), s).Get(), "Q9"))
                return PositionOf(q9.Get());
    }
    return {NaN, NaN};
}

// "Сомкнутый" on the SDR and Nikon polygon.
const TPolygonResult SdrNikonClosed{{"T2", "T3", "T4"},
                                    "T1",
                                    {},
                                    {{6300.0100, 12000.0048}, {6300.0027, 12099.9948}, {6199.9827, 12099.9876}},
                                    {{6300.0125, 12000.0080}, {6300.0077, 12100.0011}, {6199.9902, 12099.9969}},
                                    0.02,
                                    NaN};

} // namespace

// "Замкнутый": the polygon ends on its last vertex, where the first set-up
// is oriented; the last vertex's sight back to the first closes the 15" of
// angular misclosure, and no station bears the first vertex's name. The
// SDR and Nikon first set-ups observed T4: T4 stands there, 6200 / 12100.
// The GTS-7 one saw S3 by its bearing alone: S3 stands in that bearing at
// the length of its own sight back to A, so that a blunder in a leg or in
// that sight shows in the linear misclosure; without that sight nothing
// places S3 apart from the legs, and the linear misclosure is unknown. A
// second set-up on the first vertex stands on it, turned from its
// backsight. The SDR file's own dialog answers are "Замкнутый".
// "Сомкнутый": the last vertex's sight back to the first is the closing
// leg, whether or not the first vertex is set up again; nothing measured
// the closing direction, so the angles stay unadjusted and their
// misclosure unknown.
TEST_F(ClosedPolygonImport, ClosesAsItsTypeLaysItOut)
{
    namespace p = import_params_fields;
    const std::vector<std::string> gts7SetUpAgain = {
        "STN     A,1.500,", "BKB     S3,90.00000,0.00000", "BS      S3,1.500", "HV      0.00000,90.00000",
        "SS      Q9,1.500,pk", "SD      45.00000,90.00000,15.0000"};
    const std::vector<std::string> nikonSetUpAgain = {"ST,T1,,T4,,1.500,90.0000,90.0000",
                                                      "F1,T4,1.500,100.000,90.0000,90.0000,",
                                                      "SS,Q9,1.500,15.000,135.0000,90.0000,"};
    const std::string legS1S2 = "SD      270.0005,90.00000,99.9900";
    const std::string sightS3A = "SD      270.0000,90.00000,100.0000";
    const TXY none{NaN, NaN};
    const auto gts7Import = &ImportWith<TGTS7SurveyImports>;
    const TPolygonFile gts7[] = {
        {"GTS-7", "gts7_closed_polygon.txt", 0, {}, {}, gts7Import, none},
        {"GTS-7, A set up again", "gts7_closed_polygon.txt", 0, gts7SetUpAgain, {}, gts7Import,
         {4989.3934, 3010.6066}},
        {"GTS-7, leg S1 -> S2 1 m long", "gts7_closed_polygon.txt", 0, {},
         {{legS1S2, "SD      270.0005,90.00000,100.9900"}}, gts7Import, none},
        {"GTS-7, closing sight 1 m long", "gts7_closed_polygon.txt", 0, {},
         {{sightS3A, "SD      270.0000,90.00000,101.0000"}}, gts7Import, none},
        {"GTS-7, no closing sight", "gts7_closed_polygon.txt", 2, {}, {}, gts7Import, none},
        {"GTS-7 pentagon", "gts7_closed_pentagon.txt", 0, {}, {}, gts7Import, none},
    };
    const TPolygonFile sdrNikon[] = {
        {"SDR, T1 set up again", "sdr_closed_polygon.sdr", 0, {}, {}, &ImportWith<TSDRSurveyImports>,
         {6189.3934, 12010.6066}},
        {"SDR, T1 set up once", "sdr_closed_polygon.sdr", 4, {}, {}, &ImportWith<TSDRSurveyImports>, none},
        {"Nikon, T1 set up once", "nikon_closed_polygon.raw", 0, {}, {}, &ImportWith<TNikonRawSurveyImports>, none},
        {"Nikon, T1 set up again", "nikon_closed_polygon.raw", 0, nikonSetUpAgain, {},
         &ImportWith<TNikonRawSurveyImports>, {6189.3934, 12010.6066}},
    };
    const std::vector<TXY> gts7Measured{{5100.0100, 3000.0048}, {5100.0027, 3099.9948}};
    const TPolygonResult gts7Locked{
        {"S1", "S2"}, "S3", {5000, 3100}, gts7Measured, {{5100.0145, 3000.0060}, {5100.0155, 3099.9989}}, 0.02, 15};
    const TPolygonResult gts7LongLeg{{"S1", "S2"},
                                     "S3",
                                     {5000, 3100},
                                     {{5100.0100, 3000.0048}, {5100.0027, 3100.9948}},
                                     {{5100.0145, 2999.6737}, {5100.0155, 3100.3312}},
                                     0.99,
                                     15};
    const TPolygonResult gts7LongSight{
        {"S1", "S2"}, "S3", {5000, 3101}, gts7Measured, {{5100.0145, 3000.3393}, {5100.0155, 3100.6655}}, 1.01, 15};
    const TPolygonResult gts7Unsighted{{"S1", "S2"}, "S3", none, gts7Measured, gts7Measured, NaN, NaN};
    const TPolygonResult gts7Pentagon{
        {"S1", "S2", "S3"},
        "S4",
        {4974.9991, 3110.0049},
        {{5120.0075, 3010.0053}, {5159.9979, 3120.0024}, {5069.9836, 3190.0002}},
        {{5120.0095, 3010.0041}, {5160.0069, 3120.0009}, {5069.9993, 3190.0069}},
        0.01,
        25};
    const TPolygonResult sdrNikonLocked{{"T2", "T3"},
                                        "T4",
                                        {6200, 12100},
                                        {{6300.0100, 12000.0048}, {6300.0027, 12099.9948}},
                                        {{6300.0145, 12000.0060}, {6300.0155, 12099.9989}},
                                        0.02,
                                        15};
    const TPolygonResult gts7Closed{{"S1", "S2", "S3"},
                                    "A",
                                    {},
                                    {{5100.0100, 3000.0048}, {5100.0027, 3099.9948}, {4999.9827, 3099.9876}},
                                    {{5100.0125, 3000.0080}, {5100.0077, 3100.0011}, {4999.9902, 3099.9969}},
                                    0.02,
                                    NaN};

    struct TRun {
        const TPolygonFile* File;
        const char* Type;  // the dialog's own answer when empty
        const TPolygonResult* Expected;
    };
    std::vector<TRun> runs{
        {&gts7[0], "1", &gts7Locked},     {&gts7[1], "1", &gts7Locked},   {&gts7[2], "1", &gts7LongLeg},
        {&gts7[3], "1", &gts7LongSight},  {&gts7[4], "1", &gts7Unsighted}, {&gts7[5], "1", &gts7Pentagon},
        {&gts7[0], "2", &gts7Closed},     {&gts7[1], "2", &gts7Closed},   {&sdrNikon[0], "", &sdrNikonLocked},
    };
    for (const TPolygonFile& file : sdrNikon) {
        runs.push_back({&file, "1", &sdrNikonLocked});
        runs.push_back({&file, "2", &SdrNikonClosed});
    }
    for (const TRun& run : runs) {
        SCOPED_TRACE(std::string(run.File->Label) + ", type '" + run.Type + "'");
        if (*run.Type)
            Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, run.Type}});
        else
            Answers.AnswerForm("TImportParamsForm", mrOk);
        Import(*run.File);
        ASSERT_GE(TraverseCount(), 1);
        const ComPtr<IFieldTraverse> polygon = Traverse(0);
        ExpectPolygon(polygon.Get(), *run.Expected);
        ExpectImportStaysInPlace(Book.Get());
        if (std::string(run.Type) == "2")
            continue;
        EXPECT_EQ(OleGet(polygon, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseLocked);
        const ComPtr<ILinkedGeoPoint> aiming = OleGet(polygon, &IFieldTraverse::Get_AimingBeginPoint);
        EXPECT_EQ(NumberOf(aiming.Get()), run.Expected->End);
        const TPointXY at = PositionOf(aiming.Get());
        if (std::isnan(run.Expected->Orientation.X))
            EXPECT_TRUE(std::isnan(at.X) && std::isnan(at.Y)) << at.X << " / " << at.Y;
        else
            ExpectNear(run.Expected->Orientation, at.X, at.Y, 1e-4, "orientation point");
        if (!std::isnan(run.File->Q9.X)) {
            const TPointXY q9 = PlaceOfQ9(Book.Get());
            ExpectNear(run.File->Q9, q9.X, q9.Y, 1e-4, "Q9");
        }
    }
}

// The Nikon file gives its horizontal values as azimuths: picking its first
// set-up's backsight T4 as the start aiming point turns no direction, so
// under each type the stations lie as with the start "(нет)", and under
// "Сомкнутый" as worked by hand. A GTS-7 backsight picket without a place,
// picked as the start, still gives the traverse nothing to turn from.
TEST_F(ClosedPolygonImport, StartOnTheBacksightKeepsTheAzimuths)
{
    namespace p = import_params_fields;
    namespace a = aiming_point_fields;
    const TPolygonFile nikon{"Nikon", "nikon_closed_polygon.raw", 0, {}, {}, &ImportWith<TNikonRawSurveyImports>,
                             {NaN, NaN}};
    const auto places = [this] {
        std::vector<TPointXY> at;
        const ComPtr<IFieldTraverse> traverse = Traverse(0);
        for (int i = 0; i < StationCount(traverse.Get()); ++i)
            at.push_back(PositionOf(Station(traverse.Get(), i).Get()));
        return at;
    };
    for (const char* type : {"2", "0", "4"}) {
        SCOPED_TRACE(std::string("type ") + type);
        Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, type}});
        Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::StartIndex, "0"}});
        Import(nikon);
        const std::vector<TPointXY> unchosen = places();
        Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::StartIndex, "2"}});
        Import(nikon);
        const TModalRequest& dialog = Answers.FormRequest("TEndAimingPointSelectForm");
        ASSERT_EQ(FieldList(dialog.Fields, a::StartItems, {}).at(2), "T4");
        const ComPtr<IFieldTraverse> traverse = Traverse(0);
        EXPECT_EQ(NumberOf(OleGet(traverse, &IFieldTraverse::Get_AimingBeginPoint).Get()), "T4");
        const std::vector<TPointXY> chosen = places();
        ASSERT_EQ(chosen.size(), unchosen.size());
        ASSERT_FALSE(chosen.empty());
        for (size_t i = 0; i < chosen.size(); ++i) {
            ExpectNear({unchosen[i].X, unchosen[i].Y}, chosen[i].X, chosen[i].Y, 1e-4, "station " + std::to_string(i));
            ExpectNear(SdrNikonClosed.Measured[i], chosen[i].X, chosen[i].Y, 5e-4, "station " + std::to_string(i));
        }
        if (std::string(type) == "2")
            ExpectPolygon(traverse.Get(), SdrNikonClosed);
        ExpectImportStaysInPlace(Book.Get());
    }

    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::TypeButton, "2"}});
    Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::StartIndex, "2"}});
    Import({"GTS-7", "gts7_closed_polygon.txt", 0, {}, {}, &ImportWith<TGTS7SurveyImports>, {NaN, NaN}});
    ASSERT_EQ(FieldList(Answers.FormRequest("TEndAimingPointSelectForm").Fields, a::StartItems, {}).at(2), "BK_S3");
    const ComPtr<IFieldTraverse> traverse = Traverse(0);
    for (const TPointXY& at : places())
        EXPECT_TRUE(std::isnan(at.X) && std::isnan(at.Y)) << at.X << " / " << at.Y;
    EXPECT_TRUE(std::isnan(OleGet(traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy)));
}
