#include "graphics/geometric_net.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "foundation/geometry/line_geometry.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/net_geometry.h"

namespace {

// A request split again and again deeper than this is covered as it
// stands. Sound nets need two or three levels; only ties at the scale of
// the tolerance can make the nodes on a segment lead back to it.
constexpr int MaxSplitDepth = 16;

TModelPoint NodePoint(const TNetNode* N)
{
    return {N->X, N->Y};
}

bool Contains(const std::vector<TNetNode*>& List, const TNetNode* N)
{
    return std::find(List.begin(), List.end(), N) != List.end();
}

// The row of Values for part Index when it holds at least Count values.
const double* PartValues(const TDoubleDynMatrix* Values, std::size_t Index, std::size_t Count)
{
    if (!Values || Index >= Values->size() || (*Values)[Index].size() < Count)
        return nullptr;
    return (*Values)[Index].data();
}

}  // namespace

static_assert(offsetof(TNetNode, X) == offsetof(TModelPoint, X) && offsetof(TNetNode, Y) == offsetof(TModelPoint, Y));
static_assert(offsetof(TNetSegment, Rect) == 0);

TNetPointTree::TNetPointTree() : TPointTree(TItemBounds::PointAtStart, int(offsetof(TNetNode, IndexLeaf))) {}

TNetRectTree::TNetRectTree() : TRectTree(TItemBounds::RectAtStart, int(offsetof(TNetSegment, IndexLeaf))) {}

void TNetPointTree::GetItemPoint(void* Item, TModelPoint& Point) const
{
    Point = NodePoint(static_cast<const TNetNode*>(Item));
}

void TNetRectTree::GetItemRect(void* Item, TModelRect& Rect) const
{
    Rect = static_cast<const TNetSegment*>(Item)->Rect;
}

TGeometricNet::TGeometricNet(int ValueCount) : valueCount_(std::max(ValueCount, 1)) {}

void TGeometricNet::SetExtent(const TModelRect& Rect)
{
    const double size = std::fmax(std::fabs(Rect.Top - Rect.Bottom), std::fabs(Rect.Right - Rect.Left));
    // The extent of no data (EmptyModelRect) would give an infinite
    // tolerance that merges every point into one.
    tolerance_ = IsEmptyModelRect(Rect) || !std::isfinite(size) ? 0 : size * 1e-9;
}

void TGeometricNet::CheckCounterIndex(int CounterIndex) const
{
    if (CounterIndex < 0 || CounterIndex >= valueCount_)
        RaiseListIndexError(CounterIndex);
}

TNetNode* TGeometricNet::FindNode(double X, double Y)
{
    nodeIndex_.Search(InflateModelRect(ModelPointRect({X, Y}), tolerance_), foundNodes_);
    TNetNode* nearest = nullptr;
    double nearestDistance = 0;
    for (void* item : foundNodes_) {
        auto* node = static_cast<TNetNode*>(item);
        const double dx = node->X - X;
        const double dy = node->Y - Y;
        const double distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = node;
            nearestDistance = distance;
        }
    }
    return nearest;
}

TNetNode* TGeometricNet::AddNode(double X, double Y, double M, double Z)
{
    return PlaceNode(X, Y, M, Z, false);
}

// NearRequest: the point lies on the request being inserted, so what its
// searches found may answer for the node and segment indexes.
TNetNode* TGeometricNet::PlaceNode(double X, double Y, double M, double Z, bool NearRequest)
{
    const TModelRect square = InflateModelRect(ModelPointRect({X, Y}), tolerance_);
    TNetNode* existing = nullptr;
    if (!NearRequest || !FindNodeNearRequest(square, existing))
        existing = FindNode(X, Y);
    if (existing) {
        if (ForbidNodeDuplicates)
            throw EForbidNodeDuplicates();
        return existing;
    }
    auto* node = heap_.New<TNetNode>();
    node->X = X;
    node->Y = Y;
    node->Z = Z;
    node->M = M;
    nodeIndex_.InsertItem(node);
    nodes_.push_back(node);

    TNetSegment* split = nullptr;
    if (NearRequest && SplitSegmentNearRequest(square, node, split)) {
        if (split)
            SplitSegment(split, node);
        return node;
    }
    segmentIndex_.Search(square, splitSegments_);
    for (void* item : splitSegments_) {
        auto* segment = static_cast<TNetSegment*>(item);
        if (NodeSplitsSegment(*node, *segment->Node1, *segment->Node2, tolerance_))
            SplitSegment(segment, node);
    }
    return node;
}

// S = A-B becomes A-N, and a new segment N-B takes S's counters.
void TGeometricNet::SplitSegment(TNetSegment* S, TNetNode* N)
{
    changed_ = true;
    TNetNode* end = S->Node2;
    TNetSegment* tail = NewSegment(N, end);
    std::copy_n(S->Counters(), valueCount_, tail->Counters());
    segmentIndex_.Remove(S);
    Unlink(S, end);
    S->Node2 = N;
    Link(S, N);
    S->Rect = ModelSegmentBounds(NodePoint(S->Node1), NodePoint(N));
    IndexSegment(S);
}

void TGeometricNet::IndexSegment(TNetSegment* S)
{
    segmentIndex_.InsertItem(S);
    indexedSegments_.push_back(S);
}

// Nodes and segments go into their indexes at once rather than through the
// indexes' queues: each is searched for right after it is made, so queueing
// would only add the queue's own cost.
TNetSegment* TGeometricNet::NewSegment(TNetNode* A, TNetNode* B)
{
    auto* segment = heap_.New<TNetSegment>(valueCount_ * int(sizeof(std::int32_t)));
    segment->Rect = ModelSegmentBounds(NodePoint(A), NodePoint(B));
    segment->Node1 = A;
    segment->Node2 = B;
    IndexSegment(segment);
    segments_.push_back(segment);
    Link(segment, A);
    Link(segment, B);
    return segment;
}

TNetSegment* TGeometricNet::FindSegment(const TNetNode* A, const TNetNode* B)
{
    for (TNetSegment* s = A->Incident; s; s = s->NextAt(A))
        if (s->OtherNode(A) == B)
            return s;
    return nullptr;
}

void TGeometricNet::Link(TNetSegment* S, TNetNode* N)
{
    S->NextAt(N) = N->Incident;
    N->Incident = S;
}

void TGeometricNet::Unlink(TNetSegment* S, TNetNode* N)
{
    for (TNetSegment** link = &N->Incident; *link; link = &(*link)->NextAt(N))
        if (*link == S) {
            *link = S->NextAt(N);
            return;
        }
}

void TGeometricNet::RemoveSegment(TNetSegment* S)
{
    segmentIndex_.Remove(S);
    Unlink(S, S->Node1);
    Unlink(S, S->Node2);
    S->Node1 = nullptr;
    S->Node2 = nullptr;
}

TNetSegment* TGeometricNet::AddSegment(TNetNode* A, TNetNode* B)
{
    if (A == B)
        return nullptr;
    // Every segment is chained to both its ends, so this answers what a
    // search of the segment index around A-B would.
    if (TNetSegment* existing = FindSegment(A, B)) {
        changed_ = true;
        return existing;
    }
    return NewSegment(A, B);
}

void TGeometricNet::QueueSegment(TNetNode* A, TNetNode* B, int CounterIndex)
{
    CheckCounterIndex(CounterIndex);
    if (A != B)
        queue_.push_back({A, B, CounterIndex, 0, -1});
}

void TGeometricNet::AddPolyline(int Count, const TModelPoint* Points, const double* MValues,
                                const double* ZValues, int CounterIndex, bool Closed)
{
    if (!Points || Count < (Closed ? 3 : 2))
        return;
    CheckCounterIndex(CounterIndex);
    TNetNode* first = nullptr;
    TNetNode* previous = nullptr;
    for (int i = 0; i < Count; ++i) {
        TNetNode* node = AddNode(Points[i].X, Points[i].Y, MValues ? MValues[i] : 0,
                                 ZValues ? ZValues[i] : 0);
        if (previous)
            QueueSegment(previous, node, CounterIndex);
        else
            first = node;
        previous = node;
    }
    if (Closed)
        QueueSegment(previous, first, CounterIndex);
}

void TGeometricNet::AddParts(const TModelPointDynMatrix& Parts, const TDoubleDynMatrix* ZParts,
                             const TDoubleDynMatrix* MParts, int CounterIndex, bool Closed)
{
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        const TModelPointDynArray& part = Parts[i];
        AddPolyline(int(part.size()), part.data(), PartValues(MParts, i, part.size()),
                    PartValues(ZParts, i, part.size()), CounterIndex, Closed);
    }
}

void TGeometricNet::InsertQueued()
{
    while (!queue_.empty()) {
        const TSegmentRequest request = queue_.back();
        queue_.pop_back();
        InsertSegment(request);
    }
    // No request is left to ask what earlier searches found.
    nearby_.clear();
    nearbyItems_.clear();
    indexedSegments_.clear();
}

void TGeometricNet::InsertSegment(const TSegmentRequest& Request)
{
    TNetNode* a = Request.A;
    TNetNode* b = Request.B;
    if (a == b)
        return;
    if (Request.Depth >= MaxSplitDepth) {
        ++AddSegment(a, b)->Counters()[Request.CounterIndex];
        return;
    }
    const TModelRect r = InflateModelRect(ModelSegmentBounds(NodePoint(a), NodePoint(b)), tolerance_);
    nearRect_ = r;
    nearSegmentsKnown_ = false;
    CollectSegmentNodes(a, b, r, Request.Nearby);
    if (segmentNodes_.size() == 2) {
        if (TNetSegment* existing = FindSegment(a, b)) {
            ++existing->Counters()[Request.CounterIndex];
            return;
        }
        SplitCrossings(a, b, r, Request.Nearby);
    }
    SortAlongSegment(a, b, r);
    if (segmentNodes_.size() == 2) {
        ++AddSegment(segmentNodes_[0], segmentNodes_[1])->Counters()[Request.CounterIndex];
        return;
    }
    const int nearby = KeepNearby();
    for (std::size_t i = 0; i + 1 < segmentNodes_.size(); ++i)
        queue_.push_back({segmentNodes_[i], segmentNodes_[i + 1], Request.CounterIndex, Request.Depth + 1, nearby});
}

// The nodes within the tolerance of A-B, then A and B if missing.
void TGeometricNet::CollectSegmentNodes(TNetNode* A, TNetNode* B, const TModelRect& R, int Nearby)
{
    const auto collect = [&] {
        segmentNodes_.clear();
        for (void* item : nearNodes_) {
            auto* node = static_cast<TNetNode*>(item);
            if (PointToSegmentDistance(NodePoint(node), NodePoint(A), NodePoint(B), true) <= tolerance_)
                segmentNodes_.push_back(node);
        }
        for (TNetNode* end : {A, B})
            if (!Contains(segmentNodes_, end))
                segmentNodes_.push_back(end);
    };
    // Nodes found for an earlier request serve when at most one lies on
    // A-B besides its ends: the order of the list cannot matter then.
    if (NodesFromNearby(R, Nearby)) {
        collect();
        if (segmentNodes_.size() <= 3)
            return;
    }
    nodeIndex_.Search(R, nearNodes_);
    nearNodeMark_ = nodes_.size();
    collect();
}

void TGeometricNet::SplitCrossings(TNetNode* A, TNetNode* B, const TModelRect& R, int Nearby)
{
    if (SegmentsFromNearby(A, B, R, Nearby))
        return;
    segmentIndex_.Search(R, nearSegments_);
    nearSegmentMark_ = indexedSegments_.size();
    nearSegmentsKnown_ = true;
    for (void* item : nearSegments_) {
        auto* segment = static_cast<TNetSegment*>(item);
        TNetNode* c = segment->Node1;
        TNetNode* d = segment->Node2;
        if (!SegmentsCross(NodePoint(A), NodePoint(B), NodePoint(c), NodePoint(d)))
            continue;
        if (ForbidSegmentCross)
            throw EForbidSegmentCross();
        TNetCrossing crossing;
        if (!CrossingPoint(*A, *B, *c, *d, crossing))
            continue;
        changed_ = true;
        RemoveSegment(segment);
        TNetNode* node = PlaceNode(crossing.X, crossing.Y, crossing.M, crossing.Z, true);
        // The pieces take over the coverage of the segment they replace. The
        // crossing may fall on an existing node, whose segment to C or D then
        // already carries coverage of its own: it is added to, not replaced.
        for (TNetSegment* piece : {AddSegment(c, node), AddSegment(node, d)})
            if (piece)
                for (int k = 0; k < valueCount_; ++k)
                    piece->Counters()[k] += segment->Counters()[k];
        if (!Contains(segmentNodes_, node))
            segmentNodes_.push_back(node);
    }
}

void TGeometricNet::SortAlongSegment(TNetNode* A, TNetNode* B, const TModelRect& R)
{
    // Ascending Y along a segment taller than wide, else ascending X. The
    // ends stay at the two ends of the list: a node near an end can lie a
    // hair beyond it within the tolerance, and sorting it past the end would
    // queue the segment itself again.
    const bool byY = R.Top - R.Bottom > R.Right - R.Left;
    const auto key = [byY](const TNetNode* N) { return byY ? N->Y : N->X; };
    std::erase_if(segmentNodes_, [A, B](const TNetNode* N) { return N == A || N == B; });
    std::stable_sort(segmentNodes_.begin(), segmentNodes_.end(),
                     [&key](const TNetNode* P, const TNetNode* Q) { return key(P) < key(Q); });
    const bool ascending = !(key(B) < key(A));
    segmentNodes_.insert(segmentNodes_.begin(), ascending ? A : B);
    segmentNodes_.push_back(ascending ? B : A);
}

void TGeometricNet::CompactSegments()
{
    std::erase_if(segments_, [](const TNetSegment* S) { return !S->Node1; });
}

std::vector<TNetSegment*> TGeometricNet::Segments() const
{
    std::vector<TNetSegment*> live;
    for (TNetSegment* segment : segments_)
        if (segment->Node1)
            live.push_back(segment);
    return live;
}

void TGeometricNet::BuildAdjacency()
{
    CompactSegments();
    for (TNetNode* node : nodes_) {
        node->SegmentCount = 0;
        node->Segments = nullptr;
    }
    for (TNetSegment* segment : segments_) {
        ++segment->Node1->SegmentCount;
        ++segment->Node2->SegmentCount;
    }
    for (TNetNode* node : nodes_) {
        if (node->SegmentCount > 0)
            node->Segments = static_cast<TNetSegment**>(
                heap_.Alloc(node->SegmentCount * int(sizeof(TNetSegment*))));
        node->SegmentCount = 0;
    }
    for (TNetSegment* segment : segments_) {
        segment->Node1->Segments[segment->Node1->SegmentCount++] = segment;
        segment->Node2->Segments[segment->Node2->SegmentCount++] = segment;
    }
}
