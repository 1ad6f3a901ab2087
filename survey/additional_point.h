#pragma once
// TAdditionalPoint: the base of the points of a traverse that are fixed by
// a construction rather than measured from a station of its chain (given
// coordinates, a measurement from a station, three points, the
// intersections).
//
// Positions are computed lazily: a change marks the point dirty and the
// position is recomputed the next time it is read. Points fixed from range
// points (TRangeAddPoint) override the range-link queries below; this base
// has no range points, so nothing links it to other points.
//
// The point needs its Book for the walks that mark dependent points dirty.
// The constructor does not add the point to its traverse; the traverse's
// AdditionalPoints list owns it (AppendAdditionalPoint).

#include "survey/geo_point.h"
#include "survey/stored_links.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFieldTraverse;

class TAdditionalPoint : public TCustomGeoPoint {
public:
    TAdditionalPoint(TFieldTraverse* Traverse, TGeodesyBook* Book);

    TGeodesyBook* Book;
    TFieldTraverse* Traverse;
    bool Dirty = false;  // the position must be recomputed before it is read

    // The stored position, recomputed first when the point is dirty; the
    // points linked to this one are then marked dirty in turn.
    TModelPoint GetPosition() override;
    // Stores P as the point's position and marks the points linked to this
    // one dirty, so that they follow it.
    void SetPosition(const TModelPoint& P) override;
    // Computes Position from the point's data; the base keeps it as stored.
    virtual void Calculate();
    // Marks the point dirty, and with it every range point of the book
    // (from this traverse on) that is linked to a point with this Id.
    void Invalidate();
    // The same walk without marking this point itself.
    void InvalidateDependents();

    // The geo point record; a point read is clean.
    void LoadFromStream(TStream& Stream) override;

    // Whether a range point of this point is linked to a point with the
    // identifier Id, respectively to the very object Point.
    virtual bool HasRangeLinkToId(int32_t Id) const;
    virtual bool HasRangeLinkTo(const TCustomGeoPoint* Point) const;
    // Adds to Ids the identifiers of the points the range points are linked
    // to and returns true, for the index of what depends on each point
    // (book_dependents.h). A point that cannot list them returns false and
    // is asked HasRangeLinkToId for every identifier instead, as the base
    // is, so that a class answering only that question is still followed.
    virtual bool ListRangeLinkIds(std::vector<int32_t>& Ids) const;
    // Unlinks every range point linked to Point; each keeps the position
    // Point has now, so the construction stays where it was.
    virtual void RemoveRangeLinksTo(const TCustomGeoPoint* Point);

    // After a book file is read: turns the range points' stored link
    // identifiers into links to what Lookup finds (unlinked when nothing is
    // found), keeping every stored position and the clean state, and
    // forgets the identifiers. A link that would close a cycle raises the
    // cyclic-link error (RaiseCyclicLink), which fails the load. The base has
    // no range points.
    virtual void ResolveStoredLinks(const TPointLookup& Lookup);
};

// Hands Point to its traverse's AdditionalPoints, which owns it from then
// on, and returns it.
TAdditionalPoint* AppendAdditionalPoint(std::unique_ptr<TAdditionalPoint> Point);
