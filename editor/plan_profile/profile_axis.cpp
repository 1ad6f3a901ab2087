#include "editor/plan_profile/profile_axis.h"

#include "foundation/geometry/line_geometry.h"
#include "foundation/geometry/point_operations.h"

#include <algorithm>

namespace {

// Segments per leaf of the index.
constexpr int LeafSegments = 4;

double SquaredBoxDistance(const TModelRect& Box, const TModelPoint& P)
{
    const double dx = std::max({Box.Left - P.X, 0.0, P.X - Box.Right});
    const double dy = std::max({Box.Bottom - P.Y, 0.0, P.Y - Box.Top});
    return dx * dx + dy * dy;
}

} // namespace

void TProfileAxis::Assign(std::vector<TModelPoint> Points)
{
    FPoints = std::move(Points);
    FChainage.assign(FPoints.size(), 0);
    for (size_t i = 1; i < FPoints.size(); ++i)
        FChainage[i] = FChainage[i - 1] + ModelPointDistance(FPoints[i - 1], FPoints[i]);
    FNodes.clear();
    FLeafOf.assign(FPoints.size() >= 2 ? FPoints.size() - 1 : 0, -1);
    if (FPoints.size() >= 2)
        Build(0, int(FPoints.size()) - 2);
}

int TProfileAxis::Build(int Low, int High)
{
    const int node = int(FNodes.size());
    FNodes.push_back({Low, High, {}});
    TModelRect box{FPoints[size_t(Low)].X, FPoints[size_t(Low)].Y, FPoints[size_t(Low)].X, FPoints[size_t(Low)].Y};
    for (int i = Low; i <= High + 1; ++i) {
        const TModelPoint& p = FPoints[size_t(i)];
        box.Left = std::min(box.Left, p.X);
        box.Right = std::max(box.Right, p.X);
        box.Bottom = std::min(box.Bottom, p.Y);
        box.Top = std::max(box.Top, p.Y);
    }
    FNodes[size_t(node)].Box = box;
    if (High - Low + 1 > LeafSegments) {
        const int middle = Low + (High - Low) / 2;
        const int left = Build(Low, middle);
        const int right = Build(middle + 1, High);
        FNodes[size_t(node)].Left = left;
        FNodes[size_t(node)].Right = right;
        FNodes[size_t(left)].Parent = node;
        FNodes[size_t(right)].Parent = node;
    } else {
        for (int i = Low; i <= High; ++i)
            FLeafOf[size_t(i)] = node;
    }
    return node;
}

void TProfileAxis::Consider(int Segment, const TModelPoint& P, double& Best, int& Index) const
{
    const double d = PointToSegmentDistance(P, FPoints[size_t(Segment)], FPoints[size_t(Segment) + 1], true);
    // The scan keeps the first of equal distances.
    if (d < Best || (d == Best && Segment < Index)) {
        Best = d;
        Index = Segment;
    }
}

void TProfileAxis::Search(int Node, const TModelPoint& P, int First, double& Best, int& Index) const
{
    const TNode& node = FNodes[size_t(Node)];
    // A box only bounds its segments' distances up to rounding: a box a
    // hair beyond the best is still looked into.
    const double reach = Best + 1e-9 * (1 + Best);
    if (node.High < First || SquaredBoxDistance(node.Box, P) > reach * reach)
        return;
    if (node.Left < 0) {
        for (int i = std::max(node.Low, First); i <= node.High; ++i)
            Consider(i, P, Best, Index);
        return;
    }
    Search(node.Left, P, First, Best, Index);
    Search(node.Right, P, First, Best, Index);
}

int TProfileAxis::Nearest(const TModelPoint& P, int First, int Seed, double& Distance) const
{
    Distance = 1.7e308;
    int index = -1;
    if (First >= Count() - 1)
        return index;
    if (Seed >= First)
        Consider(Seed, P, Distance, index);
    // From the leaf of First up: its own segments from First on, then at
    // each level the subtree of later segments beside the path. The
    // segments near First bound the search early.
    int node = FLeafOf[size_t(First)];
    for (int i = First; i <= FNodes[size_t(node)].High; ++i)
        Consider(i, P, Distance, index);
    for (int parent = FNodes[size_t(node)].Parent; parent >= 0; node = parent, parent = FNodes[size_t(node)].Parent)
        if (FNodes[size_t(parent)].Left == node)
            Search(FNodes[size_t(parent)].Right, P, First, Distance, index);
    return index;
}

bool TProfileAxis::Project(const TModelPoint& P, int First, double Limit, double& Chainage) const
{
    double distance = 0;
    const int i = Nearest(P, First, -1, distance);
    if (i < 0 || Limit < distance)
        return false;
    TModelPoint foot;
    ProjectPointToSegment(FPoints[size_t(i)], FPoints[size_t(i) + 1], P, foot);
    // The segment the foot lies on, as the scan finds it: at a vertex or a
    // crossing the first of them.
    double footDistance = 0;
    const int j = Nearest(foot, First, i, footDistance);
    Chainage = FChainage[size_t(j)] + ModelPointDistance(FPoints[size_t(j)], foot);
    return true;
}
