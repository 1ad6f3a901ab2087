// The plug-in manager over real libraries: the small test plug-ins and the
// program's own import plug-in, copied into a scratch program folder, with
// a scratch registry and scripted message boxes.

#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "unimplemented_survey_editor.h"

#include "editor/program/plugin_manager.h"
#include "foundation/storage/storage_manager.h"
#include "platform/files/file_dates.h"
#include "platform/system/module_instances.h"
#include "platform/system/registry_ini_file.h"
#include "platform/system/system_info.h"
#include "plugin-import/import_commands.h"
#include "test_plugin_calls.h"
#include "typelib/plugin_exports.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The window's editor as a plug-in meets it: it hands out an application
// handle and records the commands registered with it.
class TRecordingEditor : public TUnimplementedSurveyEditor {
public:
    // One import command as the plug-in registered it, with its name converted to UTF-8.
    struct TTask {
        std::string Name;
        int32_t CommandID;
        OLE_HANDLE Instance;
    };

    HRESULT AddImportTask(const WideString& Name, int32_t CommandID, OLE_HANDLE Instance) override
    {
        ImportTasks.push_back({WideToUtf8(Name), CommandID, Instance});
        return S_OK;
    }
    // A nonzero handle is enough for the plug-ins under test.
    HRESULT Get_ApplicationHandle(OLE_HANDLE* Value) override
    {
        *Value = 1;
        return S_OK;
    }

    std::vector<TTask> ImportTasks;
};

// Whether the library File is in the process now, without loading it.
bool IsLoaded(const std::string& File)
{
    // RTLD_NOLOAD returns a handle only if the library is already in the process. That handle also
    // adds a reference, which the dlclose gives back.
    void* handle = ::dlopen(File.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

// Gives File the local time 2024-03-15 13:45:30.
void StampMarch15(const std::string& File)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // tm_mon counts from 0, and tm_isdst -1 leaves daylight saving to mktime.
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    // The access time and the modification time are set to the same value. Flags 0 makes utimensat
    // follow a symlink.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, File.c_str(), times, 0), 0);
}

// Builds "Stem.export" entries in the form TestPluginCalls records them, for comparison in call
// order.
std::vector<std::string> Calls(const std::string& Stem, std::initializer_list<const char*> Exports)
{
    std::vector<std::string> calls;
    for (const char* name : Exports)
        calls.push_back(Stem + "." + name);
    return calls;
}

// Each run has a program folder and a registry of its own.
class PluginScan : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        Editor = MakeComObject<TRecordingEditor>();
        StartRun();
    }
    void TearDown() override
    {
        // The manager goes first, so its libraries are unloaded while the overridden paths still
        // point at this run's files.
        Manager.reset();
        SetModuleFileNameOverride(std::nullopt);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        FailingDoneLibraries().clear();
        ScratchFolderTest::TearDown();
    }

    // A fresh program start: an empty program folder, registry and record
    // of calls, and a new manager as the window sets it up.
    void StartRun()
    {
        // The old manager is released before the paths change. The Run counter gives every start
        // its own "programN" folder and "userN.ini" registry, so cached entries of an earlier case
        // cannot leak into the next.
        Manager.reset();
        ++Run;
        Folder = Dir / ("program" + std::to_string(Run));
        fs::create_directory(Folder);
        // The overridden module file name places the program in Folder, and the scan reads that
        // folder.
        SetModuleFileNameOverride((Folder / "KelvoSurvey").string());
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user" + std::to_string(Run) + ".ini"));
        TestPluginCalls().clear();
        Boxes.Requests.clear();
        Manager = std::make_unique<TPluginManager>();
        Manager->HostEditor = Editor;
        // Only files with this extension are scanned, and the match ignores case: in the unloading
        // test B.PLS and c.Pls count, while readme.txt does not.
        Manager->Extension = "pls";
    }

    // Copies the test plug-in Library into the program folder as Name.
    std::string Install(const std::string& Library, const std::string& Name)
    {
        const fs::path file = Folder / Name;
        // copy_file with default options fails when the target exists, so each Name can be
        // installed once per run.
        fs::copy_file(fs::path(KELVO_TEST_PLUGINS) / (Library + ".pls"), file);
        return file.string();
    }

    void Write(const std::string& Name, const std::string& Bytes)
    {
        std::ofstream(Folder / Name, std::ios::binary) << Bytes;
    }

    // The plug-in of the file Name in the program folder, or null.
    TPlugin* Find(const std::string& Name) const
    {
        for (const auto& plugin : Manager->Plugins)
            if (plugin->FileName == (Folder / Name).string())
                return plugin.get();
        return nullptr;
    }

    // Writes the cache entry of File as an earlier run left it.
    static void CacheEntry(const std::string& File, const std::string& Enabled, int32_t SizeChange)
    {
        // A nonzero SizeChange makes the cached size differ from the file's, which the manager
        // treats as a changed library. With 0 the entry matches the file exactly.
        TRegIniFile cache(ApplicationRegistryKey() + "Plugins");
        const std::string key = PluginRegistryKey(File);
        cache.WriteString(key, "Enabled", Enabled);
        cache.WriteString(key, "Name", "Проверочный модуль");
        cache.WriteInteger(key, "ImageIndex", 7);
        cache.WriteInteger(key, "FileSize", int32_t(fs::file_size(File)) + SizeChange);
        cache.WriteInteger(key, "FileTime", FileAge(File));
    }

    // Opening with true creates the key if needed; the value's name is what marks the library, and
    // its data stays empty.
    static void SkipList(const std::string& File)
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(ApplicationRegistryKey() + "DisabledPlugins", true));
        registry.WriteString(PluginRegistryKey(File), "");
    }

    static bool SkipListed(const std::string& File)
    {
        TRegistry registry;
        return registry.OpenKeyReadOnly(ApplicationRegistryKey() + "DisabledPlugins") &&
               registry.ValueExists(PluginRegistryKey(File));
    }

    TScriptedResponder Boxes;
    ComPtr<TRecordingEditor> Editor;
    std::unique_ptr<TPluginManager> Manager;
    fs::path Folder;
    int Run = 0;
};

// Across all the cases Enabled equals Initialized, and a failed library ends with no module
// loaded. Only the start that raises shows a box. A new library is asked for its info three times
// before its start, and a changed disabled one only once.
TEST_F(PluginScan, TheFiveCasesOfAStart)
{
    enum TEarlier { None, DisabledUnchanged, DisabledChanged, SkipListedKey };
    const struct {
        const char* Title;
        const char* Library;
        TEarlier Earlier;
        bool Known, Loaded, Initialized, Failed;
        const char* Name;
        int32_t ImageIndex;
        std::vector<std::string> Calls;
        size_t Boxes;
    } cases[] = {
        {"a new library is described, cached and started by its flags", "good", None, true, true, true, false,
         "Проверочный модуль", 7,
         Calls("good", {PluginInfoExport, PluginInfoExport, PluginInfoExport, PluginInitExport}), 0},
        {"a disabled library that did not change is not loaded at all", "good", DisabledUnchanged, true, false,
         false, false, "Проверочный модуль", 7, {}, 0},
        {"a disabled library that changed is described again and stays disabled", "good", DisabledChanged, true,
         true, false, false, "Проверочный модуль", 7, Calls("good", {PluginInfoExport}), 0},
        {"a skip-listed library is not even described", "good", SkipListedKey, false, false, false, false, "", 0,
         {}, 0},
        {"a library without a name gets the default name and image", "nameless", None, true, true, false, false,
         "Дополнительный модуль", 45, {}, 0},
        {"a library whose start raises is reported once and dropped", "throwing", None, true, false, false, true,
         "Сбойный модуль", 45,
         Calls("throwing", {PluginInfoExport, PluginInfoExport, PluginInfoExport, PluginInitExport}), 1},
        {"a library that refuses to start is dropped silently", "refusing", None, true, false, false, true,
         "Отказывающий модуль", 45,
         Calls("refusing", {PluginInfoExport, PluginInfoExport, PluginInfoExport, PluginInitExport}), 0},
        {"a library without a start export is dropped silently", "initless", None, true, false, false, true,
         "Модуль без запуска", 45, Calls("initless", {PluginInfoExport, PluginInfoExport, PluginInfoExport}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        StartRun();
        const std::string file = Install(c.Library, std::string(c.Library) + ".pls");
        // The disabled cache entry must exist before LoadPlugins reads it; DisabledChanged shifts
        // the cached size by 1 byte.
        if (c.Earlier == DisabledUnchanged || c.Earlier == DisabledChanged)
            CacheEntry(file, "0", c.Earlier == DisabledChanged ? 1 : 0);
        if (c.Earlier == SkipListedKey)
            SkipList(file);
        Manager->LoadPlugins();
        EXPECT_EQ(TestPluginCalls(), c.Calls);
        EXPECT_EQ(Boxes.Requests.size(), c.Boxes);
        // IsLoaded checks the process itself, apart from the Module field tested below.
        EXPECT_EQ(IsLoaded(file), c.Loaded);
        TPlugin* plugin = Find(std::string(c.Library) + ".pls");
        ASSERT_EQ(plugin != nullptr, c.Known);
        // A skip-listed library has no plug-in to inspect, so the case ends here.
        if (!plugin)
            continue;
        EXPECT_TRUE(plugin->FoundInFolder);
        EXPECT_EQ(plugin->Module != 0, c.Loaded);
        EXPECT_EQ(plugin->Initialized, c.Initialized);
        EXPECT_EQ(plugin->Enabled, c.Initialized);
        EXPECT_EQ(plugin->Failed, c.Failed);
        EXPECT_EQ(plugin->Name, c.Name);
        EXPECT_EQ(plugin->ImageIndex, c.ImageIndex);
        EXPECT_EQ(plugin->ShortName, c.Library);
    }
}

// The scan leaves a skip-listed library out and keeps it on the list. Only constructing a TPlugin
// for the file, which describes it, removes the entry.
TEST_F(PluginScan, DescribingASkipListedLibraryTakesItOffTheList)
{
    const std::string file = Install("nameless", "nameless.pls");
    SkipList(file);
    Manager->LoadPlugins();
    EXPECT_EQ(Manager->GetCount(), 0);
    EXPECT_TRUE(SkipListed(file));
    TPlugin plugin(file, *Manager, int32_t(fs::file_size(file)), FileAge(file));
    EXPECT_FALSE(SkipListed(file));
}

// The nameless library is stamped so its cached FileTime is a fixed value. In memory it carries
// the default name and image 45, but its cache entry keeps an empty name and image -1.
TEST_F(PluginScan, TheCacheAfterAFirstRun)
{
    const std::string started = Install("good", "Good.pls");
    const std::string described = Install("nameless", "nameless.pls");
    StampMarch15(described);
    Manager->LoadPlugins();
    ASSERT_EQ(Manager->GetCount(), 2);
    EXPECT_EQ(Find("nameless.pls")->FileTime, 1483697583);

    TRegIniFile cache(ApplicationRegistryKey() + "Plugins");
    const std::vector<std::pair<std::string, std::vector<std::pair<const char*, std::string>>>> entries = {
        {started,
         {{"Enabled", "1"},
          {"FileName", started},
          {"Name", "Проверочный модуль"},
          {"Description", "Импорт из проверочного формата"},
          {"Copyright", "KelvoSoft"},
          {"RequiredPlugins", "KelvoSurveyImport"},
          {"ImageIndex", "7"},
          // A started library's size and time are cached as 0: the next
          // start describes it again.
          {"FileSize", "0"},
          {"FileTime", "0"},
          {"HasHelp", "1"},
          {"RequiresRestart", "0"}}},
        {described,
         {{"Enabled", "0"},
          {"FileName", described},
          {"Name", ""},
          {"Description", ""},
          {"Copyright", ""},
          {"RequiredPlugins", ""},
          {"ImageIndex", "-1"},
          {"FileSize", std::to_string(fs::file_size(described))},
          {"FileTime", "1483697583"},
          {"HasHelp", "0"},
          {"RequiresRestart", "0"}}},
    };
    // "(none)" as the default makes a missing value fail visibly instead of matching an empty one.
    for (const auto& [file, values] : entries) {
        const std::string key = PluginRegistryKey(file);
        ASSERT_TRUE(cache.KeyExists(key)) << key;
        for (const auto& [name, value] : values)
            EXPECT_EQ(cache.ReadString(key, name, "(none)"), value) << key << " " << name;
    }
}

// notes.pls is text and cut.pls is a truncated library. Both fail to load, yet they stay in the
// list as failed plug-ins without a box. Only the raising start gives a box, and the good library
// after it still starts.
TEST_F(PluginScan, AStartThatRaisesGivesOneBoxAndTheScanGoesOn)
{
    Install("throwing", "throwing.pls");
    Install("good", "good.pls");
    Write("notes.pls", "Это не библиотека\n");
    // The first 2000 bytes of a library.
    std::string start(2000, '\0');
    // Adjacent string literals join the macro with "/good.pls". The first 2000 bytes are copied as
    // a truncated library.
    std::ifstream(KELVO_TEST_PLUGINS "/good.pls", std::ios::binary).read(start.data(), std::streamsize(start.size()));
    Write("cut.pls", start);
    Manager->LoadPlugins();

    ASSERT_EQ(Manager->GetCount(), 4);
    ASSERT_EQ(Boxes.Requests.size(), 1u);
    EXPECT_EQ(Boxes.Requests[0].Kind, TModalKind::MessageBox);
    EXPECT_EQ(Boxes.Requests[0].Text,
              "Ошибка инициализации дополнительного модуля\r\r\"Сбойный модуль\"\r\r(Нет связи с редактором)");
    EXPECT_EQ(Boxes.Requests[0].DialogType, mtError);
    EXPECT_EQ(Boxes.Requests[0].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_TRUE(Find("good.pls")->Initialized);
    for (const char* name : {"throwing.pls", "notes.pls", "cut.pls"}) {
        const TPlugin* plugin = Find(name);
        EXPECT_TRUE(plugin->Failed) << name;
        EXPECT_EQ(plugin->Module, 0u) << name;
        EXPECT_FALSE(plugin->Initialized) << name;
        EXPECT_FALSE(IsLoaded(plugin->FileName)) << name;
    }
    // A file that never loaded gets the default name, like a nameless library.
    EXPECT_EQ(Find("notes.pls")->Name, "Дополнительный модуль");
}

// Three copies of "good" start under different names, and the nameless one does not start.
// Unloading calls Done once for each started plug-in, in list order, and empties the list.
TEST_F(PluginScan, UnloadingEndsEveryStartedPluginOnceInListOrder)
{
    Install("good", "a.pls");
    Install("good", "B.PLS");
    Install("good", "c.Pls");
    Install("nameless", "d.pls");
    Write("readme.txt", "Модули программы");
    Manager->LoadPlugins();
    ASSERT_EQ(Manager->GetCount(), 4);
    std::vector<std::string> expected;
    for (const auto& plugin : Manager->Plugins)
        if (plugin->Initialized)
            expected.push_back(plugin->ShortName + "." + PluginDoneExport);
    ASSERT_EQ(expected.size(), 3u);

    TestPluginCalls().clear();
    Manager->UnloadAll();
    EXPECT_EQ(TestPluginCalls(), expected);
    EXPECT_EQ(Manager->GetCount(), 0);
}

// Finalize, even when Done raises, leaves the plug-in failed, not started and unloaded. The later
// UnloadAll therefore does not call Done a second time, and no box appears.
TEST_F(PluginScan, ADoneThatRaisesMarksThePluginFailedAndUnloadsItAnyway)
{
    Install("good", "a.pls");
    FailingDoneLibraries().insert("a");
    Manager->LoadPlugins();
    TPlugin* plugin = Find("a.pls");
    ASSERT_TRUE(plugin->Initialized);
    plugin->Finalize();
    EXPECT_TRUE(plugin->Failed);
    EXPECT_FALSE(plugin->Initialized);
    EXPECT_EQ(plugin->Module, 0u);
    Manager->UnloadAll();
    EXPECT_EQ(TestPluginCallCount("a", PluginDoneExport), 1);
    EXPECT_TRUE(Boxes.Requests.empty());
}

// The second scan starts only b. With a started once, the editor holds the tasks of just two
// starts.
TEST_F(PluginScan, ASecondScanStartsOnlyNewLibraries)
{
    Install("good", "a.pls");
    Manager->LoadPlugins();
    Install("good", "b.pls");
    Manager->LoadPlugins();
    EXPECT_EQ(Manager->GetCount(), 2);
    EXPECT_EQ(TestPluginCallCount("a", PluginInitExport), 1);
    EXPECT_EQ(TestPluginCallCount("b", PluginInitExport), 1);
    EXPECT_EQ(Editor->ImportTasks.size(), 4u);
}

TEST_F(PluginScan, TheProgramsImportPluginRegistersItsFourCommands)
{
    // The plug-in finds its own library beside it, as in the program's
    // folder.
    const fs::path library = KELVO_IMPORT_LIBRARY;
    // The plug-in looks for its library beside itself, so a link to the build's library goes into
    // the program folder.
    fs::create_symlink(library, Folder / library.filename());
    fs::copy_file(KELVO_IMPORT_PLUGIN, Folder / "KelvoSurveyImport.pls");
    Manager->LoadPlugins();

    ASSERT_EQ(Manager->GetCount(), 1);
    const TPlugin* plugin = Manager->GetPlugin(0);
    EXPECT_TRUE(plugin->Initialized);
    EXPECT_EQ(plugin->Name, "Импорот данных в геодезический редактор");
    EXPECT_EQ(plugin->Copyright, "KelvoSoft");
    // The commands arrive in ImportCommands order with IDs from 1. Each carries the plug-in's
    // module handle, and that handle's file name is the plug-in file.
    ASSERT_EQ(Editor->ImportTasks.size(), ImportCommands.size());
    for (size_t i = 0; i < ImportCommands.size(); ++i) {
        EXPECT_EQ(Editor->ImportTasks[i].Name, ImportCommands[i].Caption);
        EXPECT_EQ(Editor->ImportTasks[i].CommandID, int32_t(i + 1));
        EXPECT_EQ(Editor->ImportTasks[i].Instance, plugin->Module);
        EXPECT_EQ(ModuleInstanceFileName(Editor->ImportTasks[i].Instance), plugin->FileName);
    }
    EXPECT_TRUE(Boxes.Requests.empty());
}

// The key is the path in capitals, Cyrillic included. Colons and backslashes each become "_",
// while forward slashes and spaces stay, so "c:\" turns into "C__".
TEST(PluginRegistryKeys, APathInCapitalsWithItsSeparatorsMadeSafe)
{
    const struct {
        const char* File;
        const char* Key;
    } cases[] = {
        {"c:\\Prog\\Imp.pls", "C__PROG_IMP.PLS"},
        {"/opt/kelvo/Imp.pls", "/OPT/KELVO/IMP.PLS"},
        {"/opt/КелвоСофт/Импорт ёлок.pls", "/OPT/КЕЛВОСОФТ/ИМПОРТ ЁЛОК.PLS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginRegistryKey(c.File), c.Key) << c.File;
}

} // namespace
