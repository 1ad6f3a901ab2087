#include "graphics/geometric_net.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>

#include "foundation/geometry/directions.h"
#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/net_geometry.h"

namespace {

// Ascending order that keeps a node with a NaN coordinate after the others
// instead of breaking the sort.
bool Before(double A, double B)
{
    return A < B || (!std::isnan(A) && std::isnan(B));
}

// A node with its coordinates beside it, so that sorting compares them
// without visiting the nodes.
struct TNodeKey {
    double X;
    double Y;
    TNetNode* Node;
};

bool NodeBefore(const TNodeKey& P, const TNodeKey& Q)
{
    if (Before(P.X, Q.X))
        return true;
    return !Before(Q.X, P.X) && Before(P.Y, Q.Y);
}

// The nodes by X, then by Y, in a stable order.
void SortNodes(std::vector<TNetNode*>& Nodes)
{
    std::vector<TNodeKey> keys;
    keys.reserve(Nodes.size());
    for (TNetNode* node : Nodes)
        keys.push_back({node->X, node->Y, node});
    std::stable_sort(keys.begin(), keys.end(), NodeBefore);
    for (std::size_t i = 0; i < keys.size(); ++i)
        Nodes[i] = keys[i].Node;
}

TModelPoint Direction(const TNetNode* From, const TNetNode* To)
{
    return {To->X - From->X, To->Y - From->Y};
}

void RemoveLink(TNetNode* N, const TNetSegment* S)
{
    TNetSegment** end = N->Segments + N->SegmentCount;
    TNetSegment** found = std::find(N->Segments, end, S);
    if (found == end)
        return;
    std::copy(found + 1, end, found);
    --N->SegmentCount;
}

void ReplaceLink(TNetNode* N, TNetSegment* Old, TNetSegment* New)
{
    std::replace(N->Segments, N->Segments + N->SegmentCount, Old, New);
}

// How often S is covered: its counter CounterIndex, or the sum of the
// absolute values of all its counters when CounterIndex is negative.
std::int64_t Coverage(const TNetSegment* S, int CounterIndex, int ValueCount)
{
    if (CounterIndex >= 0)
        return S->Counters()[CounterIndex];
    std::int64_t sum = 0;
    for (int k = 0; k < ValueCount; ++k)
        sum += std::abs(std::int64_t{S->Counters()[k]});
    return sum;
}

// A traced contour and its bounds, which rule it out of most hole tests.
// The bounds come first, so that the index reads them in place; the index
// keeps the record of the contour's leaf in it.
struct TTracedContour {
    TModelRect Bounds;
    std::size_t Index;  // in the contour list
    TRectTreeNode* Leaf;
};

// The traced contours by their bounds.
class TTracedContourTree : public TRectTree {
public:
    TTracedContourTree() : TRectTree(TItemBounds::RectAtStart, int(offsetof(TTracedContour, Leaf))) {}

protected:
    void GetItemRect(void* Item, TModelRect& Rect) const override
    {
        Rect = static_cast<const TTracedContour*>(Item)->Bounds;
    }
};

static_assert(offsetof(TTracedContour, Bounds) == 0);

// The parity of the edges of a contour that a ray from P towards smaller X
// crosses; an edge counts when exactly one of its ends is at or above P.
// The contour is taken as closed, so one whose bounds do not hold P is
// crossed an even number of times and need not be asked.
bool RayParity(const TModelPointDynArray& Points, const TModelPoint& P)
{
    bool odd = false;
    for (std::size_t i = 0, j = Points.size() - 1; i < Points.size(); j = i++) {
        const TModelPoint& u = Points[j];
        const TModelPoint& v = Points[i];
        if ((u.Y >= P.Y) == (v.Y >= P.Y))
            continue;
        const double x = u.X + (P.Y - u.Y) * (v.X - u.X) / (v.Y - u.Y);
        if (x < P.X)
            odd = !odd;
    }
    return odd;
}

}  // namespace

void TGeometricNet::MergeCollinear()
{
    if (valueCount_ != 1 && valueCount_ != 2)
        return;
    std::vector<char> removed(nodes_.size());
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        TNetNode* node = nodes_[i];
        if (node->SegmentCount != 2)
            continue;
        TNetSegment* kept = node->Segments[0];
        TNetSegment* dropped = node->Segments[1];
        if (valueCount_ == 2 && !std::equal(kept->Counters(), kept->Counters() + 2, dropped->Counters()))
            continue;
        TNetNode* start = kept->OtherNode(node);
        TNetNode* end = dropped->OtherNode(node);
        if (!NodeSplitsSegment(*node, *start, *end, tolerance_))
            continue;
        removed[i] = 1;
        node->SegmentCount = 0;
        dropped->Node1 = nullptr;
        dropped->Node2 = nullptr;
        kept->Node1 = start;
        kept->Node2 = end;
        ReplaceLink(end, dropped, kept);
    }
    std::size_t next = 0;
    std::erase_if(nodes_, [&removed, &next](const TNetNode*) { return removed[next++] != 0; });
    CompactSegments();
}

void TGeometricNet::GetContours(TModelPointDynMatrix& Contours, TDoubleDynMatrix* ZContours,
                                TDoubleDynMatrix* MContours, int CounterIndex)
{
    if (CounterIndex >= valueCount_)
        RaiseListIndexError(CounterIndex);
    Contours.clear();
    if (ZContours)
        ZContours->clear();
    if (MContours)
        MContours->clear();
    BuildContours(CounterIndex, Contours, ZContours, MContours);
}

void TGeometricNet::BuildContours(int CounterIndex, TModelPointDynMatrix& Contours,
                                  TDoubleDynMatrix* ZContours, TDoubleDynMatrix* MContours)
{
    // Segments covered an even number of times drop out; a node left with a
    // single segment cannot be passed through and loses it too.
    for (TNetNode* node : nodes_) {
        const int before = node->SegmentCount;
        TNetSegment** end = std::remove_if(node->Segments, node->Segments + before, [&](const TNetSegment* S) {
            return Coverage(S, CounterIndex, valueCount_) % 2 == 0;
        });
        node->SegmentCount = int(end - node->Segments);
        if (node->SegmentCount < before && node->SegmentCount <= 1)
            node->SegmentCount = 0;
    }

    SortNodes(nodes_);

    const auto mark = [&](TNetSegment* S, const TNetNode* From, bool Hole) {
        const bool forward = S->Node1 == From;
        if (CounterIndex >= 0 && forward != Hole)
            S->Counters()[CounterIndex] = std::int32_t(-Coverage(S, CounterIndex, valueCount_) - 2);
    };
    const auto take = [](TNetSegment* S) {
        RemoveLink(S->Node1, S);
        RemoveLink(S->Node2, S);
    };

    std::deque<TTracedContour> traced;  // stays in place as it grows
    TTracedContourTree tracedIndex;
    std::vector<void*>& enclosing = enclosingContours_;
    std::vector<TNetNode*>& contour = contourNodes_;
    for (TNetNode* first : nodes_) {
        // Several rings can meet at this node: each is started from here,
        // the leftmost of what is left, so that each comes out clockwise.
        while (first->SegmentCount > 0) {
            // Start along the segment that points most steeply up.
            TNetSegment* segment = first->Segments[0];
            double steepest = 0;
            for (int k = 0; k < first->SegmentCount; ++k) {
                const TModelPoint v = Direction(first, first->Segments[k]->OtherNode(first));
                double f = v.Y * v.Y / (v.X * v.X + v.Y * v.Y);
                if (v.Y < 0)
                    f = -f;
                if (k == 0 || f > steepest) {
                    segment = first->Segments[k];
                    steepest = f;
                }
            }
            TNetNode* current = segment->OtherNode(first);
            TModelPoint direction = Direction(first, current);

            const TModelPoint middle{(first->X + current->X) / 2, (first->Y + current->Y) / 2};
            bool hole = false;
            tracedIndex.Search(ModelPointRect(middle), enclosing);
            for (void* item : enclosing)
                hole ^= RayParity(Contours[static_cast<const TTracedContour*>(item)->Index], middle);

            mark(segment, first, hole);
            take(segment);
            contour.assign(1, first);
            // Turn as sharply clockwise as possible at every node.
            while (current != first && current->SegmentCount > 0) {
                contour.push_back(current);
                TNetSegment* next = current->Segments[0];
                double sharpest = 0;
                for (int k = 0; k < current->SegmentCount; ++k) {
                    const double turn = PseudoAngle(direction, Direction(current, current->Segments[k]->OtherNode(current)));
                    if (k == 0 || turn < sharpest) {
                        next = current->Segments[k];
                        sharpest = turn;
                    }
                }
                mark(next, current, hole);
                take(next);
                TNetNode* other = next->OtherNode(current);
                direction = Direction(current, other);
                current = other;
            }
            if (hole)
                std::reverse(contour.begin(), contour.end());

            TModelPointDynArray& points = Contours.emplace_back();
            points.reserve(contour.size());
            for (const TNetNode* node : contour)
                points.push_back({node->X, node->Y});
            traced.push_back({ModelPointArrayBounds(points.data(), int(points.size()) - 1), Contours.size() - 1, nullptr});
            tracedIndex.InsertItem(&traced.back());
            if (ZContours) {
                std::vector<double>& z = ZContours->emplace_back();
                for (const TNetNode* node : contour)
                    z.push_back(node->Z);
            }
            if (MContours) {
                std::vector<double>& m = MContours->emplace_back();
                for (const TNetNode* node : contour)
                    m.push_back(node->M);
            }
        }
    }
}
