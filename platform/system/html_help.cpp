/*
 * Opens compiled help files by starting an external CHM viewer as a detached process, or by
 * calling a replaceable hook in its place, after checking that the file exists. A table of live
 * strings turns help texts into 32-bit ids that help requests can carry. The help file is searched
 * for in a few places relative to a folder, and a topic is cut down to its page before the viewer
 * gets it.
 */
#include "platform/system/html_help.h"

#include "platform/system/exceptions.h"
#include "platform/system/live_object_table.h"
#include "platform/forms/message_dialogs.h"

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

namespace {

THelpViewerHook& ViewerHook()
{
    // One hook is shared by StartViewer, HelpViewerAvailable and SetHelpViewerHook; it is empty
    // until a hook is set.
    static THelpViewerHook hook;
    return hook;
}

// The CHM viewers known to take a file on their command line, in the order
// they are tried.
constexpr const char* Viewers[] = {"xchm", "kchmviewer", "chmsee"};

// Starts the first installed CHM viewer on File; false when there is none.
bool StartViewer(const std::string& File, const std::string& Page)
{
    if (ViewerHook())
        return ViewerHook()(File, Page);
    for (const char* viewer : Viewers) {
        const QString program = QStandardPaths::findExecutable(viewer);
        if (program.isEmpty())
            continue;
        QStringList arguments{QString::fromStdString(File)};
        // Only kchmviewer is given the page, as -showPage before the file; the other viewers get
        // the file alone and open at its start.
        if (std::string(viewer) == "kchmviewer" && !Page.empty())
            arguments = {"-showPage", QString::fromStdString(Page), QString::fromStdString(File)};
        // When an installed viewer fails to start, the next one in the list is tried.
        if (QProcess::startDetached(program, arguments))
            return true;
    }
    return false;
}

TLiveObjectTable<std::string>& HelpTexts()
{
    static TLiveObjectTable<std::string> texts;
    return texts;
}

} // namespace

uint32_t AddHelpText(std::string text) { return HelpTexts().Add(std::make_unique<std::string>(std::move(text))); }

std::string HelpText(uint32_t data)
{
    const std::string* text = HelpTexts().Find(data);
    return text ? *text : std::string();
}

void RemoveHelpText(uint32_t id) { HelpTexts().Remove(id); }

std::string FindHelpFile(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::string file;
    for (const char* candidate : {"../Help/KelvoSurvey/KelvoSurvey.chm", "../Help/KelvoSurvey.chm", "KelvoSurvey.chm"}) {
        file = fs::absolute(fs::path(folder) / candidate).lexically_normal().string();
        std::error_code error;
        // The error_code overload keeps an unreadable path from throwing; such a path counts as
        // absent. When no candidate exists, the loop ends with the last one still in file.
        if (fs::exists(file, error))
            break;
    }
    return file;
}

std::string HelpTopicPage(const std::string& topic)
{
    const size_t separator = topic.find("::/");
    // For "a.chm::/b.htm" the separator is at 5, and the page starts 3 characters later, at 8,
    // giving "b.htm".
    return separator == std::string::npos ? topic : topic.substr(separator + 3);
}

bool HtmlHelp(const std::string& helpFile, unsigned command, const std::string& topic)
{
    std::string page;
    switch (command) {
    case HH_DISPLAY_TOPIC: page = HelpTopicPage(topic); break;
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
    case HH_TP_HELP_CONTEXTMENU:
    case HH_TP_HELP_WM_HELP: break;
    // Unknown commands, HH_CLOSE_ALL and the text pop-up return false before the file check, so
    // they never raise.
    default: return false;
    }
    std::error_code error;
    if (helpFile.empty() || !std::filesystem::is_regular_file(helpFile, error))
        throw Exception(HelpFileMissingMessage);
    if (StartViewer(helpFile, page))
        return true;
    ShowMessage("Справка недоступна: не установлена программа просмотра файлов справки (CHM)");
    return false;
}

bool HelpViewerAvailable()
{
    if (ViewerHook())
        return true;
    for (const char* viewer : Viewers)
        if (!QStandardPaths::findExecutable(viewer).isEmpty())
            return true;
    return false;
}

THelpViewerHook SetHelpViewerHook(THelpViewerHook hook)
{
    THelpViewerHook previous = std::move(ViewerHook());
    ViewerHook() = std::move(hook);
    return previous;
}
