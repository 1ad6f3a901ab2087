// The book window's plug-ins: made with the window, scanned when the
// adapter opens it, ended when it goes.

#include "book_window_fixture.h"

#include "editor/program/plugin_manager.h"
#include "platform/system/registry_ini_file.h"
#include "test_plugin_calls.h"
#include "typelib/editor_interface.h"
#include "typelib/plugin_exports.h"

namespace fs = std::filesystem;

namespace {

class BookWindowPlugins : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        TestPluginCalls().clear();
    }

    // A copy of the test plug-in that starts whatever editor it is given,
    // cached as enabled under the program's key.
    static std::string InstallEnabled(const std::string& File)
    {
        fs::copy_file(KELVO_TEST_PLUGINS "/nameless.pls", File);
        TRegIniFile cache("Software\\KelvoSoft\\KelvoSurvey\\2\\Plugins");
        cache.WriteString(PluginRegistryKey(File), "Enabled", "1");
        return File;
    }
};

TEST_F(BookWindowPlugins, StartedOnceWhenOpenedAndEndedWhenTheWindowGoes)
{
    InstallEnabled(Path("program/Extra.pls"));
    OpenWindow();
    TPluginManager& manager = *Window().PluginManager;
    EXPECT_EQ(manager.Extension, "pls");
    EXPECT_EQ(manager.HostEditor, Window().GetSurveyEditor());
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_TRUE(manager.GetPlugin(0)->Initialized);

    // A book's automation object opens the editor again: the plug-in is
    // known and is not started a second time.
    GeodesyAdapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
    EXPECT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(TestPluginCallCount("Extra", PluginInitExport), 1);

    CloseWindow();
    EXPECT_EQ(TestPluginCalls(), (std::vector<std::string>{"Extra.KelvoSoftPluginInit", "Extra.KelvoSoftPluginDone"}));
}

TEST_F(BookWindowPlugins, APluginTheScanDoesNotFindIsEndedAndDropped)
{
    InstallEnabled(Path("program/Extra.pls"));
    OpenWindow();
    TPluginManager& manager = *Window().PluginManager;
    const std::string elsewhere = InstallEnabled(Path("Elsewhere.pls"));
    manager.Plugins.push_back(std::make_unique<TPlugin>(elsewhere, manager, int32_t(fs::file_size(elsewhere)), 0));
    ASSERT_TRUE(manager.GetPlugin(1)->Initialized);

    GeodesyAdapter->CreateEditor(nullptr, true, true);
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(manager.GetPlugin(0)->ShortName, "Extra");
    EXPECT_EQ(TestPluginCallCount("Elsewhere", PluginDoneExport), 1);
    EXPECT_EQ(TestPluginCallCount("Extra", PluginDoneExport), 0);
}

} // namespace
