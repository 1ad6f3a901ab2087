#pragma once
// TGeoPointTree: the snapping index of the book window, a point tree of book
// points keyed by their corrected positions (for traverse points the
// adjusted coordinates). Each point's position is read when it is added and
// kept: the window empties the tree after every change of the book and
// fills it again on the next search.

#include "foundation/geometry/point_tree.h"

#include <deque>
#include <vector>

class TCustomGeoPoint;

class TGeoPointTree : public TPointTree {
public:
    TGeoPointTree();

    // Adds Point at its corrected position, when both its coordinates are
    // defined.
    void AddPoint(TCustomGeoPoint* Point);
    // Forgets every point.
    void Clear();
    bool IsEmpty() const { return Count() == 0; }

    // The point nearest to Q among those in the square Q +- Radius, by their
    // corrected positions, or nullptr. A traverse point (a station or one of
    // the four special points) closer than Radius is preferred to every
    // point that is not one; within each kind the nearer point wins, and of
    // two at the same distance the one the search finds first.
    TCustomGeoPoint* FindNearest(const TModelPoint& Q, double Radius);

protected:
    void GetItemPoint(void* Item, TModelPoint& Point) const override;

private:
    // An item of the tree: the position first, so the tree reads it in place.
    struct TEntry {
        TModelPoint Position;
        TCustomGeoPoint* Point;
    };
    std::deque<TEntry> FEntries;
    std::vector<void*> FFound;
};

// Whether Point is a station or a special point of a traverse.
bool IsTraversePoint(const TCustomGeoPoint* Point);
