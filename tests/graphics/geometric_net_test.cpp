#include "graphics/geometric_net.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"

namespace {

// Turns closed rings (counter 0) into contours through the whole calling
// order of a polygon.
struct TTraced {
    TModelPointDynMatrix Contours;
    TDoubleDynMatrix Z;
    TDoubleDynMatrix M;
    bool Changed = false;
};

TTraced Trace(const TModelPointDynMatrix& Rings, bool Merge, const TDoubleDynMatrix* Z = nullptr)
{
    TGeometricNet net(1);
    net.SetExtent(ModelPointMatrixBounds(Rings));
    net.AddParts(Rings, Z, nullptr, 0, true);
    net.InsertQueued();
    net.BuildAdjacency();
    if (Merge)
        net.MergeCollinear();
    TTraced traced;
    net.GetContours(traced.Contours, &traced.Z, &traced.M, -1);
    traced.Changed = net.Changed();
    return traced;
}

void ExpectPoints(const TModelPointDynArray& Actual, const TModelPointDynArray& Expected)
{
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        EXPECT_NEAR(Actual[i].X, Expected[i].X, 1e-12) << "point " << i;
        EXPECT_NEAR(Actual[i].Y, Expected[i].Y, 1e-12) << "point " << i;
    }
}

const TModelPointDynArray UnitSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

struct TContourCase {
    std::string Name;
    TModelPointDynMatrix Rings;
    bool Merge;
    // The contours in tracing order; outer ones clockwise (positive area),
    // holes counter-clockwise.
    TModelPointDynMatrix Expected;
    double Area;
    bool Changed;
};

}  // namespace

TEST(GeometricNet, TracesEvenOddContours)
{
    const std::vector<TContourCase> cases = {
        // The shared edge x = 1 is covered twice and drops out. Its two ends
        // still meet three segments when MergeCollinear runs (coverage is
        // only looked at while tracing), so they stay: 6 points either way.
        {"two squares sharing an edge",
         {UnitSquare, {{1, 0}, {1, 1}, {2, 1}, {2, 0}}},
         false,
         {{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}},
         2,
         false},
        {"two squares sharing an edge, merged",
         {UnitSquare, {{1, 0}, {1, 1}, {2, 1}, {2, 0}}},
         true,
         {{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}},
         2,
         false},
        {"a ring given twice", {UnitSquare, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, false, {}, 0, false},
        // 16 - 4 = 12; the hole is traced up from (1, 1) and then reversed.
        {"a square with a square inside",
         {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}},
         false,
         {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, {{3, 1}, {3, 3}, {1, 3}, {1, 1}}},
         12,
         false},
        // The diagonals cross at (1, 1): two triangles of area 1 (the plain
        // shoelace sum of the ring is 0).
        {"a figure eight",
         {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
         false,
         {{{0, 0}, {0, 2}, {1, 1}}, {{1, 1}, {2, 2}, {2, 0}}},
         2,
         true},
        {"a collinear middle node", {{{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}}, false,
         {{{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}}, 4, false},
        {"a collinear middle node, merged", {{{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}}, true,
         {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}, 4, false},
        // Two triangles meeting only at (0, 0), the leftmost node of both;
        // both are traced from it, so both run clockwise. Areas by the
        // cross products: |1*6 - 6*2| / 2 = 3 and |2*(-1) - 5*1| / 2 = 3.5.
        {"two rings meeting at their leftmost node",
         {{{0, 0}, {1, 6}, {2, 6}}, {{0, 0}, {1, -1}, {2, 5}}},
         false,
         {{{0, 0}, {1, 6}, {2, 6}}, {{0, 0}, {2, 5}, {1, -1}}},
         6.5,
         false},
    };
    for (const TContourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTraced traced = Trace(c.Rings, c.Merge);
        ASSERT_EQ(traced.Contours.size(), c.Expected.size());
        for (std::size_t i = 0; i < c.Expected.size(); ++i) {
            ExpectPoints(traced.Contours[i], c.Expected[i]);
            EXPECT_EQ(PolygonsArea({traced.Contours[i]}, false) > 0, PolygonsArea({c.Expected[i]}, false) > 0);
        }
        EXPECT_NEAR(PolygonsArea(traced.Contours, false), c.Area, 1e-12);
        EXPECT_EQ(traced.Changed, c.Changed);
    }
}

TEST(GeometricNet, ContoursCarryZAndM)
{
    // Z 0, 4, 8, 12 at the corners of the figure eight. At the crossing
    // (1, 1): halfway along (0,0)-(2,2) gives 2, halfway along (2,0)-(0,2)
    // gives 10; their mean is 6. No M was given: all 0.
    const TDoubleDynMatrix z{{0, 4, 8, 12}};
    const TTraced traced = Trace({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, false, &z);
    ASSERT_EQ(traced.Z.size(), 2u);
    EXPECT_EQ(traced.Z[0], (std::vector<double>{0, 12, 6}));
    EXPECT_EQ(traced.Z[1], (std::vector<double>{6, 4, 8}));
    EXPECT_EQ(traced.M, (TDoubleDynMatrix{{0, 0, 0}, {0, 0, 0}}));
}

TEST(GeometricNet, CrossingTakesTheMeanOfBothInterpolations)
{
    // Z: (0 + 10) / 2 = 5 along the vertical, (100 + 200) / 2 = 150 along
    // the horizontal, mean 77.5. M: 7 at all four ends stays 7.
    TGeometricNet net(1);
    const TModelPoint vertical[] = {{1, 0}, {1, 2}};
    const TModelPoint horizontal[] = {{0, 1}, {2, 1}};
    const double verticalZ[] = {0, 10}, horizontalZ[] = {100, 200}, m[] = {7, 7};
    net.AddPolyline(2, vertical, m, verticalZ, 0, false);
    net.AddPolyline(2, horizontal, m, horizontalZ, 0, false);
    net.InsertQueued();
    ASSERT_EQ(net.NodeCount(), 5);
    const TNetNode* crossing = net.FindNode(1, 1);
    ASSERT_NE(crossing, nullptr);
    EXPECT_DOUBLE_EQ(crossing->Z, 77.5);
    EXPECT_EQ(crossing->M, 7);
    EXPECT_EQ(net.Segments().size(), 4u);
    EXPECT_TRUE(net.Changed());
}

TEST(GeometricNet, NodesMergeWithinTheTolerance)
{
    TGeometricNet net(1);
    net.SetExtent(MakeModelRect(0, 0, 10, 5));  // the larger side 10: tolerance 1e-8
    EXPECT_DOUBLE_EQ(net.Tolerance(), 1e-8);
    TNetNode* node = net.AddNode(5, 5, 1, 2);
    EXPECT_EQ(net.AddNode(5 + 0.5e-8, 5 - 0.5e-8, 3, 4), node);
    EXPECT_EQ(node->M, 1);  // the existing node keeps its values
    EXPECT_EQ(node->Z, 2);
    EXPECT_EQ(net.NodeCount(), 1);
    TNetNode* apart = net.AddNode(5 + 2e-8, 5, 0, 0);
    EXPECT_NE(apart, node);
    // Both lie in the square around (5 + 1.5e-8, 5); the nearer one wins.
    EXPECT_EQ(net.FindNode(5 + 1.5e-8, 5), apart);
    EXPECT_EQ(net.FindNode(5 + 0.4e-8, 5), node);
    EXPECT_EQ(net.FindNode(6, 5), nullptr);
}

TEST(GeometricNet, WithoutAnExtentOnlyEqualPointsMerge)
{
    TGeometricNet net(1);
    TNetNode* node = net.AddNode(1, 1, 0, 0);
    EXPECT_EQ(net.AddNode(1, 1, 0, 0), node);
    EXPECT_NE(net.AddNode(1, 1 + 1e-12, 0, 0), node);
    EXPECT_EQ(net.NodeCount(), 2);
    net.SetExtent(EmptyModelRect);  // the extent of no data keeps exact merging
    EXPECT_EQ(net.Tolerance(), 0);
}

TEST(GeometricNet, NodeOnASegmentSplitsItKeepingTheCounters)
{
    TGeometricNet net(2);
    net.SetExtent(MakeModelRect(0, 0, 2, 2));
    TNetNode* a = net.AddNode(0, 0, 0, 0);
    TNetNode* b = net.AddNode(2, 0, 0, 0);
    net.QueueSegment(a, b, 0);
    net.QueueSegment(b, a, 1);
    net.QueueSegment(a, b, 1);
    net.InsertQueued();
    ASSERT_EQ(net.Segments().size(), 1u);
    EXPECT_FALSE(net.Changed());

    TNetNode* middle = net.AddNode(1, 0, 0, 0);
    EXPECT_TRUE(net.Changed());
    const std::vector<TNetSegment*> segments = net.Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->Node1, a);
    EXPECT_EQ(segments[0]->Node2, middle);
    EXPECT_EQ(segments[1]->Node1, middle);
    EXPECT_EQ(segments[1]->Node2, b);
    for (const TNetSegment* s : segments) {
        EXPECT_EQ(s->Counters()[0], 1);
        EXPECT_EQ(s->Counters()[1], 2);
    }
    EXPECT_EQ(net.AddSegment(middle, a), segments[0]);
    EXPECT_EQ(net.AddSegment(a, a), nullptr);
}

TEST(GeometricNet, NodeAHairBeyondAnEndStaysBetweenTheEnds)
{
    // X lies within the tolerance t of A-B, 0.6 t along it from A and
    // 0.95 t to its left: 1.1 t above A but 0.25 t left of it, so sorting
    // by X alone would put it before A and queue A-B itself once more.
    TGeometricNet net(1);
    net.SetExtent(MakeModelRect(0, 0, 10, 10));
    const double t = net.Tolerance();
    const double length = std::hypot(10, 9.9);
    const double ux = 10 / length, uy = 9.9 / length;
    TNetNode* a = net.AddNode(0, 0, 0, 0);
    TNetNode* b = net.AddNode(10, 9.9, 0, 0);
    TNetNode* x = net.AddNode(0.6 * t * ux - 0.95 * t * uy, 0.6 * t * uy + 0.95 * t * ux, 0, 0);
    ASSERT_EQ(net.NodeCount(), 3);
    net.QueueSegment(a, b, 0);
    net.InsertQueued();
    const std::vector<TNetSegment*> segments = net.Segments();
    ASSERT_EQ(segments.size(), 2u);
    for (const TNetSegment* s : segments) {
        EXPECT_TRUE(s->Node1 == x || s->Node2 == x);
        EXPECT_EQ(s->Counters()[0], 1);
    }
}

TEST(GeometricNet, MergeCollinearWithTwoCountersNeedsEqualCounters)
{
    const TModelPointDynMatrix ring{{{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}};
    const TModelPoint lowerHalf[] = {{0, 0}, {0, 1}};
    for (const bool extraCover : {false, true}) {
        SCOPED_TRACE(extraCover ? "one half covered again" : "the ring alone");
        TGeometricNet net(2);
        net.SetExtent(ModelPointMatrixBounds(ring));
        net.AddParts(ring, nullptr, nullptr, 0, true);
        if (extraCover)
            net.AddPolyline(2, lowerHalf, nullptr, nullptr, 1, false);
        net.InsertQueued();
        net.BuildAdjacency();
        net.MergeCollinear();
        EXPECT_EQ(net.NodeCount(), extraCover ? 5 : 4);
        EXPECT_EQ(net.Segments().size(), extraCover ? 5u : 4u);
    }
}

TEST(GeometricNet, TracingMarksCountersByDirection)
{
    // Segments are stored from the lower to the higher end along their
    // longer side: verticals upward, horizontals to the right. The outer
    // square is traced clockwise, so its left and top sides run forward and
    // become -1 - 2 = -3. The hole is traced up its left side too but then
    // reversed: its right and bottom sides, traced backward, are marked.
    TGeometricNet net(1);
    const TModelPointDynMatrix rings{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}};
    net.SetExtent(ModelPointMatrixBounds(rings));
    net.AddParts(rings, nullptr, nullptr, 0, true);
    net.InsertQueued();
    net.BuildAdjacency();
    TModelPointDynMatrix contours;
    net.GetContours(contours, nullptr, nullptr, 0);
    ASSERT_EQ(contours.size(), 2u);
    int marked = 0;
    for (const TNetSegment* s : net.Segments()) {
        const bool vertical = s->Node1->X == s->Node2->X;
        const double at = vertical ? s->Node1->X : s->Node1->Y;
        const bool expectMarked = at == 0 || at == 4 ? (vertical ? at == 0 : at == 4)
                                                     : (vertical ? at == 3 : at == 1);
        EXPECT_EQ(s->Counters()[0], expectMarked ? -3 : 1) << (vertical ? "x = " : "y = ") << at;
        marked += expectMarked;
    }
    EXPECT_EQ(marked, 4);
}

TEST(GeometricNet, PolylinesTooShortAddNothing)
{
    TGeometricNet net(1);
    const TModelPoint two[] = {{0, 0}, {1, 1}};
    net.AddPolyline(2, two, nullptr, nullptr, 0, true);
    net.AddPolyline(1, two, nullptr, nullptr, 0, false);
    net.AddPolyline(2, nullptr, nullptr, nullptr, 0, false);
    EXPECT_EQ(net.NodeCount(), 0);
    net.AddPolyline(2, two, nullptr, nullptr, 0, false);
    EXPECT_EQ(net.NodeCount(), 2);
}

TEST(GeometricNet, CounterIndexMustBeInRange)
{
    TGeometricNet net(0);  // becomes 1
    EXPECT_EQ(net.ValueCount(), 1);
    const TModelPoint two[] = {{0, 0}, {1, 1}};
    EXPECT_THROW(net.AddPolyline(2, two, nullptr, nullptr, 1, false), EListError);
    EXPECT_THROW(net.QueueSegment(net.AddNode(0, 0, 0, 0), net.AddNode(1, 0, 0, 0), -1), EListError);
    TModelPointDynMatrix contours;
    EXPECT_THROW(net.GetContours(contours, nullptr, nullptr, 1), EListError);
}

TEST(GeometricNet, ForbiddenDuplicatesAndCrossingsRaise)
{
    TGeometricNet nodes(1);
    nodes.ForbidNodeDuplicates = true;
    nodes.AddNode(1, 1, 0, 0);
    try {
        nodes.AddNode(1, 1, 0, 0);
        FAIL() << "a duplicate node was accepted";
    } catch (const EForbidNodeDuplicates& e) {
        EXPECT_EQ(e.Message, "Дублирующиеся узлы запрещены");
    }

    TGeometricNet crossing(1);
    crossing.ForbidSegmentCross = true;
    const TModelPoint first[] = {{0, 0}, {2, 2}};
    const TModelPoint second[] = {{0, 2}, {2, 0}};
    crossing.AddPolyline(2, first, nullptr, nullptr, 0, false);
    crossing.AddPolyline(2, second, nullptr, nullptr, 0, false);
    try {
        crossing.InsertQueued();
        FAIL() << "a crossing was accepted";
    } catch (const EForbidSegmentCross& e) {
        EXPECT_EQ(e.Message, "Пересечение отрезков запрещено");
    }
}

TEST(GeometricNet, TwoNetsLiveAtOnce)
{
    // Each net keeps its own scratch lists: interleaving two builds gives
    // each the result it gives alone.
    TGeometricNet first(1), second(1);
    const TModelPointDynMatrix eight{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}};
    const TModelPointDynMatrix square{{{0, 0}, {0, 4}, {4, 4}, {4, 0}}};
    first.AddParts(eight, nullptr, nullptr, 0, true);
    second.AddParts(square, nullptr, nullptr, 0, true);
    first.InsertQueued();
    second.InsertQueued();
    first.BuildAdjacency();
    second.BuildAdjacency();
    TModelPointDynMatrix a, b;
    first.GetContours(a, nullptr, nullptr, -1);
    second.GetContours(b, nullptr, nullptr, -1);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_DOUBLE_EQ(PolygonsArea(a, false), 2);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_DOUBLE_EQ(PolygonsArea(b, false), 16);
}
