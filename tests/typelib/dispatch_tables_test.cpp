// The dispatch tables of every implemented interface checked against the
// library's member lists: names, kinds and dispatch identifiers in
// function-table order, the function each entry calls (by the accessor
// naming Get_X / Set_X / _Set_X), parameter counts, optional defaults and
// member flags; and one late-bound round trip through a small object.

#include "typelib/additional_point_interfaces.h"
#include "typelib/angle_interface.h"
#include "typelib/book_interface.h"
#include "typelib/editor_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"
#include "typelib/type_library.h"

#include "platform/com/auto_object.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The entry one table slot should hold. Call is taken from a fresh instantiation of the same Disp*
// template for the named accessor, so comparing thunks shows which function the slot really
// reaches, not only what it is called.
struct TExpected {
    std::string_view Name;
    TDispatchKind Kind;
    DISPID DispId;
    TDispatchThunk Call;
};

// One entry per function; I is the interface under test.
#define GET(name, id) TExpected{#name, TDispatchKind::PropertyGet, id, DispGet<&I::Get_##name>(#name, id).Call}
// A put reaches Set_name; the get beside it reaches Get_name, so a slot wired to the wrong
// accessor fails on Call even when name, kind and id match.
#define PUT(name, id) TExpected{#name, TDispatchKind::PropertyPut, id, DispPut<&I::Set_##name>(#name, id).Call}
// A put by reference reaches the accessor with the _Set_ prefix, which keeps it apart from the
// plain Set_ put of the same property.
#define PUTREF(name, id) \
    TExpected{#name, TDispatchKind::PropertyPutRef, id, DispPutRef<&I::_Set_##name>(#name, id).Call}
// METHOD and FUNCTION both expect the Method kind and differ only in the thunk template, so only
// the Call comparison tells one from the other.
#define METHOD(name, id) TExpected{#name, TDispatchKind::Method, id, DispMethod<&I::name>(#name, id).Call}
#define FUNCTION(name, id) TExpected{#name, TDispatchKind::Method, id, DispFunction<&I::name>(#name, id).Call}
// Expands to the get followed by the put, so a read-write property must sit in the function table
// with its get directly before its put.
#define GP(name, id) GET(name, id), PUT(name, id)
// As GP, with the put by reference after the put: three consecutive slots sharing one name and one
// dispatch id.
#define GPR(name, id) GET(name, id), PUT(name, id), PUTREF(name, id)

template <class I>
void ExpectTable(const std::vector<TExpected>& expected)
{
    const TDispatchTable& table = I::DispatchTable();
    EXPECT_EQ(table.Iid, I::Iid);
    // Stops the test on a count mismatch, since the loop below indexes table.Members by the
    // expected list's size and would read past a shorter table.
    ASSERT_EQ(table.Members.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TDispatchMember& m = table.Members[i];
        // Each failure inside the loop is reported with the slot index and the expected name, e.g.
        // "function 3 Y".
        SCOPED_TRACE("function " + std::to_string(i) + " " + std::string(expected[i].Name));
        EXPECT_EQ(m.Name, expected[i].Name);
        EXPECT_EQ(m.Kind, expected[i].Kind);
        EXPECT_EQ(m.DispId, expected[i].DispId);
        EXPECT_EQ(m.Call, expected[i].Call);
        // Every member, whatever its kind, must carry some help string; the exact texts of a few
        // are checked further down.
        EXPECT_FALSE(m.HelpString.empty());
    }
}

// Finds the first member with both this name and this kind by linear search, matching the name
// exactly. A missing member throws, and the exception fails the calling test rather than yielding
// an invalid reference.
const TDispatchMember& Member(const TDispatchTable& table, std::string_view name, TDispatchKind kind)
{
    for (const TDispatchMember& m : table.Members)
        if (m.Name == name && m.Kind == kind)
            return m;
    throw std::runtime_error("no member " + std::string(name));
}

} // namespace

TEST(DispatchTables, Points)
{
    {
        using I = IPoint;
        // Dispatch id 0x3 is not used by IPoint, so DistanceTo sits at 0x4; IPoint3D below takes
        // 0x3 for Z and has no DistanceTo.
        ExpectTable<I>({GP(X, 0x1), GP(Y, 0x2), FUNCTION(DistanceTo, 0x4)});
    }
    {
        using I = IFlatPoint;
        ExpectTable<I>({GP(X, 0x1), GP(Y, 0x2), FUNCTION(DistanceTo, 0x4)});
    }
    {
        using I = IModelPoint;
        ExpectTable<I>({GP(X, 0x1), GP(Y, 0x2), FUNCTION(DistanceTo, 0x4)});
    }
    {
        using I = IPoint3D;
        ExpectTable<I>({GP(X, 0x1), GP(Y, 0x2), GP(Z, 0x3)});
    }
}

TEST(DispatchTables, Rectangles)
{
    {
        using I = IRect;
        // IRect uses the consecutive ids 0xc9 to 0xd4; Width and Height are get-only, so each
        // takes one slot where the GP properties take two.
        ExpectTable<I>({GP(Left, 0xc9), GP(Top, 0xca), GP(Right, 0xcb), GP(Bottom, 0xcc), GP(Xmin, 0xcd),
                        GP(Xmax, 0xce), GP(Ymin, 0xcf), GP(Ymax, 0xd0), GET(Width, 0xd1), GET(Height, 0xd2),
                        FUNCTION(DistanceTo, 0xd3), FUNCTION(IsInside, 0xd4)});
    }
    {
        using I = IFlatRect;
        // The flat and model rectangles have no Left, Top, Right or Bottom and begin at Xmin,
        // keeping the same ids as IRect's matching members rather than renumbering from 0xc9.
        ExpectTable<I>({GP(Xmin, 0xcd), GP(Xmax, 0xce), GP(Ymin, 0xcf), GP(Ymax, 0xd0), GET(Width, 0xd1),
                        GET(Height, 0xd2), FUNCTION(DistanceTo, 0xd3), FUNCTION(IsInside, 0xd4)});
    }
    {
        using I = IModelRect;
        ExpectTable<I>({GP(Xmin, 0xcd), GP(Xmax, 0xce), GP(Ymin, 0xcf), GP(Ymax, 0xd0), GET(Width, 0xd1),
                        GET(Height, 0xd2), FUNCTION(DistanceTo, 0xd3), FUNCTION(IsInside, 0xd4)});
    }
}

TEST(DispatchTables, Parallelograms)
{
    {
        using I = IParallelogram;
        // Only the two corners take a put by reference; the other properties are get and put, and
        // Square is get-only.
        ExpectTable<I>({GPR(MainCorner, 0x1), GPR(Corner, 0x2), GP(Width, 0x3), GP(Height, 0x4), GP(Rotation, 0x5),
                        GP(Skew, 0x6), GET(Square, 0x7), FUNCTION(DistanceTo, 0x8), FUNCTION(IsInside, 0x9)});
    }
    {
        using I = IModelParallelogram;
        ExpectTable<I>({GPR(MainCorner, 0x1), GPR(Corner, 0x2), GP(Width, 0x3), GP(Height, 0x4), GP(Rotation, 0x5),
                        GP(Skew, 0x6), GET(Square, 0x7), FUNCTION(DistanceTo, 0x8), FUNCTION(IsInside, 0x9)});
    }
}

TEST(DispatchTables, Angle)
{
    using I = IGeodesyAngle;
    // Seven properties and methods numbered 0x1 to 0x7 with no gaps.
    ExpectTable<I>({GP(Degrees, 0x1), GP(Minutes, 0x2), GP(Seconds, 0x3), GP(Minus, 0x4), GP(Radians, 0x5),
                    GP(Text, 0x6), FUNCTION(IsEmpty, 0x7)});
}

TEST(DispatchTables, Points_OfTheSurvey)
{
    {
        using I = IGeoPoint;
        // Handle here is get-only at 0x6; this is one of the three members the flags test below
        // expects to be hidden and restricted.
        ExpectTable<I>({GP(Position, 0x1), GP(Number, 0x2), GP(Height, 0x3), GP(KindCode, 0x4),
                        GP(KindDescription, 0x5), GET(Handle, 0x6)});
    }
    {
        using I = ILinkedGeoPoint;
        // A single member, with id 0x901, that the name lookup test resolves through a station's
        // interface chain.
        ExpectTable<I>({GPR(LinkedPoint, 0x901)});
    }
    {
        using I = ICustomSurveyPoint;
        ExpectTable<I>({GPR(DirAngle, 0x101), GP(Length, 0x102), GPR(VertAngle, 0x103), GPR(HorzAngle, 0x104),
                        GP(HorzLength, 0x105), GP(VaneHeight, 0x106), GET(SourceStation, 0x107), GP(DH, 0x108)});
    }
    {
        using I = ISurveyPoint;
        ExpectTable<I>({GET(Survey, 0x201)});
    }
    {
        // 0x30a is skipped; the corrected values start again at 0xc.
        using I = IFieldTraversePoint;
        // The 0x30n ids cover the station's own field values and corrections; the corrected
        // results use low ids.
        ExpectTable<I>({GP(BackLength, 0x301), GPR(BackVertAngle, 0x302), GP(InstrumentHeight, 0x303),
                        GP(BackVaneHeight, 0x304), GET(DX, 0x305), GET(DY, 0x306), GET(Fa, 0x307), GET(Fx, 0x308),
                        GET(Fy, 0x309), GET(Fh, 0x30b), GET(CorrectedX, 0xc), GET(CorrectedY, 0xd),
                        GET(CorrectedH, 0xe), GET(CorrectedDirAngle, 0xf), GET(CorrectedDX, 0x10),
                        GET(CorrectedDY, 0x11), GET(CorrectedDH, 0x12)});
    }
}

TEST(DispatchTables, Measurings)
{
    {
        using I = IMeasuring;
        ExpectTable<I>({GET(Handle, 0x1), GP(Name, 0x2), GPR(HorzAngleCorrection, 0x3),
                        GPR(VertAngleCorrection, 0x4), GP(LengthCorrection, 0x5), GP(AnglesAreLeft, 0x6),
                        GP(VertAnglesAreFromZenith, 0x7), GP(Visible, 0x8)});
    }
    {
        using I = ISurvey;
        ExpectTable<I>({GPR(FromStation, 0x101), GPR(AimingStation, 0x102), GET(SurveyPointCount, 0x103),
                        GET(SurveyPoints, 0x104), GP(Limb, 0x105), GP(InstrumentHeight, 0x106),
                        FUNCTION(AddSurveyPoint, 0x107), METHOD(DeleteSurveyPoint, 0x108)});
    }
    {
        using I = IFieldTraverse;
        // The traverse ids begin at 0x203; 0x201 and 0x202 appear in no entry of this table.
        ExpectTable<I>({GET(StationCount, 0x203),
                        GET(Stations, 0x204),
                        FUNCTION(AddStation, 0x205),
                        METHOD(DeleteStation, 0x206),
                        GET(BeginPoint, 0x207),
                        GET(EndPoint, 0x208),
                        GET(AimingBeginPoint, 0x209),
                        GET(AimingEndPoint, 0x20a),
                        GPR(BeginDirAngle, 0x20b),
                        GPR(EndDirAngle, 0x20c),
                        GET(SurveyCount, 0x20d),
                        GET(Surveys, 0x20e),
                        FUNCTION(SurveyByName, 0x20f),
                        FUNCTION(AddSurvey, 0x210),
                        METHOD(DeleteSurvey, 0x211),
                        METHOD(RemoveSurvey, 0x212),
                        GP(Date, 0x213),
                        GP(IsAimingDirAngle, 0x214),
                        GET(AbsLengthDiscrepancy, 0x215),
                        GET(AngleDiscrepancy, 0x216),
                        GET(HeightDiscrepancy, 0x217),
                        GET(RelativeLengthDiscrepancy, 0x218),
                        GP(AngleDiscrepancyLimit, 0x219),
                        GP(LengthDiscrepancyLimit, 0x21a),
                        GP(HeightDiscrepancyLimit, 0x21b),
                        GET(FullLength, 0x21c),
                        GP(FieldTraverseType, 0x21d),
                        GET(AdditionalPointCount, 0x21e),
                        GET(AdditionalPoints, 0x21f),
                        FUNCTION(AddAdditionalPoint, 0x220),
                        METHOD(DeleteAdditionalPoint, 0x221),
                        GET(LastStation, 0x222),
                        GPR(FirstStationHorzAngle, 0x223),
                        GPR(LastStationHorzAngle, 0x224)});
    }
}

TEST(DispatchTables, Book)
{
    using I = IGeodesyBook;
    // Load, save and recalculation are methods, while the field traverse collection is reached
    // through a count, a get, a lookup by name and add, delete and remove members.
    ExpectTable<I>({METHOD(SaveToFile, 0x1), METHOD(LoadFromFile, 0x2), FUNCTION(OpenEditor, 0x3),
                    GET(FieldTraverseCount, 0x4), GET(FieldTraverses, 0x5), FUNCTION(FieldTraverseByName, 0x6),
                    FUNCTION(AddFieldTraverse, 0x7), METHOD(DeleteFieldTraverse, 0x8),
                    METHOD(RemoveFieldTraverse, 0x9), GP(Modified, 0xa), GET(Filename, 0xb),
                    METHOD(Recalculate, 0xc), GET(Handle, 0xd)});
}

TEST(DispatchTables, AdditionalPoints)
{
    {
        using I = IAdditionalPoint;
        // The base of the additional points exposes only its type, read-only.
        ExpectTable<I>({GET(AdditionalPointType, 0x101)});
    }
    // An empty list: these interfaces add no members of their own, so their tables must have none,
    // though the iid is still checked.
    ExpectTable<IKnownAdditionalPoint>({});
    ExpectTable<IBy3PointAdditionalPoint>({});
    {
        using I = IRangeAdditionalPoint;
        ExpectTable<I>({GET(RangePointCount, 0x201), GPR(RangePoints, 0x202), GPR(RangeLinkToPoints, 0x203)});
    }
    {
        using I = IMeasureAdditionalPoint;
        ExpectTable<I>({GPR(AimingDirAngle, 0x301), GP(Length, 0x302), GPR(HorzAngle, 0x303), GPR(DirAngle, 0x304),
                        GPR(VertAngle, 0x305)});
    }
    {
        using I = IIntersectionAdditionalPoint;
        // The intersection point starts at 0x302; no 0x301 is expected.
        ExpectTable<I>({GP(Param1, 0x302), GP(Param2, 0x303), GP(AdditionalParam, 0x304)});
    }
}

TEST(DispatchTables, Editor)
{
    using I = ISurveyEditor;
    // The Active* properties take a put by reference; the other settings are get and put, and
    // ApplicationHandle is get-only.
    ExpectTable<I>({GPR(GeodesyBook, 0x1), METHOD(Open, 0x2), METHOD(Close, 0x3), GP(NumberPrecision, 0x4),
                    GP(AngleMode, 0x5), GPR(ActiveFieldTraverse, 0x6), GPR(ActiveFieldTraversePoint, 0x7),
                    GPR(ActiveSurvey, 0x8), GPR(ActiveSurveyPoint, 0x9), GPR(ActiveAdditionalPoint, 0xa),
                    GP(ActivePage, 0xb), METHOD(Update, 0xc), METHOD(AddImportTask, 0xd),
                    METHOD(AddExportTask, 0xe), METHOD(AddTask, 0xf), GET(ApplicationHandle, 0x10),
                    METHOD(ZoomToAll, 0x11)});
}

// Parameter counts (what a caller passes, a put's value included) and the
// defaults of optional parameters.
TEST(DispatchTables, ParametersAndOptionalDefaults)
{
    using K = TDispatchKind;
    // Table is kept as a reference to the table each interface returns, so the cases below point
    // at those tables rather than holding copies.
    struct Case {
        const TDispatchTable& Table;
        std::string_view Name;
        K Kind;
        uint32_t Params;
    };
    // Parameter counts include a put's value: Corner's get takes one parameter, and its put and
    // put by reference take two.
    const Case cases[] = {
        {IPoint::DispatchTable(), "DistanceTo", K::Method, 2},
        {IRect::DispatchTable(), "IsInside", K::Method, 2},
        {IParallelogram::DispatchTable(), "Corner", K::PropertyGet, 1},
        {IParallelogram::DispatchTable(), "Corner", K::PropertyPut, 2},
        {IParallelogram::DispatchTable(), "Corner", K::PropertyPutRef, 2},
        {IGeodesyAngle::DispatchTable(), "IsEmpty", K::Method, 0},
        {IGeodesyAngle::DispatchTable(), "Text", K::PropertyPut, 1},
        {ISurvey::DispatchTable(), "SurveyPoints", K::PropertyGet, 1},
        {IFieldTraverse::DispatchTable(), "AddStation", K::Method, 0},
        {IFieldTraverse::DispatchTable(), "AddAdditionalPoint", K::Method, 1},
        {IFieldTraverse::DispatchTable(), "RemoveSurvey", K::Method, 1},
        {IRangeAdditionalPoint::DispatchTable(), "RangePoints", K::PropertyGet, 1},
        {IRangeAdditionalPoint::DispatchTable(), "RangeLinkToPoints", K::PropertyPut, 2},
        {ISurveyEditor::DispatchTable(), "NumberPrecision", K::PropertyPut, 1},
        {ISurveyEditor::DispatchTable(), "AddImportTask", K::Method, 3},
        {IGeodesyBook::DispatchTable(), "Recalculate", K::Method, 0},
    };
    // Every member listed here must have no optional defaults at all, alongside its parameter
    // count.
    for (const auto& c : cases) {
        const TDispatchMember& m = Member(c.Table, c.Name, c.Kind);
        EXPECT_EQ(m.ParamCount, c.Params) << c.Name;
        EXPECT_TRUE(m.Defaults.empty()) << c.Name;
    }

    // InsideDistance of the rectangle and parallelogram distances: 0.0.
    for (const TDispatchTable* table : {&IRect::DispatchTable(), &IFlatRect::DispatchTable(),
                                        &IModelRect::DispatchTable(), &IParallelogram::DispatchTable(),
                                        &IModelParallelogram::DispatchTable()}) {
        // Unlike IPoint's DistanceTo, with two parameters and no default, each rectangle and
        // parallelogram DistanceTo takes three, and only the last has a default.
        const TDispatchMember& m = Member(*table, "DistanceTo", K::Method);
        EXPECT_EQ(m.ParamCount, 3u);
        ASSERT_EQ(m.Defaults.size(), 1u);
        // The default must be a double variant holding 0.0; the type is checked before the value
        // so that a variant of another type fails on its type.
        EXPECT_EQ(m.Defaults[0].Type(), VT_R8);
        EXPECT_EQ(m.Defaults[0].AsDouble(), 0.0);
    }

    // The Modal flags: WordBool 0.
    for (const TDispatchMember* m : {&Member(IGeodesyBook::DispatchTable(), "OpenEditor", K::Method),
                                     &Member(ISurveyEditor::DispatchTable(), "Open", K::Method)}) {
        // OpenEditor of the book and Open of the editor each take one parameter, whose default
        // must be a WordBool variant holding false.
        EXPECT_EQ(m->ParamCount, 1u);
        ASSERT_EQ(m->Defaults.size(), 1u);
        EXPECT_EQ(m->Defaults[0].Type(), VT_BOOL);
        EXPECT_EQ(m->Defaults[0].AsWordBool().Value, 0);
    }

    // The file names of SaveToFile and LoadFromFile: empty.
    for (std::string_view name : {"SaveToFile", "LoadFromFile"}) {
        const TDispatchMember& m = Member(IGeodesyBook::DispatchTable(), name, K::Method);
        EXPECT_EQ(m.ParamCount, 1u);
        ASSERT_EQ(m.Defaults.size(), 1u);
        EXPECT_EQ(m.Defaults[0].Type(), VT_BSTR);
        // The default file name must be a string variant that holds no characters.
        EXPECT_EQ(m.Defaults[0].AsString(), u"");
    }
}

// Help strings are compared exactly, character for character, so any change to their wording or
// spelling fails here.
TEST(DispatchTables, HelpStrings)
{
    using K = TDispatchKind;
    // The coordinate letter of CorrectedDX is the Cyrillic capital Х.
    EXPECT_EQ(Member(IFieldTraversePoint::DispatchTable(), "CorrectedDX", K::PropertyGet).HelpString,
              "Исправленное приращение координаты \u0425");
    EXPECT_EQ(Member(IPoint::DispatchTable(), "DistanceTo", K::Method).HelpString,
              "Вычисляет расстояние от данной точки до другой заданнной");
    EXPECT_EQ(Member(IModelRect::DispatchTable(), "Xmin", K::PropertyPut).HelpString,
              "Наименьшая координата прямоугольника по оси X");
    EXPECT_EQ(Member(IFlatRect::DispatchTable(), "Xmin", K::PropertyPut).HelpString,
              "Координата левой стороны прямоугольника (меньшая координата по оси X)");
    EXPECT_EQ(Member(IRect::DispatchTable(), "Top", K::PropertyGet).HelpString,
              "Координата верхней стороны прямоугольника (большая координата по оси Y)");
    EXPECT_EQ(Member(ISurveyEditor::DispatchTable(), "ApplicationHandle", K::PropertyGet).HelpString,
              "Handle окна редактора");
}

// Only the Handle gets of IGeoPoint, IMeasuring and IGeodesyBook are marked,
// as hidden (0x40) and restricted (0x1).
TEST(DispatchTables, OnlyTheHandlesAreHiddenAndRestricted)
{
    // The marked members, keyed by interface name and dispatch id, not by member name; the name is
    // then checked to be Handle.
    const std::set<std::pair<std::string_view, DISPID>> marked{
        {"IGeoPoint", 0x6}, {"IMeasuring", 0x1}, {"IGeodesyBook", 0xd}};
    size_t seen = 0;
    for (const TTypeDescription& d : TypeDescriptions()) {
        // Descriptions without a dispatch table are skipped; DispatchTable is called only after it
        // is known to be set.
        if (d.DispatchTable == nullptr)
            continue;
        for (const TDispatchMember& m : d.DispatchTable().Members) {
            SCOPED_TRACE(std::string(d.Name) + "." + std::string(m.Name));
            if (marked.contains({d.Name, m.DispId})) {
                EXPECT_EQ(m.Name, "Handle");
                EXPECT_EQ(m.Kind, TDispatchKind::PropertyGet);
                // 0x41 is the hidden flag 0x40 and the restricted flag 0x1 combined.
                EXPECT_EQ(m.Flags, 0x41);
                EXPECT_EQ(m.HelpString, "Handle объекта");
                ++seen;
            } else {
                // Every member outside the marked set must have no flags at all.
                EXPECT_EQ(m.Flags, 0);
            }
        }
    }
    // Makes sure the marked members are actually met in the type descriptions, not only that no
    // other member carries flags.
    EXPECT_EQ(seen, marked.size());
}

TEST(DispatchTables, NamesResolveAlongTheInterfaceChainWithoutRegardToCase)
{
    // The tables along the interface chain of a station: the cases resolve ids from
    // IFieldTraversePoint and from the ICustomSurveyPoint, ILinkedGeoPoint and IGeoPoint tables.
    const auto& tables = DispatchTablesOf<IFieldTraversePoint>();
    struct Case {
        const char16_t* Name;
        DISPID DispId;
    };
    // Names in any letter case resolve: "fh" gives Fh at 0x30b, "CORRECTEDDH" gives 0x12,
    // "position" gives IGeoPoint's Position at 0x1.
    const Case cases[] = {
        {u"fh", 0x30b}, {u"CORRECTEDDH", 0x12}, {u"DirAngle", 0x101}, {u"LinkedPoint", 0x901},
        {u"position", 0x1}, {u"Handle", 0x6},
    };
    for (const auto& c : cases) {
        DISPID id = DISPID_UNKNOWN;
        // One name at a time is looked up, with IID_NULL as the reserved interface identifier.
        ASSERT_EQ(DispatchTableGetIDsOfNames(tables, IID_NULL, &c.Name, 1, &id), S_OK);
        EXPECT_EQ(id, c.DispId);
    }
    const char16_t* unknown = u"Survey";  // an ISurveyPoint member, not a station's
    DISPID id = 0;
    // Survey is not found, because ISurveyPoint is not part of this chain, so the lookup fails
    // with DISP_E_UNKNOWNNAME.
    EXPECT_EQ(DispatchTableGetIDsOfNames(tables, IID_NULL, &unknown, 1, &id), DISP_E_UNKNOWNNAME);
}

namespace {

// A plain integer point: just enough to see the table reach each function.
class TTestPoint : public TAutoObject<IPoint> {
public:
    // Each accessor reads or writes the plain integer fields through SafeCall, which turns the
    // lambda into the HRESULT returned.
    HRESULT Get_X(int32_t* Value) override { return SafeCall([&] { *Value = FX; }); }
    HRESULT Set_X(int32_t Value) override { return SafeCall([&] { FX = Value; }); }
    HRESULT Get_Y(int32_t* Value) override { return SafeCall([&] { *Value = FY; }); }
    HRESULT Set_Y(int32_t Value) override { return SafeCall([&] { FY = Value; }); }
    // The distance is taken from the double point (X, Y) to the stored integer point.
    HRESULT DistanceTo(double X, double Y, double* Value) override
    {
        return SafeCall([&] { *Value = std::hypot(X - FX, Y - FY); });
    }

private:
    // A new point starts at (0, 0).
    int32_t FX = 0;
    int32_t FY = 0;
};

} // namespace

TEST(DispatchTables, LateBoundCallsReachTheMembers)
{
    // The point is created through MakeComObject and reached only late-bound through its
    // IDispatch, so every call below resolves by name through the table.
    const ComPtr<TTestPoint> point = MakeComObject<TTestPoint>();
    IDispatch* disp = point.Get();
    // Lower case "x" must reach Set_X, the put resolving by name without regard to case.
    DispatchPut(disp, "x", OleVariant(int32_t(3)));
    DispatchPut(disp, "Y", OleVariant(int32_t(-4)));
    EXPECT_EQ(DispatchGet(disp, "X").AsInt32(), 3);
    EXPECT_EQ(DispatchGet(disp, "y").AsInt32(), -4);
    // From (3, -4) to (0, 0): 5; to (6, 0): 5.
    EXPECT_DOUBLE_EQ(DispatchCall(disp, "DistanceTo", {OleVariant(0.0), OleVariant(0.0)}).AsDouble(), 5.0);
    // The method name in lower case resolves too; from (3, -4) to (6, 0) the differences are 3 and
    // 4, giving 5.
    EXPECT_DOUBLE_EQ(DispatchCall(disp, "distanceto", {OleVariant(6.0), OleVariant(0.0)}).AsDouble(), 5.0);
    // IPoint has no Z, so the get of an unknown name throws EOleSysError rather than returning a
    // value.
    EXPECT_THROW(DispatchGet(disp, "Z"), EOleSysError);
}
