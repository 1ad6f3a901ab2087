// The plug-in's help: the dialogs' help requests, asked by F1 or by the
// application, carried out through the HTML help.

#include "platform/system/exceptions.h"
#include "platform/system/html_help.h"
#include "platform/forms/modal_responder.h"
#include "plugin-import/end_aiming_point_form.h"
#include "plugin-import/import_params_form.h"
#include "plugin-import/plugin_help.h"

#include "gui_application_environment.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <fstream>
#include <utility>
#include <vector>

namespace {

class PluginFormHelp : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        std::ofstream(Path("KelvoSurvey.chm")) << "chm";
        SetPluginHelpFile(Path("KelvoSurvey.chm"));
        // The hook stands in for the help viewer. It records each file and page it is asked to
        // show and returns true, which counts as the viewer having opened. The hook it replaces is
        // kept in Previous so that TearDown can put it back.
        Previous = SetHelpViewerHook([this](const std::string& File, const std::string& Page) {
            Shown.emplace_back(File, Page);
            return true;
        });
    }
    // This undoes SetUp before the scratch folder goes. It restores the earlier hook and clears
    // the help file path so that no later test sees this folder's file.
    void TearDown() override
    {
        SetHelpViewerHook(Previous);
        SetPluginHelpFile({});
        ScratchFolderTest::TearDown();
    }

    // The (file, page) pairs the hook received, in order. Each case clears it before its call.
    std::vector<std::pair<std::string, std::string>> Shown;
    THelpViewerHook Previous;
};

// Every command is reported as handled, and callHelp comes back false. Context and command
// requests open the dialog's own page, and the aiming form adds its "#select_point" anchor.
// HELP_FINDER opens the page after "::/" in its text. Contents, key, context menu and WM_HELP open
// the file with no page. Quit and the unknown 999 open nothing.
TEST_F(PluginFormHelp, EachCommandOpensItsPageOrNothing)
{
    TImportParamsForm params(nullptr);
    TEndAimingPointSelectForm aiming(nullptr);
    struct TCase {
        TForm* Form;
        uint16_t Command;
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
        // The case's text becomes the 32-bit data value the command carries. It is released right
        // after the call, so it is valid only during OnHelp.
        const uint32_t data = AddHelpText(c.Data);
        bool callHelp = true;
        const bool handled = c.Form->OnHelp(c.Command, data, callHelp);
        RemoveHelpText(data);
        EXPECT_TRUE(handled);
        EXPECT_FALSE(callHelp);
        ASSERT_EQ(Shown.size(), c.Opens ? 1u : 0u) << c.Command;
        if (c.Opens) {
            EXPECT_EQ(Shown[0].first, Path("KelvoSurvey.chm"));
            EXPECT_EQ(Shown[0].second, c.Page) << c.Command;
        }
    }
}

// F1 on a control inside the form opens the form's page, and the application's handler is never
// reached. The handler is reset before the asserts so that it does not outlive the local flag it
// captures.
TEST_F(PluginFormHelp, F1OnAControlOpensTheDialogsPage)
{
    TEndAimingPointSelectForm aiming(nullptr);
    bool applicationAsked = false;
    Application()->OnHelp = [&](uint16_t, uint32_t, bool&) { return applicationAsked = true; };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(dynamic_cast<QWidget*>(aiming.FindComponent("ComboBox1")), &press);
    Application()->OnHelp = nullptr;
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].second, "Chapter3-3.htm#select_point");
    EXPECT_FALSE(applicationAsked);
}

// A missing help file throws with the reinstall message. A viewer that fails to open gives a modal
// message and no exception.
TEST_F(PluginFormHelp, AMissingFileOrViewerIsReported)
{
    TImportParamsForm params(nullptr);
    bool callHelp = true;
    SetPluginHelpFile(Path("none.chm"));
    try {
        params.FormHelp(HELP_CONTEXT, 0, callHelp);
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
    params.FormHelp(HELP_CONTEXT, 0, callHelp);
    SetModalResponder(previous);
    EXPECT_EQ(message, "Справка недоступна: не установлена программа просмотра файлов справки (CHM)");
}

} // namespace
