#pragma once
// TGeodesyBookObserver: how whoever keeps pointers into a book (the editor
// window with its current traverse and point) hears, before the book frees
// traverses, that they are going, so that it drops them first and never
// uses a freed one. Registered with TGeodesyBook::AddObserver.

class TFieldTraverse;
class TGeodesyBook;

class TGeodesyBookObserver {
public:
    // Traverse is about to be deleted from Book and freed.
    virtual void FieldTraverseDeleting(TGeodesyBook& Book, TFieldTraverse& Traverse) = 0;
    // Every traverse of Book is about to be freed: a load replaces them, or
    // the book is being destroyed.
    virtual void FieldTraversesClearing(TGeodesyBook& Book) = 0;

protected:
    ~TGeodesyBookObserver() = default;
};
