/*
 * Keeps an additional point's range points, each either a stored position or a link to another
 * point whose corrected position it then takes, and refuses any link through which range links
 * would lead back to this point. Links are held as pointers while the book is open and as point
 * ids in a file. Loading leaves only ids, which ResolveStoredLinks later turns into pointers
 * through a lookup, checking each one for cycles. The number of range points is fixed when the
 * point is constructed, and a loaded record must have the same number.
 */
#include "survey/range_add_point.h"

#include "foundation/streams/stream_values.h"
#include "platform/system/exceptions.h"
#include "survey/model_errors.h"

#include <algorithm>

namespace {

constexpr int32_t RangePointVersion = 1;
constexpr const char* RangePointName = "дополнительная точка";

// Whether following range links from From reaches Target (From itself
// included). Points already seen are not walked again, so the walk ends
// even on links a damaged file may hold.
bool LinksLeadTo(const TCustomGeoPoint* From, const TCustomGeoPoint* Target)
{
    // Depth-first walk with an explicit stack; Target is checked before the seen check, so
    // reaching it by any route returns true.
    std::vector<const TCustomGeoPoint*> pending{From};
    std::vector<const TCustomGeoPoint*> seen;
    while (!pending.empty()) {
        const TCustomGeoPoint* point = pending.back();
        pending.pop_back();
        if (point == Target)
            return true;
        if (std::find(seen.begin(), seen.end(), point) != seen.end())
            continue;
        seen.push_back(point);
        if (const auto* range = dynamic_cast<const TRangeAddPoint*>(point))
            for (int i = 0; i < range->RangePointCount(); ++i)
                if (const TCustomGeoPoint* link = range->GetRangeLinkToPoint(i))
                    pending.push_back(link);
    }
    return false;
}

} // namespace

TRangeAddPoint::TRangeAddPoint(TFieldTraverse* Traverse, int Count, TGeodesyBook* Book)
    : TAdditionalPoint(Traverse, Book)
    , RangePoints(static_cast<size_t>(std::max(Count, 0)))
{
}

TRangePoint& TRangeAddPoint::RangePointAt(int Index)
{
    // Both overloads check the index here, so a bad index raises the platform's list-index error
    // instead of reading outside the vector.
    if (Index < 0 || Index >= RangePointCount())
        RaiseListIndexError(Index);
    return RangePoints[Index];
}

const TRangePoint& TRangeAddPoint::RangePointAt(int Index) const
{
    if (Index < 0 || Index >= RangePointCount())
        RaiseListIndexError(Index);
    return RangePoints[Index];
}

TModelPoint TRangeAddPoint::GetRangePoint(int Index)
{
    const TRangePoint& range = RangePointAt(Index);
    // A linked range point follows the linked point's corrected position; the stored Position is
    // used only while there is no link.
    return range.LinkTo ? range.LinkTo->GetCorrectedPosition() : range.Position;
}

void TRangeAddPoint::SetRangePoint(int Index, const TModelPoint& P)
{
    RangePointAt(Index).Position = P;
    Invalidate();
}

TCustomGeoPoint* TRangeAddPoint::GetRangeLinkToPoint(int Index) const
{
    return RangePointAt(Index).LinkTo;
}

// Example: linking P to Q while Q has a range link to P fails, because the walk from Q reaches P;
// linking P to itself fails at once.
void TRangeAddPoint::CheckLinkTarget(TCustomGeoPoint* Point) const
{
    if (LinksLeadTo(Point, this))
        RaiseCyclicLink(Point->GetDisplayName());
}

void TRangeAddPoint::SetRangeLinkToPoint(int Index, TCustomGeoPoint* Point)
{
    TRangePoint& range = RangePointAt(Index);
    // The check is skipped when clearing the link or setting the same link again; it runs before
    // any field changes, so a refused link leaves the range point as it was.
    if (Point && Point != range.LinkTo)
        CheckLinkTarget(Point);
    range.LinkTo = Point;
    // A link set directly drops any stored id still waiting to be resolved.
    range.LinkToId = NoPointId;
    // The target's corrected position is copied into Position, so the place stays if the link is
    // later removed.
    if (Point)
        SetRangePoint(Index, Point->GetCorrectedPosition());
    Invalidate();
}

bool TRangeAddPoint::HasRangeLinkToId(int32_t Id) const
{
    return std::any_of(RangePoints.begin(), RangePoints.end(), [Id](const TRangePoint& range) {
        return range.LinkTo && range.LinkTo->Id == Id;
    });
}

bool TRangeAddPoint::HasRangeLinkTo(const TCustomGeoPoint* Point) const
{
    return Point && std::any_of(RangePoints.begin(), RangePoints.end(), [Point](const TRangePoint& range) {
               return range.LinkTo == Point;
           });
}

bool TRangeAddPoint::ListRangeLinkIds(std::vector<int32_t>& Ids) const
{
    for (const TRangePoint& range : RangePoints)
        if (range.LinkTo)
            Ids.push_back(range.LinkTo->Id);
    // Ids is appended to, not cleared, and the result is always true.
    return true;
}

void TRangeAddPoint::RemoveRangeLinksTo(const TCustomGeoPoint* Point)
{
    for (int i = 0; i < RangePointCount(); ++i)
        if (TCustomGeoPoint* link = RangePoints[i].LinkTo; link && link == Point) {
            // The position is copied before the link is dropped, because clearing the link does
            // not change Position; the range point keeps the place it showed.
            SetRangePoint(i, link->GetCorrectedPosition());
            SetRangeLinkToPoint(i, nullptr);
        }
}

void TRangeAddPoint::ResolveStoredLinks(const TPointLookup& Lookup)
{
    for (TRangePoint& range : RangePoints) {
        const int32_t id = range.LinkToId;
        range.LinkToId = NoPointId;
        // Ids below zero mean no link; an id the lookup cannot find also leaves the range point
        // unlinked.
        TCustomGeoPoint* point = id < 0 ? nullptr : Lookup(id);
        if (point)
            CheckLinkTarget(point);
        range.LinkTo = point;
    }
}

void TRangeAddPoint::SaveRangePoints(TStream& Stream) const
{
    StreamWriteVersion(Stream, RangePointVersion);
    // The count is stored in one byte, and LoadRangePoints sizes its vector from that byte.
    StreamWriteByte(Stream, static_cast<uint8_t>(RangePointCount()));
    for (const TRangePoint& range : RangePoints) {
        StreamWriteDouble(Stream, range.Position.X);
        StreamWriteDouble(Stream, range.Position.Y);
        StreamWriteInteger(Stream, StoredPointId(range.LinkTo));
    }
}

std::vector<TRangePoint> TRangeAddPoint::LoadRangePoints(TStream& Stream)
{
    int32_t version;
    StreamReadVersion(Stream, version, RangePointVersion, RangePointName);
    std::vector<TRangePoint> points(StreamReadByte(Stream));
    for (TRangePoint& range : points) {
        range.Position.X = StreamReadDouble(Stream);
        range.Position.Y = StreamReadDouble(Stream);
        range.LinkToId = StreamReadInteger(Stream);
    }
    return points;
}

void TRangeAddPoint::SaveToStream(TStream& Stream) const
{
    TAdditionalPoint::SaveToStream(Stream);
    SaveRangePoints(Stream);
}

void TRangeAddPoint::LoadFromStream(TStream& Stream)
{
    TAdditionalPoint::LoadFromStream(Stream);
    std::vector<TRangePoint> points = LoadRangePoints(Stream);
    // The constructions index their range points by the count they were
    // made with; a record with another count is damaged.
    if (static_cast<int>(points.size()) != RangePointCount())
        RaiseStreamReadError();
    // The loaded range points hold only ids until ResolveStoredLinks runs.
    RangePoints = std::move(points);
}
