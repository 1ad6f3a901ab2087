// Plug-in commands in the book window's menus: the items built from the
// registered commands, and a click that runs the command in its plug-in.

#include "book_window_fixture.h"

#include "editor/program/plugin_manager.h"
#include "platform/system/application.h"
#include "platform/forms/menus.h"
#include "platform/system/registry_ini_file.h"
#include "platform/widgets/tool_button.h"
#include "plugin-import/import_commands.h"
#include "test_folders.h"
#include "test_plugin_calls.h"
#include "typelib/editor_interface.h"
#include "typelib/plugin_exports.h"

#include <QMenu>

namespace fs = std::filesystem;

namespace {

class PluginMenus : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        TestPluginCalls().clear();
        HelpHandlerDuringCommands().clear();
        FailingInitLibraries().clear();
    }
    void TearDown() override
    {
        BookWindowTest::TearDown();
        FailingInitLibraries().clear();
    }

    // The import plug-in of the build in the program's folder, with its
    // library beside it.
    void InstallImportPlugin()
    {
        const fs::path library = KELVO_IMPORT_LIBRARY;
        fs::create_symlink(library, Dir / "program" / library.filename());
        fs::copy_file(KELVO_IMPORT_PLUGIN, Dir / "program" / "KelvoSurveyImport.pls");
    }
    // A test plug-in in the program's folder under the name Stem.
    void InstallTestPlugin(const std::string& Plugin, const std::string& Stem)
    {
        const std::string file = Path("program/" + Stem + ".pls");
        fs::copy_file(std::string(KELVO_TEST_PLUGINS) + "/" + Plugin + ".pls", file);
        TRegIniFile cache("Software\\KelvoSoft\\KelvoSurvey\\2\\Plugins");
        cache.WriteString(PluginRegistryKey(file), "Enabled", "1");
    }

    static std::vector<std::string> Captions(const TMenuItem* Menu)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < Menu->Count(); ++i)
            captions.push_back(Menu->Items(i)->Caption());
        return captions;
    }
    static std::vector<intptr_t> Tags(const TMenuItem* Menu)
    {
        std::vector<intptr_t> tags;
        for (int i = 0; i < Menu->Count(); ++i)
            tags.push_back(Menu->Items(i)->Tag);
        return tags;
    }
    // The item of Menu with Caption.
    static TMenuItem* Item(const TMenuItem* Menu, const std::string& Caption)
    {
        for (int i = 0; i < Menu->Count(); ++i)
            if (Menu->Items(i)->Caption() == Caption)
                return Menu->Items(i);
        return nullptr;
    }
    // Whether the application's help handler is the window's again.
    bool HelpHandlerIsTheWindows()
    {
        THelpEvent& handler = Application()->OnHelp;
        return bool(handler);
    }
};

const std::vector<std::string> DesignedImport{"Станции хода...", "Пикеты...", "Пикеты и станции хода..."};
const std::vector<std::string> DesignedExport{"Экспорт в Excel...", "Экспорт точек в текстовый файл...",
                                              "Экспорт в DXF...", "Экспорт в шейп-файл..."};

TEST_F(PluginMenus, TheImportPluginsFourCommandsFollowTheDesignedItems)
{
    InstallImportPlugin();
    OpenWindow();
    std::vector<std::string> expected = DesignedImport;
    expected.push_back("-");
    for (const TImportCommand& command : ImportCommands)
        expected.push_back(command.Caption);
    EXPECT_EQ(Captions(Window().PopupMenuImport->Items()), expected);
    EXPECT_EQ(Captions(Window().MenuImport), expected);
    EXPECT_EQ(Tags(Window().MenuImport), (std::vector<intptr_t>{0, 0, 0, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Window().ToolButton57->DropdownMenu(), Window().PopupMenuImport);
    EXPECT_EQ(Captions(Window().MenuExport), DesignedExport);
    EXPECT_FALSE(Window().TasksMenu->Visible());

    // The opened "Импорт" menu, as the user sees it.
    QMenu popup;
    Window().MenuImport->FillQtMenu(popup);
    popup.adjustSize();
    popup.grab().save(PicturePath("plugin_menus_import.png"));

    // The user cancels the plug-in's file dialog: the command ran and the
    // help handler is back.
    Item(Window().MenuImport, ImportCommands[0].Caption)->Click();
    ASSERT_FALSE(Responder.Requests.empty());
    EXPECT_EQ(Responder.Requests.front().Kind, TModalKind::FileOpenDialog);
    EXPECT_TRUE(HelpHandlerIsTheWindows());
}

TEST_F(PluginMenus, CommandsOfEveryKindAndTheirClicks)
{
    InstallTestPlugin("commands", "Commands");
    OpenWindow();
    std::vector<std::string> exports = DesignedExport;
    exports.insert(exports.end(), {"-", "В проверочный формат..."});
    EXPECT_EQ(Captions(Window().PopupMenuExport->Items()), exports);
    EXPECT_EQ(Captions(Window().MenuExport), exports);
    EXPECT_TRUE(Window().TasksMenu->Visible());
    EXPECT_EQ(Captions(Window().TasksMenu), (std::vector<std::string>{"Проверочная задача"}));
    EXPECT_EQ(Tags(Window().TasksMenu), (std::vector<intptr_t>{1}));

    // While the command runs the program's help is off; afterwards it is
    // back, also after the command raised, whose error is reported.
    Item(Window().TasksMenu, "Проверочная задача")->Click();
    Application()->CallGuarded([&] { Item(Window().PopupMenuImport->Items(), "Сбойный импорт...")->Click(); });
    EXPECT_EQ(HelpHandlerDuringCommands(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(HelpHandlerIsTheWindows());
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Сбой команды модуля");

    // Built again, each command shows once.
    Window().CreatePluginMenus();
    EXPECT_EQ(Captions(Window().MenuExport), exports);
    EXPECT_EQ(Captions(Window().TasksMenu).size(), 1u);
    EXPECT_EQ(Captions(Window().MenuImport).size(), DesignedImport.size() + 2);
}

TEST_F(PluginMenus, ACommandOfAPluginThatFailedOrLacksTheExportDoesNothing)
{
    InstallTestPlugin("commands", "Broken");
    FailingInitLibraries().insert("Broken");
    InstallTestPlugin("nameless", "Plain");
    Responder.Answers.push_back({mrOk, {}});  // the error box of the failed start
    OpenWindow();
    TPluginManager& manager = *Window().PluginManager;
    ASSERT_EQ(Responder.Requests.size(), 1u);
    Responder.Requests.clear();

    // The library without ExecuteCommand registers a command through the
    // editor as a plug-in would.
    const TPlugin* plain = nullptr;
    for (const auto& plugin : manager.Plugins)
        if (plugin->ShortName == "Plain")
            plain = plugin.get();
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(plain->Initialized);
    Window().GetSurveyEditor()->AddImportTask(u"Без команды", 1, OLE_HANDLE(plain->Module));
    Window().CreatePluginMenus();

    TestPluginCalls().clear();
    for (const char* caption : {"Сбойный импорт...", "Без команды"})
        Item(Window().MenuImport, caption)->Click();
    Item(Window().MenuExport, "В проверочный формат...")->Click();
    EXPECT_TRUE(TestPluginCalls().empty());
    EXPECT_TRUE(Responder.Requests.empty());
    EXPECT_TRUE(HelpHandlerIsTheWindows());
}

} // namespace
