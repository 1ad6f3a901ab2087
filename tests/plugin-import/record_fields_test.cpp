// The parsing routines of the importer base: fields of a record, numbers,
// DDD.MMSS angles, directions of vectors, known points and the name lists.

#include "plugin-import/fixed_columns.h"
#include "plugin-import/import_angles.h"
#include "plugin-import/import_name_lists.h"

#include "platform/text/locale_format.h"

#include "import_test_support.h"

#include <cmath>

namespace {

// Degrees, minutes, seconds in radians.
double Dms(double D, double M, double S) { return (D + M / 60 + S / 3600) / 180 * Pi; }

// Wraps SplitFields, which fills an out-parameter list. The cases below pad their expected fields
// to ten, so SplitFields must give at least ten entries, with empty ones after the last field. The
// twelve-field line shows that longer lines are kept whole.
std::vector<std::string> Split(const std::string& Line, const std::string& Separators)
{
    std::vector<std::string> list;
    TSurveyImports::SplitFields(Line, Separators, list);
    return list;
}

// The list padded with empty fields to ten entries.
std::vector<std::string> Fields(std::vector<std::string> List)
{
    // Pads with empty strings and never truncates. Three fields become three plus seven empties,
    // and twelve stay twelve.
    List.resize(std::max<size_t>(List.size(), 10));
    return List;
}

// One line, the characters that may end a field, and the fields expected before padding to ten.
struct TSplitCase {
    std::string Line;
    std::string Separators;
    std::vector<std::string> Expected;
};

class SplitFieldsCases : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitFieldsCases, SplitsAsInstrumentsWrite)
{
    // Both sides are padded, so a case that lists only the fields it gives also checks that every
    // later entry is empty.
    EXPECT_EQ(Split(GetParam().Line, GetParam().Separators), Fields(GetParam().Expected));
}

// A run of blanks splits only once ("A   B" gives two fields), and a blank after a comma is
// skipped ("A, B"). Only listed separators split, so "ZERO VA" stays one field when the separators
// are ",:".
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitFieldsCases,
    testing::Values(TSplitCase{"STN,A1, 1.50,BENCH", " ,", {"STN", "A1", "1.50", "BENCH"}},
                    TSplitCase{"STN A1 1.50 BENCH", " ,", {"STN", "A1", "1.50", "BENCH"}},
                    TSplitCase{"A,B", ",", {"A", "B"}}, TSplitCase{"A, B", ",", {"A", "B"}},
                    TSplitCase{"A,,B", ",", {"A", "", "B"}},
                    // A blank before a comma ends the field; the comma then gives an empty one.
                    TSplitCase{"A , B", " ,", {"A", "", "B"}},
                    TSplitCase{"A   B", " ,", {"A", "B"}},
                    TSplitCase{"A,B,", ",", {"A", "B"}},
                    TSplitCase{"A, ", ",", {"A", ""}},
                    TSplitCase{"", ",", {}},
                    TSplitCase{"CO,ZERO VA: HORIZON", ",:", {"CO", "ZERO VA", "HORIZON"}},
                    TSplitCase{"1,2,3,4,5,6,7,8,9,10,11,12", ",",
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}}));

// Tests of this fixture override the decimal separator. TearDown clears the override so that later
// tests see the system setting again.
class FieldValues : public ImportTest {
protected:
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }
};

TEST_F(FieldValues, NumbersReadWithThePointOrTheSystemSeparatorTimesTheUnitFactor)
{
    const auto importer = NewImporter();
    struct TCase {
        const char* Separator;
        const char* Text;
        double Expected;  // before the unit factor; NaN for none
    };
    // The point is accepted whatever the separator, but a comma only when it is the separator
    // ("12,5" with "." is no number). Surrounding blanks are skipped. Blank text, trailing letters
    // and an overflowing exponent give NaN.
    const TCase cases[] = {
        {".", "12.5", 12.5}, {",", "12.5", 12.5},  {",", "12,5", 12.5},   {".", "12,5", NAN},
        {".", " -3 ", -3},   {".", "1e3", 1000},   {".", "", NAN},        {".", "   ", NAN},
        {".", "abc", NAN},   {".", "12.5m", NAN},  {".", "1e999", NAN},
    };
    // Every case runs under both factors, so a read value is scaled (12.5 * 0.3048 = 3.81) while
    // NaN stays NaN.
    for (const double factor : {1.0, 0.3048}) {
        importer->UnitFactor = factor;
        for (const TCase& c : cases) {
            // The separator differs from case to case, so it is set again before each read.
            SetDecimalSeparatorOverride(std::string(c.Separator));
            const double value = importer->StrToValue(c.Text);
            if (std::isnan(c.Expected))
                EXPECT_TRUE(std::isnan(value)) << c.Text << " with " << c.Separator;
            else
                EXPECT_DOUBLE_EQ(value, c.Expected * factor) << c.Text << " with " << c.Separator;
        }
    }
}

TEST(ParseDDDMMSS, ReadsDegreesMinutesAndSeconds)
{
    struct TCase {
        const char* Text;
        double Expected;
    };
    // The first two digits after the point are minutes and the next two are seconds; further
    // digits do not change the value ("12.304567" is 12°30'45"). The sign covers the whole angle
    // ("-0.3000" is minus 30'). Fewer than four digits after the point, no point, no degrees or
    // stray letters give UndefinedValue.
    const TCase cases[] = {
        {"123.4530", Dms(123, 45, 30)},  {"-0.3000", -Dms(0, 30, 0)},     {"90.0000", Pi / 2},
        {"359.5959", Dms(359, 59, 59)},  {"12.304567", Dms(12, 30, 45)},  {" 45.3000 ", Dms(45, 30, 0)},
        {"-10.0030", -Dms(10, 0, 30)},   {"0.0000", 0},
        {"12.30", UndefinedValue},       {"12", UndefinedValue},         {"45", UndefinedValue},
        {"", UndefinedValue},            {"   ", UndefinedValue},        {".3000", UndefinedValue},
        {"A.3000", UndefinedValue},      {"12.3x00", UndefinedValue},    {"99999999999.0000", UndefinedValue},
    };
    // Refusals come back as UndefinedValue rather than as an exception, and are compared like any
    // other result.
    for (const TCase& c : cases)
        EXPECT_NEAR(ParseDDDMMSS(c.Text), c.Expected, 1e-15) << c.Text;
}

TEST(ParseDDDMMSS, MinutesOrSecondsOfSixtyAndMoreAreNoAngle)
{
    EXPECT_NEAR(ParseDDDMMSS("123.4530"), Dms(123, 45, 30), 1e-15);
    // Sixty or more minutes ("10.6000", "108.7690") or seconds ("10.5960") make the text no angle.
    for (const char* text : {"10.5960", "0.0060", "108.7690", "10.6000", "-1.0060"})
        EXPECT_EQ(ParseDDDMMSS(text), UndefinedValue) << text;
}

TEST_F(FieldValues, AnglesAreReadInTheirUnitAndANumberOfAnotherUnitIsNamedForIt)
{
    // The line number is set so that refusal messages can be checked for it.
    const auto importer = NewImporter();
    importer->LineNumber = 7;
    struct TCase {
        const char* Text;
        TAngleUnit Unit;
        double Expected;
    };
    // A gon is a quarter turn per 100 (100 gives pi/2). Degrees are decimal, so 90.5 is 90°30'.
    // Blank text gives UndefinedValue without an error.
    const TCase cases[] = {
        {"123.4530", TAngleUnit::DDDMMSS, Dms(123, 45, 30)}, {"100.0000", TAngleUnit::Gon, Pi / 2},
        {"-50", TAngleUnit::Gon, -Pi / 4},                   {"21.9645", TAngleUnit::Gon, 0.34501755919886506},
        {"90.5", TAngleUnit::Degrees, Dms(90, 30, 0)},       {" ", TAngleUnit::Gon, UndefinedValue},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(importer->AngleField(c.Text, c.Unit), c.Expected, 1e-15) << c.Text;

    struct TRefusal {
        const char* Text;
        TAngleUnit Unit;
        const char* Message;
    };
    // A number that is no DDD.MMSS angle (sixty seconds, or three digits after the point in
    // "102.932") is refused with the angle-format message. Text that is no number is refused as no
    // number whatever the unit.
    const TRefusal refusals[] = {
        {"10.5960", TAngleUnit::DDDMMSS, "Ошибка в строке 7: \"10.5960\" не является углом в формате ГГГ.ММСС"},
        {"0.0060", TAngleUnit::DDDMMSS, "Ошибка в строке 7: \"0.0060\" не является углом в формате ГГГ.ММСС"},
        {"102.932", TAngleUnit::DDDMMSS, "Ошибка в строке 7: \"102.932\" не является углом в формате ГГГ.ММСС"},
        {"north", TAngleUnit::DDDMMSS, "Ошибка в строке 7: \"north\" не является числом"},
        {"north", TAngleUnit::Gon, "Ошибка в строке 7: \"north\" не является числом"},
    };
    // Reaching ADD_FAILURE means AngleField returned instead of raising; the message must match
    // exactly.
    for (const TRefusal& r : refusals) {
        try {
            importer->AngleField(r.Text, r.Unit);
            ADD_FAILURE() << "no error for " << r.Text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, r.Message);
        }
    }
}

TEST_F(ImportTest, AngleUnitsAreKnownByTheirNamesInAnyCase)
{
    const auto importer = NewImporter();
    importer->LineNumber = 3;
    // An empty name means DDDMMSS, and names match in any case.
    const std::pair<const char*, TAngleUnit> names[] = {
        {"", TAngleUnit::DDDMMSS},     {"DDDMMSS", TAngleUnit::DDDMMSS}, {"dms", TAngleUnit::DDDMMSS},
        {"grd", TAngleUnit::Gon},      {"GONS", TAngleUnit::Gon},        {"Gon", TAngleUnit::Gon},
        {"deg", TAngleUnit::Degrees},  {"DEGREES", TAngleUnit::Degrees},
    };
    for (const auto& [name, unit] : names)
        EXPECT_EQ(importer->AngleUnitField(name), unit) << name;
    try {
        // The message quotes the name without its surrounding blanks.
        importer->AngleUnitField(" mil ");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Ошибка в строке 3: единицы измерения \"mil\" не поддерживаются");
    }
}

TEST(DegreesToRadians, ConvertsDecimalDegrees)
{
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), Pi);
    EXPECT_DOUBLE_EQ(DegreesToRadians(-45), -Pi / 4);
    EXPECT_DOUBLE_EQ(DegreesToRadians(90.5), 90.5 * Pi / 180);
}

TEST(VectorDirectionXY, GivesTheDirectionAngleOfAVector)
{
    struct TCase {
        bool Normalize;
        double DX;
        double DY;
        double Expected;
    };
    // DX is the first argument, since (0, 1) gives pi/2. Without Normalize the result lies in
    // (-pi, pi] ((0, -1) gives -pi/2); with it the result lies in [0, 2pi) (3pi/2). A zero vector
    // gives 0, and a NaN component gives UndefinedValue.
    const TCase cases[] = {
        {false, 0, 1, Pi / 2},    {false, -1, 0, Pi},       {true, 0, -1, 3 * Pi / 2}, {false, 0, -1, -Pi / 2},
        {false, 0, 0, 0},         {true, 0, 0, 0},          {false, 1, 1, Pi / 4},     {true, -1, -1, 5 * Pi / 4},
        {false, NAN, 1, UndefinedValue}, {true, 1, NAN, UndefinedValue},
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(VectorDirectionXY(c.Normalize, c.DX, c.DY), c.Expected)
            << c.Normalize << " " << c.DX << " " << c.DY;
}

TEST_F(ImportTest, KnownPointsAreFoundByTheirExactNameFirstOneFirst)
{
    const auto importer = NewImporter();
    // Two points share the name "P1", so the search order is visible.
    importer->KnownPoints = {{1, 2, 3, "P1"}, {4, 5, 6, "P2"}, {7, 8, 9, "P1"}};
    // The match is exact and case-sensitive, and the first of equal names wins (X 1, not 7). A
    // miss gives an empty name, NaN coordinates and Reserved 0.
    const TKnownPoint first = importer->FindKnownPoint("P1");
    EXPECT_EQ(first.Name, "P1");
    EXPECT_EQ(first.X, 1);
    EXPECT_EQ(first.Z, 3);
    const TKnownPoint none = importer->FindKnownPoint("p1");
    EXPECT_EQ(none.Name, "");
    EXPECT_TRUE(std::isnan(none.X) && std::isnan(none.Y) && std::isnan(none.Z));
    EXPECT_EQ(none.Reserved, 0);
    EXPECT_EQ(importer->FindKnownPoint("").Name, "");
}

TEST_F(ImportTest, AnImporterStartsAsTheBookIsAndLeavesItsTraversesAlone)
{
    // Three traverses exist before the importer is built, so it must count them and add after
    // them.
    for (int i = 0; i < 3; ++i)
        OleGet(Book, &IGeodesyBook::AddFieldTraverse);
    const auto importer = NewImporter(true, false);
    EXPECT_EQ(importer->TraverseCountBefore, 3);
    EXPECT_TRUE(importer->VertAnglesFromZenith);
    EXPECT_FALSE(importer->AnglesAreLeft);
    EXPECT_EQ(importer->NorthTarget, -1);
    EXPECT_EQ(importer->UnitFactor, 1.0);
    EXPECT_EQ(importer->FitCount, 0);

    // The new traverse lands at index 3, after the three already in the book.
    const ComPtr<IFieldTraverse> added = importer->NewTraverse(false);
    EXPECT_EQ(OleGet(added, &IMeasuring::Get_Handle), OleGet(Traverse(3), &IMeasuring::Get_Handle));
}

TEST_F(ImportTest, AFailingBookRaisesOutOfTheConstructorWithTheHostsMessage)
{
    // Makes the host's GeodesyBook member fail; the resulting EOleException must leave the
    // constructor with the host's text unchanged.
    Editor->FailMember("GeodesyBook", "Журнал недоступен");
    try {
        NewImporter();
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Журнал недоступен");
    }
}

TEST(ImportNameLists, StationsAreSearchedWithoutRegardToCase)
{
    TStationList stations;
    // AddUnique compares without case, Cyrillic included: "St1" and "ST1" make one entry, and
    // "Ст2" is found by "СТ2".
    stations.AddUnique("St1");
    stations.AddUnique("ST1");
    stations.AddUnique("Ст2");
    EXPECT_EQ(stations.Count(), 2);
    EXPECT_EQ(stations.IndexOf("st1"), 0);
    EXPECT_EQ(stations.IndexOf("СТ2"), 1);
    EXPECT_EQ(stations.IndexOf("X"), -1);
    // An explicit Add keeps a second entry; the search finds the first.
    EXPECT_EQ(stations.Add("st1", 1), 2);
    EXPECT_EQ(stations.IndexOf("ST1"), 0);
    EXPECT_EQ(stations.Object(2), 1);
}

// Names sort case-sensitively, so capitals come first ("P2" before "p2"). Among equal names the
// later-added entry stands first (object 2 before object 1).
TEST(ImportNameLists, TargetsAreSortedByNameTheLaterOfEqualNamesFirst)
{
    TTargetList targets;
    targets.Add("p2", 0);
    targets.Add("P1", 0);
    targets.Add("P2", 1);
    EXPECT_EQ(targets.Name(0), "P1");
    EXPECT_EQ(targets.Name(1), "P2");
    EXPECT_EQ(targets.Object(1), 1);
    targets.Add("P2", 2);
    targets.Add("A", 3);
    const std::vector<std::pair<std::string, int>> expected{{"A", 3}, {"P1", 0}, {"P2", 2}, {"P2", 1}, {"p2", 0}};
    ASSERT_EQ(targets.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(targets.Name(i), expected[i].first);
        EXPECT_EQ(targets.Object(i), expected[i].second);
    }
}

// A line read field by field gives every field the whole cut line gives:
// ASCII and windows-1251 lines, blanks and control characters at the ends,
// columns before, across and beyond the end.
TEST(FixedColumnLines, FieldsAreTheFieldsOfTheCutLine)
{
    // The lines hold a carriage return, tabs, high bytes and an empty line. Each is checked
    // without and with upper-casing.
    const std::vector<std::string> lines{
        "",
        "   ",
        "09f1st1   p 1 \t 12.5\r",
        "  \t02tp A  b  ",
        "08NM\xcf\xf3\xed\xea\xf2 1   \xe0\xe1 100.0 ",
        " 07ab\xff",
    };
    for (const std::string& bytes : lines)
        for (bool upper : {false, true}) {
            const std::string cut = CutLine(bytes, upper);
            const TCutLine line(bytes, upper);
            EXPECT_EQ(line.Head(2), cut.substr(0, 2)) << bytes;
            const int size = static_cast<int>(cut.size());
            // "from" runs two past the end and "to" runs from one before "from" to three past the
            // end. This covers reversed and empty ranges and columns wholly or partly beyond the
            // line.
            for (int from = 0; from <= size + 2; ++from)
                for (int to = from - 1; to <= size + 3; ++to)
                    EXPECT_EQ(line.Columns(from, to), Columns(cut, from, to)) << bytes << ' ' << from << ' ' << to;
        }
}

} // namespace
