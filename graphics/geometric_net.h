#pragma once
// A planar net built from polylines and rings, and the even-odd contours
// traced from it.
//
// Nodes closer than the tolerance are one node, a node lying on a segment
// splits it, and segments that cross are split at their crossing point.
// Every segment counts how often it was covered (one counter per value
// slot). Segments covered an even number of times drop out of the contours,
// so overlapping rings cancel where they overlap; outer contours come out
// clockwise and holes counter-clockwise (Y axis up), each point with its Z
// and M.
//
//   TGeometricNet net(1);
//   net.SetExtent(ModelPointMatrixBounds(parts));
//   net.AddParts(parts, nullptr, nullptr, 0, true);
//   net.InsertQueued();
//   net.BuildAdjacency();
//   net.MergeCollinear();                 // optional
//   net.GetContours(contours, nullptr, nullptr, -1);
//
// A net is built once and read once. Nodes and segments live in the net's
// own block heap and go with the net.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/geometry/geometry_records.h"
#include "foundation/collections/local_heap.h"
#include "foundation/geometry/point_tree.h"
#include "foundation/geometry/rect_tree.h"
#include "platform/system/exceptions.h"

struct TNetSegment;

// X and Y come first: the node index reads them in place.
struct TNetNode {
    double X;
    double Y;
    double Z;
    double M;
    std::int32_t SegmentCount;
    TNetSegment** Segments;  // SegmentCount links, made by BuildAdjacency
    TNetSegment* Incident;   // while building: the first of its segments, chained through them
    TRectTreeNode* IndexLeaf;  // the node index's record of the leaf holding it
};

// The net's ValueCount 32-bit counters follow the record in the same piece.
struct TNetSegment {
    TModelRect Rect;  // bounds of the two nodes; first, as the segment index reads it in place
    TNetNode* Node1;
    TNetNode* Node2;
    TNetSegment* Next1;  // the next segment at Node1 while building
    TNetSegment* Next2;  // the next segment at Node2 while building
    TRectTreeNode* IndexLeaf;  // the segment index's record of the leaf holding it

    std::int32_t* Counters() { return reinterpret_cast<std::int32_t*>(this + 1); }
    const std::int32_t* Counters() const { return reinterpret_cast<const std::int32_t*>(this + 1); }
    // The end that is not N.
    TNetNode* OtherNode(const TNetNode* N) const { return N == Node1 ? Node2 : Node1; }
    // The link to the next segment at the end N.
    TNetSegment*& NextAt(const TNetNode* N) { return N == Node1 ? Next1 : Next2; }
};

// Raised by AddNode while ForbidNodeDuplicates is set.
class EForbidNodeDuplicates : public Exception {
public:
    EForbidNodeDuplicates() : Exception("Дублирующиеся узлы запрещены") {}
};

// Raised by segment insertion while ForbidSegmentCross is set.
class EForbidSegmentCross : public Exception {
public:
    EForbidSegmentCross() : Exception("Пересечение отрезков запрещено") {}
};

// The node index: a node's point is its X and Y, its first bytes; each node
// keeps the index's record of its leaf.
class TNetPointTree : public TPointTree {
public:
    TNetPointTree();

protected:
    void GetItemPoint(void* Item, TModelPoint& Point) const override;
};

// The segment index: a segment's rectangle is its stored Rect, its first
// bytes; each segment keeps the index's record of its leaf.
class TNetRectTree : public TRectTree {
public:
    TNetRectTree();

protected:
    void GetItemRect(void* Item, TModelRect& Rect) const override;
};

class TGeometricNet {
public:
    // ValueCount counters per segment; below 1 becomes 1.
    explicit TGeometricNet(int ValueCount);
    TGeometricNet(const TGeometricNet&) = delete;
    TGeometricNet& operator=(const TGeometricNet&) = delete;

    int ValueCount() const { return valueCount_; }
    // Points closer than this are one node: 1e-9 of the larger side of the
    // data's extent, 0 until SetExtent (then only equal points merge).
    double Tolerance() const { return tolerance_; }
    void SetExtent(const TModelRect& Rect);
    // Set once anything was merged, split or found twice; never cleared.
    bool Changed() const { return changed_; }

    bool ForbidNodeDuplicates = false;
    bool ForbidSegmentCross = false;

    // --- Building -------------------------------------------------------
    // The node nearest to (X, Y) in the square X +- Tolerance, Y +- Tolerance
    // (the first found of equal distance); null when there is none.
    TNetNode* FindNode(double X, double Y);
    // The node at (X, Y): an existing one unchanged, else a new node that
    // splits every segment passing through it.
    TNetNode* AddNode(double X, double Y, double M, double Z);
    // The segment A-B, an existing one with these ends if there is one (that
    // sets Changed); null when A and B are one node. A new segment has zero
    // counters.
    TNetSegment* AddSegment(TNetNode* A, TNetNode* B);
    // Asks for A-B to be covered once more in counter CounterIndex when the
    // queue is worked through.
    void QueueSegment(TNetNode* A, TNetNode* B, int CounterIndex);
    // Nodes for Count points (Z and M from the arrays, 0 where an array is
    // missing), consecutive ones queued, the last with the first when Closed.
    // Nothing for fewer than 2 points (3 when Closed).
    void AddPolyline(int Count, const TModelPoint* Points, const double* MValues,
                     const double* ZValues, int CounterIndex, bool Closed);
    // AddPolyline for every part, with the part's row of ZParts and MParts
    // when given (a row shorter than its part counts as missing).
    void AddParts(const TModelPointDynMatrix& Parts, const TDoubleDynMatrix* ZParts,
                  const TDoubleDynMatrix* MParts, int CounterIndex, bool Closed);
    // Works the queue off, last request first: each request covers its
    // segment, split at the nodes on it and at the segments it crosses.
    void InsertQueued();

    // --- Reading --------------------------------------------------------
    // Gives every node the links to its segments, in segment-list order.
    void BuildAdjacency();
    // After BuildAdjacency, for nets of 1 or 2 counters: removes each node
    // that joins just two segments on one line (with 2 counters only when
    // both segments have equal counters). The indexes are left stale: only
    // contour building may follow.
    void MergeCollinear();
    // After BuildAdjacency: the contours of the segments covered an odd
    // number of times in counter CounterIndex, or, when it is negative, by
    // the sum of the absolute values of all counters. With CounterIndex >= 0
    // a segment traced in its stored direction on an outer contour, or
    // against it on a hole, gets the counter -c - 2. ZContours and
    // MContours, when given, get each point's Z and M in the same shape.
    // Consumes the adjacency.
    void GetContours(TModelPointDynMatrix& Contours, TDoubleDynMatrix* ZContours,
                     TDoubleDynMatrix* MContours, int CounterIndex);

    int NodeCount() const { return int(nodes_.size()); }
    const std::vector<TNetNode*>& Nodes() const { return nodes_; }
    // The live segments, in the order they were made.
    std::vector<TNetSegment*> Segments() const;

private:
    struct TSegmentRequest {
        TNetNode* A;
        TNetNode* B;
        int CounterIndex;
        int Depth;   // how many splits led to this request
        int Nearby;  // what the split request's searches found (in nearby_), or -1
    };

    // What the searches around a split request found, kept for its pieces:
    // the nodes and segments then meeting Rect, and how far the node list
    // and the segment index record had grown, so that whatever came later
    // is known too.
    struct TNearby {
        TModelRect Rect;
        std::size_t NodeMark;
        std::size_t NodeBegin, NodeEnd;  // in nearbyItems_
        bool HasSegments;                // whether the segments were searched
        std::size_t SegmentMark;
        std::size_t SegmentBegin, SegmentEnd;  // in nearbyItems_
    };

    void CheckCounterIndex(int CounterIndex) const;
    TNetSegment* NewSegment(TNetNode* A, TNetNode* B);
    static TNetSegment* FindSegment(const TNetNode* A, const TNetNode* B);
    static void Link(TNetSegment* S, TNetNode* N);
    static void Unlink(TNetSegment* S, TNetNode* N);
    void RemoveSegment(TNetSegment* S);
    TNetNode* PlaceNode(double X, double Y, double M, double Z, bool NearRequest);
    void SplitSegment(TNetSegment* S, TNetNode* N);
    void IndexSegment(TNetSegment* S);
    void InsertSegment(const TSegmentRequest& Request);
    void CollectSegmentNodes(TNetNode* A, TNetNode* B, const TModelRect& R, int Nearby);
    void SplitCrossings(TNetNode* A, TNetNode* B, const TModelRect& R, int Nearby);
    // Reuse of an earlier request's searches (net_nearby.cpp).
    bool NodesFromNearby(const TModelRect& R, int Nearby);
    bool SegmentsFromNearby(TNetNode* A, TNetNode* B, const TModelRect& R, int Nearby);
    bool FindNodeNearRequest(const TModelRect& Square, TNetNode*& Found) const;
    bool SplitSegmentNearRequest(const TModelRect& Square, const TNetNode* N, TNetSegment*& Found) const;
    int KeepNearby();
    void SortAlongSegment(TNetNode* A, TNetNode* B, const TModelRect& R);
    void CompactSegments();
    void BuildContours(int CounterIndex, TModelPointDynMatrix& Contours,
                       TDoubleDynMatrix* ZContours, TDoubleDynMatrix* MContours);

    TLocalHeap heap_;
    double tolerance_ = 0;
    std::vector<TNetSegment*> segments_;  // removed ones stay as null ends until compacted
    std::vector<TNetNode*> nodes_;
    int valueCount_;
    bool changed_ = false;
    TNetPointTree nodeIndex_;
    TNetRectTree segmentIndex_;
    std::vector<TSegmentRequest> queue_;

    // Scratch lists, one per use, so that a search nested in another never
    // overwrites the outer one's results.
    std::vector<void*> foundNodes_;        // FindNode
    std::vector<void*> splitSegments_;     // AddNode
    std::vector<void*> nearNodes_;         // InsertSegment
    std::vector<void*> nearSegments_;      // InsertSegment
    std::vector<TNetNode*> segmentNodes_;  // InsertSegment: the nodes on the segment
    std::vector<TNetNode*> contourNodes_;  // BuildContours: the contour being traced
    std::vector<void*> enclosingContours_; // BuildContours: traced contours around a point

    // The request being inserted: its rectangle, and how far the node list
    // and the segment record had grown when nearNodes_ and nearSegments_
    // were filled.
    TModelRect nearRect_{};
    std::size_t nearNodeMark_ = 0;
    bool nearSegmentsKnown_ = false;
    std::size_t nearSegmentMark_ = 0;
    // Every segment put into the segment index, in order (while requests
    // are worked off), and what split requests found, for their pieces.
    std::vector<TNetSegment*> indexedSegments_;
    std::vector<TNearby> nearby_;
    std::vector<void*> nearbyItems_;
};
