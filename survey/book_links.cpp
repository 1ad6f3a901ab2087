// Turning the identifiers that a book file stores for references back into
// pointers, once every traverse of the book has been read.
//
// Traverse points may only be linked to traverse points (of any traverse),
// so their links are looked up among the special points and stations alone.
// Survey stations and range links may name any point of the book; they are
// looked up among all points. When several points carry one identifier, the
// first in that order wins; an identifier that names no point gives no link.

#include "platform/exceptions.h"
#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <unordered_map>

namespace {

// The points by identifier, the first one added keeping its place.
class TPointIndex {
public:
    void Add(TCustomGeoPoint* Point) { Points.emplace(Point->Id, Point); }

    TCustomGeoPoint* Find(int32_t Id) const
    {
        const auto it = Points.find(Id);
        return it == Points.end() ? nullptr : it->second;
    }

    TPointLookup Lookup() const
    {
        return [this](int32_t id) { return Find(id); };
    }

private:
    std::unordered_map<int32_t, TCustomGeoPoint*> Points;
};

} // namespace

void TGeodesyBook::ResolveStoredLinks()
{
    TPointIndex index;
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
