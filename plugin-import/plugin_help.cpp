/*
 * Keeps the plug-in's help file name in a function-local static and turns a form's help commands
 * into HTML help calls on that file. ShowHelp marks help as used, so a quit request closes HTML
 * help windows only after some help was shown.
 */
#include "plugin-import/plugin_help.h"

#include "platform/system/html_help.h"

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

bool PluginFormHelp(uint16_t command, uint32_t data, const std::string& contextTopic, bool& callHelp)
{
    callHelp = false;
    // Looked up for every command, though only some of the cases below use it.
    const std::string text = HelpText(data);
    switch (command) {
    case HELP_CONTEXT:
    case HELP_COMMAND: ShowHelp(HH_DISPLAY_TOPIC, contextTopic); break;
    case HELP_QUIT:
        if (HelpUsed())
            HtmlHelp(HelpFile(), HH_CLOSE_ALL);
        break;
    case HELP_CONTENTS: ShowHelp(HH_DISPLAY_TOC, text); break;
    case HELP_CONTEXTMENU: ShowHelp(HH_TP_HELP_CONTEXTMENU, {}); break;
    case HELP_FINDER: ShowHelp(HH_DISPLAY_TOPIC, text); break;
    case HELP_WM_HELP: ShowHelp(HH_TP_HELP_WM_HELP, text); break;
    case HELP_KEY: ShowHelp(HH_DISPLAY_INDEX, text); break;
    default: break;
    }
    return true;
}
