// The plug-in's help: finding its help file beside the library, and the
// dialogs' help requests carried out through the HTML help.

#include "platform/exceptions.h"
#include "platform/html_help.h"
#include "platform/modal_responder.h"
#include "plugin-import/end_aiming_point_form.h"
#include "plugin-import/import_params_form.h"
#include "plugin-import/plugin_help.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

namespace {

class PluginHelpFile : public ScratchFolderTest {
protected:
    void Touch(const std::string& Name)
    {
        std::filesystem::create_directories((Dir / Name).parent_path());
        std::ofstream(Dir / Name) << "chm";
    }
};

TEST_F(PluginHelpFile, IsTheFirstCandidateThatExists)
{
    // The library lies in <Dir>/bin; each row adds one more file.
    const std::string folder = Path("bin");
    struct TCase {
        const char* Added;
        const char* Expected;
    };
    const TCase cases[] = {
        {nullptr, "bin/KelvoSurvey.chm"},
        {"bin/KelvoSurvey.chm", "bin/KelvoSurvey.chm"},
        {"Help/KelvoSurvey.chm", "Help/KelvoSurvey.chm"},
        {"Help/KelvoSurvey/KelvoSurvey.chm", "Help/KelvoSurvey/KelvoSurvey.chm"},
    };
    for (const TCase& c : cases) {
        if (c.Added != nullptr)
            Touch(c.Added);
        EXPECT_EQ(FindPluginHelpFile(folder), Path(c.Expected)) << (c.Added ? c.Added : "none");
    }
}

class PluginFormHelp : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        std::ofstream(Path("KelvoSurvey.chm")) << "chm";
        SetPluginHelpFile(Path("KelvoSurvey.chm"));
        Previous = SetHelpViewerHook([this](const std::string& File, const std::string& Page) {
            Shown.emplace_back(File, Page);
            return true;
        });
    }
    void TearDown() override
    {
        SetHelpViewerHook(Previous);
        SetPluginHelpFile({});
        ScratchFolderTest::TearDown();
    }

    std::vector<std::pair<std::string, std::string>> Shown;
    THelpViewerHook Previous;
};

TEST_F(PluginFormHelp, EachCommandOpensItsPageOrNothing)
{
    TImportParamsForm params(nullptr);
    TEndAimingPointSelectForm aiming(nullptr);
    struct TCase {
        TForm* Form;
        unsigned Command;
        const char* Data;
        bool Opens;
        const char* Page;
    };
    const TCase cases[] = {
        {&params, HELP_CONTEXT, "", true, "Chapter3-3.htm"},
        {&params, HELP_COMMAND, "", true, "Chapter3-3.htm"},
        {&aiming, HELP_CONTEXT, "", true, "Chapter3-3.htm#select_point"},
        {&aiming, HELP_COMMAND, "", true, "Chapter3-3.htm#select_point"},
        {&params, HELP_FINDER, "KelvoSurvey.chm::/Chapter1.htm", true, "Chapter1.htm"},
        {&params, HELP_CONTENTS, "", true, ""},
        {&aiming, HELP_KEY, "угол", true, ""},
        {&params, HELP_CONTEXTMENU, "", true, ""},
        {&params, HELP_WM_HELP, "", true, ""},
        {&params, HELP_QUIT, "", false, ""},
        {&aiming, 999, "", false, ""},
    };
    for (const TCase& c : cases) {
        Shown.clear();
        bool callHelp = true;
        const bool handled = c.Form == &params ? params.FormHelp(c.Command, c.Data, callHelp)
                                               : aiming.FormHelp(c.Command, c.Data, callHelp);
        EXPECT_TRUE(handled);
        EXPECT_FALSE(callHelp);
        ASSERT_EQ(Shown.size(), c.Opens ? 1u : 0u) << c.Command;
        if (c.Opens) {
            EXPECT_EQ(Shown[0].first, Path("KelvoSurvey.chm"));
            EXPECT_EQ(Shown[0].second, c.Page) << c.Command;
        }
    }
}

TEST_F(PluginFormHelp, AMissingFileOrViewerIsReported)
{
    TImportParamsForm params(nullptr);
    bool callHelp = true;
    SetPluginHelpFile(Path("none.chm"));
    try {
        params.FormHelp(HELP_CONTEXT, {}, callHelp);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Переустановите систему, т.к. файл справки недоступен");
    }

    SetPluginHelpFile(Path("KelvoSurvey.chm"));
    SetHelpViewerHook([](const std::string&, const std::string&) { return false; });
    std::string message;
    const TModalResponder previous = SetModalResponder([&](const TModalRequest& Request) {
        message = Request.Text;
        return TModalAnswer{mrOk, {}};
    });
    params.FormHelp(HELP_CONTEXT, {}, callHelp);
    SetModalResponder(previous);
    EXPECT_EQ(message, "Справка недоступна: не установлена программа просмотра файлов справки (CHM)");
}

} // namespace
