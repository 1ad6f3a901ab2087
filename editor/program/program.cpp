#include "editor/program/program.h"

#include "containers/container.h"
#include "controls/windows/flat_menus.h"
#include "controls/windows/form_centring.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/windows/progress_abort_form.h"
#include "foundation/automation/automation_factories.h"
#include "foundation/cursors/cursors.h"
#include "editor/window/book_window_hooks.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/program/html_help_access.h"
#include "editor/dialogs/progress_window.h"
#include "editor/window/survey_editor_object.h"
#include "platform/system/html_help.h"
#include "platform/forms/menus.h"
#include "platform/system/qt_translation.h"
#include "platform/system/system_info.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "survey/automation/geodesy_factories.h"
#include "platform/system/application.h"
#include "platform/text/text_case.h"
#include "survey/geodesy_book.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool IsBookFile(const std::string& Argument)
{
    return AnsiLowerCase(std::filesystem::path(Argument).extension().string()) == ".vgb";
}

// Opens the book named on the command line as the Open command does (the
// plan zoomed to it, the recent list updated, the book worked out at the
// settings in force); a failed load leaves the new book and is reported.
void LoadBookArgument(TGeodesyBookForm& Form, const std::string& FileName)
{
    try {
        Form.LoadBook(FileName, nullptr, false);
    } catch (const std::exception& e) {
        Application()->HandleException(e);
    }
}

// The controls that only a host map can serve; a window without a host
// has no use for them.
constexpr const char* HostOnlyControls[] = {
    "ToolButtonWindowDocking", "ToolButtonPlaceSeparator", "ToolButtonPlaceSurveyPoints", "ToolButtonTrackLine",
    "ToolButtonTrackPolyline", "ToolButtonTrackLines",     "ToolButtonTrackPolygon",      "ToolButtonFromFeatures",
    "MenuItemPlaceSeparator",  "MenuItemPlaceSurveyPoints", "MenuItemTrackLine",          "MenuItemTrackPolyline",
    "MenuItemTrackLines",      "MenuItemTrackPolygon",      "MenuItemFromMap",            "MenuItemFromFeatures",
    "MenuItemPlaceSeparator_", "MenuItemPlaceSurveyPoints_", "MenuItemTrackLine_",        "MenuItemTrackPolyline_",
    "MenuItemTrackLines_",     "MenuItemTrackPolygon_",     "MenuItemFromMap_",           "MenuItemFromFeatures_",
};

// A control showing an action follows every change of it, its visibility
// too: a hidden one lets go of its action so that it stays hidden.
void HideHostOnlyControls(TGeodesyBookForm& Form)
{
    for (const char* name : HostOnlyControls) {
        TComponent* component = Form.FindComponent(name);
        if (auto* button = dynamic_cast<TToolButton*>(component))
            button->SetAction(nullptr);
        if (auto* control = dynamic_cast<TControl*>(component)) {
            control->SetVisible(false);
        } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
            item->SetAction(nullptr);
            item->SetVisible(false);
        }
    }
}

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return true;
    return false;
}

} // namespace

void StartProgram(const std::vector<std::string>& Arguments)
{
    // What the program's parts set up before anything else: Qt's own
    // dialogs in Russian, cursors before any window, the automation classes,
    // the grids' column layouts, and the hooks through which the lower
    // layers reach menus, form placement, the Escape question and the book
    // window.
    InstallQtTranslation();
    RegisterProgramCursors();
    RegisterGeometryFactories();
    SurveyEditorFactoryRegistration() = RegisterSurveyEditorFactory;
    RegisterGeodesyFactories();
    StationColumnLayouts = DefaultStationColumnLayouts;
    SurveyPointColumnLayouts = DefaultSurveyPointColumnLayouts;
    InstallFlatMenus();
    InstallFormCentring();
    InstallProgressAbortForm();
    InstallSurveyEditorHooks(&BookWindowHooks());

    TApplication& application = *Application();
    application.Title = "KelvoSurvey 2";
    application.HelpFile = FindHelpFile(ProgramFolder());
    GeodesyAdapterFactory() = CreateGeodesyAdapter;
    // The automation server's command-line switches have no counterpart
    // here: automation clients live in this process only.
    ImageResources();
    GeodesyAdapter = std::make_shared<TGeodesyAdapter>();
    if (GeodesyBookForm == nullptr)
        application.CreateForm<TGeodesyBookForm>();
    GeodesyBookForm->SetCaption(application.Title);
    HideHostOnlyControls(*GeodesyBookForm);
    // The stand-alone window is an ordinary top-level window.
    GeodesyBookForm->SetFormStyle(fsNormal);
    GeodesyBookForm->DockSite = false;
    GeodesyBookForm->DragKind = dkDrag;
    GeodesyBookForm->DragMode = dmManual;
    InstallProgressHooks();
    GeodesyAdapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
    for (const std::string& argument : Arguments)
        if (IsBookFile(argument)) {
            LoadBookArgument(*GeodesyBookForm, argument);
            break;
        }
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
    StartProgram(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    // For tests of the built program: KELVO_QUIT_AFTER_MS closes the main
    // window that many milliseconds after start.
    TTimer quitTimer(nullptr);
    if (const char* after = std::getenv("KELVO_QUIT_AFTER_MS")) {
        quitTimer.SetInterval(std::max(std::atoi(after), 1));
        quitTimer.OnTimer = [&quitTimer](TObject*) {
            quitTimer.SetEnabled(false);
            if (GeodesyBookForm)
                GeodesyBookForm->Close();
        };
        quitTimer.SetEnabled(true);
    }
    application.Run();
    GeodesyAdapter.reset();
    InstallSurveyEditorHooks(nullptr);
    HtmlHelpUnload();
    return 0;
}
