// The Elta (Trimble) reader on small files (tests/data/elta_worked.dat,
// written and worked out by tests/data/elta_files.py).

#include "exchange/dxf_drawing.h"
#include "exchange/dxf_export.h"
#include "exchange/export_points.h"
#include "platform/files/memory_stream.h"
#include "plugin-import/trimble_survey_imports.h"

#include "typelib/additional_point_interfaces.h"

#include "exchange/export_test_host.h"
#include "import_test_support.h"

#include <cstdio>

namespace {

class EltaReader : public ReaderTest<TTrimbleSurveyImports> {
};

// A line of the file, by the template of tests/data/elta_files.py.
std::string Line(const char* Kind, const char* Type, const char* Name, const char* Code1 = "",
                 const char* Value1 = "", const char* Code2 = "", const char* Value2 = "", const char* Code3 = "",
                 const char* Value3 = "")
{
    char text[128];
    std::snprintf(text, sizeof text, "%-7s%-2s %1s %5s %-2s %11s      %-2s %11s      %-2s %11s", "0001", Kind, Type,
                  Name, Code1, Value1, Code2, Value2, Code3, Value3);
    std::string line = text;
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST_F(EltaReader, ReadsTheWorkedFile)
{
    Import(TestDataPath("elta_worked.dat"));
    EXPECT_EQ(Answers.Requests.front().Fields.at("FilterIndex"), "3");
    EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 0);

    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    EXPECT_FALSE(bool(OleGet(t, &IMeasuring::Get_VertAnglesAreFromZenith)));
    const ComPtr<IFieldTraversePoint> st01 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(st01.Get()), "ST01");
    ExpectAt(st01.Get(), 1000, 2000);
    EXPECT_EQ(OleGet(st01, &IGeoPoint::Get_Height), 100);
    // The instrument height given before the first station goes to each station.
    EXPECT_EQ(OleGet(st01, &IFieldTraversePoint::Get_InstrumentHeight), 1.5);

    // An open traverse: the finish merged its last station into the end point.
    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{});
    const ComPtr<IFieldTraversePoint> st02 = OleGet(t, &IFieldTraverse::Get_EndPoint);
    EXPECT_EQ(NumberOf(st02.Get()), "ST02");
    ExpectAt(st02.Get(), 900, 2000);
    EXPECT_EQ(OleGet(st02, &IFieldTraversePoint::Get_InstrumentHeight), 1.45);

    ASSERT_EQ(SurveyCount(t.Get()), 2);
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"ST01", "P001", "ST02"}));
    const ComPtr<ISurveyPoint> p001 = SurveyPoint(first.Get(), 0);
    EXPECT_EQ(OleGet(p001, &ICustomSurveyPoint::Get_VaneHeight), 1.6);
    ExpectAt(p001.Get(), 1000, 1975);
    const ComPtr<ISurvey> second = Survey(t.Get(), 1);
    EXPECT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"ST02", "ST01", "P002", "P003"}));
    const ComPtr<ISurveyPoint> p002 = SurveyPoint(second.Get(), 1);
    EXPECT_NEAR(OleGet(p002, &ICustomSurveyPoint::Get_HorzLength), 30, 1e-9);
    EXPECT_NEAR(AngleOf(p002.Get(), &ICustomSurveyPoint::Get_HorzAngle), 90 * Deg, 1e-12);
    ExpectAt(p002.Get(), 900, 1970);
    // P003's coordinates became an observation, which the book keeps at its
    // own precision: recalculated, they come back within millimetres.
    const ComPtr<ISurveyPoint> p003 = SurveyPoint(second.Get(), 2);
    EXPECT_NEAR(PositionOf(p003.Get()).X, 950, 5e-3);
    EXPECT_NEAR(PositionOf(p003.Get()).Y, 1950, 5e-3);
    EXPECT_EQ(OleGet(p003, &IGeoPoint::Get_Height), 99);

    // Known additional points: ST01 and P003 of the first traverse.
    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 2);
    const ComPtr<IAdditionalPoint> k1 = OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0);
    EXPECT_EQ(NumberOf(k1.Get()), "ST01");
    EXPECT_EQ(OleGet(k1, &IGeoPoint::Get_Height), 100);
    EXPECT_EQ(NumberOf(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 1).Get()), "P003");

    // An orientation line naming another point starts a traverse with the
    // first one's conventions; its station's lower-case codes still give a
    // known additional point.
    const ComPtr<IFieldTraverse> next = Traverse(1);
    EXPECT_FALSE(bool(OleGet(next, &IMeasuring::Get_AnglesAreLeft)));
    const ComPtr<IFieldTraversePoint> st09 = OleGet(next, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(st09.Get()), "ST09");
    ExpectAt(st09.Get(), 500, 600);
    ASSERT_EQ(OleGet(next, &IFieldTraverse::Get_AdditionalPointCount), 1);
    EXPECT_EQ(NumberOf(OleGet(next, &IFieldTraverse::Get_AdditionalPoints, 0).Get()), "ST09");
}

TEST_F(EltaReader, SettingsLinesAfterAStationApplyAtOnce)
{
    Import(WriteFile({Line("TR", "", "", "th", "1.600", "Om", "30.0000"), Line("KR", "S", "ST01"),
                      Line("TR", "", "", "", "", "ih", "1.700", "", ""), Line("TR", "", "", "", "", "Om", "45.0000"),
                      Line("KR", "S", "ST02")}));
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<IFieldTraversePoint> begin = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(OleGet(begin, &IFieldTraversePoint::Get_InstrumentHeight), 1.7);
    EXPECT_EQ(OleGet(Survey(t.Get(), 0), &ISurvey::Get_InstrumentHeight), 1.7);
    // The later station took no height, and "Om" after a station changed nothing.
    EXPECT_TRUE(std::isnan(OleGet(OleGet(t, &IFieldTraverse::Get_EndPoint), &IFieldTraversePoint::Get_InstrumentHeight)));
    EXPECT_NEAR(RadiansOf(OleGet(t, &IFieldTraverse::Get_BeginDirAngle).Get()), 30 * Deg, 1e-9);
}

// Line with Unit written over its columns from Column on, after the value
// before it.
std::string WithUnit(std::string Line, int Column, const std::string& Unit)
{
    Line.resize(std::max<size_t>(Line.size(), Column - 1 + Unit.size()), ' ');
    return Line.replace(Column - 1, Unit.size(), Unit);
}

TEST_F(EltaReader, AnAngleIsReadInTheUnitWrittenAfterIt)
{
    struct TCase {
        const char* Unit;  // after the orientation, horizontal and vertical angles
        double BeginDirAngle;
        double HorzAngle;
        double VertAngle;
    };
    const TCase cases[] = {
        {"grd", 21.3045 * 0.9 * Deg, 90 * Deg, 45 * Deg},
        {"deg", 21.3045 * Deg, 100 * Deg, 50 * Deg},
        {"", (21 + 30.0 / 60 + 45.0 / 3600) * Deg, 100 * Deg, 50 * Deg},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Unit);
        const std::string shot = Line("KR", "T", "P001", "SD", "10.000", "Hz", "100.0000", "V3", "50.0000");
        Import(WriteFile({WithUnit(Line("TR", "", "", "", "", "Om", "21.3045"), 54, c.Unit), Line("KR", "S", "ST01"),
                          WithUnit(WithUnit(shot, 54, c.Unit), 74, c.Unit)}));
        const ComPtr<IFieldTraverse> t = Traverse(TraverseCount() - 1);
        EXPECT_NEAR(RadiansOf(OleGet(t, &IFieldTraverse::Get_BeginDirAngle).Get()), c.BeginDirAngle, 1e-12);
        const ComPtr<ISurveyPoint> point = SurveyPoint(Survey(t.Get(), 0).Get(), 0);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_HorzAngle), c.HorzAngle, 1e-12);
        EXPECT_NEAR(AngleOf(point.Get(), &ICustomSurveyPoint::Get_VertAngle), c.VertAngle, 1e-12);
    }
}

// What the book reads as the number of a begin point that has none.
const std::string UnnamedBeginPoint = "Начальная точка стояния";

// A line of the R4 layout: blocks of twenty columns, each ending in the
// field mark "|", a unit written after each value.
struct TBlock {
    const char* Code = "";
    const char* Value = "";
    const char* Unit = "";
};
std::string R4Line(const char* Kind, const char* Type, const char* Name, TBlock B1, TBlock B2 = {}, TBlock B3 = {})
{
    char text[128];
    std::snprintf(text, sizeof text, "For R4|%-2s %1s %5s|%-2s %11s%-5s|%-2s %11s%-5s|%-2s %11s%-5s|", Kind, Type, Name,
                  B1.Code, B1.Value, B1.Unit, B2.Code, B2.Value, B2.Unit, B3.Code, B3.Value, B3.Unit);
    return text;
}
// The same line in the R5 layout: nine characters more after "For R5".
std::string R5(const std::string& R4Line) { return "For R5|Adr 0001" + R4Line.substr(6); }

TEST_F(EltaReader, TheR4AndR5LayoutsReadTheirUnitsUpToTheFieldMark)
{
    // The station ST01 (1000, 2000, height 100) is a known point; the book
    // looks from it to the begin aiming point one unit north, and takes the
    // readings as right angles: a picket lies at the direction 0 - reading.
    // Worked by hand, instrument height 1.6 and target height 1.5:
    // 101: 10 m at 100 gon = 90 degrees, level: direction 270, (1000, 1990),
    //      height 100 + 1.6 - 1.5 = 100.1;
    // 102: 20 m at 200 gon = 180 degrees, level: (980, 2000), height 100.1;
    // 103: 30 m at 350 gon = 315 degrees, 10 gon = 9 degrees up: 30 cos 9 =
    //      29.630650 along 45 degrees, 20.952034 north and east, at
    //      (1020.952034, 2020.952034), height 100.1 + 30 sin 9 = 104.793034.
    Import(WriteFile({
        "For R4|TR        |m     0.999198     |Om     21.9645 grd |",
        R4Line("TR", "", "", {"th", "1.500", " m"}, {"ih", "1.600", " m"}),
        R4Line("KR", "S", "ST01", {"X", "1000.000", " m"}, {"Y", "2000.000", " m"}, {"Z", "100.000", " m"}),
        R4Line("KR", "T", "101", {"SD", "10.000", " m"}, {"Hz", "100.0000", " grd"}, {"V3", "0.0000", " grd"}),
        R5(R4Line("KR", "T", "102", {"SD", "20.000", " m"}, {"Hz", "200.0000", " grd"}, {"V3", "0.0000", " grd"})),
        R4Line("KR", "T", "103", {"SD", "30.000", " m"}, {"Hz", "350.0000", " grd"}, {"V3", "10.0000", " grd"}),
    }));
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_NEAR(RadiansOf(OleGet(t, &IFieldTraverse::Get_BeginDirAngle).Get()), 21.9645 / 200 * Pi, 1e-12);
    const ComPtr<IFieldTraversePoint> st01 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    const ComPtr<ISurvey> survey = Survey(t.Get(), 0);
    ASSERT_EQ(SurveyNames(survey.Get()), (std::vector<std::string>{"ST01", "101", "102", "103"}));
    const ComPtr<ISurveyPoint> p101 = SurveyPoint(survey.Get(), 0);
    const ComPtr<ISurveyPoint> p102 = SurveyPoint(survey.Get(), 1);
    const ComPtr<ISurveyPoint> p103 = SurveyPoint(survey.Get(), 2);
    const auto expectPlaced = [&](const std::string& When) {
        SCOPED_TRACE(When);
        struct TExpected {
            IGeoPoint* Point;
            double X, Y, Height;
        };
        const TExpected expected[] = {
            {st01.Get(), 1000, 2000, 100},
            {p101.Get(), 1000, 1990, 100.1},
            {p102.Get(), 980, 2000, 100.1},
            {p103.Get(), 1020.952034, 2020.952034, 104.793034},
        };
        for (const TExpected& e : expected) {
            const TPointXY p = PositionOf(e.Point);
            EXPECT_NEAR(p.X, e.X, 1e-3) << NumberOf(e.Point);
            EXPECT_NEAR(p.Y, e.Y, 1e-3) << NumberOf(e.Point);
            EXPECT_NEAR(OleGet(e.Point, &IGeoPoint::Get_Height), e.Height, 1e-3) << NumberOf(e.Point);
        }
    };
    expectPlaced("imported");
    OleCall(Book, &IGeodesyBook::Recalculate);
    expectPlaced("recalculated");
    TypeInstrumentHeight(t.Get(), st01.Get(), "1.61");
    expectPlaced("instrument height typed");
    ExpectImportStaysInPlace(Book.Get());
}

// A station line followed by its orientation line, which names the back
// sight ST01 and not the traverse's last station ST02, begins a further
// traverse that no station line takes up: the station of the next lines is
// one of the first traverse. In the R4 and the R5 layout, the import leaves
// every traverse holding a station, a survey or a point; a further traverse
// kept for the known point of its orientation line has a begin point
// without coordinates, since no line gives it any, so that no export
// writes a point at the origin.
TEST_F(EltaReader, AnImportLeavesNoEmptyTraverseAndNoBeginPointOfItsOwn)
{
    const TBlock level{"V3", "0.0000", " grd"};
    struct TCase {
        std::string Orientation;
        int Traverses;
    };
    const TCase cases[] = {
        {R4Line("KR", "A", "ST01", {}), 1},
        {R4Line("KR", "A", "BS09", {"X", "900.000", " m"}, {"Y", "1900.000", " m"}), 2},
    };
    for (const bool r5 : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Orientation + (r5 ? " as R5" : ""));
            Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
            Editor = MakeComObject<TTestSurveyEditor>(Book);
            std::vector<std::string> lines{
                R4Line("KR", "S", "ST01", {"X", "1000.000", " m"}, {"Y", "2000.000", " m"}, {"Z", "100.000", " m"}),
                R4Line("KR", "T", "ST02", {"SD", "100.000", " m"}, {"Hz", "200.0000", " grd"}, level),
                R4Line("KR", "S", "ST02", {}),
                c.Orientation,
                R4Line("KR", "T", "ST01", {"SD", "100.000", " m"}, {"Hz", "0.0000", " grd"}, level),
                R4Line("KR", "T", "ST03", {"SD", "50.000", " m"}, {"Hz", "200.0000", " grd"}, level),
                R4Line("KR", "S", "ST03", {}),
                R4Line("KR", "T", "P001", {"SD", "10.000", " m"}, {"Hz", "100.0000", " grd"}, level)};
            if (r5)
                for (std::string& line : lines)
                    line = R5(line);
            Import(WriteFile(lines));
            ASSERT_EQ(TraverseCount(), c.Traverses);
            EXPECT_EQ(StationNames(Traverse(0).Get()), (std::vector<std::string>{"ST02"}));
            EXPECT_EQ(NumberOf(OleGet(Traverse(0), &IFieldTraverse::Get_EndPoint).Get()), "ST03");
            EXPECT_EQ(OleGet(Editor->Active, &IMeasuring::Get_Handle), OleGet(Traverse(0), &IMeasuring::Get_Handle));
            for (int i = 0; i < TraverseCount(); ++i) {
                const ComPtr<IFieldTraverse> t = Traverse(i);
                EXPECT_FALSE(HoldsNothing(t.Get())) << i;
                const ComPtr<IFieldTraversePoint> begin = OleGet(t, &IFieldTraverse::Get_BeginPoint);
                if (NumberOf(begin.Get()) == UnnamedBeginPoint) {
                    EXPECT_FALSE(HasXY(begin.Get())) << i;
                    EXPECT_TRUE(std::isnan(OleGet(begin, &IGeoPoint::Get_Height))) << i;
                }
            }
            ExpectImportStaysInPlace(Book.Get());
        }
    }
}

// A download shaped like an Elta R4 sample of the field: an orientation
// block with the point 0 given at X 0, Y 0, the station 0 at (23.926,
// 46.475), a station 1 with only a height, a target and stations written
// with their coordinates, then an orientation line of another point, which
// begins a further traverse, and targets written with their coordinates,
// which that traverse keeps as known points. No line gives the further
// traverse's begin point: in the R4 and the R5 layout it has no place and
// no height, so that, in the book and in the text and DXF exports, the
// only point at the origin is the point 0 the file gives there.
TEST_F(EltaReader, ABeginPointNoLineGivesHasNoPlaceAndIsNotExported)
{
    const TBlock m{"", "", " m"};
    // A point line written with its coordinates.
    const auto known = [](const char* Type, const char* Name, const char* X, const char* Y, const char* Z) {
        return R4Line("KR", Type, Name, {"X", X, " m"}, {"Y", Y, " m"}, {"Z", Z, " m"});
    };
    const std::vector<std::string> r4{
        R4Line("TR", "", "OR.CO", m),
        R4Line("KR", "A", "0", {"X", "0.000", " m"}, {"Y", "0.000", " m"}),
        R4Line("TR", "", "", {"m", "0.999198", ""}, {"Om", "21.9645", " grd"}),
        known("S", "0", "23.926", "46.475", "0.000"),
        R4Line("TR", "", "POLAR", m),
        R4Line("TR", "", "INPUT", {"th", "1.500", " m"}, {"ih", "1.486", " m"}),
        R4Line("KR", "S", "1", m, m, {"Z", "12.232", " m"}),
        known("N", "R1100", "21.259", "59.620", "11.256"),
        known("S", "S1120", "8.763", "49.915", "11.336"),
        known("S", "S1121", "8.680", "50.009", "11.311"),
        known("A", "01146", "11.528", "45.985", "11.239"),
        known("3", "51174", "27.679", "51.000", "11.300"),
        known("3", "51175", "26.522", "52.000", "11.310"),
    };
    for (const bool r5 : {false, true}) {
        SCOPED_TRACE(r5 ? "R5" : "R4");
        Book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        Editor = MakeComObject<TTestSurveyEditor>(Book);
        std::vector<std::string> lines = r4;
        if (r5)
            for (std::string& line : lines)
                line = R5(line);
        Import(WriteFile(lines));
        ASSERT_EQ(TraverseCount(), 2);
        const ComPtr<IFieldTraverse> further = Traverse(1);
        EXPECT_EQ(StationCount(further.Get()), 0);
        EXPECT_EQ(OleGet(further, &IFieldTraverse::Get_AdditionalPointCount), 3);
        const ComPtr<IFieldTraversePoint> begin = OleGet(further, &IFieldTraverse::Get_BeginPoint);
        ASSERT_EQ(NumberOf(begin.Get()), UnnamedBeginPoint);
        EXPECT_FALSE(HasXY(begin.Get()));
        EXPECT_TRUE(std::isnan(OleGet(begin, &IGeoPoint::Get_Height)));
        std::vector<std::string> placedAtOrigin;
        for (const TPlace& place : PlacesOf(Book.Get()))
            if (place.X == 0 && place.Y == 0)
                placedAtOrigin.push_back(place.Label);
        EXPECT_EQ(placedAtOrigin, std::vector<std::string>{"traverse 0 additional 0"});

        // The book as saved, exported: every kind of point of every traverse.
        TExportTestHost host;
        {
            auto* first =
                dynamic_cast<TFieldTraverse*>(&ModelFromHandle<TMeasuring>(OleGet(Traverse(0), &IMeasuring::Get_Handle)));
            ASSERT_TRUE(first);
            TMemoryStream saved;
            first->Book->SaveToStream(saved);
            saved.SetPosition(0);
            host.Book->LoadFromStream(saved);
        }
        TPointExportChoice choice;
        choice.AllTraverses = true;
        choice.Stations = true;
        std::vector<std::string> atOrigin;
        ForEachExportedPoint(ChosenTraverses(host, choice), choice, [&](const TExportedPoint& Point) {
            if (Point.First == 0 && Point.Second == 0)
                atOrigin.push_back(Point.Point->GetDisplayName());
        });
        EXPECT_EQ(atOrigin, std::vector<std::string>{"0"});
        TAutoCadDrawing drawing;
        FillBookDrawing(host, choice, drawing);
        std::vector<std::string> drawnAtOrigin;
        for (int i = 0; i < drawing.GetEntityCount(); ++i) {
            const TEntity* e = drawing.GetEntity(i);
            if (const auto* point = dynamic_cast<const TPointEntity*>(e); point && point->Position.X == 0 &&
                                                                           point->Position.Y == 0)
                drawnAtOrigin.push_back("POINT " + e->Layer);
            if (const auto* text = dynamic_cast<const TTextEntity*>(e); text && text->StartPoint.X == 0 &&
                                                                        text->StartPoint.Y == 0)
                drawnAtOrigin.push_back("TEXT " + text->Text);
            if (const auto* polyline = dynamic_cast<const TPolyLineEntity*>(e))
                for (const auto& vertex : polyline->Vertices)
                    if (vertex->Position.X == 0 && vertex->Position.Y == 0)
                        drawnAtOrigin.push_back("VERTEX " + e->Layer);
        }
        EXPECT_EQ(drawnAtOrigin, (std::vector<std::string>{"POINT Ход № 1-Засечки", "TEXT 0"}));
    }
}

TEST_F(EltaReader, AnglesOfAnotherUnitAndUnknownUnitsAreRefused)
{
    ExpectRefused({
        {{Line("KR", "S", "ST01"), Line("KR", "T", "P001", "SD", "1.000", "Hz", "108.7690")},
         "Ошибка в строке 2: \"108.7690\" не является углом в формате ГГГ.ММСС"},
        {{Line("KR", "S", "ST01"), WithUnit(Line("KR", "T", "P001", "SD", "1.000", "Hz", "1.0000"), 54, "mil")},
         "Ошибка в строке 2: единицы измерения \"mil\" не поддерживаются"},
    });
}

TEST_F(EltaReader, BadInputStopsWithAMessageAndLeavesTheBookAsItWas)
{
    ExpectRefused({
        {{Line("KR", "S", "ST01"), Line("KR", "T", "P001", "SD", "abcde")},
         "Ошибка в строке 2: \"abcde\" не является числом"},
        {{Line("KR", "S", "ST01"), Line("KR", "T", "P001", "SD", "1.000", "Hz", "north")},
         "Ошибка в строке 2: \"north\" не является числом"},
        {{Line("TR", "", "", "th", "tall")}, "Ошибка в строке 1: \"tall\" не является числом"},
        {{"random \x01 bytes", "no kinds"}, "не содержит данных в формате Elta"},
    });
}

} // namespace
