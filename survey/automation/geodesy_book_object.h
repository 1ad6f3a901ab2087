#pragma once
// TCGeodesyBook: the automation object of a survey book (IGeodesyBook),
// where every client starts. A client either creates a new, empty book
// through the coclass GeodesyBook or receives the book the editor window
// shows, and reaches every traverse and point from here.
//
// Ownership: a book a client created belongs to its automation object and
// is freed with it, until the editor window takes it over (through
// TakeOverClientBook, when OpenEditor hands it to the window); from then on
// the window frees it, and this object is detached once it has. The object
// made for an existing book never owns it.
//
// Of the members here only AddFieldTraverse, DeleteFieldTraverse,
// RemoveFieldTraverse and the Modified put change the book's modified flag
// (a save or a load clears it), and only OpenEditor touches the window.

#include "survey/automation/model_auto_object.h"
#include "survey/geodesy_book.h"
#include "typelib/book_interface.h"

#include <memory>

class TGeodesyAdapterBase;

class TCGeodesyBook final : public TModelAutoObject<IGeodesyBook, TGeodesyBook> {
public:
    // A client's object: a new empty book of its own (no traverses, axes
    // X up and Y right, no file name), which hands out this object.
    TCGeodesyBook();
    // The object of Book, an existing book owned elsewhere.
    explicit TCGeodesyBook(TGeodesyBook* Book);

    // Save to, respectively load from, the file Filename (the book's own
    // file name when empty, a file dialog when that is empty too). A
    // cancelled dialog is no failure. A load reads into a new book and takes
    // it over only when the whole file was read, so a bad file leaves the
    // book as it was.
    HRESULT SaveToFile(const WideString& Filename) override;
    HRESULT LoadFromFile(const WideString& Filename) override;
    // Recalculates the book and shows it in the editor window through the
    // adapter (made once by the hook GeodesyAdapterFactory and kept),
    // modally when Modal is set; the result is the window's interface.
    // Nil with success when the hook is not set or the object is detached;
    // a failure to recalculate or to open fails the member.
    HRESULT OpenEditor(WordBool Modal, ISurveyEditor** Value) override;
    HRESULT Get_FieldTraverseCount(int32_t* Value) override;
    // Traverse Index's object; the list-index error outside the list.
    HRESULT Get_FieldTraverses(int32_t Index, IFieldTraverse** Value) override;
    // The first traverse whose name equals Name, both upper-cased and
    // trimmed of blanks and control characters; nil when none.
    HRESULT FieldTraverseByName(const WideString& Name, IFieldTraverse** Value) override;
    // Appends a new traverse ("Ход № " and its number), dated today; sets
    // the modified flag. Nothing is recalculated.
    HRESULT AddFieldTraverse(IFieldTraverse** Value) override;
    // Removes every reference to the traverse's points from the book, then
    // deletes it (TGeodesyBook::DeleteFieldTraverse); sets the modified
    // flag.
    HRESULT DeleteFieldTraverse(int32_t Index) override;
    // As DeleteFieldTraverse for the traverse FieldTraverse names when it is
    // one of this book's; nothing is removed for a traverse of another
    // book, yet the modified flag is set all the same.
    HRESULT RemoveFieldTraverse(IFieldTraverse* FieldTraverse) override;
    HRESULT Get_Modified(WordBool* Value) override;
    // Stores the flag; the window's caption is not rebuilt.
    HRESULT Set_Modified(WordBool Value) override;
    HRESULT Get_Filename(WideString* Value) override;
    // Recalculates the first traverse from its first station, and with it
    // every later one; nothing for a book without traverses.
    HRESULT Recalculate() override;
    HRESULT Get_Handle(OLE_HANDLE* Value) override;

    // Hands this object's own book to the caller (the window taking it
    // over); null when the object owns no book.
    std::unique_ptr<TGeodesyBook> ReleaseBook();

private:
    std::unique_ptr<TGeodesyBook> FOwnBook;  // a client's book not yet taken over
    std::shared_ptr<TGeodesyAdapterBase> FAdapter;
};

// How the editor window takes over a book that a client created: the book,
// now the caller's to free, when Book still belongs to its automation object;
// null for a book owned elsewhere.
std::unique_ptr<TGeodesyBook> TakeOverClientBook(TGeodesyBook& Book);
