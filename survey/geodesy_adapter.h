#pragma once
// TGeodesyAdapterBase: the object through which the survey-book window meets a
// host map. It belongs to the editor, which derives the real adapter (in the
// stand-alone program one whose host operations do nothing) and sets the
// factory hook at start-up; the survey model only declares what the book's
// automation object needs of it to open a book in the window. Until the hook
// is set, no window can be opened from here.
//
// Adapters are shared: the window keeps the one it was handed, and the
// book's automation object keeps the same one for its later openings.

#include "platform/com/com_ptr.h"

#include <functional>
#include <memory>

class ISurveyEditor;
class TGeodesyBook;

class TGeodesyAdapterBase : public std::enable_shared_from_this<TGeodesyAdapterBase> {
public:
    virtual ~TGeodesyAdapterBase();

    // Shows Book in the survey-book window, made first when there is none
    // (without OwnMenu a sizeable tool window without a main menu). The
    // window takes Book over (a book a client created comes with
    // TakeOverClientBook; the window's previous book is freed unless it is
    // Book itself), starts a new book when NewIfEmpty is set and Book has no
    // traverse, takes this adapter as its own, refreshes its pages from the
    // book, focuses its traverse list and shows itself; modally when Modal
    // is set, and then returns once the user has closed it. Returns the
    // window's automation interface. Failures propagate.
    virtual ComPtr<ISurveyEditor> OpenEditor(TGeodesyBook& Book, bool Modal, bool NewIfEmpty, bool OwnMenu) = 0;
};

// Makes a new adapter.
using TGeodesyAdapterFactory = std::function<std::shared_ptr<TGeodesyAdapterBase>()>;

// The hook that makes adapters; empty until the program sets it.
TGeodesyAdapterFactory& GeodesyAdapterFactory();
