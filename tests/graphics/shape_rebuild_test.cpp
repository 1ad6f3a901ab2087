// Areas, densifying and simplification of polylines and polygons. The
// expected values are worked out by hand (shoelace formula, splitting
// segments into equal pieces).

#include <gtest/gtest.h>

#include "foundation/undo_manager.h"
#include "graphics/shape_multipart.h"
#include "recording_figure_set.h"

namespace {

using TPoints = std::vector<TModelPoint>;

// The last undo block recorded in a set with undo on.
struct TRebuildScene {
    template <class TShape>
    TShape& Add(std::unique_ptr<TShape> Shape)
    {
        TShape& shape = *Shape;
        set.Add(std::move(Shape));
        base.SetUndoEnabled(true);
        return shape;
    }
    std::vector<std::string> Blocks()
    {
        std::vector<std::string> names;
        for (const auto& block : base.GetUndoManager()->History())
            names.push_back(block->Name());
        return names;
    }

    TTestBase base;
    TRecordingSet& set = base.AddSet();
};

TEST(ShapeArea, ARingHasItsAreaInEitherOrientationAndKeepsItUntilAPointMoves)
{
    const TPoints ring = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    auto forward = TShapeMultipart::CreateFromParts<TShapePolygon>({ring});
    auto backward = TShapeMultipart::CreateFromParts<TShapePolygon>({TPoints(ring.rbegin(), ring.rend())});
    EXPECT_DOUBLE_EQ(forward->GetArea(), 2);
    EXPECT_DOUBLE_EQ(backward->GetArea(), 2);
    EXPECT_TRUE(forward->IsCacheValid(ShapeAreaCache));
    EXPECT_EQ(forward->GetPartPoints()[0].size(), 4u);  // the net works on a copy
    forward->SetPoint(0, 2, {2, 2});
    EXPECT_FALSE(forward->IsCacheValid(ShapeAreaCache));
    EXPECT_DOUBLE_EQ(forward->GetArea(), 3);
}

TEST(ShapeArea, CrossingsAndHolesCountByTheEvenOddRule)
{
    // A figure eight crossing at (1, 1): two triangles of area 1; the raw
    // signed areas cancel.
    auto eight = TShapeMultipart::CreateFromParts<TShapePolygonM>({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}});
    EXPECT_DOUBLE_EQ(eight->GetArea(), 2);
    // A 4 x 4 square with a 2 x 2 hole running the same way: 16 - 4.
    auto holed = TShapeMultipart::CreateFromParts<TShapePolygonZ>(
        {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
    EXPECT_DOUBLE_EQ(holed->GetArea(), 12);
    EXPECT_EQ(TShapePolygon().GetArea(), 0);  // three points at (0, 0)
    EXPECT_EQ(ErrorOf([] { TShapePolyline().GetArea(); }), ShapeOnlyPolygonsText);
}

TEST(ShapeDensify, SegmentsLongerThanTheStepAreCut)
{
    auto line = TShapeMultipart::CreateFromParts<TShapePolyline>({{{0, 0}, {3.5, 0}}});
    EXPECT_FALSE(line->InsertIntermediatePoints(0, 10));
    EXPECT_EQ(line->GetPointCount(), 2);
    EXPECT_TRUE(line->InsertIntermediatePoints(0, 1));
    const TPoints expected = {{0, 0}, {0.875, 0}, {1.75, 0}, {2.625, 0}, {3.5, 0}};
    ASSERT_EQ(line->GetPartPoints()[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(line->GetPoint(0, int(i)).X, expected[i].X);
    // A polygon's closing segment counts: four sides of 2 gain Trunc(2 / 1)
    // points each, at a third and two thirds.
    auto square = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {0, 2}, {2, 2}, {2, 0}}});
    EXPECT_TRUE(square->InsertIntermediatePoints(0, 1));
    EXPECT_EQ(square->GetPointCount(), 12);
    EXPECT_NEAR(square->GetPoint(0, 11).X, 2.0 / 3, 1e-15);  // on the closing side
    EXPECT_EQ(square->GetPoint(0, 11).Y, 0);
}

TEST(ShapeDensify, ValuesAreInterpolatedAndTheCountIsABudget)
{
    const TModelPoint ends[2] = {{0, 0}, {4, 0}};
    const double z[2] = {0, 8}, m[2] = {2, 6};
    auto line = TShapeMultipartZ::CreateFromPoints<TShapePolylineZ>(ends, 1, z, 1, m, 1);
    // 4 / 1.5 gives 2 points, at a third and two thirds.
    EXPECT_TRUE(line->InsertIntermediatePoints(0, 1.5));
    ASSERT_EQ(line->GetPointCount(), 4);
    EXPECT_DOUBLE_EQ(line->GetPoint(0, 1).X, 4.0 / 3);
    EXPECT_DOUBLE_EQ(line->GetZ(0, 1), 8.0 / 3);
    EXPECT_DOUBLE_EQ(line->GetM(0, 2), 2 + 8.0 / 3);
    EXPECT_EQ(line->GetZ(0, 3), 8);

    // A budget of 3 points with steps of 0.5 cannot cover 4: the step
    // becomes 4 / (3 + 1) and the segment gains Trunc(4 / 1) points.
    auto budget = TShapeMultipart::CreateFromPoints<TShapePolyline>(ends, 1);
    EXPECT_TRUE(budget->InsertIntermediatePoints(3, 0.5));
    ASSERT_EQ(budget->GetPointCount(), 6);
    EXPECT_DOUBLE_EQ(budget->GetPoint(0, 1).X, 0.8);
    EXPECT_DOUBLE_EQ(budget->GetPoint(0, 4).X, 3.2);
    // A budget below the points there are, or none without a step, does
    // nothing.
    EXPECT_FALSE(budget->InsertIntermediatePoints(5, 0.1));
    EXPECT_FALSE(budget->InsertIntermediatePoints(0, 0));
    // A step too small to be served is refused before anything changes.
    EXPECT_EQ(ErrorOf([&] { budget->InsertIntermediatePoints(0, 1e-300); }), "Слишком много промежуточных точек");
    EXPECT_EQ(budget->GetPointCount(), 6);
}

TEST(ShapeSimplify, SharedEdgesDropOutAndValuesFollowTheirPoints)
{
    // Two unit squares sharing the edge x = 1, each point's Z ten times its X.
    TModelPointDynMatrix parts = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}};
    TDoubleDynMatrix z = {{0, 10, 10, 0}, {10, 20, 20, 10}};
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        auto shape = TShapeMultipartZ::CreateFromParts<TShapePolygonZ>(parts, z, {});
        // An edge met twice is counted twice but changes nothing in the
        // net, so only Force replaces the rings.
        EXPECT_FALSE(shape->Simplify(false, merge));
        EXPECT_EQ(shape->GetPartCount(), 2);
        EXPECT_TRUE(shape->Simplify(true, merge));
        // The ends of the shared edge still join three segments when
        // collinear points are merged, so all six points stay.
        ASSERT_EQ(shape->GetPartCount(), 1);
        ASSERT_EQ(shape->GetPointCount(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(shape->GetZ(0, i), 10 * shape->GetPoint(0, i).X);
        EXPECT_DOUBLE_EQ(shape->GetArea(), 2);
    }
    // A plain collinear middle point goes only when merging.
    auto straight = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}});
    EXPECT_FALSE(straight->Simplify(false, false));
    EXPECT_EQ(straight->GetPointCount(), 5);
    EXPECT_TRUE(straight->Simplify(true, true));
    EXPECT_EQ(straight->GetPointCount(), 4);
    EXPECT_EQ(ErrorOf([] { TShapePolylineM().Simplify(true, false); }), ShapeOnlyPolygonsText);
}

TEST(ShapeRebuildChanges, EachRebuildIsOneUndoableChange)
{
    TRebuildScene scene;
    auto& square = scene.Add(TShapeMultipart::CreateFromParts<TShapePolygonM>({{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}));
    square.InsertIntermediatePoints(0, 1);
    square.Simplify(true, true);
    EXPECT_EQ(square.GetPointCount(), 4);
    EXPECT_EQ(scene.Blocks(), (std::vector<std::string>{"Вставка промежуточных точек", "Упрощение структуры полигона"}));
    // Rolled back, the square has its four corners again.
    TUndoManager& undo = *scene.base.GetUndoManager();
    undo.Start("Проверка");
    square.InsertIntermediatePoints(0, 0.5);
    square.Simplify(true, false);
    undo.Finish(1);
    EXPECT_EQ(square.GetPointCount(), 4);
    square.SetProtected(true);
    EXPECT_EQ(ErrorOf([&] { square.InsertIntermediatePoints(0, 1); }), FigureProtectedText);
    EXPECT_EQ(ErrorOf([&] { square.Simplify(true, false); }), FigureProtectedText);
}

}  // namespace
