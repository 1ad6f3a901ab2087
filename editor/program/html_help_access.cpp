/*
 * Routes the program's help requests to the platform viewer. Every request goes through
 * HtmlHelpCall, which first runs HtmlHelpLoad to check the application's help file and, at the
 * first check that passes, asks once whether a viewer exists. That answer lives in one
 * function-local record until HtmlHelpUnload resets it. Invoke then maps each command: a text
 * pop-up becomes a hint, the two help-menu commands do nothing, and the rest go to the viewer with
 * the help file.
 */
#include "editor/program/html_help_access.h"

#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/forms/hints.h"
#include "platform/system/html_help.h"

#include <filesystem>

namespace {

// What the run knows of the viewer.
struct TViewerLookup {
    // Set once the viewer has been asked about, so later requests reuse Available instead of
    // asking again.
    bool Attempted = false;
    bool Available = false;
};

TViewerLookup& Lookup()
{
    static TViewerLookup lookup;
    return lookup;
}

// Without an application object the file is empty, and HtmlHelpLoad then raises its "not set"
// error.
std::string HelpFile() { return Application() ? Application()->HelpFile : std::string(); }

// Carries out Command without any check.
int Invoke(unsigned command, const THtmlHelpData& data)
{
    switch (command) {
    case HH_DISPLAY_TEXT_POPUP: ShowHintAt(data.Position, data.Text); return 1;
    case HH_TP_HELP_CONTEXTMENU:
    case HH_TP_HELP_WM_HELP: return 0;
    // A successful viewer call gives 1, a failed one 0.
    default: return HtmlHelp(HelpFile(), command, data.Text) ? 1 : 0;
    }
}

} // namespace

void HtmlHelpLoad()
{
    const std::string file = HelpFile();
    if (file.empty())
        throw Exception("Файл справки не задан. Вызов справки не возможен.");
    std::error_code error;
    // The error_code overload keeps a path that cannot be examined from throwing; it simply counts
    // as missing.
    if (!std::filesystem::is_regular_file(file, error))
        throw Exception(std::string(HelpFileMissingMessage) + "\r\r(" + file + ")");
    TViewerLookup& lookup = Lookup();
    // The file is checked on every request, but the viewer only on the first one that gets this
    // far.
    if (lookup.Attempted)
        return;
    lookup.Attempted = true;
    lookup.Available = HelpViewerAvailable();
}

bool HtmlHelpAvailable()
{
    HtmlHelpLoad();
    return Lookup().Available;
}

int HtmlHelpCall(unsigned command, const THtmlHelpData& data)
{
    HtmlHelpLoad();
    return Lookup().Available ? Invoke(command, data) : 0;
}

void HtmlHelpShowTopic(const std::string& topic) { HtmlHelpCall(HH_DISPLAY_TOPIC, {topic, {}}); }

void HtmlHelpDisplay(const THtmlHelpData& data) { HtmlHelpCall(HH_DISPLAY_TOPIC, data); }

void HtmlHelpShowContents(const THtmlHelpData& data) { HtmlHelpCall(HH_DISPLAY_TOC, data); }

void HtmlHelpShowIndex(const std::string& keyword) { HtmlHelpCall(HH_DISPLAY_INDEX, {keyword, {}}); }

void HtmlHelpShowPopup(TPoint position, const std::string& text)
{
    HtmlHelpCall(HH_DISPLAY_TEXT_POPUP, {text, position});
}

void HtmlHelpContextMenu() { HtmlHelpCall(HH_TP_HELP_CONTEXTMENU); }

void HtmlHelpWMHelp(const THtmlHelpData& data) { HtmlHelpCall(HH_TP_HELP_WM_HELP, data); }

void HtmlHelpCloseAll()
{
    // Calls Invoke directly, so a missing help file raises nothing here; before any lookup
    // Available is false and nothing is closed.
    if (Lookup().Available)
        Invoke(HH_CLOSE_ALL, {});
}

void HtmlHelpUnload() { Lookup() = {}; }
