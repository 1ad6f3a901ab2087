#pragma once
// The plug-in's help: its own help file, found beside the library when it
// is initialised, and the help handler its two dialogs share.

#include <string>

// The help commands a form's help handler is asked for.
enum TFormHelpCommand : unsigned {
    HELP_CONTEXT = 1,
    HELP_QUIT = 2,
    HELP_CONTENTS = 3,
    HELP_CONTEXTMENU = 10,
    HELP_FINDER = 11,
    HELP_WM_HELP = 12,
    HELP_KEY = 257,
    HELP_COMMAND = 258,
};

const std::string& PluginHelpFile();
void SetPluginHelpFile(std::string File);

// The help file for a library in Folder: the first existing of
// ../Help/KelvoSurvey/KelvoSurvey.chm, ../Help/KelvoSurvey.chm and
// KelvoSurvey.chm relative to Folder, as a normalised full path; the last
// when none exists.
std::string FindPluginHelpFile(const std::string& Folder);

// A form's help request: Command with Data through the HTML help over the
// plug-in's help file, ContextTopic for the context and command requests.
// Always handled (true, CallHelp false), so no other help runs.
bool PluginFormHelp(unsigned Command, const std::string& Data, const std::string& ContextTopic, bool& CallHelp);
