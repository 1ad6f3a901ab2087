// The book window's answer to help requests: the command map over the help
// file's requests, the message when help cannot be used, and closing help
// without a help file.

#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"

#include "editor/program/application_help.h"
#include "editor/program/context_help.h"
#include "editor/program/html_help_access.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/system/html_help.h"

#include <QApplication>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each test is a fresh run with a help file in the scratch folder, no
// viewer on the search path and none looked for yet.
class ApplicationHelp : public ScratchFolderTest {
protected:
    // Unloading help before the search path is narrowed to the scratch folder means no earlier
    // lookup carries over, so a viewer is only present when a test installs the hook.
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        HtmlHelpUnload();
        if (const char* path = std::getenv("PATH"))
            SavedPath = path;
        ::setenv("PATH", Dir.c_str(), 1);
        // The help file must exist on disk: the last test deletes it to reach the missing-file
        // message, while quitting help still succeeds.
        std::ofstream(Path("KelvoSurvey.chm")) << "chm";
        Application()->HelpFile = Path("KelvoSurvey.chm");
    }
    void TearDown() override
    {
        // Clearing the hook keeps the next test from starting with a recording viewer, which the
        // viewer-less test relies on to reach its error message.
        SetHelpViewerHook({});
        Application()->HelpFile.clear();
        HtmlHelpUnload();
        // The popup position persists between requests, so it is reset here;
        // EachCommandMakesItsRequest checks it only after its whole loop.
        HelpPopupPosition = {};
        // QToolTip::hideText only starts a timer: the pop-up is hidden at
        // once, so that the next test finds none.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel"))
                widget->hide();
        // PATH is restored only if it was set before SetUp; otherwise it keeps pointing at the
        // scratch folder.
        if (SavedPath)
            ::setenv("PATH", SavedPath->c_str(), 1);
        ScratchFolderTest::TearDown();
    }

    void InstallViewer()
    {
        // The hook ignores the help file argument, records the page asked for and reports success,
        // so Pages lists every page shown, in order.
        SetHelpViewerHook([this](const std::string&, const std::string& Page) {
            Pages.push_back(Page);
            return true;
        });
    }

    // Asks Command with Data; the context topic is Topic.
    bool Ask(uint16_t Command, uint32_t Data, const std::string& Topic = "KelvoSurvey.chm::/Chapter2-5.htm")
    {
        // callHelp starts true; every request must clear it, meaning AnswerHelpRequest answers the
        // request itself rather than passing it on.
        bool callHelp = true;
        // The topic is given as a callback, so a case whose request never needs the context topic
        // does not depend on it.
        const bool result = AnswerHelpRequest(Command, Data, callHelp, [&] { return Topic; });
        EXPECT_FALSE(callHelp);
        return result;
    }

    std::vector<std::string> Pages;
    std::optional<std::string> SavedPath;
};

TEST_F(ApplicationHelp, EachCommandMakesItsRequest)
{
    InstallViewer();
    struct TCase {
        uint16_t Command;
        const char* Text;  // the text Data names; null: Data is Raw
        uint32_t Raw;
        std::vector<std::string> Pages;
        // Expected tooltip text; null skips the tooltip check for that case.
        const char* Popup;
    };
    const TCase cases[] = {
        {HELP_CONTEXT, nullptr, 0, {"Chapter2-5.htm"}, nullptr},
        {HELP_COMMAND, nullptr, 0, {"Chapter2-5.htm"}, nullptr},
        {HELP_QUIT, nullptr, 0, {}, nullptr},
        {HELP_CONTENTS, "", 0, {""}, nullptr},
        {HELP_CONTEXTPOPUP, "Угол между направлениями", 0, {}, "Угол между направлениями"},
        {HELP_CONTEXTMENU, nullptr, 0, {}, nullptr},
        {HELP_FINDER, "KelvoSurvey.chm::/Chapter3-1.htm#select_stations", 0, {"Chapter3-1.htm#select_stations"}, nullptr},
        {HELP_WM_HELP, nullptr, 7, {}, nullptr},
        {HELP_SETPOPUP_POS, nullptr, 0x00200010u, {}, nullptr},
        {HELP_KEY, "угол", 0, {""}, nullptr},
        {4, nullptr, 0, {}, nullptr},
    };
    for (const TCase& c : cases) {
        Pages.clear();
        // Text cases register the string to get a Data handle and unregister it right after the
        // request, so no handle outlives its case.
        const uint32_t data = c.Text ? AddHelpText(c.Text) : c.Raw;
        EXPECT_TRUE(Ask(c.Command, data)) << c.Command;
        if (c.Text)
            RemoveHelpText(data);
        EXPECT_EQ(Pages, c.Pages) << c.Command;
        if (c.Popup) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text().toStdString(), c.Popup);
        }
    }
    // From the HELP_SETPOPUP_POS case, 0x00200010 splits into low half 0x0010 = 16 as x and high
    // half 0x0020 = 32 as y; no later case changes it.
    EXPECT_EQ(HelpPopupPosition, (TPoint{16, 32}));
}

TEST_F(ApplicationHelp, APositionRequestCarriesSignedHalves)
{
    InstallViewer();
    // The high half 0xFFFE, read as a signed 16-bit value, gives y = -2; the low half gives x = 5.
    EXPECT_TRUE(Ask(HELP_SETPOPUP_POS, 0xFFFE0005u));
    EXPECT_EQ(HelpPopupPosition, (TPoint{5, -2}));
}

TEST_F(ApplicationHelp, AContextWithoutTopicShowsNothing)
{
    InstallViewer();
    // An unknown dialog class with id -1 yields a topic with no page, so the request succeeds but
    // the viewer is never called.
    EXPECT_TRUE(Ask(HELP_CONTEXT, 0, ContextHelpTopic({"TUnknownDlg", -1})));
    EXPECT_TRUE(Pages.empty());
}

TEST_F(ApplicationHelp, WithoutAViewerEveryCommandButQuitSaysSo)
{
    TScriptedResponder responder;
    // With no hook installed, each of these commands, including the unnamed 4, fails and shows
    // exactly one error box with only an OK button.
    for (uint16_t command : {1, 3, 13, 257, 4}) {
        responder.Requests.clear();
        EXPECT_FALSE(Ask(command, 0)) << command;
        ASSERT_EQ(responder.Requests.size(), 1u) << command;
        EXPECT_EQ(responder.Requests[0].Text, "Справочная система не установлена");
        EXPECT_EQ(responder.Requests[0].DialogType, mtError);
        EXPECT_EQ(responder.Requests[0].Buttons, TMsgDlgButtons(mbOK));
    }
    responder.Requests.clear();
    // Quitting needs no viewer, so it succeeds with no message.
    EXPECT_TRUE(Ask(HELP_QUIT, 0));
    EXPECT_TRUE(responder.Requests.empty());
}

TEST_F(ApplicationHelp, QuitWorksWithoutAHelpFileWhileOtherRequestsReportIt)
{
    InstallViewer();
    // With the file gone, the context request throws, and its message is the missing-file text,
    // two carriage returns, then the path in parentheses.
    std::filesystem::remove(Path("KelvoSurvey.chm"));
    EXPECT_TRUE(Ask(HELP_QUIT, 0));
    try {
        Ask(HELP_CONTEXT, 0);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, std::string(HelpFileMissingMessage) + "\r\r(" + Path("KelvoSurvey.chm") + ")");
    }
    EXPECT_TRUE(Pages.empty());
}

} // namespace
