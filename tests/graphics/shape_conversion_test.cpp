// Converting shapes between the twelve types, and assigning one shape to
// another of a different type.

#include <gtest/gtest.h>

#include <functional>

#include "foundation/undo_manager.h"
#include "graphics/shapes.h"
#include "recording_figure_set.h"

namespace {

// What a converted shape holds: its class, parts, M and Z values.
struct TExpectedShape {
    const std::type_info* Class;
    TShapeGeometry Geometry;
};

struct TConversionCase {
    const char* Name;
    std::function<std::unique_ptr<TShapeFigure>()> Source;
    TShapeType Target;
    TExpectedShape Expected;
};

// Points are compared exactly, without tolerance. The part counts and point counts must match, so
// an empty part and no part at all differ; M and Z must be equal as whole matrices.
bool SameGeometry(const TShapeGeometry& A, const TShapeGeometry& B)
{
    const auto samePoints = [](const TModelPointDynMatrix& X, const TModelPointDynMatrix& Y) {
        if (X.size() != Y.size())
            return false;
        for (std::size_t i = 0; i < X.size(); ++i) {
            if (X[i].size() != Y[i].size())
                return false;
            for (std::size_t j = 0; j < X[i].size(); ++j)
                if (X[i][j].X != Y[i][j].X || X[i][j].Y != Y[i][j].Y)
                    return false;
        }
        return true;
    };
    return samePoints(A.Parts, B.Parts) && A.M == B.M && A.Z == B.Z;
}

// Several cases show the rules. A point becomes a three-point ring with its M repeated and Z set
// to zero. A closed ring loses Z and gets its first point and M repeated at the end. Two
// multipoints average to (1,2), M 2 and Z 15. A polygon becomes the centre (1.5, 1) of its 0..3 x
// 0..2 extent. Polyline parts are flattened into one multipoint part.
TEST(ShapeConversion, TheTableOfTypes)
{
    const TModelPoint two[2] = {{0, 0}, {2, 4}};
    const double z[2] = {10, 20}, m[2] = {1, 3};
    const TModelPointDynMatrix ring = {{{0, 0}, {0, 2}, {3, 2}, {3, 0}}};
    const TConversionCase cases[] = {
        {"PointM to PolygonZ", [] { return std::make_unique<TShapePointM>(TModelPoint{1, 2}, 7); }, stPolygonZ,
         {&typeid(TShapePolygonZ), {{{{1, 2}, {1, 2}, {1, 2}}}, {{7, 7, 7}}, {{0, 0, 0}}}}},
        {"Point to Polygon", [] { return std::make_unique<TShapePoint>(TModelPoint{5, 6}); }, stPolygon,
         {&typeid(TShapePolygon), {{{{5, 6}, {5, 6}, {5, 6}}}, {}, {}}}},
        {"PointZ to PolyLineZ", [] { return std::make_unique<TShapePointZ>(TModelPoint{5, 6}, 2, 3); },
         stPolyLineZ, {&typeid(TShapePolylineZ), {{{{5, 6}, {5, 6}}}, {{2, 2}}, {{3, 3}}}}},
        {"PolygonZ to PolyLineM",
         [&] {
             return TShapeMultipartZ::CreateFromParts<TShapePolygonZ>(ring, {{9, 9, 9, 9}}, {{1, 2, 3, 4}});
         },
         stPolyLineM,
         {&typeid(TShapePolylineM), {{{{0, 0}, {0, 2}, {3, 2}, {3, 0}, {0, 0}}}, {{1, 2, 3, 4, 1}}, {}}}},
        {"MultiPointZ to PointZ", [&] { return TShapeMultipointZ::CreateFromPoints(two, 1, z, 1, m, 1); },
         stPointZ, {&typeid(TShapePointZ), {{{{1, 2}}}, {{2}}, {{15}}}}},
        {"MultiPointM to PolyLine", [&] { return TShapeMultipointM::CreateFromPoints(two, 1, m, 1); }, stPolyLine,
         {&typeid(TShapePolyline), {{{{0, 0}, {2, 4}}}, {}, {}}}},
        {"Polygon to PolygonZ", [&] { return TShapeMultipart::CreateFromParts<TShapePolygon>(ring); }, stPolygonZ,
         {&typeid(TShapePolygonZ), {ring, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}}}},
        {"PolyLineM to MultiPointM",
         [] {
             return TShapeMultipartM::CreateFromParts<TShapePolylineM>({{{1, 1}}, {{2, 2}, {3, 3}}}, {{4}, {5, 6}});
         },
         stMultiPointM, {&typeid(TShapeMultipointM), {{{{1, 1}, {2, 2}, {3, 3}}}, {{4, 5, 6}}, {}}}},
        {"Polygon to Point: the centre of the extent", [&] {
             return TShapeMultipart::CreateFromParts<TShapePolygon>(ring); },
         stPoint, {&typeid(TShapePoint), {{{{1.5, 1}}}, {}, {}}}},
        {"PolyLine to Polygon keeps an empty part",
         [] { return TShapeMultipart::CreateFromParts<TShapePolyline>({{}, {{1, 1}, {2, 1}, {1, 1}}}); },
         stPolygon, {&typeid(TShapePolygon), {{{}, {{1, 1}, {2, 1}, {1, 1}}}, {}, {}}}},
        {"Polygon to PolyLine leaves an empty ring empty",
         [] { return TShapeMultipart::CreateFromParts<TShapePolygon>({{}, {{1, 1}, {2, 1}, {2, 2}}}); },
         stPolyLine, {&typeid(TShapePolyline), {{{}, {{1, 1}, {2, 1}, {2, 2}, {1, 1}}}, {}, {}}}},
    };
    for (const TConversionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TShapeFigure> source = c.Source();
        const TShapeGeometry before = source->GetGeometry();
        // The converted shape belongs to no set, and the source's geometry must be unchanged.
        const std::unique_ptr<TShapeFigure> converted = ConvertShapeFigure(source.get(), c.Target);
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(typeid(*converted), *c.Expected.Class);
        EXPECT_EQ(converted->Set(), nullptr);
        EXPECT_TRUE(SameGeometry(converted->GetGeometry(), c.Expected.Geometry));
        EXPECT_TRUE(SameGeometry(source->GetGeometry(), before));
    }
}

TEST(ShapeConversion, NullForNoSourceOrAnUnknownCode)
{
    TShapePolygon polygon;
    // 0 and 31 are not shape type codes, so these calls give null like a null source.
    EXPECT_EQ(ConvertShapeFigure(&polygon, 0), nullptr);
    EXPECT_EQ(ConvertShapeFigure(&polygon, 31), nullptr);
    EXPECT_EQ(ConvertShapeFigure(nullptr, stPoint), nullptr);
}

TEST(ShapeAssign, ALineAssignedToAPointMovesItToTheExtentCentreAsOneChange)
{
    TTestBase base;
    TRecordingSet& set = base.AddSet();
    auto& point = static_cast<TShapePointZ&>(*set.Add(std::make_unique<TShapePointZ>(TModelPoint{7, 7}, 1, 1)));
    base.SetUndoEnabled(true);
    auto line = TShapeMultipart::CreateFromParts<TShapePolyline>({{{0, 0}, {4, 2}, {2, 6}}});
    // The line's extent is 0..4 by 0..6, so the point moves to its centre (2,3) as a single undo
    // entry.
    point.Assign(line.get());
    EXPECT_EQ(point.GetX(), 2);
    EXPECT_EQ(point.GetY(), 3);
    EXPECT_EQ(point.GetZ(), 0);  // a polyline has no Z to carry
    const auto& history = base.GetUndoManager()->History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.back()->Name(), "Копирование параметров фигуры");

    // Inside an explicit group, Finish(1) is seen to undo the group: X goes from 9 back to 2 and Z
    // stays 0. The history still holds one entry at the end, so these groups leave none.
    TUndoManager& undo = *base.GetUndoManager();
    undo.Start("Проверка");
    point.Assign(line.get());
    undo.Finish(1);
    EXPECT_EQ(point.GetX(), 2);
    undo.Start("Проверка");
    point.Assign(std::make_unique<TShapePoint>(TModelPoint{9, 9}).get());
    EXPECT_EQ(point.GetX(), 9);
    undo.Finish(1);
    EXPECT_EQ(point.GetX(), 2);
    EXPECT_EQ(point.GetZ(), 0);

    // A figure that is no shape is ignored.
    TTestFigure other;
    point.Assign(&other);
    point.Assign(nullptr);
    EXPECT_EQ(point.GetX(), 2);
    EXPECT_EQ(history.size(), 1u);
}

}  // namespace
