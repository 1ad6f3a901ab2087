/*
 * Maps the application's help commands onto the HTML help calls. A command's text is read from its
 * data, and the popup position set by HELP_SETPOPUP_POS is kept for later popups.
 */
#include "editor/program/application_help.h"

#include "editor/program/context_help.h"
#include "editor/program/html_help_access.h"
#include "platform/system/html_help.h"
#include "platform/forms/message_dialogs.h"

bool AnswerHelpRequest(uint16_t command, uint32_t data, bool& callHelp,
                       const std::function<std::string()>& contextTopic)
{
    // The platform's own help is held back on every path, even when the answer is false.
    callHelp = false;
    // Closing help needs no help system, so HELP_QUIT skips the check.
    if (command != HELP_QUIT && !HtmlHelpAvailable()) {
        MessageDlg("Справочная система не установлена", mtError, mbOK);
        return false;
    }
    switch (command) {
    case HELP_CONTEXT:
    case HELP_COMMAND:
        // An empty topic shows nothing, yet the answer is still true.
        if (const std::string topic = contextTopic(); !topic.empty())
            HtmlHelpShowTopic(topic);
        break;
    case HELP_QUIT: HtmlHelpCloseAll(); break;
    case HELP_CONTENTS: HtmlHelpShowContents({HelpText(data), {}}); break;
    case HELP_CONTEXTPOPUP: HtmlHelpShowPopup(HelpPopupPosition, HelpText(data)); break;
    case HELP_CONTEXTMENU: HtmlHelpContextMenu(); break;
    case HELP_FINDER: HtmlHelpDisplay({HelpText(data), {}}); break;
    case HELP_WM_HELP: HtmlHelpWMHelp({HelpText(data), {}}); break;
    case HELP_SETPOPUP_POS: HelpPopupPosition = HelpPopupPositionFromData(data); break;
    case HELP_KEY: HtmlHelpShowIndex(HelpText(data)); break;
    default: break;
    }
    return true;
}
