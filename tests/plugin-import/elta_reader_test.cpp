// The Elta (Trimble) reader on small files (tests/data/elta_worked.dat,
// written and worked out by tests/data/elta_files.py).

#include "plugin-import/trimble_survey_imports.h"

#include "typelib/additional_point_interfaces.h"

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
