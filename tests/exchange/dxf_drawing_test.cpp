// The DXF writer against goldens made by tests/data/exchange/dxf_goldens.py
// from the group rules, and against an independent reader.

#include "command_output.h"
#include "exchange_files.h"
#include "scratch_folder.h"

#include "exchange/dxf_drawing.h"
#include "foundation/progress.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_replacement.h"
#include "platform/system/system_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Fixture giving each test a scratch folder and recording the progress a save announces.
// ProgressMax starts at -1, so a test can tell that no progress began at all; an empty drawing
// announces 0 instead.
class DxfDrawing : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // The hook keeps the step count and caption of the latest progress begin and ignores the
        // third argument.
        ProgressHooks().OnBegin = [this](int32_t Max, const std::string& Caption, bool) {
            ProgressMax = Max;
            ProgressCaption = Caption;
        };
    }
    void TearDown() override
    {
        // The lambda captures this, so the hook is cleared before the base teardown; left set, a
        // later progress would write into a fixture that no longer exists.
        ProgressHooks().OnBegin = nullptr;
        ScratchFolderTest::TearDown();
    }
    // Every call writes the same file name in the scratch folder and returns its bytes, so a test
    // that saves twice sees only the latest save.
    std::string Save(const TAutoCadDrawing& Drawing, bool Binary = false)
    {
        const std::string name = Path("drawing.dxf");
        Drawing.SaveToFile(name, Binary);
        return ReadFileBytes(name);
    }

    int32_t ProgressMax = -1;
    std::string ProgressCaption;
};

TEST_F(DxfDrawing, AnEmptyDrawingIsItsSectionsAndTheViewport)
{
    TAutoCadDrawing drawing;
    const std::string ascii = Save(drawing);
    EXPECT_EQ(ascii, ReadDataFile("exchange/empty.dxf"));
    // The size and the leading bytes are checked next to the golden so that a difference shows
    // where the text diverges.
    EXPECT_EQ(ascii.size(), 696u);
    // ASCII groups are line pairs: the code right-aligned in three columns, then the value, each
    // line ended by CR LF.
    EXPECT_EQ(ascii.substr(0, 14), "  0\r\nSECTION\r\n");
    // Nothing to write means a progress of zero steps, though one still begins with the file's
    // name in its caption.
    EXPECT_EQ(ProgressMax, 0);
    EXPECT_EQ(ProgressCaption, "Сохранение \"drawing.dxf\"...");

    const std::string binary = Save(drawing, true);
    EXPECT_EQ(binary, ReadDataFile("exchange/empty_binary.dxf"));
    EXPECT_EQ(binary.size(), 473u);
    // The length is given because the binary sentinel ends in 0x1A and a NUL, and a plain literal
    // would stop at that NUL.
    EXPECT_EQ(binary.substr(0, 22), std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
    // After the sentinel, the code 0 takes a single zero byte and the value follows as
    // NUL-terminated text.
    EXPECT_EQ(binary.substr(22, 9), std::string("\0SECTION\0", 9));
}

// One object of each kind with optional groups present and absent.
TAutoCadDrawing EveryKind()
{
    // Builds one variable of each kind, two entries in each of three symbol tables, one block and
    // 21 entities. Each pair of similar entries sets different optional fields, so the golden
    // covers groups both written and left out.
    TAutoCadDrawing d;
    // Each variable takes its name and then one group code per coordinate: 2 or 70 for one value,
    // 10 and 20 for two, 10, 20 and 30 for three.
    auto ucs = std::make_unique<TAutoCADStringVariable>("$UCSNAME", 2);
    ucs->Value = "Ход 1";
    auto units = std::make_unique<TAutoCADIntegerVariable>("$LUNITS", 70);
    units->Value = 2;
    auto angle = std::make_unique<TAutoCADFloatVariable>("$ANGBASE", 50);
    angle->X = 12.5;
    auto limits = std::make_unique<TAutoCADFloat2Variable>("$LIMMAX", 10, 20);
    limits->X = 420;
    limits->Y = 297;
    auto extent = std::make_unique<TAutoCADFloat3Variable>("$EXTMIN", 10, 20, 30);
    extent->X = -1.5;
    extent->Y = 2;
    // Slots are sized first and filled by index. A slot left empty makes the save throw, as the
    // refusal test shows with a drawing of one empty slot.
    d.SetVariableCount(6);
    d.SetVariable(0, std::move(ucs));
    d.SetVariable(1, std::move(units));
    d.SetVariable(2, std::move(angle));
    d.SetVariable(3, std::move(limits));
    d.SetVariable(4, std::move(extent));
    // The bare base kind, with a name and code 70 but no value set.
    d.SetVariable(5, std::make_unique<TAutoCADDrawingVariable>("$ACADMAINT", 70));

    // Only the layer table gets a handle; the line-type and style tables keep their defaults.
    d.Layers.Handle = "2";
    auto& pickets = *d.Layers.Entries.emplace_back(std::make_unique<TAutoCADDrawingLayer>());
    pickets.Name = "Пикеты 1";
    pickets.LineType = "CONTINUOUS";
    pickets.Color = 3;
    // The second layer fills the optional groups the first leaves out: handle, subclass marker,
    // entity name, a negative colour and flags.
    auto& zero = *d.Layers.Entries.emplace_back(std::make_unique<TAutoCADDrawingLayer>());
    zero.Name = "0";
    zero.Handle = "10";
    zero.SubClassMarker = "AcDbSymbolTableRecord";
    zero.EntityName = "L0";
    zero.Color = -7;
    zero.Flags = 1;
    auto& continuous = *d.LTypes.Entries.emplace_back(std::make_unique<TAutoCADDrawingLType>());
    continuous.Name = "CONTINUOUS";
    continuous.Description = "Solid line";
    auto& dot = *d.LTypes.Entries.emplace_back(std::make_unique<TAutoCADDrawingLType>());
    dot.Name = "DOT";
    dot.Flags = 64;
    auto& standard = *d.Styles.Entries.emplace_back(std::make_unique<TAutoCADDrawingStyle>());
    standard.Name = "STANDARD";
    standard.WidthFactor = 1;
    standard.LastHeight = 0.2;
    standard.FontFile = "txt";
    auto& big = *d.Styles.Entries.emplace_back(std::make_unique<TAutoCADDrawingStyle>());
    big.Name = "BIG";
    big.Flags = 4;
    big.FixedHeight = 2.5;
    big.ObliqueAngle = 15;
    big.GenerationFlags = 2;
    big.BigFontFile = "big.shx";

    auto& block = *d.Blocks.emplace_back(std::make_unique<TAutoCADDrawingBlock>());
    block.Name = "Знак 1";
    block.Layer = "0";
    block.BasePoint = {1, 2, 0};
    // The block and its one entity count as one step of the progress, next to the 21 entities.
    block.Entities.push_back(std::make_unique<TPointEntity>());
    block.Entities.back()->Layer = "0";

    std::vector<std::unique_ptr<TEntity>> e;
    // The two bare base kinds appear as entities of their own.
    e.push_back(std::make_unique<TEntity>());
    e.back()->Layer = "Слой 1";
    e.push_back(std::make_unique<TCustomLineEntity>());
    auto line = std::make_unique<TLineEntity>();
    line->Color = 1;
    line->LineType = "DASHED";
    line->Thickness = 0.5;
    line->StartPoint = {1, 2, 3};
    line->EndPoint = {4, 5, 6};
    e.push_back(std::move(line));
    auto ray = std::make_unique<TRayEntity>();
    ray->EndPoint = {1, 0, 0};
    e.push_back(std::move(ray));
    // Shared by solid, trace and 3DFACE. With a nonzero Z the fourth corner sits at 2Z, so the
    // face's corners differ in height: Z = 1 gives 1, 1 and 2.
    const auto corners = [](TSolidEntity& S, double Size, double Z) {
        S.EndPoint = {Size, 0, Z};
        S.ThirdPoint = {0, Size, Z};
        S.FourthPoint = {Size, Size, 2 * Z};
    };
    auto solid = std::make_unique<TSolidEntity>();
    corners(*solid, 1, 0);
    e.push_back(std::move(solid));
    auto trace = std::make_unique<TTraceEntity>();
    corners(*trace, 2, 0);
    e.push_back(std::move(trace));
    auto face = std::make_unique<T3DFACEEntity>();
    corners(*face, 1, 1);
    e.push_back(std::move(face));
    auto text = NewTextEntity({10, 20}, "Пк 12", 0, 0.2, 90, 1);
    text->GenerationFlags = 4;
    e.push_back(std::move(text));
    auto point = std::make_unique<TPointEntity>();
    point->Elevation = 2.5;
    point->Position = {65.25, 12.5, 0};
    e.push_back(std::move(point));
    auto circle = std::make_unique<TCircleEntity>();
    circle->Center = {5, 5, 0};
    circle->Radius = 2;
    e.push_back(std::move(circle));
    auto arc = std::make_unique<TArcEntity>();
    arc->Center = {5, 5, 0};
    arc->Radius = 2;
    arc->EndAngle = 90;
    e.push_back(std::move(arc));
    auto ellipse = std::make_unique<TEllipseEntity>();
    ellipse->MajorAxis = {3, 0, 0};
    ellipse->AxisRatio = 0.5;
    ellipse->EndParameter = 2 * std::numbers::pi;
    e.push_back(std::move(ellipse));
    auto polyline = std::make_unique<TPolyLineEntity>();
    for (double c : {0.0, 1.0}) {
        auto& vertex = *polyline->Vertices.emplace_back(std::make_unique<TVertexEntity>());
        vertex.Layer = c == 0 ? "I" : "A";
        vertex.Position = {c, c, c};
    }
    e.push_back(std::move(polyline));
    e.push_back(std::make_unique<TLWPolyLineEntity>());
    auto vertex = std::make_unique<TVertexEntity>();
    vertex->Position = {7, 8, 9};
    vertex->StartWidth = 0.25;
    vertex->EndWidth = 0.5;
    vertex->Flags = 32;
    e.push_back(std::move(vertex));
    auto insert = std::make_unique<TInsertEntity>();
    insert->BlockName = "Знак 1";
    insert->InsertionPoint = {3, 4, 0};
    insert->ScaleX = insert->ScaleY = insert->ScaleZ = 1;
    insert->Rotation = 45;
    e.push_back(std::move(insert));
    auto spline = std::make_unique<TSplineEntity>();
    spline->Flags = 8;
    spline->Degree = 1;
    spline->KnotTolerance = spline->ControlPointTolerance = spline->FitTolerance = 1e-10;
    // The counts are set before the arrays are filled: four knots, and two control points of which
    // only the second is given.
    spline->SetKnotCount(4);
    spline->Knots = {0, 0, 1, 1};
    spline->Weight = 0.5;
    spline->SetControlPointCount(2);
    spline->ControlPoints[1] = {4, 2, 0};
    e.push_back(std::move(spline));
    auto aligned = std::make_unique<TDimensionEntity>();
    aligned->BlockName = "*D1";
    aligned->TextMidPoint = {2, 1, 0};
    aligned->DefinitionPoint3 = {4, 0, 0};
    e.push_back(std::move(aligned));
    auto rotated = std::make_unique<TDimensionEntity>();
    rotated->BlockName = "*D2";
    rotated->DimensionType = 1;
    rotated->Text = "<>";
    rotated->DimStyle = "STANDARD";
    rotated->Rotation = 30;
    e.push_back(std::move(rotated));
    auto leader = std::make_unique<TLeaderEntity>();
    leader->ArrowHeadFlag = 1;
    leader->CreationFlag = 3;
    leader->TextHeight = 2.5;
    leader->SetVertexCount(2);
    leader->Vertices[1] = {5, 5, 0};
    e.push_back(std::move(leader));
    auto hooked = std::make_unique<TLeaderEntity>();
    hooked->DimStyle = "STANDARD";
    hooked->PathType = 1;
    hooked->HooklineDirection = 1;
    hooked->HooklineFlag = 1;
    hooked->TextWidth = 3;
    hooked->LeaderColor = 5;
    hooked->AnnotationHandle = "2A";
    e.push_back(std::move(hooked));

    // Entities without a layer get "A" before they are moved in, so every entity carries a layer;
    // the first keeps its own. Afterwards the elements of e are empty.
    d.SetEntityCount(int(e.size()));
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i]->Layer.empty())
            e[i]->Layer = "A";
        d.SetEntity(int(i), std::move(e[i]));
    }
    return d;
}

TEST_F(DxfDrawing, EveryKindOfObjectWritesItsGroups)
{
    const TAutoCadDrawing drawing = EveryKind();
    EXPECT_EQ(Save(drawing), ReadDataFile("exchange/entities.dxf"));
    // 22 steps: the 21 entities plus the one block.
    EXPECT_EQ(ProgressMax, 21 + 1);  // entities and blocks
}

// The lines after the group code Code in an ASCII file.
std::vector<std::string> ValuesOf(const std::string& Text, const std::string& Code)
{
    // Lines are taken in pairs from the first one, so only code lines are compared; a value line
    // that looks like a code never matches. Code must carry the file's leading blanks, as in "
    // 40", and an unpaired last line is ignored.
    std::vector<std::string> values;
    const std::vector<std::string> lines = SplitLines(Text);
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == Code)
            values.push_back(lines[i + 1]);
    return values;
}

TEST_F(DxfDrawing, RealsAreShortFixedPointTexts)
{
    // Fixed point rounded to Precision, trailing zeros dropped but one decimal kept: 100 gives
    // "100.0", and 2/3 at 3 places gives "0.667". Values that round to zero print "0.0" without a
    // sign (-0.0, or 1e-7 at 6 places), while -0.0001 keeps its sign.
    const struct {
        double Value;
        int Precision;
        const char* Text;
    } cases[] = {
        {12.5, 6, "12.5"}, {0.1, 6, "0.1"},       {100, 6, "100.0"},     {0.0, 6, "0.0"},    {-0.0, 6, "0.0"},
        {-0.0001, 6, "-0.0001"}, {2.0 / 3, 3, "0.667"}, {1e-7, 6, "0.0"}, {-1234567.125, 2, "-1234567.12"},
    };
    for (const auto& c : cases) {
        TAutoCadDrawing drawing;
        drawing.Precision = c.Precision;
        auto variable = std::make_unique<TAutoCADFloatVariable>("$X", 40);
        variable->X = c.Value;
        drawing.Variables.push_back(std::move(variable));
        // front() relies on the header variable's 40 group coming before the viewport's own 40
        // group, which an empty drawing also writes.
        EXPECT_EQ(ValuesOf(Save(drawing), " 40").front(), c.Text) << c.Value;
    }
}

TEST_F(DxfDrawing, NamesKeepDxfCharacters)
{
    // Letters and digits, $, _ and - stay; every other character becomes one _, including blanks,
    // periods, tabs, CR, LF, the Cyrillic Ё and ё, Ω and ≈. Names are cut to 30 characters,
    // counted in characters: 40 Ж give 30, and the 31-character name with three periods loses its
    // last period.
    const struct {
        const char* Name;
        const char* DxfName;
    } cases[] = {
        {"Ход № 1-Пикеты", "Ход___1-Пикеты"},
        {"$Layer_9-z", "$Layer_9-z"},
        {"Ёлка ёж. Я а", "_лка__ж__Я_а"},
        {"a\tb\r\n", "a_b__"},
        {"Ω≈", "__"},
        {"0123456789012345678901234567890123456789", "012345678901234567890123456789"},
        {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
        {"Слой 1 с пробелами и точками...", "Слой_1_с_пробелами_и_точками__"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeDxfName(c.Name), c.DxfName) << c.Name;
}

// The handle is the count of groups before it: an ELLIPSE first in an
// empty drawing follows 59 groups (57, and the code page's two).
TEST_F(DxfDrawing, AnEllipseFirstInAnEmptyDrawingGetsHandle3C)
{
    // In binary the handle group is the byte 5 followed by "3C" and a NUL; in ASCII the single "
    // 5" group must hold "3C".
    for (const bool binary : {false, true}) {
        TAutoCadDrawing drawing;
        drawing.Entities.push_back(std::make_unique<TEllipseEntity>());
        drawing.Entities.back()->Layer = "0";
        const std::string file = Save(drawing, binary);
        if (binary)
            EXPECT_NE(file.find(std::string("\x05" "3C\0", 4)), std::string::npos);
        else
            EXPECT_EQ(ValuesOf(file, "  5"), std::vector<std::string>{"3C"});
    }
}

// Strings from outside (names set through automation) cannot break the
// line pairs: control characters become blanks.
TEST_F(DxfDrawing, ControlCharactersInTextsBecomeBlanks)
{
    TAutoCadDrawing drawing;
    drawing.Entities.push_back(NewTextEntity({0, 0}, "a\r\nb\tc", 0, 1, 0, 0));
    const std::string file = Save(drawing);
    // Each of CR, LF and tab becomes one blank, so "a\r\nb\tc" reads "a  b c"; unlike names, other
    // characters are kept.
    EXPECT_EQ(ValuesOf(file, "  1"), std::vector<std::string>{"a  b c"});
}

// The viewport's centre, width and ratio: the rectangle's own when it has
// an area, the larger side and ratio 1 when it is flat (also when a height
// of 1e-306 or 1e-308 makes the ratio overflow), the unit square when it is
// empty or unbounded. No real is ever inf or nan.
TEST_F(DxfDrawing, TheViewportAlwaysHasFiniteGroups)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Rect holds two opposite corners as X, Y, X, Y. Tracing {0, 10, 40, 0]: centre (20, 5), width
    // 40, height 10, ratio 40 / 10 = 4. With a height of 1e-306 the ratio 1000 / 1e-306 overflows,
    // so the larger side 1000 is used with ratio 1, and the centre's Y of 5e-307 prints as "0.0".
    const struct {
        TModelRect Rect;
        const char* CenterX;
        const char* CenterY;
        const char* Width;
        const char* Ratio;
    } cases[] = {
        {{10, 40, 30, 20}, "20.0", "30.0", "20.0", "1.0"},
        {{0, 10, 40, 0}, "20.0", "5.0", "40.0", "4.0"},
        {{5, 7, 5, 7}, "5.0", "7.0", "1.0", "1.0"},
        {{0, 7, 6, 7}, "3.0", "7.0", "6.0", "1.0"},
        {{3, 9, 3, 1}, "3.0", "5.0", "8.0", "1.0"},
        {{0, 1e-306, 1000, 0}, "500.0", "0.0", "1000.0", "1.0"},
        {{-2, 1e-308, 2, 0}, "0.0", "0.0", "4.0", "1.0"},
        {EmptyFlatRect, "0.5", "0.5", "1.0", "1.0"},
        {{0, inf, 1, 0}, "0.5", "0.5", "1.0", "1.0"},
        {{std::nan(""), 1, 1, 0}, "0.5", "0.5", "1.0", "1.0"},
    };
    for (const auto& c : cases) {
        TAutoCadDrawing drawing;
        drawing.ViewPort.ViewRect = c.Rect;
        const std::string file = Save(drawing);
        EXPECT_EQ(ValuesOf(file, " 12"), std::vector<std::string>{c.CenterX});
        EXPECT_EQ(ValuesOf(file, " 22"), std::vector<std::string>{c.CenterY});
        EXPECT_EQ(ValuesOf(file, " 40"), std::vector<std::string>{c.Width});
        EXPECT_EQ(ValuesOf(file, " 41"), std::vector<std::string>{c.Ratio});
        // Neither a rectangle of inf nor one of NaN may reach the text; both fall back to the unit
        // square.
        EXPECT_EQ(file.find("inf"), std::string::npos);
        EXPECT_EQ(file.find("nan"), std::string::npos);
    }
}

// A caller's non-finite real or empty slot is refused before the file is
// touched or a progress starts.
TEST_F(DxfDrawing, ADrawingThatCannotBeWrittenLeavesTheFile)
{
    const std::string name = Path("drawing.dxf");
    WriteFileBytes(name, "old");
    TAutoCadDrawing unbounded;
    auto point = std::make_unique<TPointEntity>();
    // A NaN coordinate makes the point unwritable, and the second drawing holds one empty slot.
    point->Position.Z = std::numeric_limits<double>::quiet_NaN();
    unbounded.Entities.push_back(std::move(point));
    TAutoCadDrawing holed;
    holed.SetEntityCount(1);
    for (const TAutoCadDrawing* drawing : {&unbounded, &holed}) {
        for (const bool binary : {false, true}) {
            EXPECT_THROW(drawing->SaveToFile(name, binary), Exception);
            // Both refusals, in both formats, leave the earlier content and start no progress, so
            // the checks happen before the file is opened.
            EXPECT_EQ(ReadFileBytes(name), "old");
            EXPECT_EQ(ProgressMax, -1);
        }
    }
}

// A file system whose CreateNew always fails with EACCES; every other operation is inherited.
class TRefusingFileSystem : public TReplacementFileSystem {
public:
    int CreateNew(const std::string&, int&) override { return EACCES; }
};

TEST_F(DxfDrawing, ATemporaryThatCannotBeCreatedRaisesTheSystemsWords)
{
    const std::string name = Path("drawing.dxf");
    WriteFileBytes(name, "old");
    TRefusingFileSystem refusing;
    // The previous file system is kept so that it can be restored. The restore comes after the
    // try, and ADD_FAILURE does not throw, so it runs whether or not the save failed.
    TReplacementFileSystem* previous = SetReplacementFileSystem(&refusing);
    try {
        TAutoCadDrawing().SaveToFile(name, false);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message is exactly the system's text for EACCES, with no wording of the program's
        // own.
        EXPECT_EQ(e.Message, SysErrorMessage(EACCES));
    }
    SetReplacementFileSystem(previous);
    // Because creation failed, the target keeps its old bytes and no progress began.
    EXPECT_EQ(ReadFileBytes(name), "old");
    EXPECT_EQ(ProgressMax, -1);
}

TEST_F(DxfDrawing, AnIndependentReaderAuditsTheGoldensWithoutErrors)
{
    // The reader needs an external Python package, so the test skips rather than fails without it.
    if (!HasEzdxf())
        GTEST_SKIP() << "ezdxf for /usr/bin/python3 is not installed (scripts/install-deps.sh installs it)";
    for (const char* name : {"exchange/empty.dxf", "exchange/empty_binary.dxf"})
        EXPECT_EQ(EzdxfSummary(TestDataPath(name)), "errors 0 fixes 0\n") << name;
}

} // namespace
