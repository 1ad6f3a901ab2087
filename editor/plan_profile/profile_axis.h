#pragma once
// TProfileAxis: the axis of a height profile, a polyline in plan
// coordinates, with the chainage of each vertex and an index over its
// segments. Projecting a point onto the part of the axis from a vertex on
// gives exactly what a scan of that part's segments gives (SnapToPolyline,
// then DistanceToPolyline for the segment of the foot: the nearest, the
// first of equals), without visiting every later segment.

#include "foundation/geometry/geometry_records.h"

#include <vector>

class TProfileAxis {
public:
    // Takes the vertices; any earlier ones are forgotten.
    void Assign(std::vector<TModelPoint> Points);
    const std::vector<TModelPoint>& Points() const { return FPoints; }
    int Count() const { return int(FPoints.size()); }

    // The chainage, measured from vertex 0, of P projected onto the axis
    // from vertex First on; false (Chainage untouched) when P lies farther
    // than Limit from that part or the part has no segment.
    bool Project(const TModelPoint& P, int First, double Limit, double& Chainage) const;

private:
    struct TNode {
        int Low, High;  // the segments it holds, first and last
        TModelRect Box; // their bounding box
        int Left = -1, Right = -1, Parent = -1;
    };
    int Build(int Low, int High);
    // The first segment from First on nearest to P (-1 when none) and its
    // distance; Seed (a segment from First on, or -1) is tried first.
    int Nearest(const TModelPoint& P, int First, int Seed, double& Distance) const;
    void Search(int Node, const TModelPoint& P, int First, double& Best, int& Index) const;
    // Segment as the scan would take it against the best so far.
    void Consider(int Segment, const TModelPoint& P, double& Best, int& Index) const;

    std::vector<TModelPoint> FPoints;
    std::vector<double> FChainage;  // at each vertex
    std::vector<TNode> FNodes;      // FNodes[0] the root
    std::vector<int> FLeafOf;       // the leaf of each segment
};
