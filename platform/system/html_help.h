#pragma once
// HTML help: topics of a compiled help file (.chm) open in an installed CHM
// viewer, a separate program, so asking for help never blocks. Where no
// viewer is installed the user is told that help is not available.
//
// A topic reads "Name.chm::/page.htm[#anchor]"; the part before "::" only
// names the book, the file opened is the caller's help file.

#include <cstdint>
#include <functional>
#include <string>

// The help commands a form's or the application's help handler is asked
// for, with their 32-bit Data. F1 asks for HELP_CONTEXT with Data 0; the
// topic comes from the active form.
enum TFormHelpCommand : uint16_t {
    HELP_CONTEXT = 1,
    HELP_QUIT = 2,
    HELP_CONTENTS = 3,
    HELP_CONTEXTPOPUP = 8,
    HELP_CONTEXTMENU = 10,
    HELP_FINDER = 11,
    HELP_WM_HELP = 12,
    HELP_SETPOPUP_POS = 13,
    HELP_KEY = 257,
    HELP_COMMAND = 258,
};

// A help handler: true when it dealt with Command; it clears CallHelp to
// keep any other help from running.
using THelpEvent = std::function<bool(uint16_t Command, uint32_t Data, bool& CallHelp)>;

// A text that a help request's Data names (a topic, an index keyword, a
// pop-up text) travels as an id of a table of live texts: AddHelpText
// keeps Text and returns its id, HelpText gives it back (empty for 0 and
// for ids of no live text), RemoveHelpText forgets it.
uint32_t AddHelpText(std::string Text);
std::string HelpText(uint32_t Data);
void RemoveHelpText(uint32_t Id);

// The help commands the program uses.
enum THtmlHelpCommand : unsigned {
    HH_DISPLAY_TOPIC = 0,
    HH_DISPLAY_TOC = 1,
    HH_DISPLAY_INDEX = 2,
    HH_DISPLAY_TEXT_POPUP = 14,
    HH_TP_HELP_CONTEXTMENU = 16,
    HH_TP_HELP_WM_HELP = 17,
    HH_CLOSE_ALL = 18,
};

// The message of a help file that is not there.
inline constexpr const char* HelpFileMissingMessage = "Переустановите систему, т.к. файл справки недоступен";

// Carries out Command on HelpFile with Topic (the page for
// HH_DISPLAY_TOPIC, else unused); true when a viewer was started. Showing
// commands raise Exception with HelpFileMissingMessage when HelpFile is not
// an existing file; the viewer runs detached. HH_CLOSE_ALL and the text
// pop-up do nothing: the viewer is the user's own window.
bool HtmlHelp(const std::string& HelpFile, unsigned Command, const std::string& Topic = {});

// Whether a viewer can be started: the viewer hook is set or a known CHM
// viewer is installed. Asked without starting anything.
bool HelpViewerAvailable();

// The help file of a program or library in Folder: the first existing of
// ../Help/KelvoSurvey/KelvoSurvey.chm, ../Help/KelvoSurvey.chm and
// KelvoSurvey.chm relative to Folder, as a normalised full path; the last
// when none exists.
std::string FindHelpFile(const std::string& Folder);

// The page of Topic: "KelvoSurvey.chm::/Chapter3-3.htm#a" gives
// "Chapter3-3.htm#a"; a topic without "::/" is its own page.
std::string HelpTopicPage(const std::string& Topic);

// Replaces the start of the viewer (File, Page); true when a viewer was
// started. An empty hook restores the search for an installed viewer.
// Returns the previous hook.
using THelpViewerHook = std::function<bool(const std::string& File, const std::string& Page)>;
THelpViewerHook SetHelpViewerHook(THelpViewerHook Hook);
