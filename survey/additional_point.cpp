#include "survey/additional_point.h"

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <vector>

namespace {

// Marks Point and every range point that depends on it dirty. Points already
// visited in this walk are skipped, so that equal identifiers (points made
// without a book all have -1) cannot make the walk run forever.
void InvalidateFrom(TAdditionalPoint* Point, std::vector<const TAdditionalPoint*>& Visited)
{
    Visited.push_back(Point);
    Point->Dirty = true;
    TGeodesyBook* book = Point->Book;
    if (!book)
        return;
    const int index = std::max(book->IndexOfFieldTraverse(Point->Traverse), 0);
    for (int t = index; t < book->GetFieldTraverseCount(); ++t)
        for (const auto& other : book->GetFieldTraverse(t)->AdditionalPoints)
            if (std::find(Visited.begin(), Visited.end(), other.get()) == Visited.end() &&
                other->HasRangeLinkToId(Point->Id))
                InvalidateFrom(other.get(), Visited);
}

} // namespace

TAdditionalPoint::TAdditionalPoint(TFieldTraverse* Traverse, TGeodesyBook* Book)
    : TCustomGeoPoint(Book)
    , Book(Book)
    , Traverse(Traverse)
{
}

TModelPoint TAdditionalPoint::GetPosition()
{
    if (Dirty) {
        Dirty = false;
        Calculate();
        if (Book)
            for (const auto& traverse : Book->FieldTraverses)
                for (const auto& other : traverse->AdditionalPoints)
                    if (other->HasRangeLinkTo(this))
                        other->Invalidate();
    }
    return Position;
}

void TAdditionalPoint::Calculate() {}

void TAdditionalPoint::Invalidate()
{
    std::vector<const TAdditionalPoint*> visited;
    InvalidateFrom(this, visited);
}

bool TAdditionalPoint::HasRangeLinkToId(int32_t) const { return false; }

bool TAdditionalPoint::HasRangeLinkTo(const TCustomGeoPoint*) const { return false; }

void TAdditionalPoint::RemoveRangeLinksTo(const TCustomGeoPoint*) {}
