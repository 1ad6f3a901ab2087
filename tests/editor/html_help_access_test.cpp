/*
 * Tests the layer that checks the help file and hands pages to a help viewer. With no help file
 * set, every request raises one fixed message before any viewer is looked for. A missing file
 * raises with its path. A viewer is looked for once per run and the outcome, found or not, is kept
 * until HtmlHelpUnload. The fixture points PATH at the scratch folder so that only the hook set by
 * SetHelpViewerHook can act as a viewer. It writes a help file there and puts back the hook, PATH
 * and lookup state in TearDown.
 */
#include "gui_application_environment.h"
#include "scratch_folder.h"

#include "editor/program/html_help_access.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/system/html_help.h"

#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

namespace {

const char* const NoHelpFileMessage = "Файл справки не задан. Вызов справки не возможен.";

// Each test is a fresh run: no viewer looked for yet, none installed on the
// search path, and a help file in the scratch folder.
class HtmlHelpAccess : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // Unloading first keeps an earlier test's lookup outcome from carrying into this one,
        // which the tests below depend on.
        HtmlHelpUnload();
        // Saved so TearDown can restore it; with PATH set to the scratch folder alone, the search
        // path holds no viewer.
        if (const char* path = std::getenv("PATH"))
            SavedPath = path;
        ::setenv("PATH", Dir.c_str(), 1);
        File = Path("KelvoSurvey.chm");
        // The file only has to exist; the hook receives its path and a page, never its bytes.
        std::ofstream(File) << "chm";
        Application()->HelpFile = File;
    }
    void TearDown() override
    {
        // The hook is cleared before the unload so no later test inherits a viewer it did not
        // install.
        SetHelpViewerHook({});
        Application()->HelpFile.clear();
        HtmlHelpUnload();
        QToolTip::hideText();
        if (SavedPath)
            ::setenv("PATH", SavedPath->c_str(), 1);
        ScratchFolderTest::TearDown();
    }

    // A viewer that records the pages it is asked to show.
    void InstallViewer()
    {
        // For ShowTopic("KelvoSurvey.chm::/Chapter2-4.htm") the hook gets the fixture's File as
        // Shown and "Chapter2-4.htm" as Page, so the file part of the request is not passed on.
        // Returning true reports the page as shown.
        SetHelpViewerHook([this](const std::string& Shown, const std::string& Page) {
            EXPECT_EQ(Shown, File);
            Pages.push_back(Page);
            return true;
        });
    }

    // The message Request raises; empty when it raises none.
    static std::string Raised(const std::function<void()>& Request)
    {
        // Only Exception is turned into its message; any other exception escapes and fails the
        // test.
        try {
            Request();
        } catch (const Exception& error) {
            return error.Message;
        }
        return {};
    }

    std::string File;
    std::vector<std::string> Pages;
    std::optional<std::string> SavedPath;
};

// Every request that checks the help file.
const std::vector<std::pair<const char*, std::function<void()>>> Requests = {
    {"Available", [] { HtmlHelpAvailable(); }},
    {"Call", [] { HtmlHelpCall(HH_DISPLAY_TOPIC, {"Chapter2-4.htm", {}}); }},
    {"ShowTopic", [] { HtmlHelpShowTopic("KelvoSurvey.chm::/Chapter2-4.htm"); }},
    {"Display", [] { HtmlHelpDisplay({"Chapter2-4.htm", {}}); }},
    {"ShowContents", [] { HtmlHelpShowContents(); }},
    {"ShowIndex", [] { HtmlHelpShowIndex("Ход"); }},
    {"ShowPopup", [] { HtmlHelpShowPopup({10, 10}, "Подсказка"); }},
    {"ContextMenu", [] { HtmlHelpContextMenu(); }},
    {"WMHelp", [] { HtmlHelpWMHelp(); }},
};

// The proof that no lookup happened comes after the loop: a viewer installed later is still found,
// which a kept "not found" outcome would rule out, as WithoutAViewer... shows.
TEST_F(HtmlHelpAccess, WithoutAHelpFileEveryRequestRaisesAndNoViewerIsLookedFor)
{
    Application()->HelpFile.clear();
    for (const auto& [name, request] : Requests)
        EXPECT_EQ(Raised(request), NoHelpFileMessage) << name;
    // Had a lookup been made, it would have found no viewer and kept that.
    InstallViewer();
    Application()->HelpFile = File;
    EXPECT_TRUE(HtmlHelpAvailable());
}

// The expected message is the text, two "\r", then the path in brackets. Pages staying empty shows
// that the check stops each request before the installed hook is reached.
TEST_F(HtmlHelpAccess, AMissingHelpFileRaisesWithItsPath)
{
    InstallViewer();
    Application()->HelpFile = Path("Нет.chm");
    const std::string expected =
        "Переустановите систему, т.к. файл справки недоступен\r\r(" + Path("Нет.chm") + ")";
    for (const auto& [name, request] : Requests)
        EXPECT_EQ(Raised(request), expected) << name;
    EXPECT_TRUE(Pages.empty());
}

// The file is checked again on every request, not once: the first call reaches the hook, and after
// the deletion the same call raises and adds no page.
TEST_F(HtmlHelpAccess, AHelpFileDeletedAfterASuccessfulCallIsReportedAtTheNextRequest)
{
    InstallViewer();
    HtmlHelpShowTopic("KelvoSurvey.chm::/Chapter2-4.htm");
    EXPECT_EQ(Pages, std::vector<std::string>{"Chapter2-4.htm"});
    std::filesystem::remove(File);
    EXPECT_EQ(Raised([] { HtmlHelpShowTopic("KelvoSurvey.chm::/Chapter2-4.htm"); }),
              "Переустановите систему, т.к. файл справки недоступен\r\r(" + File + ")");
    EXPECT_EQ(Pages.size(), 1u);
}

// Closing with no help file raises nothing and makes no lookup, so the hook installed before it is
// still found once a file is set.
TEST_F(HtmlHelpAccess, ClosingBeforeAnyRequestDoesNothing)
{
    Application()->HelpFile.clear();
    InstallViewer();
    EXPECT_EQ(Raised(HtmlHelpCloseAll), "");
    EXPECT_TRUE(Pages.empty());
    // No lookup was made: a request now looks and finds the viewer.
    Application()->HelpFile = File;
    EXPECT_TRUE(HtmlHelpAvailable());
    EXPECT_EQ(Raised(HtmlHelpCloseAll), "");
}

// The first request finds no hook and that outcome is kept. Later every raw command number returns
// 0, no page reaches the hook, and no tooltip appears.
TEST_F(HtmlHelpAccess, WithoutAViewerNothingIsCarriedOutForTheWholeRun)
{
    EXPECT_FALSE(HtmlHelpAvailable());
    // A viewer installed later is not looked for again in this run.
    InstallViewer();
    EXPECT_FALSE(HtmlHelpAvailable());
    for (unsigned command : {0u, 1u, 2u, 14u, 16u, 17u, 18u})
        EXPECT_EQ(HtmlHelpCall(command, {"Chapter2-4.htm", {20, 30}}), 0) << command;
    HtmlHelpShowTopic("KelvoSurvey.chm::/Chapter2-4.htm");
    HtmlHelpCloseAll();
    EXPECT_TRUE(Pages.empty());
    EXPECT_FALSE(QToolTip::isVisible());
}

// Removing the hook after a successful lookup changes nothing, because the kept outcome is used.
TEST_F(HtmlHelpAccess, AViewerFoundOnceStaysFoundForTheRun)
{
    InstallViewer();
    EXPECT_TRUE(HtmlHelpAvailable());
    SetHelpViewerHook({});
    EXPECT_TRUE(HtmlHelpAvailable());
}

// Topic, contents and index return 1. Topic passes the part after "::/", anchor included, while
// contents and index pass an empty page. The popup returns 1 but goes to no page. Context menu, WM
// help and close-all return 0 and show nothing.
TEST_F(HtmlHelpAccess, EachCommandWithAViewer)
{
    InstallViewer();
    const struct {
        unsigned Command;
        int Result;
        std::vector<std::string> Pages;
    } cases[] = {
        {HH_DISPLAY_TOPIC, 1, {"Chapter2-5.htm#params"}},
        {HH_DISPLAY_TOC, 1, {""}},
        {HH_DISPLAY_INDEX, 1, {""}},
        {HH_DISPLAY_TEXT_POPUP, 1, {}},
        {HH_TP_HELP_CONTEXTMENU, 0, {}},
        {HH_TP_HELP_WM_HELP, 0, {}},
        {HH_CLOSE_ALL, 0, {}},
    };
    for (const auto& c : cases) {
        Pages.clear();
        EXPECT_EQ(HtmlHelpCall(c.Command, {"KelvoSurvey.chm::/Chapter2-5.htm#params", {40, 50}}), c.Result)
            << c.Command;
        EXPECT_EQ(Pages, c.Pages) << c.Command;
    }
}

// The popup is shown as a tooltip with the given text; the viewer hook is not used.
TEST_F(HtmlHelpAccess, APopupShowsItsTextAtItsPoint)
{
    InstallViewer();
    HtmlHelpShowPopup({40, 50}, "Угол между направлениями");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Угол между направлениями");
    EXPECT_TRUE(Pages.empty());
}

} // namespace
