/*
 * Starts the stand-alone editor. ProgramMain checks for a display, makes the application and
 * passes the arguments after the program path to StartProgram before the message loop.
 * StartProgram installs the survey hooks and the adapter factory, makes the adapter and the main
 * window and opens an empty book. It then loads into that book the first argument ending in .vgb.
 * After the loop the adapter is released and the hooks removed, the reverse of the order they were
 * installed in.
 */
#include "editor/program.h"

#include "containers/container.h"
#include "editor/book_window_hooks.h"
#include "editor/geodesy_adapter.h"
#include "editor/geodesy_book_form.h"
#include "platform/application.h"
#include "platform/text_case.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool IsBookFile(const std::string& Argument)
{
    // The extension is compared in lower case, so "BOOK.VGB" matches.
    return AnsiLowerCase(std::filesystem::path(Argument).extension().string()) == ".vgb";
}

// Reads the book named on the command line into the window's book and
// recalculates it from its first traverse on; a failed load leaves the
// book as it was and is reported.
void LoadBookArgument(TGeodesyBookForm& Form, const std::string& FileName)
{
    TGeodesyBook& book = *Form.GeodesyBook;
    try {
        book.LoadFromFile(FileName);
        if (book.GetFieldTraverseCount() > 0) {
            TFieldTraverse* first = book.GetFieldTraverse(0);
            first->Recalculate(first->GetStation(0));
        }
    } catch (const std::exception& e) {
        Application()->HandleException(e);
        return;
    }
    // The container takes the book's axes only after a load that succeeded.
    Form.SelfContainer->SetSystemAxes(book.SystemAxes);
    Form.SelfContainer->SetSystemAxesRotation(book.SystemAxesRotation);
    Form.RefreshBook();
}

bool HasDisplay()
{
    // Any one of these variables with a non-empty value counts as a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return true;
    return false;
}

} // namespace

void StartProgram(const std::vector<std::string>& Arguments)
{
    InstallSurveyEditorHooks(&BookWindowHooks());
    GeodesyAdapterFactory() = CreateGeodesyAdapter;
    GeodesyAdapter = std::make_shared<TGeodesyAdapter>();
    if (GeodesyBookForm == nullptr)
        Application()->CreateForm<TGeodesyBookForm>();
    // The stand-alone window is an ordinary top-level window.
    GeodesyBookForm->SetFormStyle(fsNormal);
    GeodesyBookForm->DockSite = false;
    GeodesyAdapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
    for (const std::string& argument : Arguments)
        if (IsBookFile(argument)) {
            LoadBookArgument(*GeodesyBookForm, argument);
            break;
        }
    // The window starts unmodified whether or not a book was loaded.
    GeodesyBookForm->SetModified(false);
    GeodesyBookForm->UpdateCaption();
}

int ProgramMain(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fputs("KelvoSurvey: нужен графический дисплей (DISPLAY или WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    TApplication application(argc, argv);
    // The program path is skipped: argc 3 passes argv[1] and argv[2], and argc 0 passes nothing.
    StartProgram(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    application.Run();
    // The adapter is released before the hooks are removed.
    GeodesyAdapter.reset();
    InstallSurveyEditorHooks(nullptr);
    return 0;
}
