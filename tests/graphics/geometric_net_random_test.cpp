#include "graphics/geometric_net.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "foundation/geometry/polylines.h"

namespace {

struct TBox {
    int X1, Y1, X2, Y2;
};

// The even-odd area of the boxes, independently of the net: a grid over
// the distinct coordinates, each cell counting the boxes that cover it.
double OddCoverArea(const std::vector<TBox>& Boxes)
{
    std::vector<int> xs, ys;
    for (const TBox& b : Boxes) {
        xs.insert(xs.end(), {b.X1, b.X2});
        ys.insert(ys.end(), {b.Y1, b.Y2});
    }
    for (std::vector<int>* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    double area = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            int cover = 0;
            for (const TBox& b : Boxes)
                cover += b.X1 <= xs[i] && xs[i + 1] <= b.X2 && b.Y1 <= ys[j] && ys[j + 1] <= b.Y2;
            if (cover % 2)
                area += double(xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    return area;
}

using TEdge = std::pair<std::pair<double, double>, std::pair<double, double>>;

TEdge Edge(double X1, double Y1, double X2, double Y2)
{
    const auto p = std::make_pair(X1, Y1), q = std::make_pair(X2, Y2);
    return p < q ? TEdge{p, q} : TEdge{q, p};
}

}  // namespace

// Random boxes with small integer corners (so edges are shared and overlap
// along lines), turned by a fixed angle (which keeps areas and makes the
// crossings oblique).
TEST(GeometricNetRandom, ContoursMatchTheOddCoverOfRandomBoxes)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(0, 6);
    std::uniform_int_distribution<int> boxCount(1, 8);
    const double angle = 0.4, c = std::cos(angle), s = std::sin(angle);
    const auto turn = [&](int x, int y) { return TModelPoint{100 + x * c - y * s, 50 + x * s + y * c}; };

    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<TBox> boxes(boxCount(random));
        TModelPointDynMatrix rings;
        for (TBox& b : boxes) {
            int x1, x2, y1, y2;
            do {
                x1 = coordinate(random), x2 = coordinate(random);
            } while (x1 == x2);
            do {
                y1 = coordinate(random), y2 = coordinate(random);
            } while (y1 == y2);
            b = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
            rings.push_back({turn(b.X1, b.Y1), turn(b.X2, b.Y1), turn(b.X2, b.Y2), turn(b.X1, b.Y2)});
        }

        TGeometricNet net(1);
        net.SetExtent(ModelPointMatrixBounds(rings));
        net.AddParts(rings, nullptr, nullptr, 0, true);
        net.InsertQueued();
        net.BuildAdjacency();
        TModelPointDynMatrix contours;
        net.GetContours(contours, nullptr, nullptr, -1);

        const double expected = OddCoverArea(boxes);
        EXPECT_NEAR(PolygonsArea(contours, false), expected, 1e-9 * std::max(expected, 1.0));

        // Closed contours: their edges, closing ones included, are exactly
        // the segments covered an odd number of times, each once.
        std::multiset<TEdge> odd;
        for (const TNetSegment* segment : net.Segments())
            if (segment->Counters()[0] % 2)
                odd.insert(Edge(segment->Node1->X, segment->Node1->Y, segment->Node2->X, segment->Node2->Y));
        for (const TModelPointDynArray& contour : contours)
            for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
                const auto found = odd.find(Edge(contour[j].X, contour[j].Y, contour[i].X, contour[i].Y));
                ASSERT_NE(found, odd.end()) << "an edge that is no odd segment";
                odd.erase(found);
            }
        EXPECT_TRUE(odd.empty()) << odd.size() << " odd segments in no contour";

        // A contour inside an odd number of others is a hole and runs
        // counter-clockwise; the others run clockwise.
        for (std::size_t k = 0; k < contours.size(); ++k) {
            TModelPointDynMatrix others = contours;
            others.erase(others.begin() + std::ptrdiff_t(k));
            const TModelPoint& p = contours[k][0];
            const TModelPoint& q = contours[k][1];
            const bool hole = PointInPolygons({(p.X + q.X) / 2, (p.Y + q.Y) / 2}, others);
            EXPECT_EQ(PolygonsArea({contours[k]}, false) < 0, hole) << "contour " << k;
        }
    }
}
