#pragma once
// The program's help: requests on the application's help file, carried out
// by the platform's help viewer. Every request but closing checks the help
// file first; whether a viewer exists is asked once per run, at the first
// request that gets past those checks.
//
// On Linux the topic, contents and index requests open the help file in
// the viewer, the text pop-up shows its text as a hint at its point, and
// the context-menu and control help requests have no counterpart and do
// nothing. Viewer windows belong to the user's own viewer program and stay
// open when the program asks to close them.

#include "platform/drawing/point_rect.h"

#include <string>

// What a request passes on: the topic or keyword text and, for a text
// pop-up, the screen point it shows at.
struct THtmlHelpData {
    std::string Text;
    TPoint Position;
};

// Checks the application's help file: raises Exception "Файл справки не
// задан. Вызов справки не возможен." when none is set, and
// HelpFileMissingMessage followed by "\r\r(", the path and ")" when it is
// not there. The first request that passes looks for a viewer.
void HtmlHelpLoad();

// HtmlHelpLoad, then whether a viewer was found.
bool HtmlHelpAvailable();

// HtmlHelpLoad, then carries out Command (an HH_ command of
// platform/system/html_help.h) with Data: 1 when it was carried out, 0 without a
// viewer and for the commands that have no counterpart here.
int HtmlHelpCall(unsigned Command, const THtmlHelpData& Data = {});

// The requests, each through HtmlHelpCall.
void HtmlHelpShowTopic(const std::string& Topic);
void HtmlHelpDisplay(const THtmlHelpData& Data);
void HtmlHelpShowContents(const THtmlHelpData& Data = {});
void HtmlHelpShowIndex(const std::string& Keyword);
void HtmlHelpShowPopup(TPoint Position, const std::string& Text);
void HtmlHelpContextMenu();
void HtmlHelpWMHelp(const THtmlHelpData& Data = {});

// Asks the viewer to close its windows; only when a viewer was found, and
// without checking or looking for anything.
void HtmlHelpCloseAll();

// The end of a run: forgets the viewer lookup, so the next request looks
// again.
void HtmlHelpUnload();
