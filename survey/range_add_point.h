#pragma once
// TRangeAddPoint: an additional point fixed from reference points, its range
// points. A range point holds coordinates of its own, or is linked to any
// point of the book (other additional points included) and then follows
// that point's adjusted position.
//
// Range links never form a cycle: a link that would close one is refused,
// so the lazy computations that read linked points always end.

#include "survey/additional_point.h"

#include <cstdint>
#include <vector>

class TStream;

// One range point: its own coordinates and the point it follows, if any.
struct TRangePoint {
    TModelPoint Position{NaN, NaN};
    TCustomGeoPoint* LinkTo = nullptr;
    // The linked point's identifier as read from a book file, until the
    // book resolves it (ResolveStoredLinks); NoPointId for none.
    int32_t LinkToId = NoPointId;
};

class TRangeAddPoint : public TAdditionalPoint {
public:
    // A point with Count range points, all unknown and unlinked. The count
    // is fixed for the point's life.
    TRangeAddPoint(TFieldTraverse* Traverse, int Count, TGeodesyBook* Book);

    int RangePointCount() const { return static_cast<int>(RangePoints.size()); }

    // The range point as computations see it: the linked point's adjusted
    // position (GetCorrectedPosition) when linked, else its own coordinates.
    // An Index outside the range points raises the list-index error, here
    // and in every accessor below.
    virtual TModelPoint GetRangePoint(int Index);
    // Stores P as the range point's own coordinates and invalidates the
    // point; derived points re-derive what hangs on the range points.
    virtual void SetRangePoint(int Index, const TModelPoint& P);

    TCustomGeoPoint* GetRangeLinkToPoint(int Index) const;
    // Links the range point to Point (nullptr removes the link, keeping the
    // coordinates the range point has stored), copies Point's adjusted
    // position through SetRangePoint and invalidates the point. A link to
    // this point itself, or to a point whose range links lead back here,
    // raises the cyclic-link error naming Point and changes nothing.
    void SetRangeLinkToPoint(int Index, TCustomGeoPoint* Point);

    bool HasRangeLinkToId(int32_t Id) const override;
    bool HasRangeLinkTo(const TCustomGeoPoint* Point) const override;
    bool ListRangeLinkIds(std::vector<int32_t>& Ids) const override;
    void RemoveRangeLinksTo(const TCustomGeoPoint* Point) override;
    void ResolveStoredLinks(const TPointLookup& Lookup) override;

    // The geo point record, then version 1, the count (a byte) and each
    // range point's X, Y and linked point's Id (-1 for none). Reading
    // refuses a count other than the point's own.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

protected:
    std::vector<TRangePoint> RangePoints;

    // The range part of the record alone (after the geo point record), for
    // points that check the count only once their own part is read.
    void SaveRangePoints(TStream& Stream) const;
    static std::vector<TRangePoint> LoadRangePoints(TStream& Stream);

private:
    TRangePoint& RangePointAt(int Index);
    const TRangePoint& RangePointAt(int Index) const;
    // Raises the cyclic-link error when linking to Point would close a cycle.
    void CheckLinkTarget(TCustomGeoPoint* Point) const;
};
