// Turning the identifiers that a book file stores for references back into
// pointers, once every traverse of the book has been read.
//
// Traverse points may only be linked to traverse points (of any traverse),
// so their links are looked up among the special points and stations alone.
// Survey stations and range links may name any point of the book; they are
// looked up among all points. When several points carry one identifier, the
// first in that order wins; an identifier that names no point gives no link.

#include "platform/system/exceptions.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The points by identifier, the first one added keeping its place. One
// block of slots probed in turn: a book holds a point for every picket, and
// a map node per point would cost more than reading the point.
class TPointIndex {
public:
    // Room for Count points.
    explicit TPointIndex(size_t Count)
    {
        size_t size = 16;
        while (size < 2 * Count)
            size *= 2;
        FSlots.assign(size, nullptr);
        FMask = size - 1;
    }

    void Add(TCustomGeoPoint* Point)
    {
        FHighest = std::max(FHighest, Point->Id);
        for (size_t i = Slot(Point->Id);; i = (i + 1) & FMask) {
            if (!FSlots[i]) {
                FSlots[i] = Point;
                return;
            }
            if (FSlots[i]->Id == Point->Id)
                return;
        }
    }

    TCustomGeoPoint* Find(int32_t Id) const
    {
        for (size_t i = Slot(Id); FSlots[i]; i = (i + 1) & FMask)
            if (FSlots[i]->Id == Id)
                return FSlots[i];
        return nullptr;
    }

    TPointLookup Lookup() const
    {
        return [this](int32_t id) { return Find(id); };
    }

    // The highest identifier added; 0 when none is higher.
    int32_t Highest() const { return FHighest; }

private:
    // Spreads identifiers, which run in sequence, over the slots.
    size_t Slot(int32_t Id) const
    {
        uint32_t h = static_cast<uint32_t>(Id);
        h ^= h >> 16;
        h *= 0x85EBCA6BU;
        h ^= h >> 13;
        h *= 0xC2B2AE35U;
        h ^= h >> 16;
        return h & FMask;
    }

    std::vector<TCustomGeoPoint*> FSlots;
    size_t FMask = 0;
    int32_t FHighest = 0;
};

// The number of points of the book's traverses.
size_t PointCount(const TGeodesyBook& Book)
{
    size_t count = 0;
    for (const auto& traverse : Book.FieldTraverses) {
        count += 4 + traverse->Stations.size() + traverse->AdditionalPoints.size();
        for (const auto& survey : traverse->Surveys)
            count += survey->SurveyPoints.size();
    }
    return count;
}

} // namespace

int32_t TGeodesyBook::ResolveStoredLinks()
{
    TPointIndex index(PointCount(*this));
    for (const auto& traverse : FieldTraverses) {
        index.Add(traverse->AimingBeginPoint.get());
        index.Add(traverse->BeginPoint.get());
        index.Add(traverse->EndPoint.get());
        index.Add(traverse->AimingEndPoint.get());
        for (const auto& station : traverse->Stations)
            index.Add(station.get());
    }
    for (const auto& traverse : FieldTraverses) {
        traverse->AimingBeginPoint->ResolveStoredLink(index.Lookup());
        traverse->BeginPoint->ResolveStoredLink(index.Lookup());
        traverse->EndPoint->ResolveStoredLink(index.Lookup());
        traverse->AimingEndPoint->ResolveStoredLink(index.Lookup());
        for (const auto& station : traverse->Stations)
            station->ResolveStoredLink(index.Lookup());
    }

    for (const auto& traverse : FieldTraverses) {
        for (const auto& survey : traverse->Surveys)
            for (const auto& point : survey->SurveyPoints)
                index.Add(point.get());
        for (const auto& point : traverse->AdditionalPoints)
            index.Add(point.get());
    }
    for (const auto& traverse : FieldTraverses)
        for (const auto& survey : traverse->Surveys)
            survey->ResolveStoredLinks(index.Lookup());
    for (const auto& traverse : FieldTraverses)
        for (const auto& point : traverse->AdditionalPoints)
            point->ResolveStoredLinks(index.Lookup());
    return index.Highest();
}

void TTraversePoint::ResolveStoredLink(const TPointLookup& Lookup)
{
    const int32_t id = LinkedPointId;
    LinkedPointId = NoPointId;
    TCustomGeoPoint* found = id < 0 ? nullptr : Lookup(id);
    auto* point = dynamic_cast<TTraversePoint*>(found);
    if (found && !point)
        RaiseInvalidCast();
    SetLinkedPoint(point);
}

void TSurvey::ResolveStoredLinks(const TPointLookup& Lookup)
{
    auto find = [&Lookup](int32_t id) { return id < 0 ? nullptr : Lookup(id); };
    // Set directly: SetFromStation would take over the station's instrument
    // height and so change what was read.
    FromStation = find(FromStationId);
    AimingStation = find(AimingStationId);
    FromStationId = NoPointId;
    AimingStationId = NoPointId;
}
