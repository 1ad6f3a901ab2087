// The book's observers and the deletion of a traverse, which they hear of
// before the traverse is freed.

#include "survey/book_observer.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>

void TGeodesyBook::AddObserver(TGeodesyBookObserver* Observer)
{
    if (Observer != nullptr && std::find(FObservers.begin(), FObservers.end(), Observer) == FObservers.end())
        FObservers.push_back(Observer);
}

void TGeodesyBook::RemoveObserver(TGeodesyBookObserver* Observer)
{
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), Observer), FObservers.end());
}

void TGeodesyBook::NotifyFieldTraversesClearing()
{
    // A copy: an observer may remove itself while it is told.
    const std::vector<TGeodesyBookObserver*> observers = FObservers;
    for (TGeodesyBookObserver* observer : observers)
        observer->FieldTraversesClearing(*this);
}

void TGeodesyBook::DeleteFieldTraverse(int Index)
{
    TFieldTraverse* traverse = GetFieldTraverse(Index);
    traverse->RemoveReferences(this);
    const std::vector<TGeodesyBookObserver*> observers = FObservers;
    for (TGeodesyBookObserver* observer : observers)
        observer->FieldTraverseDeleting(*this, *traverse);
    FieldTraverses.erase(FieldTraverses.begin() + Index);
    // The traverses that followed may have started from or linked to its
    // points: they now stand where those points stood and are adjusted
    // again from there, with everything that hangs on them.
    if (Index < GetFieldTraverseCount()) {
        TFieldTraverse* next = GetFieldTraverse(Index);
        next->Recalculate(next->BeginPoint.get());
    }
}
