/*
 * Builds the index lazily: the first survey or range question walks the book once, and the first
 * traverse question maps the traverse list. Find tests a bit filter before the map and keeps the
 * last answer. TDependentsScope publishes an index through the book's FDependents pointer when
 * none is there and withdraws it when that scope ends.
 */
#include "survey/book_dependents.h"

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>

TBookDependents::TBookDependents(const TGeodesyBook& Book)
    : FBook(Book)
{
}

int TBookDependents::IndexOf(const TFieldTraverse* Traverse)
{
    if (Traverse == FLastTraverse && FTraversesIndexed)
        return FLastIndex;
    if (!FTraversesIndexed)
        IndexTraverses();
    const auto it = FTraverses.find(Traverse);
    FLastTraverse = Traverse;
    // A traverse not in the book is cached as -1 too.
    FLastIndex = it == FTraverses.end() ? -1 : it->second;
    return FLastIndex;
}

const TBookDependents::TDependents* TBookDependents::Find(int32_t Id)
{
    // The cache is skipped on the first question: FLastId 0 with FLast nullptr would wrongly
    // answer an Id 0 that has dependents.
    if (!FLinksIndexed) {
        IndexLinks();
    } else if (Id == FLastId) {
        return FLast;
    }
    // Example: mask 127, Id 300 tests bit 44 of word 0; a clear bit proves no dependents, a set
    // one may belong to another Id, so the map decides.
    const uint32_t bit = static_cast<uint32_t>(Id) & FFilterMask;
    if (!(FFilter[bit / 64] >> (bit % 64) & 1))
        return nullptr;
    const auto it = FDependents.find(Id);
    FLastId = Id;
    FLast = it == FDependents.end() ? nullptr : &it->second;
    return FLast;
}

const std::vector<TBookDependents::TSurveyPlace>& TBookDependents::SurveysOn(int32_t Id)
{
    // Static, so a reference can be returned for Ids with nothing on them.
    static const std::vector<TSurveyPlace> none;
    const TDependents* dependents = Find(Id);
    return dependents ? dependents->Surveys : none;
}

void TBookDependents::ForEachRangePointOn(int32_t Id, int First,
                                          const std::function<void(TAdditionalPoint*)>& Proc)
{
    if (const TDependents* dependents = Find(Id))
        for (const TRangePlace& place : dependents->RangePoints)
            if (place.TraverseIndex >= First)
                Proc(place.Point);
    // Asked on every call, whether or not Find found anything.
    for (const TRangePlace& place : FUnlisted)
        if (place.TraverseIndex >= First && place.Point->HasRangeLinkToId(Id))
            Proc(place.Point);
}

void TBookDependents::IndexTraverses()
{
    FTraversesIndexed = true;
    for (int t = 0; t < FBook.GetFieldTraverseCount(); ++t)
        FTraverses.emplace(FBook.FieldTraverses[t].get(), t);
}

void TBookDependents::IndexLinks()
{
    FLinksIndexed = true;
    std::vector<int32_t> ids;
    for (int t = 0; t < FBook.GetFieldTraverseCount(); ++t) {
        const TFieldTraverse& traverse = *FBook.FieldTraverses[t];
        for (int k = 0; k < traverse.GetSurveyCount(); ++k) {
            TSurvey* survey = traverse.Surveys[k].get();
            const TCustomGeoPoint* from = survey->GetFromStation();
            const TCustomGeoPoint* aiming = survey->AimingStation;
            if (from)
                FDependents[from->Id].Surveys.push_back({survey, t, k});
            // A survey aiming at the point it stands on is listed once under that Id.
            if (aiming && !(from && from->Id == aiming->Id))
                FDependents[aiming->Id].Surveys.push_back({survey, t, k});
        }
        for (const auto& point : traverse.AdditionalPoints) {
            ids.clear();
            if (!point->ListRangeLinkIds(ids)) {
                FUnlisted.push_back({point.get(), t});
                continue;
            }
            std::sort(ids.begin(), ids.end());
            // A point with several range links to one Id is then listed, and called, once.
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            for (const int32_t id : ids)
                FDependents[id].RangePoints.push_back({point.get(), t});
        }
    }
    // At least 64 bits per identifier (8 bytes), so that few others share one.
    size_t bits = 64;
    // Example: 100 Ids need 6400 bits; bits doubles from 64 to 8192, giving 128 words and mask
    // 8191.
    while (bits < 64 * FDependents.size())
        bits *= 2;
    FFilter.assign(bits / 64, 0);
    FFilterMask = static_cast<uint32_t>(bits - 1);
    for (const auto& entry : FDependents) {
        const uint32_t bit = static_cast<uint32_t>(entry.first) & FFilterMask;
        FFilter[bit / 64] |= uint64_t{1} << (bit % 64);
    }
}

TDependentsScope::TDependentsScope(TGeodesyBook* Book)
    : FBook(Book)
    , FDependents(Book ? Book->FDependents : nullptr)
{
    if (Book && !FDependents) {
        FOwn = std::make_unique<TBookDependents>(*Book);
        FDependents = FOwn.get();
        Book->FDependents = FDependents;
    }
}

TDependentsScope::~TDependentsScope()
{
    // Only the owning scope withdraws the pointer, so an inner scope ending leaves the outer
    // index; FOwn frees it afterwards.
    if (FOwn)
        FBook->FDependents = nullptr;
}
