/*
 * Keeps the book's owned list of traverses, hands out point identifiers and merges another book's
 * traverses into this one. Merging first checks for identifier overflow. It then shifts the
 * incoming points' identifiers past this book's, repoints the traverses, surveys and additional
 * points at this book, and moves the traverses over.
 */
#include "survey/geodesy_book.h"

#include "platform/system/exceptions.h"
#include "survey/field_traverse.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

[[noreturn]] void RaiseIdentifiersExhausted() { throw Exception("Исчерпаны идентификаторы точек журнала"); }

} // namespace

TGeodesyBook::TGeodesyBook() = default;

// Runs before the members are destroyed, so the observers hear while every traverse still exists.
TGeodesyBook::~TGeodesyBook() { NotifyFieldTraversesClearing(); }

TFieldTraverse* TGeodesyBook::GetFieldTraverse(int Index) const
{
    // Any index outside 0..count-1, including every index of an empty book, raises the list-index
    // error.
    if (Index < 0 || Index >= GetFieldTraverseCount())
        RaiseListIndexError(Index);
    return FieldTraverses[Index].get();
}

int TGeodesyBook::GetFieldTraverseCount() const { return static_cast<int>(FieldTraverses.size()); }

int TGeodesyBook::IndexOfFieldTraverse(const TFieldTraverse* Traverse) const
{
    const auto it = std::find_if(FieldTraverses.begin(), FieldTraverses.end(),
                                 [Traverse](const auto& t) { return t.get() == Traverse; });
    return it == FieldTraverses.end() ? -1 : static_cast<int>(it - FieldTraverses.begin());
}

TFieldTraverse* TGeodesyBook::AddFieldTraverse()
{
    FieldTraverses.push_back(std::make_unique<TFieldTraverse>(this));
    return FieldTraverses.back().get();
}

void TGeodesyBook::SetSystemAxes(TSystemAxes Axes) { SystemAxes = Axes; }

int32_t TGeodesyBook::NextId()
{
    // The first identifier handed out is 1, since LastId starts at 0.
    if (LastId == std::numeric_limits<int32_t>::max())
        RaiseIdentifiersExhausted();
    return ++LastId;
}

void TGeodesyBook::AdoptFieldTraverses(TGeodesyBook& Source)
{
    for (const auto& traverse : Source.FieldTraverses) {
        traverse->Book = this;
        for (const auto& survey : traverse->Surveys)
            survey->Book = this;
        for (const auto& point : traverse->AdditionalPoints)
            point->Book = this;
    }
}

void TGeodesyBook::MergeFrom(TGeodesyBook& Source)
{
    // Every point of Source has an identifier of at most Source.LastId, so
    // the new LastId bounds the shifted ones too.
    const int64_t lastId = int64_t(LastId) + Source.LastId + 1;
    if (lastId > std::numeric_limits<int32_t>::max())
        RaiseIdentifiersExhausted();
    // The lambda reads the old LastId, which is reassigned only at the end; e.g. LastId 10 and
    // Source.LastId 5 shift Source's identifiers 1..5 to 11..15 and set LastId to 16.
    for (const auto& traverse : Source.FieldTraverses)
        traverse->ForEachPoint([this](TCustomGeoPoint* point) { point->Id += LastId; });
    // Must come before the move, since it walks Source.FieldTraverses.
    AdoptFieldTraverses(Source);
    std::move(Source.FieldTraverses.begin(), Source.FieldTraverses.end(), std::back_inserter(FieldTraverses));
    // Removes the moved-from null entries so Source ends with an empty list.
    Source.FieldTraverses.clear();
    LastId = static_cast<int32_t>(lastId);
}
