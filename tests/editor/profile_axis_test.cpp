// The profile axis: chainage of projected points by hand, the corridor
// limit, and the indexed projection against a plain scan of the segments.

#include "editor/plan_profile/profile_axis.h"

#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/polylines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double Unlimited = std::numeric_limits<double>::infinity();

TEST(ProfileAxis, ChainageRunsFromTheFirstVertex)
{
    TProfileAxis axis;
    axis.Assign({{0, 0}, {3, 4}, {3, 10}});
    struct Case {
        TModelPoint P;
        int First;
        double Limit;
        bool Inside;
        double Chainage;
    };
    const Case cases[] = {
        {{3, 4}, 0, Unlimited, true, 5},     // the middle vertex: 5 along the first leg
        {{4, 7}, 1, Unlimited, true, 8},     // 1 m beside the second leg, 3 m along it
        {{4, 7}, 0, 1, true, 8},             // exactly at the limit
        {{13.5, 7}, 1, 10, false, 0},        // 10.5 m off
        {{13.5, 7}, 1, 11, true, 8},
        {{0, 0}, 1, Unlimited, true, 5},     // from vertex 1 on, the start of the second leg
        {{3, 20}, 0, Unlimited, true, 11},   // past the end: the last vertex
    };
    for (const Case& c : cases) {
        double chainage = 0;
        EXPECT_EQ(axis.Project(c.P, c.First, c.Limit, chainage), c.Inside) << c.P.X << " " << c.P.Y;
        if (c.Inside) {
            EXPECT_DOUBLE_EQ(chainage, c.Chainage) << c.P.X << " " << c.P.Y;
        }
    }
}

TEST(ProfileAxis, NoSegmentProjectsNothing)
{
    TProfileAxis axis;
    double chainage = 0;
    axis.Assign({{0, 0}});
    EXPECT_FALSE(axis.Project({0, 0}, 0, Unlimited, chainage));
    axis.Assign({{0, 0}, {1, 0}});
    EXPECT_FALSE(axis.Project({0, 0}, 1, Unlimited, chainage));
}

// The projection as the scan of the segments from First on gives it: the
// foot on the nearest segment, then the segment the foot lies on.
bool ScanProject(const std::vector<TModelPoint>& Points, const TModelPoint& P, int First, double Limit,
                 double& Chainage)
{
    const TModelPoint* part = Points.data() + First;
    const int count = int(Points.size()) - First;
    int nearest = -1;
    const double d = DistanceToPolyline(P, part, count, nearest);
    if (nearest < 0 || Limit < d)
        return false;
    TModelPoint foot;
    SnapToPolyline(P, part, count, 1.7e308, foot);
    int j = -1;
    DistanceToPolyline(foot, part, count, j);
    Chainage = 0;
    for (int i = 0; i < First + j; ++i)
        Chainage += ModelPointDistance(Points[size_t(i)], Points[size_t(i) + 1]);
    Chainage += ModelPointDistance(Points[size_t(First + j)], foot);
    return true;
}

TEST(ProfileAxis, TheIndexAnswersAsTheScan)
{
    // A seeded walk along a mean heading that wanders and crosses itself
    // now and then, and stations and pickets around it.
    std::mt19937 random(20261215);
    std::normal_distribution<double> turn(0, 0.8);
    std::uniform_real_distribution<double> leg(5, 60);
    std::uniform_real_distribution<double> offset(-25, 25);
    std::vector<TModelPoint> points{{0, 0}};
    double heading = 0.3;
    for (int i = 1; i < 300; ++i) {
        heading += turn(random);
        const double l = leg(random);
        points.push_back({points.back().X + l * std::cos(heading), points.back().Y + l * std::sin(heading)});
    }
    // A vertex repeated and a leg run back over itself: ties between
    // segments.
    points[150] = points[149];
    points[201] = points[199];
    TProfileAxis axis;
    axis.Assign(points);
    int mismatches = 0;
    for (int k = 0; k < 300; ++k) {
        for (const TModelPoint& p : {points[size_t(k)],
                                     TModelPoint{points[size_t(k)].X + offset(random), points[size_t(k)].Y + offset(random)}}) {
            for (double limit : {Unlimited, 10.0}) {
                const int first = std::max(0, k - 1);
                double indexed = 0, scanned = 0;
                const bool a = axis.Project(p, first, limit, indexed);
                const bool b = ScanProject(points, p, first, limit, scanned);
                if (a != b || (a && indexed != scanned))
                    ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
