#include "plugin-import/plugin_help.h"

#include "platform/html_help.h"

#include <filesystem>

namespace {

std::string& HelpFile()
{
    static std::string file;
    return file;
}

// Whether help was shown, so that quitting has windows to close.
bool& HelpUsed()
{
    static bool used = false;
    return used;
}

void ShowHelp(unsigned Command, const std::string& Topic)
{
    HelpUsed() = true;
    HtmlHelp(HelpFile(), Command, Topic);
}

} // namespace

const std::string& PluginHelpFile() { return HelpFile(); }

void SetPluginHelpFile(std::string file) { HelpFile() = std::move(file); }

std::string FindPluginHelpFile(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::string file;
    for (const char* candidate : {"../Help/KelvoSurvey/KelvoSurvey.chm", "../Help/KelvoSurvey.chm", "KelvoSurvey.chm"}) {
        file = fs::absolute(fs::path(folder) / candidate).lexically_normal().string();
        std::error_code error;
        if (fs::exists(file, error))
            break;
    }
    return file;
}

bool PluginFormHelp(unsigned command, const std::string& data, const std::string& contextTopic, bool& callHelp)
{
    callHelp = false;
    switch (command) {
    case HELP_CONTEXT:
    case HELP_COMMAND: ShowHelp(HH_DISPLAY_TOPIC, contextTopic); break;
    case HELP_QUIT:
        if (HelpUsed())
            HtmlHelp(HelpFile(), HH_CLOSE_ALL);
        break;
    case HELP_CONTENTS: ShowHelp(HH_DISPLAY_TOC, data); break;
    case HELP_CONTEXTMENU: ShowHelp(HH_TP_HELP_CONTEXTMENU, {}); break;
    case HELP_FINDER: ShowHelp(HH_DISPLAY_TOPIC, data); break;
    case HELP_WM_HELP: ShowHelp(HH_TP_HELP_WM_HELP, data); break;
    case HELP_KEY: ShowHelp(HH_DISPLAY_INDEX, data); break;
    default: break;
    }
    return true;
}
