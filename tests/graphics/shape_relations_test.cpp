// Distances, centres and relations between shapes, and the factories.
// Distances are worked out by hand: from (0, 0) to the line x + y = 10 is
// 10 / sqrt(2).

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/shapes.h"
#include "recording_figure_set.h"

namespace {

using TPoints = std::vector<TModelPoint>;

// Each inner list of Parts becomes one part of the polyline.
std::unique_ptr<TShapeFigure> Polyline(TModelPointDynMatrix Parts)
{
    return TShapeMultipart::CreateFromParts<TShapePolyline>(Parts);
}

std::unique_ptr<TShapeFigure> Polygon(TModelPointDynMatrix Parts)
{
    return TShapeMultipart::CreateFromParts<TShapePolygon>(Parts);
}

std::unique_ptr<TShapeFigure> Multipoint(const TPoints& Points)
{
    // CreateFromPoints takes the index of the last point, not a count: two points pass 1 and an
    // empty list passes -1.
    return TShapeMultipoint::CreateFromPoints(Points.data(), int(Points.size()) - 1);
}

std::unique_ptr<TShapeFigure> Point(double X, double Y)
{
    return std::make_unique<TShapePoint>(TModelPoint{X, Y});
}

// A 10 x 10 square from the origin.
std::unique_ptr<TShapeFigure> Square()
{
    // One part with the four corners; the first is not repeated at the end.
    return Polygon({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
}

TEST(ShapeDistances, EachBaseTypeMeasuresItsOwnWay)
{
    // A 3-4-5 triangle gives exactly 5.
    EXPECT_EQ(Point(3, 4)->DistanceTo({0, 0}, 0), 5);
    // The nearest point wins: (3, 4) at 5 against (9, 9) at about 12.7.
    EXPECT_EQ(Multipoint({{9, 9}, {3, 4}})->DistanceTo({0, 0}, 0), 5);
    EXPECT_EQ(Multipoint({})->DistanceTo({0, 0}, 0), UndefinedValue);
    // The point (5, 3) lies 3 above the segment, measured square to it.
    EXPECT_EQ(Polyline({{{0, 0}, {10, 0}}})->DistanceTo({5, 3}, -1), 3);
    // For a point inside the polygon, the -1 passed as the second argument comes back as the
    // result.
    EXPECT_EQ(Square()->DistanceTo({5, 3}, -1), -1);  // inside
    // (5, 13) lies 3 above the top side at y = 10.
    EXPECT_EQ(Square()->DistanceTo({5, 13}, -1), 3);
}

TEST(ShapeDistances, CentresAreMeansOfThePoints)
{
    // The mean is over all three points, not over part centres: (0 + 4 + 2) / 3 = 2 and (0 + 0 +
    // 6) / 3 = 2, while a mean of part centres would give Y = 3.
    const TModelPoint lineCentre = Polyline({{{0, 0}, {4, 0}}, {{2, 6}}})->GetCenter();
    EXPECT_EQ(lineCentre.X, 2);
    EXPECT_EQ(lineCentre.Y, 2);
    // (1 + 5) / 2 = 3.
    EXPECT_EQ(Multipoint({{1, 1}, {3, 5}})->GetCenter().Y, 3);
    EXPECT_EQ(Point(7, 8)->GetCenter().X, 7);
}

TEST(ShapeDistances, BetweenShapes)
{
    // Crossing lines whose vertices lie apart.
    auto a = Polyline({{{0, 0}, {10, 10}}}), b = Polyline({{{0, 10}, {10, 0}}});
    // The lines cross at (5, 5), yet the result is the 10 / sqrt(2) from each vertex to the other
    // line, so crossing alone does not give 0.
    EXPECT_DOUBLE_EQ(a->DistanceToShape(*b), 7.0710678118654755);
    // (13, 5) lies 3 right of the side at x = 10.
    EXPECT_EQ(Point(13, 5)->DistanceToShape(*Square()), 3);
    EXPECT_EQ(Square()->DistanceToShape(*Point(5, 5)), 0);  // inside counts 0
    // The nearer point (12, 5) is 2 from the square, and swapping the two shapes gives the same 2.
    EXPECT_EQ(Multipoint({{20, 5}, {12, 5}})->DistanceToShape(*Square()), 2);
    EXPECT_EQ(Square()->DistanceToShape(*Multipoint({{20, 5}, {12, 5}})), 2);
    // With no points there is nothing to measure from, so the result is UndefinedValue.
    EXPECT_EQ(Multipoint({})->DistanceToShape(*Square()), UndefinedValue);
}

TEST(ShapeRelations, InsideByTheBaseTypes)
{
    auto square = Square();
    // Other is borrowed and not owned; only the last case's Other is released from a unique_ptr,
    // and it is deleted after the loop.
    struct Case {
        const char* Name;
        std::unique_ptr<TShapeFigure> Shape;
        TShapeFigure* Other;
        double Tolerance;
        bool Inside;
    };
    auto line = Polyline({{{0, 0}, {10, 0}}});
    auto far = Point(50, 50);
    // A point 0.5 from the line with tolerance 0.5 counts as inside and 0.6 does not, so a
    // distance equal to the tolerance still passes.
    Case cases[] = {
        // A point in a polygon is inside whatever the tolerance.
        {"point in the square", Point(5, 5), square.get(), -1, true},
        {"point out of the square", Point(15, 5), square.get(), 100, false},
        {"point near a line", Point(5, 0.5), line.get(), 0.5, true},
        {"point off a line", Point(5, 0.6), line.get(), 0.5, false},
        {"empty multipoint", Multipoint({}), square.get(), 100, false},
        {"multipoint in the square", Multipoint({{1, 1}, {9, 9}}), square.get(), 0, true},
        {"multipoint partly out", Multipoint({{1, 1}, {19, 9}}), square.get(), 0, false},
        {"small square in the square", Polygon({{{1, 1}, {1, 2}, {2, 2}, {2, 1}}}), square.get(), 0, true},
        {"line across the side", Polyline({{{5, 5}, {15, 5}}}), square.get(), 0, false},
        {"line starting outside", Polyline({{{-5, 5}, {-1, 5}}}), square.get(), 0, false},
        {"line along a line", Polyline({{{0, 0.1}, {10, 0.1}}}), line.get(), 0.2, true},
        // Every vertex of the other line but its last must lie near this one.
        {"line along the second half of a line", Polyline({{{5, 0}, {10, 0}}}), line.get(), 0.2, false},
        {"line along the first half of a line", Polyline({{{0, 0}, {5, 0}}}), line.get(), 0.2, true},
        {"line near a point", Polyline({{{50, 50}, {50, 50.5}}}), far.get(), 1, true},
        {"line off a point", Polyline({{{50, 50}, {50, 52}}}), far.get(), 1, false},
        {"line with no points near a point", Polyline({}), far.get(), 1, false},
        {"square against an empty multipoint", Square(), Multipoint({}).release(), 1, false},
    };
    for (Case& c : cases) {
        // Labels any failure with the case name, since all cases share one EXPECT.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Shape->IsInside(*c.Other, c.Tolerance), c.Inside);
    }
    // Frees the multipoint released into the last case; the other Others belong to square, line
    // and far.
    delete cases[std::size(cases) - 1].Other;
    // Without points there is no first vertex to test against a polygon.
    EXPECT_EQ(ErrorOf([&] { Polyline({})->IsInside(*square, 0); }), "Недопустимый номер контура");
}

TEST(ShapeRelations, Intersections)
{
    auto square = Square();
    // A line that crosses a side intersects, while one wholly inside does not, so for a polyline
    // containment is not intersection.
    EXPECT_TRUE(Polyline({{{5, 5}, {15, 5}}})->Intersects(*square, 0));
    EXPECT_FALSE(Polyline({{{1, 5}, {9, 5}}})->Intersects(*square, 0));
    // For a point or multipoint, lying inside counts as intersecting, but a multipoint with one
    // point outside does not.
    EXPECT_TRUE(Point(5, 5)->Intersects(*square, 0));
    EXPECT_TRUE(square->Intersects(*Multipoint({{2, 2}}), 0));
    EXPECT_FALSE(square->Intersects(*Multipoint({{2, 2}, {20, 2}}), 0));
    // Only the closing edge of this triangle crosses the segment.
    const TModelPointDynMatrix triangle = {{{1, 5}, {1, 20}, {-1, 5}}};
    auto segment = Polyline({{{0, 0}, {0, 10}}});
    // As a polygon, the closing edge from (-1, 5) back to (1, 5) crosses x = 0 at y = 5, within
    // the segment.
    EXPECT_TRUE(Polygon(triangle)->Intersects(*segment, 0));
    // As a polyline that edge is missing, and the edge from (1, 20) to (-1, 5) crosses x = 0 at y
    // = 12.5, past the segment's end at 10.
    EXPECT_FALSE(Polyline(triangle)->Intersects(*segment, 0));
}

TEST(ShapeFactories, EmptyShapesByCode)
{
    // A code alone gives an empty shape of the matching class with X, M and Z at 0.
    auto point = CreateShapeFigure(stPointZ);
    ASSERT_EQ(typeid(*point), typeid(TShapePointZ));
    const auto& pointZ = static_cast<TShapePointZ&>(*point);
    EXPECT_EQ(pointZ.GetX(), 0);
    EXPECT_EQ(pointZ.GetM(), 0);
    EXPECT_EQ(pointZ.GetZ(), 0);
    EXPECT_EQ(typeid(*CreateShapeFigure(stMultiPointM)), typeid(TShapeMultipointM));
    // The empty polygon starts with 3 points and the empty polyline with 2, as these counts show.
    EXPECT_EQ(static_cast<TShapeMultipart&>(*CreatePolygonShape(stPolygonM)).GetPointCount(), 3);
    EXPECT_EQ(static_cast<TShapeMultipart&>(*CreateMultipartShape(stPolyLineZ)).GetPointCount(), 2);
    // Each lambda passes a code its factory refuses; every one must raise the same
    // unsupported-format message.
    const std::function<void()> refused[] = {
        [] { CreateShapeFigure(0); },         [] { CreateShapeFigure(31); },
        [] { CreateMultipointShape(1); },     [] { CreatePolylineShape(5); },
        [] { CreatePolygonShape(13); },       [] { CreateMultipartShape(28); },
        [] { CreateEllipseShape(0, 0, 1, 1, 4, stMultiPoint); },
    };
    for (const auto& create : refused)
        EXPECT_EQ(ErrorOf(create), "Фигура имеет неподдерживаемый формат");
}

TEST(ShapeFactories, Ellipses)
{
    // Four points on radii 10 and 5: the angle starts on the +X axis and steps by -90 degrees.
    auto polygon = CreateEllipseShape(0, 0, 10, 5, 4, stPolygon);
    ASSERT_EQ(typeid(*polygon), typeid(TShapePolygon));
    const TPoints expected = {{10, 0}, {0, -5}, {-10, 0}, {0, 5}};
    const auto parts = polygon->GetGeometry().Parts;
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // EXPECT_NEAR because the sine and cosine of multiples of 90 degrees give tiny nonzero
        // values instead of exact zeros.
        EXPECT_NEAR(parts[0][i].X, expected[i].X, 1e-12);
        EXPECT_NEAR(parts[0][i].Y, expected[i].Y, 1e-12);
    }
    // A polyline repeats the first point to close the ring, so 4 points become 5, and its M values
    // are all 0.
    const auto line = CreateEllipseShape(0, 0, 10, 5, 4, stPolyLineM)->GetGeometry();
    ASSERT_EQ(line.Parts[0].size(), 5u);
    EXPECT_EQ(line.Parts[0][4].X, 10);
    EXPECT_EQ(line.Parts[0][4].Y, 0);
    EXPECT_EQ(line.M, (TDoubleDynMatrix{{0, 0, 0, 0, 0}}));
    // A point count of 0 falls back to DefaultEllipsePointCount.
    EXPECT_EQ(CreateEllipseShape(1, 2, 3, 4, 0, stPolygonZ)->GetGeometry().Parts[0].size(),
              std::size_t(DefaultEllipsePointCount));
    EXPECT_EQ(DefaultEllipsePointCount, 90);
}

TEST(ShapeFactories, Rectangles)
{
    const TModelRect rect{0, 4, 2, 0};  // Left, Top, Right, Bottom
    // With -3 divisions only the four corners are made, from top left along the top and then down
    // the right side.
    const auto corners = CreateRectangleShape(rect, -3, stPolygon)->GetGeometry().Parts;
    const TPoints four = {{0, 4}, {2, 4}, {2, 0}, {0, 0}};
    ASSERT_EQ(corners.size(), 1u);
    ASSERT_EQ(corners[0].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[0][i].X, four[i].X);
        EXPECT_EQ(corners[0][i].Y, four[i].Y);
    }
    // One division halves each side; a polyline closes with the first point.
    const auto halves = CreateRectangleShape(rect, 1, stPolyLineZ)->GetGeometry().Parts;
    // Each side's midpoint follows its starting corner: (1, 4), (2, 2), (1, 0) and (0, 2).
    const TPoints nine = {{0, 4}, {1, 4}, {2, 4}, {2, 2}, {2, 0}, {1, 0}, {0, 0}, {0, 2}, {0, 4}};
    ASSERT_EQ(halves[0].size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(halves[0][i].X, nine[i].X);
        EXPECT_EQ(halves[0][i].Y, nine[i].Y);
    }
}

}  // namespace
