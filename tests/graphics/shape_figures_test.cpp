/*
 * Tests the shape figure classes through their public behaviour: type codes and captions, refusal
 * messages, changes recorded in a set with undo, point counts and statistics, lengths and
 * perimeters, stream images, and adjust handles. The helpers PartsOf, DoubleHex, StreamOfHex and
 * TwoPartPolyline build inputs and flatten results into values that can be compared. TShapeScene
 * wraps a TTestBase and its recording set, and switches undo on only after a shape is in. Because
 * of that, the log and the undo history hold only the edits a test makes afterwards. Each test
 * builds its own shapes and shares no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/undo_manager.h"
#include "graphics/shape_multipart.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/shape_point.h"
#include "hex_bytes.h"
#include "platform/files/memory_stream.h"
#include "recording_figure_set.h"

namespace {

using TPoints = std::vector<TModelPoint>;

// The points of a multipart shape, part by part, as "x,y" texts.
std::vector<std::vector<std::string>> PartsOf(const TShapeMultipart& Shape)
{
    // Coordinates are truncated with int(), so the texts are only exact for whole-number points; a
    // point (0.5, 0) would show as "0,0".
    std::vector<std::vector<std::string>> parts;
    for (const auto& part : Shape.GetPartPoints()) {
        // Every part gets its own entry, even an empty one, so the part count stays visible in the
        // result.
        parts.emplace_back();
        for (const TModelPoint& p : part)
            parts.back().push_back(std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)));
    }
    return parts;
}

// --- Types -----------------------------------------------------------------------

TEST(ShapeTypes, EveryClassAnswersByItsCode)
{
    // Code is the shape's own type code and Base the code of its plain family. The table shows
    // that Z types also report HasM true.
    struct Case {
        std::unique_ptr<TShapeFigure> Shape;
        TShapeType Code;
        const char* Caption;
        TShapeType Base;
        bool M, Z;
    };
    // In this table the Z codes are the plain code plus 10 and the M codes the plain code plus 20,
    // for example 3, 13 and 23 for polylines.
    Case cases[] = {
        {std::make_unique<TShapePoint>(), 1, "Точка", 1, false, false},
        {std::make_unique<TShapePolyline>(), 3, "Полилиния", 3, false, false},
        {std::make_unique<TShapePolygon>(), 5, "Полигон", 5, false, false},
        {std::make_unique<TShapeMultipoint>(), 8, "Мультиточка", 8, false, false},
        {std::make_unique<TShapePointZ>(), 11, "Точка трёхмерная", 1, true, true},
        {std::make_unique<TShapePolylineZ>(), 13, "Полилиния трёхмерная", 3, true, true},
        {std::make_unique<TShapePolygonZ>(), 15, "Полигон трёхмерный", 5, true, true},
        {std::make_unique<TShapeMultipointZ>(), 18, "Мультиточка трёхмерная", 8, true, true},
        {std::make_unique<TShapePointM>(), 21, "Точка с мерой", 1, true, false},
        {std::make_unique<TShapePolylineM>(), 23, "Полилиния с мерой", 3, true, false},
        {std::make_unique<TShapePolygonM>(), 25, "Полигон с мерой", 5, true, false},
        {std::make_unique<TShapeMultipointM>(), 28, "Мультиточка с мерой", 8, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(c.Shape->GetShapeType(), c.Code);
        EXPECT_EQ(c.Shape->GetCaption(), c.Caption);
        EXPECT_EQ(c.Shape->GetBaseShapeType(), c.Base);
        EXPECT_EQ(c.Shape->HasM(), c.M);
        EXPECT_EQ(c.Shape->HasZ(), c.Z);
        // IsPolyline and IsPolygon depend only on the base code, so the M and Z variants count as
        // polylines and polygons too.
        EXPECT_EQ(c.Shape->IsPolyline(), c.Base == 3);
        EXPECT_EQ(c.Shape->IsPolygon(), c.Base == 5);
        // The class a set makes for the code is the class itself.
        std::unique_ptr<TFigure> made(c.Shape->ClassType()(nullptr));
        EXPECT_EQ(typeid(*made), typeid(*c.Shape));
    }
    // The 0x80 bit is ignored, so 0x85 is captioned like 5. Codes 0 and 31, which are not in the
    // table, both get the 3D multipoint caption, and base 31 gives stPoint, so these calls do not
    // reject unknown codes.
    EXPECT_EQ(ShapeTypeCaption(0x80 | 5), "Полигон");
    EXPECT_EQ(ShapeTypeCaption(0), "Мультиточка трёхмерная");
    EXPECT_EQ(ShapeTypeCaption(31), "Мультиточка трёхмерная");
    EXPECT_EQ(TShapeTypeBase(31), stPoint);
}

TEST(ShapeTypes, TheMeasuredFamilyIsNotThePlainClass)
{
    TShapePolylineM measured;
    TShapeFigure& shape = measured;
    // The measured polyline does not derive from TShapePolyline. Code that picks polylines must
    // therefore ask IsPolyline and not use dynamic_cast to the plain class.
    EXPECT_EQ(dynamic_cast<TShapePolyline*>(&shape), nullptr);
    EXPECT_TRUE(shape.IsPolyline());
    TShapePolygonZ spatial;
    // The Z polygon does derive from the measured multipart class, which is why every Z type also
    // has M.
    EXPECT_NE(dynamic_cast<TShapeMultipartM*>(&spatial), nullptr);
}

// A default-constructed point sits at the origin. A multipoint has one point, a polyline one part
// of two points and a polygon one part of three points, all with zero Z and M.
TEST(ShapeTypes, NewShapesHaveTheirFirstPoints)
{
    TShapePointZ point;
    EXPECT_EQ(point.GetX(), 0);
    EXPECT_EQ(point.GetZ(), 0);
    TShapeMultipointZ multipoint;
    EXPECT_EQ(multipoint.GetPointCount(), 1);
    EXPECT_EQ(multipoint.GetZ(0), 0);
    EXPECT_EQ(multipoint.GetM(0), 0);
    TShapePolylineM polyline;
    EXPECT_EQ(PartsOf(polyline), (std::vector<std::vector<std::string>>{{"0,0", "0,0"}}));
    EXPECT_EQ(polyline.GetM(0, 1), 0);
    TShapePolygonZ polygon;
    EXPECT_EQ(PartsOf(polygon), (std::vector<std::vector<std::string>>{{"0,0", "0,0", "0,0"}}));
    EXPECT_EQ(polygon.GetZ(0, 2), 0);
    TFigureList set(nullptr);
    // After SetFigureClass, NewFigure creates figures of the class that CreateFigureOf makes.
    set.SetFigureClass(&CreateFigureOf<TShapePolygonZ>);
    EXPECT_NE(dynamic_cast<TShapePolygonZ*>(set.NewFigure()), nullptr);
}

// --- Refusals ----------------------------------------------------------------------

TEST(ShapeRefusals, EveryMessage)
{
    // Where these calls take counts as arguments, they pass the highest index, one less than the
    // count. So three.data() with 2 means three points, and values with 1 means two values.
    const TPoints three = {{0, 0}, {1, 1}, {2, 2}};
    const double values[3] = {1, 2, 3};
    struct Case {
        const char* Message;
        std::function<void()> Act;
    };
    // ErrorOf runs each action and gives the message of the exception it raised. Each action must
    // fail with exactly the listed text constant.
    const Case cases[] = {
        {ShapePointIndexText, [] { TShapeMultipoint().GetPointAt(1); }},
        {ShapePointIndexText, [] { TShapePolyline().GetPoint(0, 2); }},
        {ShapePointIndexText, [] { TShapePolylineZ().SetZ(0, -1, 5); }},
        {ShapePartIndexText, [] { TShapePolyline().GetPoint(1, 9); }},
        {ShapePartIndexText, [] { TShapePolygon().DeletePart(1); }},
        {ShapeMCountText, [&] { TShapeMultipointM::CreateFromPoints(three.data(), 2, values, 1); }},
        {ShapeMCountText, [&] { TShapeMultipointM::CreateFromParts({three}, {{1, 2}}); }},
        {ShapeMCountText,
         [&] { TShapeMultipartM::CreateFromParts<TShapePolygonM>({three, three}, {{1, 2, 3}}); }},
        {ShapeZCountText,
         [&] { TShapeMultipointZ::CreateFromPoints(three.data(), 2, values, 0, nullptr, -1); }},
        {ShapeZCountText,
         [&] { TShapeMultipartZ::CreateFromParts<TShapePolylineZ>({three}, {{1}}, {}); }},
        {ShapeMCountText, [] { TShapeMultipointM().SetMValues(std::vector<double>{1, 2}); }},
        {ShapeZCountText, [] { TShapePolylineZ().SetZValues(std::vector<double>{1}); }},
        {ShapeNegativeCountText, [&] { TShapePolyline().SetPoints(three, std::vector<int>{4, -1}); }},
        {ShapePartCountsText, [&] { TShapePolyline().SetPoints(three, std::vector<int>{2, 2}); }},
        {ShapeOnlyPolylinesText, [] { TShapePolygon().GetLength(); }},
        {ShapeOnlyPolygonsText, [] { TShapePolylineM().GetPerimeter(); }},
        {FigureProtectedText,
         [] {
             TShapeMultipointZ shape;
             shape.SetProtected(true);
             shape.SetZ(0, 0);  // refused even unchanged
         }},
        {FigureProtectedText,
         [] {
             TShapePolylineM shape;
             shape.SetProtected(true);
             shape.SetM(0, 0, 0);
         }},
    };
    // The cases cover several checks. {4, -1} adds up to the right total of 3 but is still refused
    // for its negative count, so sign is checked on each count, not just the sum. {2, 2} adds up
    // to 4 points for 3 and is refused as a part-count mismatch. A Z list with only one value for
    // three points fails on Z, even though the M list is empty.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.Act), c.Message);
}

TEST(ShapeRefusals, UnchangedValuesOfOtherSettersPassAProtectedShape)
{
    // Unlike the protected multipoint SetZ and polyline SetM above, these setters accept a value
    // equal to the current one on a protected shape. A changed value, such as SetX(1) on the
    // protected point, is still refused.
    TShapePolylineZ shape;
    shape.SetProtected(true);
    shape.SetZ(0, 0, 0);
    shape.SetPoint(0, 1, {0, 0});
    TShapePointM point;
    point.SetProtected(true);
    point.SetM(0);
    EXPECT_EQ(ErrorOf([&] { point.SetX(1); }), FigureProtectedText);
}

TEST(ShapeRefusals, ABadStructureLeavesTheShapeAsItWas)
{
    TShapePolyline shape;
    const TPoints five = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    // The part counts are checked before anything changes, so the failed call leaves the default
    // two-point part as it was.
    EXPECT_EQ(ErrorOf([&] { shape.SetPoints(five, std::vector<int>{2, 2}); }), ShapePartCountsText);
    EXPECT_EQ(PartsOf(shape), (std::vector<std::vector<std::string>>{{"0,0", "0,0"}}));
    // With {2, 3} the five points are split in order: the first two form part 0 and the last three
    // form part 1.
    shape.SetPoints(five, std::vector<int>{2, 3});
    EXPECT_EQ(PartsOf(shape), (std::vector<std::vector<std::string>>{{"1,1", "2,2"}, {"3,3", "4,4", "5,5"}}));
}

// --- Changes in a set ----------------------------------------------------------------

// A recording set with undo on: shapes are added before undo is switched on.
struct TShapeScene {
    template <class TShape>
    TShape& Add(std::unique_ptr<TShape> Shape)
    {
        // The reference is taken before the move, because Shape is empty afterwards. It stays
        // valid for as long as the set owns the shape.
        TShape& shape = *Shape;
        set.Add(std::move(Shape));
        // Undo is switched on after the shape is added, so adding it makes no undo block. Clearing
        // the log drops the announcements made while adding. Calling Add twice just switches undo
        // on again.
        base.SetUndoEnabled(true);
        set.Log.clear();
        return shape;
    }
    // The name of the last undo block and the kinds announced before it.
    std::pair<std::string, std::vector<int>> Recorded()
    {
        // Only lines that start with "changed 0 0 " count, and the number after that 12-character
        // prefix is the kind; "changed 0 0 5" gives 5.
        std::vector<int> kinds;
        for (const std::string& line : set.Log)
            if (line.rfind("changed 0 0 ", 0) == 0)
                kinds.push_back(std::stoi(line.substr(12)));
        const auto& history = base.GetUndoManager()->History();
        // With an empty history the name is "", so a change that records nothing compares as an
        // empty name.
        return {history.empty() ? "" : history.back()->Name(), kinds};
    }

    TTestBase base;
    // The set reference is bound from base, so base must be declared, and so constructed, before
    // it.
    TRecordingSet& set = base.AddSet();
};

class ShapeChanges : public testing::Test, protected TShapeScene {};

TEST_F(ShapeChanges, SettingAPointToItsValueRecordsAndAnnouncesNothing)
{
    // The point goes in through set.Add directly, with M 1 and Z 2. Undo is switched on only by
    // the Add for the line that follows.
    auto& point = *set.Add(std::make_unique<TShapePointZ>(TModelPoint{5, 6}, 1, 2));
    auto& line = Add(TShapeMultipart::CreateFromParts<TShapePolylineZ>({{{1, 2}, {3, 4}}}));
    line.SetPoint(0, 1, {3, 4});
    line.SetPointByIndex(0, {1, 2});
    line.SetZ(0, 0, 0);
    static_cast<TShapePointZ&>(point).SetPoint({5, 6});
    static_cast<TShapePointZ&>(point).SetM(1);
    // Every call above writes the value already held, including SetM(1) on the point, so nothing
    // is announced and no undo block is opened.
    EXPECT_TRUE(set.Log.empty());
    EXPECT_TRUE(base.GetUndoManager()->History().empty());
}

TEST(ShapeChangeTable, CaptionsAndKindsOfEachChange)
{
    using TRecord = std::pair<std::string, std::vector<int>>;
    // In this table, coordinate-only changes announce kind 4, M changes kind 6 and Z changes kind
    // 5. Changes to the structure announce all three.
    const std::vector<std::pair<std::function<void(TShapeFigure&)>, TRecord>> polylineZ = {
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).SetPoint(0, 0, {9, 9}); },
         {SetPointCaption, {4}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).SetM(0, 0, 2); }, {SetPointMCaption, {6}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).SetZ(0, 0, 2); }, {SetPointZCaption, {5}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).SetPartCount(3); },
         {SetPartCountCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).SetPartPointCount(0, 5); },
         {SetPointCountCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).InsertPoint(0, 1, {1, 1}); },
         {InsertPointCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).DeletePoint(0, 1); },
         {DeletePointCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).DeletePart(0); }, {DeletePartCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) { static_cast<TShapePolylineZ&>(s).SetZValues(std::vector<double>{1, 2}); },
         {SetPointsCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) {
             const ComPtr<ICoordinateConvertor> shift = MakeComObject<TAffineConvertor>(1, 0, 5, 0, 1, 0);
             // Transform records one block and announces only kind 4, even on a Z shape.
             s.Transform(*shift);
         },
         {TransformShapeCaption, {4}}},
        {[](TShapeFigure& s) { s.MoveAdjustPoint(1, {}, {7, 7}, 0, nullptr, nullptr); },
         {MoveAdjustPointCaption, {4, 5, 6}}},
        {[](TShapeFigure& s) { s.DeleteAdjustPoints({0}); }, {DeleteAdjustPointsCaption, {4, 5, 6}}},
    };
    // Each case gets a fresh scene and a fresh default shape, so no change sees the effects of an
    // earlier one.
    for (const auto& [change, record] : polylineZ) {
        SCOPED_TRACE(record.first);
        TShapeScene fixture;
        auto& shape = fixture.Add(std::make_unique<TShapePolylineZ>());
        change(shape);
        EXPECT_EQ(fixture.Recorded(), record);
    }
}

TEST(ShapeChangeTable, CaptionsOfPointsAndMultipoints)
{
    using TRecord = std::pair<std::string, std::vector<int>>;
    const std::vector<std::pair<std::function<void(TShapeFigure&)>, TRecord>> cases = {
        {[](TShapeFigure& s) { static_cast<TShapePointZ&>(s).SetY(3); }, {SetPointCaption, {4}}},
        {[](TShapeFigure& s) { static_cast<TShapePointZ&>(s).SetM(3); }, {SetShapeMCaption, {6}}},
        {[](TShapeFigure& s) { static_cast<TShapePointZ&>(s).SetZ(3); }, {SetShapeZCaption, {5}}},
        {[](TShapeFigure& s) { s.MoveAdjustPoint(0, {}, {1, 1}, 3, nullptr, nullptr); },
         {MoveAdjustPointCaption, {4}}},
        {[](TShapeFigure& s) {
             const ComPtr<ICoordinateConvertor> shift = MakeComObject<TAffineConvertor>(1, 0, 5, 0, 1, 0);
             s.Transform(*shift);
         },
         {TransformShapeCaption, {4}}},
    };
    for (const auto& [change, record] : cases) {
        SCOPED_TRACE(record.first);
        TShapeScene fixture;
        change(fixture.Add(std::make_unique<TShapePointZ>()));
        EXPECT_EQ(fixture.Recorded(), record);
    }
    const std::vector<std::pair<std::function<void(TShapeMultipointM&)>, TRecord>> multipoint = {
        {[](TShapeMultipointM& s) { s.SetPointAt(0, {2, 2}); }, {SetPointCaption, {4}}},
        {[](TShapeMultipointM& s) { s.SetM(0, 2); }, {SetPointMCaption, {6}}},
        {[](TShapeMultipointM& s) { s.SetPointCount(4); }, {SetPointCountCaption, {4, 6}}},
        {[](TShapeMultipointM& s) { s.DeletePoint(0); }, {DeletePointCaption, {4, 6}}},
        {[](TShapeMultipointM& s) { s.SetMValues(std::vector<double>{4}); }, {SetPointsCaption, {4, 6}}},
        {[](TShapeMultipointM& s) { s.MoveAdjustPoint(0, {}, {1, 1}, 0, nullptr, nullptr); },
         {MoveAdjustPointCaption, {4, 6}}},
        {[](TShapeMultipointM& s) { s.DeleteAdjustPoints({5, 0}); }, {DeleteAdjustPointsCaption, {4, 6}}},
    };
    for (const auto& [change, record] : multipoint) {
        SCOPED_TRACE(record.first);
        TShapeScene fixture;
        change(fixture.Add(std::make_unique<TShapeMultipointM>()));
        EXPECT_EQ(fixture.Recorded(), record);
    }
}

TEST_F(ShapeChanges, AnUndoneEditRestoresTheShape)
{
    auto& shape = Add(TShapeMultipartZ::CreateFromParts<TShapePolygonZ>({{{0, 0}, {4, 0}, {4, 3}}},
                                                                        {{1, 2, 3}}, {}));
    // The three edits go into one named block. The expectations show that Finish(1) leaves the
    // shape as it was before Start: the part and its Z values 1 and 3 are back.
    base.GetUndoManager()->Start("Проверка");
    shape.InsertPoint(0, 1, {2, -1});
    shape.SetZ(0, 0, 10);
    shape.DeletePart(0);
    base.GetUndoManager()->Finish(1);
    EXPECT_EQ(PartsOf(shape), (std::vector<std::vector<std::string>>{{"0,0", "4,0", "4,3"}}));
    EXPECT_EQ(shape.GetZ(0, 0), 1);
    EXPECT_EQ(shape.GetZ(0, 2), 3);
}

// --- Points, counts and statistics ---------------------------------------------------

TEST(ShapeValues, ANegativePointCountEmptiesAMultipoint)
{
    const TPoints points = {{1, 1}, {2, 2}};
    const double m[2] = {5, -3};
    // Two points, since the highest index 1 is passed, with M values 5 and -3. The minimum is -3,
    // the maximum 5 and the mean (5 - 3) / 2 = 1.
    auto shape = TShapeMultipointM::CreateFromPoints(points.data(), 1, m, 1);
    EXPECT_EQ(shape->GetMMin(), -3);
    EXPECT_EQ(shape->GetMMax(), 5);
    EXPECT_EQ(shape->GetMeanM(), 1);
    // A negative count is taken as zero. An empty M shape then reports 1.7e308 as minimum,
    // -1.7e308 as maximum, a mean of 0 and an empty extent.
    shape->SetPointCount(-5);
    EXPECT_EQ(shape->GetPointCount(), 0);
    EXPECT_EQ(shape->GetMMin(), 1.7e308);
    EXPECT_EQ(shape->GetMMax(), -1.7e308);
    EXPECT_EQ(shape->GetMeanM(), 0);
    EXPECT_TRUE(IsEmptyModelRect(shape->GetExtent()));
}

TEST(ShapeValues, ZStatisticsFollowTheValues)
{
    // The Z values 4, -2 and 7 give a minimum of -2, a maximum of 7 and a mean of (4 - 2 + 7) / 3
    // = 3. The empty M list is accepted.
    auto shape = TShapeMultipartZ::CreateFromParts<TShapePolylineZ>({{{0, 0}, {1, 0}}, {{2, 2}}},
                                                                   {{4, -2}, {7}}, {});
    EXPECT_EQ(shape->GetZMin(), -2);
    EXPECT_EQ(shape->GetZMax(), 7);
    EXPECT_EQ(shape->GetMeanZ(), 3);
    shape->SetZ(1, 0, 9);
    EXPECT_EQ(shape->GetZMax(), 9);
    // With no points, Z minimum and maximum are 0, unlike M, which reports the ±1.7e308 pair on
    // the same shape.
    shape->SetPartCount(0);
    EXPECT_EQ(shape->GetZMin(), 0);
    EXPECT_EQ(shape->GetZMax(), 0);
    EXPECT_EQ(shape->GetMMin(), 1.7e308);
    TShapeMultipointZ points;
    points.SetPointCount(0);
    EXPECT_EQ(points.GetZMin(), 0);
    EXPECT_EQ(points.GetMeanZ(), 0);
}

TEST(ShapeValues, TheExtentFollowsTheCoordinates)
{
    auto shape = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {4, 0}, {4, 3}}});
    // Top is the largest Y here: 3, then 8 after the third vertex moves up.
    EXPECT_EQ(shape->GetExtent().Top, 3);
    shape->SetPoint(0, 2, {4, 8});
    EXPECT_EQ(shape->GetExtent().Top, 8);
    TShapeMultipoint points;
    points.SetPointAt(0, {-2, 5});
    EXPECT_EQ(points.GetExtent().Left, -2);
}

TEST(ShapeValues, ACoordinateChangeMakesTheAreaStale)
{
    TShapePolygonZ polygon;
    // SetZ leaves a valid area cache valid, while moving a point in the plane marks it stale.
    polygon.ValidateCache(ShapeAreaCache);
    polygon.SetZ(0, 0, 5);
    EXPECT_TRUE(polygon.IsCacheValid(ShapeAreaCache));
    polygon.SetPoint(0, 0, {1, 1});
    EXPECT_FALSE(polygon.IsCacheValid(ShapeAreaCache));
}

TEST(ShapeValues, RunningIndexesCrossParts)
{
    // The parts hold 1, 0 and 2 points, so running index 2 is part 2, index 1; the empty part
    // takes no index.
    auto shape = TShapeMultipart::CreateFromParts<TShapePolyline>({{{0, 0}}, {}, {{1, 1}, {2, 2}}});
    int part, index;
    shape->LocatePoint(2, part, index);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(index, 1);
    // Index 3 is past the last point and -1 is before the first; both give part -1 and index -1.
    shape->LocatePoint(3, part, index);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(index, -1);
    shape->LocatePoint(-1, part, index);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(shape->GetPointIndex(2, 0), 1);
    EXPECT_EQ(shape->GetPointByIndex(1).X, 1);
    shape->SetPointByIndex(2, {5, 5});
    EXPECT_EQ(shape->GetPoint(2, 1).Y, 5);
    EXPECT_EQ(shape->GetPointCount(), 3);
    TModelPointDynArray points;
    std::vector<int> counts;
    // GetPoints gives the flat list together with the count of each part, including the 0 of the
    // empty part.
    shape->GetPoints(points, counts);
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(points.size(), 3u);
}

TEST(ShapeValues, InsertingTakesTheValuesOfTheFollowingPoint)
{
    const TPoints points = {{0, 0}, {1, 0}, {2, 0}};
    const double m[3] = {10, 20, 30};
    // Three points, at x 0, 1 and 2, with M values 10, 20 and 30; both highest indexes are 2.
    auto shape = TShapeMultipartM::CreateFromPoints<TShapePolylineM>(points.data(), 2, m, 2);
    // The point inserted at index 1 takes the M of the point it comes before (20).
    shape->InsertPoint(0, 1, {0.5, 0});
    // Index 99 is past the end, so the point is appended. With no following point its M is 0, and
    // the count becomes 5.
    shape->InsertPoint(0, 99, {3, 0});
    EXPECT_EQ(shape->GetM(0, 1), 20);
    EXPECT_EQ(shape->GetM(0, 2), 20);
    EXPECT_EQ(shape->GetM(0, 4), 0);
    EXPECT_EQ(shape->GetPointCount(), 5);
    // Deleting point 0 moves the inserted point, with M 20, to the front.
    shape->DeletePoint(0, 0);
    EXPECT_EQ(shape->GetM(0, 0), 20);
}

TEST(ShapeValues, InsertingIntoTheLastPartMakesOneWhenThereIsNone)
{
    auto shape = TShapeMultipart::CreateWithPartCount<TShapePolygonZ>(0);
    // Part -1 means the last part. With no parts, one is made for the point, with Z 0.
    shape->InsertPoint(-1, 0, {3, 4});
    EXPECT_EQ(shape->GetPartCount(), 1);
    EXPECT_EQ(shape->GetZ(0, 0), 0);
    // Index 0 inserts before the existing point, so (1,1) comes first.
    shape->InsertPoint(-1, 0, {1, 1});
    EXPECT_EQ(PartsOf(*shape), (std::vector<std::vector<std::string>>{{"1,1", "3,4"}}));
}

TEST(ShapeValues, StructureSetters)
{
    // The negative count -4 makes an empty part, so the total is 1 + 0 + 2 = 3.
    auto shape = TShapeMultipart::CreateWithParts<TShapePolylineM>(std::vector<int>{1, -4, 2});
    EXPECT_EQ(shape->GetPartPointCount(0), 1);
    EXPECT_EQ(shape->GetPartPointCount(1), 0);
    EXPECT_EQ(shape->GetPointCount(), 3);
    // A negative count empties part 2, leaving the single point of part 0.
    shape->SetPartPointCount(2, -1);
    EXPECT_EQ(shape->GetPointCount(), 1);
    shape->SetMValues(std::vector<double>{8});
    EXPECT_EQ(shape->GetM(0, 0), 8);
    // SetPointBuffer with nullptr resizes the parts to 2 and 1 points, keeping the first M value
    // of 8.
    shape->SetPointBuffer(nullptr, std::vector<int>{2, 1}, 3);
    EXPECT_EQ(shape->GetM(0, 0), 8);
    EXPECT_EQ(shape->GetPointCount(), 3);
    const TPoints two = {{1, 1}, {2, 2}};
    const double m[2] = {3, 4};
    // Here the last argument is the count, 2, and the result is a single part of both points with
    // their M values.
    shape->SetPointsM(two.data(), m, 2);
    EXPECT_EQ(PartsOf(*shape), (std::vector<std::vector<std::string>>{{"1,1", "2,2"}}));
    EXPECT_EQ(shape->GetM(0, 1), 4);
    // SetPartPoints keeps the M of the first point (3), and the point of the new second part gets
    // 0.
    shape->SetPartPoints({{{7, 7}}, {{8, 8}}});
    EXPECT_EQ(shape->GetM(0, 0), 3);
    EXPECT_EQ(shape->GetM(1, 0), 0);
}

// --- Measures --------------------------------------------------------------------------

TEST(ShapeMeasures, LengthsAndPerimeters)
{
    // 5 (a 3-4-5 triangle's hypotenuse) + 6.
    auto polyline = TShapeMultipart::CreateFromParts<TShapePolyline>({{{0, 0}, {3, 4}, {3, 10}}});
    EXPECT_DOUBLE_EQ(polyline->GetLength(), 11);
    // sqrt(3^2 + 4^2 + 12^2) = 13.
    const TPoints ends = {{0, 0}, {3, 4}};
    const double z[2] = {0, 12};
    auto spatial = TShapeMultipartZ::CreateFromPoints<TShapePolylineZ>(ends.data(), 1, z, 1, nullptr, -1);
    EXPECT_DOUBLE_EQ(spatial->GetLength3D(), 13);
    // GetLength ignores Z, so the same segment measures 5 in the plane and 13 in space.
    EXPECT_DOUBLE_EQ(spatial->GetLength(), 5);
    // A 2 x 1 ring: 2 + 1 + 2 + 1.
    auto ring = TShapeMultipart::CreateFromParts<TShapePolygonM>({{{0, 0}, {2, 0}, {2, 1}, {0, 1}}});
    EXPECT_DOUBLE_EQ(ring->GetPerimeter(), 6);
    // The ring has no Z, so its 3D perimeter equals the plane one.
    EXPECT_DOUBLE_EQ(ring->GetPerimeter3D(), 6);
    EXPECT_TRUE(ring->ContainsPoint({1, 0.5}));
    EXPECT_FALSE(ring->ContainsPoint({3, 0.5}));
}

// --- Stream images ------------------------------------------------------------------------

// The little-endian bytes of a Double, as hexadecimal text.
std::string DoubleHex(double Value)
{
    return HexOf(&Value, sizeof Value);
}

TMemoryStream StreamOfHex(const std::string& Hex)
{
    const std::vector<uint8_t> bytes = BytesOfHex(Hex);
    TMemoryStream stream;
    // The stream is rewound after writing, so a load reads from the first byte.
    stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

TEST(ShapeImages, AMultipointZImageHoldsPointsThenMThenZ)
{
    const std::string head = "01 00 00 00  01 00 00 00  00 00 00 00  03 00 00 00";
    std::string body;
    // Six doubles for three XY points, then three M values, then three Z values: 48 + 24 + 24
    // bytes.
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, /*M*/ 7.0, 8.0, 9.0, /*Z*/ 10.0, 11.0, 12.0})
        body += " " + DoubleHex(v);
    EXPECT_EQ(BytesOfHex(body).size(), 48u + 24u + 24u);
    TMemoryStream image = StreamOfHex(head + body);

    TShapeMultipointZ shape;
    shape.LoadFromStream(image);
    ASSERT_EQ(shape.GetPointCount(), 3);
    EXPECT_EQ(shape.GetPointAt(2).X, 5);
    EXPECT_EQ(shape.GetPointAt(2).Y, 6);
    EXPECT_EQ(shape.GetM(0), 7);
    EXPECT_EQ(shape.GetZ(1), 11);

    TMemoryStream saved;
    shape.SaveToStream(saved);
    // Saving what was loaded must reproduce the image it was loaded from, byte for byte.
    EXPECT_EQ(HexOf(saved.Memory(), saved.GetSize()), NormalHex(head + body));
}

TEST(ShapeImages, ATwoPartPolygonMImage)
{
    // Parts (0,0) (4,0) (4,3) with M 1, 2, 3 and (1,1) with M 9; hidden.
    std::string hex = "01 00 00 00  01 00 00 00  00 00 00 40  02 00 00 00  03 00 00 00";
    for (double v : {0.0, 0.0, 4.0, 0.0, 4.0, 3.0, 1.0, 2.0, 3.0})
        hex += " " + DoubleHex(v);
    hex += " 01 00 00 00";
    for (double v : {1.0, 1.0, 9.0})
        hex += " " + DoubleHex(v);
    TMemoryStream image = StreamOfHex(hex);

    TShapePolygonM shape;
    shape.LoadFromStream(image);
    EXPECT_EQ(PartsOf(shape), (std::vector<std::vector<std::string>>{{"0,0", "4,0", "4,3"}, {"1,1"}}));
    EXPECT_EQ(shape.GetM(0, 2), 3);
    EXPECT_EQ(shape.GetM(1, 0), 9);
    EXPECT_FALSE(shape.Visible());
    // Loading leaves the position at the end of the stream, so every byte of the image was read.
    EXPECT_EQ(image.GetPosition(), image.GetSize());

    TShapePolygonM copy;
    // The copy must save the same bytes as the shape, and those bytes must match the image loaded.
    copy.Assign(&shape);
    TMemoryStream original, copied;
    shape.SaveToStream(original);
    copy.SaveToStream(copied);
    EXPECT_EQ(HexOf(copied.Memory(), copied.GetSize()), HexOf(original.Memory(), original.GetSize()));
    EXPECT_EQ(HexOf(original.Memory(), original.GetSize()), NormalHex(hex));
}

TEST(ShapeImages, PointsRoundTripThroughAssign)
{
    TShapePointZ point({3, 4}, 5, 6);
    TShapePointZ copy;
    copy.Assign(&point);
    EXPECT_EQ(copy.GetY(), 4);
    EXPECT_EQ(copy.GetM(), 5);
    EXPECT_EQ(copy.GetZ(), 6);
    TMemoryStream image;
    point.SaveToStream(image);
    EXPECT_EQ(image.GetSize(), 4 + 8 + 4 * 8);
    // A shape of another type is converted first.
    TShapePoint plain;
    // Assign across types keeps the point's plane coordinates in the plain point.
    plain.Assign(&point);
    EXPECT_EQ(plain.GetX(), 3);
}

TEST(ShapeImages, NewerVersionsAndDamagedCountsAreRefused)
{
    TShapeMultipoint multipoint;
    TMemoryStream newer = StreamOfHex("02 00 00 00");
    // An image that starts with a higher version word is refused with EVersionMismatch.
    EXPECT_THROW(multipoint.LoadFromStream(newer), EVersionMismatch);
    TShapePolyline polyline;
    TMemoryStream huge = StreamOfHex("01 00 00 00  01 00 00 00  00 00 00 00  01 00 00 00  FF FF FF 7F");
    EXPECT_THROW(polyline.LoadFromStream(huge), Exception);
    // The damaged count is refused before the shape changes, so the polyline keeps its two default
    // points.
    EXPECT_EQ(polyline.GetPointCount(), 2);
    TShapePoint point;
    TMemoryStream newerPoint = StreamOfHex("02 00 00 00");
    try {
        point.LoadFromStream(newerPoint);
        FAIL();
    } catch (const EVersionMismatch& error) {
        // The version error for a point names the kind of figure in its message.
        EXPECT_NE(error.Message.find("точечная фигура"), std::string::npos);
    }
}

// --- Handles ------------------------------------------------------------------------------

std::unique_ptr<TShapePolylineM> TwoPartPolyline()
{
    // The parts are a one-point part with M 1 and a three-point part with M 2, 3 and 4. This
    // layout gives the eight handle slots used below.
    return TShapeMultipartM::CreateFromParts<TShapePolylineM>({{{0, 0}}, {{10, 0}, {10, 10}, {20, 10}}},
                                                              {{1}, {2, 3, 4}});
}

TEST(ShapeHandles, SlotsOfATwoPartPolyline)
{
    auto shape = TwoPartPolyline();
    ASSERT_EQ(shape->GetAdjustPointCount(), 8);
    std::vector<int> kinds;
    for (const TAdjustPoint& handle : shape->GetAdjustPoints())
        kinds.push_back(handle.Kind);
    // Each vertex is followed by the midpoint of its next segment; the last one in a part is the
    // segment back to the part's start. Polylines mark end vertices with 2 and that closing
    // midpoint with 3.
    EXPECT_EQ(kinds, (std::vector<int>{0, 3, 2, 4, 0, 4, 2, 3}));
    EXPECT_EQ(shape->GetAdjustPoint(3).Y, 5);   // midpoint of (10,0)-(10,10)
    EXPECT_EQ(shape->GetAdjustPoint(7).X, 15);  // of (20,10) back to (10,0)
    // Slot 8 is past the count and gives an empty handle: kind 0 at X 0.
    EXPECT_EQ(shape->GetAdjustPoint(8).Kind, 0);
    EXPECT_EQ(shape->GetAdjustPoint(8).X, 0);
    shape->SetProtected(true);
    // A protected shape offers no handles at all.
    EXPECT_EQ(shape->GetAdjustPointCount(), 0);
}

TEST(ShapeHandles, APolygonHasNoEndVertices)
{
    auto shape = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {4, 0}, {4, 3}}});
    std::vector<int> kinds;
    for (const TAdjustPoint& handle : shape->GetAdjustPoints())
        kinds.push_back(handle.Kind);
    // A polygon uses only kinds 0 and 4: every vertex is kind 0 and every midpoint kind 4.
    EXPECT_EQ(kinds, (std::vector<int>{0, 4, 0, 4, 0, 4}));
}

TEST(ShapeHandles, DeletingVertexHandles)
{
    auto shape = TwoPartPolyline();
    // Slots 6 and 7 are the vertex (20,10) and its closing midpoint, so that vertex goes. Slots 99
    // and -1 are ignored.
    shape->DeleteAdjustPoints({6, 7, 99, -1});
    EXPECT_EQ(PartsOf(*shape), (std::vector<std::vector<std::string>>{{"0,0"}, {"10,0", "10,10"}}));
    EXPECT_EQ(shape->GetM(1, 1), 3);
    // The slots now number 0 to 5, and 0, 2 and 4 are all the vertices left. Once their points are
    // gone, no parts remain.
    shape->DeleteAdjustPoints({0, 2, 4});
    EXPECT_EQ(shape->GetPartCount(), 0);
    // Deleting on a shape with no parts changes nothing.
    shape->DeleteAdjustPoints({1, 3});
}

TEST(ShapeHandles, MovingHandles)
{
    auto shape = TwoPartPolyline();
    // Moving the midpoint handle inserts a new vertex at (12,5). It takes M 3, the M of the point
    // that follows it.
    shape->MoveAdjustPoint(3, {10, 5}, {12, 5}, 0, nullptr, nullptr);
    EXPECT_EQ(PartsOf(*shape), (std::vector<std::vector<std::string>>{{"0,0"}, {"10,0", "12,5", "10,10", "20,10"}}));
    EXPECT_EQ(shape->GetPointCount(), 5);
    EXPECT_EQ(shape->GetM(1, 0), 2);
    EXPECT_EQ(shape->GetM(1, 1), 3);
    EXPECT_EQ(shape->GetM(1, 2), 3);
    EXPECT_EQ(shape->GetM(1, 3), 4);
    shape->MoveAdjustPoint(2, {10, 0}, {11, 1}, 1, nullptr, nullptr);
    shape->MoveAdjustPoint(2, {10, 0}, {11, 1}, 3, nullptr, nullptr);
    // Slot 2 is now the vertex (10,0). After both moves its X is 11.
    EXPECT_EQ(shape->GetPoint(1, 0).X, 11);
    // Slot 1 is the single-point part's closing midpoint, so moving it adds a second vertex.
    shape->MoveAdjustPoint(1, {0, 0}, {0, 3}, 0, nullptr, nullptr);  // a one-point part gains a vertex
    EXPECT_EQ(PartsOf(*shape)[0], (std::vector<std::string>{"0,0", "0,3"}));
    shape->MoveAdjustPoint(100, {}, {}, 0, nullptr, nullptr);
    // Slot 100 is out of range and does nothing, so the count stays 6: the five points plus the
    // one just added.
    EXPECT_EQ(shape->GetPointCount(), 6);

    TShapeMultipoint points;
    points.MoveAdjustPoint(0, {0, 0}, {4, 4}, 0, nullptr, nullptr);
    EXPECT_EQ(points.GetPointAt(0).X, 4);
    TShapePoint point;
    point.MoveAdjustPoint(0, {0, 0}, {4, 4}, 3, nullptr, nullptr);
    EXPECT_EQ(point.GetY(), 4);
    // A single point keeps its one handle after being moved.
    EXPECT_EQ(point.GetAdjustPointCount(), 1);
}

TEST(ShapeHandles, MultipointHandlesDeleteFromTheTop)
{
    const TPoints points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // The highest index 3 passed here means four points.
    auto shape = TShapeMultipoint::CreateFromPoints(points.data(), 3);
    shape->DeleteAdjustPoints({1, 3, 7});
    ASSERT_EQ(shape->GetPointCount(), 2);
    // The slots refer to the original numbering, so points 1 and 3 go and (2,2) ends up at index
    // 1. Slot 7 is ignored.
    EXPECT_EQ(shape->GetPointAt(1).X, 2);
    shape->SetProtected(true);
    EXPECT_EQ(shape->GetAdjustPointCount(), 0);
}

}  // namespace
