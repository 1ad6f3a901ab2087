/*
 * Tests the help viewer with PATH pointing at a scratch folder that holds only Book.chm, so a
 * viewer can start only through a hook set with SetHelpViewerHook. SetUp saves PATH and TearDown
 * restores it and clears the hook.
 */
#include "gui_application_environment.h"
#include "scratch_folder.h"

#include "platform/system/html_help.h"
#include "platform/forms/modal_responder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

// Help with the search path emptied, so no installed viewer is found.
class HtmlHelpViewer : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        if (const char* path = std::getenv("PATH"))
            SavedPath = path;
        ::setenv("PATH", Dir.c_str(), 1);
        std::ofstream(Path("Book.chm")) << "chm";
    }
    void TearDown() override
    {
        SetHelpViewerHook({});
        // PATH is restored only if it existed when the test began.
        if (SavedPath)
            ::setenv("PATH", SavedPath->c_str(), 1);
        ScratchFolderTest::TearDown();
    }

    std::optional<std::string> SavedPath;
};

TEST_F(HtmlHelpViewer, AvailableExactlyWhenAViewerCanStart)
{
    EXPECT_FALSE(HelpViewerAvailable());
    int started = 0;
    // Installing a hook makes a viewer available without starting it.
    SetHelpViewerHook([&](const std::string&, const std::string&) { return ++started, true; });
    EXPECT_TRUE(HelpViewerAvailable());
    EXPECT_EQ(started, 0);
}

TEST_F(HtmlHelpViewer, TellsWhetherTheViewerStarted)
{
    std::string page;
    SetHelpViewerHook([&](const std::string&, const std::string& Page) { return page = Page, true; });
    EXPECT_TRUE(HtmlHelp(Path("Book.chm"), HH_DISPLAY_TOPIC, "Book.chm::/Chapter2-4.htm"));
    // The hook gets the page after "::/" in the topic.
    EXPECT_EQ(page, "Chapter2-4.htm");
    // HH_CLOSE_ALL reports false.
    EXPECT_FALSE(HtmlHelp(Path("Book.chm"), HH_CLOSE_ALL));
    SetHelpViewerHook([](const std::string&, const std::string&) { return false; });
    // With the hook failing, the responder answers any dialog the failed start raises, so the test
    // does not block; the previous responder is put back afterwards.
    const TModalResponder previous = SetModalResponder([](const TModalRequest&) { return TModalAnswer{mrOk, {}}; });
    EXPECT_FALSE(HtmlHelp(Path("Book.chm"), HH_DISPLAY_TOC));
    SetModalResponder(previous);
}

} // namespace
