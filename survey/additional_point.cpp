#include "survey/additional_point.h"

#include "survey/book_dependents.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// Marks the range points that depend on Start dirty (and Start itself when
// MarkSelf), each in turn with its own dependants: every range point of the
// point's book, from the point's traverse on, with a range point linked to a
// point with the point's Id. Points already reached are not walked again,
// so that equal identifiers (points made without a book all have -1) cannot
// make the walk run forever.
void InvalidateFrom(TAdditionalPoint* Start, bool MarkSelf)
{
    if (MarkSelf)
        Start->Dirty = true;
    if (!Start->Book)
        return;
    TDependentsScope scope(Start->Book);
    std::unordered_set<const TAdditionalPoint*> reached{Start};
    std::vector<TAdditionalPoint*> pending{Start};
    while (!pending.empty()) {
        TAdditionalPoint* point = pending.back();
        pending.pop_back();
        if (!point->Book)
            continue;
        // A point of another book is looked up in that book.
        std::optional<TDependentsScope> other;
        if (point->Book != Start->Book)
            other.emplace(point->Book);
        TBookDependents& dependents = other ? other->Dependents() : scope.Dependents();
        const int first = std::max(dependents.IndexOf(point->Traverse), 0);
        dependents.ForEachRangePointOn(point->Id, first, [&](TAdditionalPoint* dependent) {
            if (reached.insert(dependent).second) {
                dependent->Dirty = true;
                pending.push_back(dependent);
            }
        });
    }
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
        // The points read by the computation share one index of dependents.
        TDependentsScope scope(Book);
        Calculate();
        // Reading a dirty linked point inside Calculate marks this point
        // dirty again, though what it read is already the fresh value.
        Dirty = false;
        if (Book)
            scope.Dependents().ForEachRangePointOn(Id, 0, [this](TAdditionalPoint* dependent) {
                if (dependent->HasRangeLinkTo(this))
                    dependent->Invalidate();
            });
    }
    return Position;
}

void TAdditionalPoint::SetPosition(const TModelPoint& P)
{
    TCustomGeoPoint::SetPosition(P);
    InvalidateDependents();
}

void TAdditionalPoint::Calculate() {}

void TAdditionalPoint::Invalidate() { InvalidateFrom(this, true); }

void TAdditionalPoint::InvalidateDependents() { InvalidateFrom(this, false); }

void TAdditionalPoint::LoadFromStream(TStream& Stream)
{
    TCustomGeoPoint::LoadFromStream(Stream);
    Dirty = false;
}

bool TAdditionalPoint::HasRangeLinkToId(int32_t) const { return false; }

bool TAdditionalPoint::HasRangeLinkTo(const TCustomGeoPoint*) const { return false; }

bool TAdditionalPoint::ListRangeLinkIds(std::vector<int32_t>&) const { return false; }

void TAdditionalPoint::RemoveRangeLinksTo(const TCustomGeoPoint*) {}

void TAdditionalPoint::ResolveStoredLinks(const TPointLookup&) {}

TAdditionalPoint* AppendAdditionalPoint(std::unique_ptr<TAdditionalPoint> Point)
{
    TAdditionalPoint* point = Point.get();
    point->Traverse->AdditionalPoints.push_back(std::move(Point));
    return point;
}
