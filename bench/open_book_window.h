#pragma once
// The book window opened by the program's adapter on a book, its settings
// in a scratch folder, closed again at the end of the scope; and the same
// window at a user's working size.

#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "large_book.h"
#include "offscreen_application.h"
#include "platform/system/application.h"
#include "platform/system/registry.h"
#include "survey/geodesy_book.h"

#include <memory>
#include <optional>

class TBenchBookWindow {
public:
    explicit TBenchBookWindow(std::unique_ptr<TGeodesyBook> Book)
    {
        EnsureApplication();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Folder.File("user.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Folder.File("machine.ini"));
        GeodesyAdapter = std::make_shared<TGeodesyAdapter>();
        GeodesyAdapter->OpenEditor(std::move(Book), false, true, true);
    }
    ~TBenchBookWindow()
    {
        delete GeodesyBookForm;
        GeodesyAdapter.reset();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
    }
    TBenchBookWindow(const TBenchBookWindow&) = delete;
    TBenchBookWindow& operator=(const TBenchBookWindow&) = delete;
    TGeodesyBookForm& Form() { return *GeodesyBookForm; }

private:
    large_book::TScratchFolder Folder;
};

// The book window at 1280x800, as a user works in it; its book is left
// unmodified when it closes, so that closing asks nothing.
class TWorkingBookWindow {
public:
    explicit TWorkingBookWindow(std::unique_ptr<TGeodesyBook> Book)
        : Window(std::move(Book))
    {
        Form().SetBounds(0, 0, 1280, 800);
        Application()->ProcessMessages();
    }
    ~TWorkingBookWindow() { Form().GeodesyBook->SetModified(false); }
    TGeodesyBookForm& Form() { return Window.Form(); }

private:
    TBenchBookWindow Window;
};
