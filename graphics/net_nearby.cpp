// Reuse of what the searches around a segment request found.
//
// A request that is split queues its pieces, and the nodes made at its
// crossings lie on it too: all of them fall within the rectangle its
// searches covered. What those searches found, together with the nodes and
// segments indexed since, is exactly what a new search of the indexes would
// find, only not in the indexes' order. So it answers wherever that order
// cannot change the outcome: when at most one node or segment qualifies,
// or when none crosses. Elsewhere the indexes are searched as usual, so
// the net comes out the same either way.

#include "graphics/geometric_net.h"

#include "foundation/geometry/line_geometry.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/net_geometry.h"

namespace {

// Beyond this many nodes or segments made since the earlier search, a new
// search is cheaper than going through them.
constexpr std::size_t MaxGrowth = 256;

// The tests the indexes apply to a node's point and to a segment's
// rectangle. Removed segments have no ends and are no longer indexed.
bool NodeMeets(const TNetNode* N, const TModelRect& R)
{
    return N->X >= R.Left && N->X <= R.Right && N->Y >= R.Bottom && N->Y <= R.Top;
}

bool SegmentMeets(const TNetSegment* S, const TModelRect& R)
{
    return S->Node1 && ModelRectsIntersect(S->Rect, R) && !IsEmptyModelRect(S->Rect);
}

bool RectInside(const TModelRect& Inner, const TModelRect& Outer)
{
    return Outer.Left <= Inner.Left && Inner.Right <= Outer.Right && Outer.Bottom <= Inner.Bottom &&
           Inner.Top <= Outer.Top;
}

TModelPoint NodePoint(const TNetNode* N)
{
    return {N->X, N->Y};
}

// The one item among Found and All from Mark on that Qualifies (null for
// none); false when more than one does.
template <typename T, typename Predicate>
bool OnlyQualifying(const std::vector<void*>& Found, const std::vector<T*>& All, std::size_t Mark,
                    Predicate Qualifies, T*& One)
{
    One = nullptr;
    const auto visit = [&](T* Item) {
        if (Item == One || !Qualifies(Item))
            return true;
        if (One)
            return false;
        One = Item;
        return true;
    };
    for (void* item : Found)
        if (!visit(static_cast<T*>(item)))
            return false;
    for (std::size_t i = Mark; i < All.size(); ++i)
        if (!visit(All[i]))
            return false;
    return true;
}

}  // namespace

// Fills nearNodes_ with the nodes meeting R, from the split request's
// searches; false when they cannot tell.
bool TGeometricNet::NodesFromNearby(const TModelRect& R, int Nearby)
{
    if (Nearby < 0)
        return false;
    const TNearby& nearby = nearby_[Nearby];
    if (!RectInside(R, nearby.Rect) || nodes_.size() - nearby.NodeMark > MaxGrowth)
        return false;
    nearNodes_.clear();
    for (std::size_t i = nearby.NodeBegin; i < nearby.NodeEnd; ++i)
        if (NodeMeets(static_cast<TNetNode*>(nearbyItems_[i]), R))
            nearNodes_.push_back(nearbyItems_[i]);
    for (std::size_t i = nearby.NodeMark; i < nodes_.size(); ++i)
        if (NodeMeets(nodes_[i], R))
            nearNodes_.push_back(nodes_[i]);
    nearNodeMark_ = nodes_.size();
    return true;
}

// Fills nearSegments_ with the segments meeting R, from the split
// request's searches, when none of them crosses A-B (then nothing is split,
// in any order); false otherwise.
bool TGeometricNet::SegmentsFromNearby(TNetNode* A, TNetNode* B, const TModelRect& R, int Nearby)
{
    if (Nearby < 0)
        return false;
    const TNearby& nearby = nearby_[Nearby];
    if (!nearby.HasSegments || !RectInside(R, nearby.Rect) ||
        indexedSegments_.size() - nearby.SegmentMark > MaxGrowth)
        return false;
    nearSegments_.clear();
    for (std::size_t i = nearby.SegmentBegin; i < nearby.SegmentEnd; ++i)
        if (SegmentMeets(static_cast<TNetSegment*>(nearbyItems_[i]), R))
            nearSegments_.push_back(nearbyItems_[i]);
    for (std::size_t i = nearby.SegmentMark; i < indexedSegments_.size(); ++i)
        if (SegmentMeets(indexedSegments_[i], R))
            nearSegments_.push_back(indexedSegments_[i]);
    for (void* item : nearSegments_) {
        const auto* segment = static_cast<const TNetSegment*>(item);
        if (SegmentsCross(NodePoint(A), NodePoint(B), NodePoint(segment->Node1), NodePoint(segment->Node2)))
            return false;
    }
    nearSegmentMark_ = indexedSegments_.size();
    nearSegmentsKnown_ = true;
    return true;
}

// The node in Square (null for none), from the current request's searches;
// false when they cannot tell or when Square holds more than one node.
bool TGeometricNet::FindNodeNearRequest(const TModelRect& Square, TNetNode*& Found) const
{
    if (!RectInside(Square, nearRect_) || nodes_.size() - nearNodeMark_ > MaxGrowth)
        return false;
    const auto meets = [&](TNetNode* N) { return NodeMeets(N, Square); };
    return OnlyQualifying(nearNodes_, nodes_, nearNodeMark_, meets, Found);
}

// The segment in Square that N splits (null for none), from the current
// request's searches; false when they cannot tell or when N splits more
// than one.
bool TGeometricNet::SplitSegmentNearRequest(const TModelRect& Square, const TNetNode* N,
                                            TNetSegment*& Found) const
{
    if (!nearSegmentsKnown_ || !RectInside(Square, nearRect_) ||
        indexedSegments_.size() - nearSegmentMark_ > MaxGrowth)
        return false;
    const auto splits = [&](TNetSegment* S) {
        return SegmentMeets(S, Square) && NodeSplitsSegment(*N, *S->Node1, *S->Node2, tolerance_);
    };
    return OnlyQualifying(nearSegments_, indexedSegments_, nearSegmentMark_, splits, Found);
}

// Keeps the current request's searches for its pieces; their index in
// nearby_.
int TGeometricNet::KeepNearby()
{
    TNearby nearby;
    nearby.Rect = nearRect_;
    nearby.NodeMark = nearNodeMark_;
    nearby.NodeBegin = nearbyItems_.size();
    nearbyItems_.insert(nearbyItems_.end(), nearNodes_.begin(), nearNodes_.end());
    nearby.NodeEnd = nearbyItems_.size();
    nearby.HasSegments = nearSegmentsKnown_;
    nearby.SegmentMark = nearSegmentMark_;
    nearby.SegmentBegin = nearbyItems_.size();
    if (nearSegmentsKnown_)
        nearbyItems_.insert(nearbyItems_.end(), nearSegments_.begin(), nearSegments_.end());
    nearby.SegmentEnd = nearbyItems_.size();
    nearby_.push_back(nearby);
    return int(nearby_.size() - 1);
}
