#pragma once
// TGeodesyBook: the survey book. The ordered list of field traverses, the
// counter that hands out point identifiers, and the axis orientation in
// which the book's coordinates are meant.
//
// Book order matters: a recalculation runs from a traverse to every later
// one, and surveys and additional points depend only on earlier or their own
// traverses.

#include "foundation/automation/com_object_link.h"
#include "foundation/geometry/system_axes.h"
#include "platform/com/com_ptr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IGeodesyBook;
class TBookDependents;
class TCustomGeoPoint;
class TFieldTraverse;
class TGeodesyBookObserver;
class TPointTreeNodes;
class TStream;
struct TPointTreeOptions;

class TGeodesyBook {
public:
    TGeodesyBook();
    ~TGeodesyBook();
    TGeodesyBook(const TGeodesyBook&) = delete;
    TGeodesyBook& operator=(const TGeodesyBook&) = delete;

    std::vector<std::unique_ptr<TFieldTraverse>> FieldTraverses;
    // The weak link to the book's automation object and the book's
    // automation handle; cleared before the traverses are freed.
    TComObjectLink ComObject{this};
    int32_t LastId = 0;  // the last point identifier handed out
    TSystemAxes SystemAxes = saXup_Yright;
    double SystemAxesRotation = 0;  // rotation of the axes shown on the plan

    TFieldTraverse* GetFieldTraverse(int Index) const;
    int GetFieldTraverseCount() const;
    // The index of Traverse in the book; -1 when it is not there.
    int IndexOfFieldTraverse(const TFieldTraverse* Traverse) const;
    // Appends a new traverse and returns it.
    TFieldTraverse* AddFieldTraverse();
    void SetSystemAxes(TSystemAxes Axes);

    // Removes every reference from the other traverses to the points of
    // traverse Index, tells the observers, then deletes and frees the
    // traverse and recalculates the traverses that followed it. An Index
    // outside the list raises the list-index error and changes nothing.
    void DeleteFieldTraverse(int Index);

    // Observers (not owned) hear before traverses are freed: one deleted,
    // or all of them when a load replaces them or the book is destroyed. An
    // observer removes itself before it dies.
    void AddObserver(TGeodesyBookObserver* Observer);
    void RemoveObserver(TGeodesyBookObserver* Observer);

    // The book's automation object (TCGeodesyBook), made on the first
    // request and the same while it lives.
    ComPtr<IGeodesyBook> GetComObject();

    // Hands out the next point identifier.
    int32_t NextId();

    // Takes the traverses of Source over after this book's own: their
    // points' identifiers move past this book's LastId, the traverses with
    // their surveys and additional points come to belong to this book, and
    // LastId becomes LastId + Source.LastId + 1. Source is left without
    // traverses. Identifiers that would pass the largest integer raise an
    // error before anything changes.
    void MergeFrom(TGeodesyBook& Source);

    // Points every reference to OldPoint in the book's traverses to
    // NewPoint, traverse by traverse, within the replacement pass already
    // started (point_replacement.h).
    void ReplacePointReferences(TCustomGeoPoint* OldPoint, TCustomGeoPoint* NewPoint);

    std::string Filename;  // the file last loaded or saved; empty for a new book

    // Whether the book changed since it was created, loaded or saved. Every
    // road that changes the book (the window, the automation objects, the
    // plug-ins) sets it here, and a change reaches the editor window, whose
    // caption shows the mark.
    bool GetModified() const { return FModified; }
    void SetModified(bool Value);

    std::string MapName;   // the name in a host map; cleared by file saves and stream loads

    // Writes the book record of the file: the traverses, LastId and the axes.
    void SaveToStream(TStream& Stream) const;
    // Reads a book record into a new book, resolves its stored references
    // and only then takes it over, so that a failed load leaves this book as
    // it was. Afterwards LastId is at least the highest Id in the book.
    void LoadFromStream(TStream& Stream);
    // Saves the book under FileName (Filename when empty, asked for when that
    // is empty too): written to a temporary file ".v~~" and flushed, the
    // previous file kept as ".vg~", then put in place by one rename, so the
    // name holds the old book or the new one at every moment. A failure
    // raises an error, leaves the file as it was and the book modified.
    void SaveToFile(const std::string& FileName = "");
    // Loads the book from FileName (chosen as for saving); a failed load
    // leaves the book as it was.
    void LoadFromFile(const std::string& FileName = "");

    // Fills Nodes with the points that may be referred to from the place
    // Options describes, traverse by traverse, for point-picking dialogs.
    void FillPointTree(TPointTreeNodes& Nodes, const TPointTreeOptions& Options);

private:
    // Turns the identifiers stored for the references of every traverse
    // into pointers, in two phases: traverse links only among traverse
    // points, then survey stations and range links among all points.
    // Returns the highest identifier of the book's points (0 when none is
    // higher).
    int32_t ResolveStoredLinks();
    // Takes the traverses of Source over, which then belong to this book.
    void TakeTraversesFrom(TGeodesyBook& Source);
    // Makes the traverses of Source, their surveys and additional points
    // refer to this book.
    void AdoptFieldTraverses(TGeodesyBook& Source);
    // Tells the observers that every traverse is about to be freed.
    void NotifyFieldTraversesClearing();

    std::vector<TGeodesyBookObserver*> FObservers;
    bool FModified = false;
    // The index of what depends on each point while a scope is open on the
    // book (book_dependents.h); nullptr otherwise.
    friend class TDependentsScope;
    TBookDependents* FDependents = nullptr;
};
