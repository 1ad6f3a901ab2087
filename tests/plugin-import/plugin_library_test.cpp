// The import plug-in as the program meets it: the built library loaded as
// the program loads its plug-ins, its exports found by name, and each
// import command run on a worked file into a real book. Files that are no
// plug-in are refused with the loader's message.

#include "platform/com/ole_errors.h"
#include "platform/system/library_loading.h"
#include "platform/system/module_instances.h"
#include "plugin-import/end_aiming_point_select.h"
#include "plugin-import/gts7_survey_imports.h"
#include "plugin-import/import_commands.h"
#include "plugin-import/nikon_raw_survey_imports.h"
#include "plugin-import/sdr_survey_imports.h"
#include "plugin-import/trimble_survey_imports.h"
#include "plugin-import/import_params_dialog.h"
#include "plugin-import/plugin_help.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/plugin_exports.h"

#include "import_test_support.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace p = import_params_fields;
namespace a = aiming_point_fields;


// Spells each byte as two lowercase hex digits, high nibble first: byte 0x4B gives "4b". Taking
// bytes as unsigned char keeps bytes above 0x7F from indexing below the table.
std::string Hex(const std::string& Bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : Bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Loads the built plug-in by path as the program does and finds its four exports by name. SetUp
// stops at the first ASSERT if the library or any export is missing. The end aiming point dialog
// is answered OK with both indices 0 for the commands that ask it.
class PluginLibrary : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // LoadLibrary gives 0 on failure, and LibraryErrorText then holds the loader's message.
        Library = LoadLibrary(KELVO_IMPORT_PLUGIN);
        ASSERT_NE(Library, 0u) << LibraryErrorText();
        // Each export is cast to its function type. A name that is not found gives null, which the
        // ASSERT below catches before any call.
        Info = reinterpret_cast<TPluginInfoProc>(GetProcAddress(Library, PluginInfoExport));
        Init = reinterpret_cast<TPluginInitProc>(GetProcAddress(Library, PluginInitExport));
        Done = reinterpret_cast<TPluginDoneProc>(GetProcAddress(Library, PluginDoneExport));
        Execute = reinterpret_cast<TExecuteCommandProc>(GetProcAddress(Library, ExecuteCommandExport));
        ASSERT_TRUE(Info && Init && Done && Execute);
        Answers.AnswerForm("TEndAimingPointSelectForm", mrOk, {{a::StartIndex, "0"}, {a::EndIndex, "0"}});
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp can leave Library at 0, so Done and FreeLibrary run only for a
        // loaded library. Done goes first, while the plug-in's code is still mapped.
        if (Library != 0) {
            Done();
            EXPECT_TRUE(FreeLibrary(Library)) << LibraryErrorText();
        }
        ImportTest::TearDown();
    }

    // Runs command Id on File (cancelling the file dialog when empty).
    void Run(int32_t Id, const std::string& File)
    {
        Answers.FileName = File;
        // The editor is passed as ISurveyEditor because Execute acts only for an editor. A book or
        // null changes nothing (see UnknownCommandsAndForeignEditorsChangeNothing).
        Execute(Id, static_cast<ISurveyEditor*>(Editor.Get()));
    }

    HMODULE Library = 0;
    TPluginInfoProc Info = nullptr;
    TPluginInitProc Init = nullptr;
    TPluginDoneProc Done = nullptr;
    TExecuteCommandProc Execute = nullptr;
};

// Info needs no Init. The two descriptive texts are compared as hex because they are Windows-1251
// bytes, not UTF-8. The last text is empty, the image index is -1 and the flags are 1.
TEST_F(PluginLibrary, InfoGivesItsTextsInWindows1251WithoutInit)
{
    const char* texts[5] = {};
    int32_t imageIndex = 0;
    int32_t flags = 0;
    Info(&texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &imageIndex, &flags);
    EXPECT_STREQ(texts[0], "");
    // "Импорот данных в геодезический редактор" and its description, byte for byte.
    EXPECT_EQ(Hex(texts[1]), "c8ecefeef0eef220e4e0ededfbf520e220e3e5eee4e5e7e8f7e5f1eae8e920f0e5e4e0eaf2eef0");
    EXPECT_EQ(Hex(texts[2]), "c8ecefeef0eef220e4e0ededfbf520e220e3e5eee4e5e7e8f7e5f1eae8e920f0e5e4e0eaf2eef0"
                             "20e8e720f4eef0ece0f2eee220fdebe5eaf2f0eeededfbf520f2e0f5e5eeece5f2f0eee2");
    EXPECT_STREQ(texts[3], "KelvoSoft");
    EXPECT_STREQ(texts[4], "");
    EXPECT_EQ(imageIndex, -1);
    EXPECT_EQ(flags, 1);
}

// Given a book or null instead of an editor, Init returns 0 and calls nothing on the host.
TEST_F(PluginLibrary, InitWithoutAnEditorRegistersNothing)
{
    EXPECT_EQ(Init(static_cast<IGeodesyBook*>(Book.Get())), 0);
    EXPECT_EQ(Init(nullptr), 0);
    EXPECT_EQ(Editor->Calls("AddImportTask"), 0);
    EXPECT_EQ(Editor->Calls("ApplicationHandle"), 0);
}

// With an editor, Init returns -1 and asks the application handle once. It registers four tasks
// with command IDs 1 to 4 in caption order, all under one instance.
TEST_F(PluginLibrary, InitRegistersTheFourCommandsUnderTheLibrarysInstance)
{
    EXPECT_EQ(Init(static_cast<ISurveyEditor*>(Editor.Get())), -1);
    EXPECT_EQ(Editor->Calls("ApplicationHandle"), 1);
    ASSERT_EQ(Editor->ImportTasks.size(), 4u);
    const char* captions[] = {"Из формата SDR2x/33 RAW Data Format...", "Из формата TOPCON GTS-7...",
                              "Из формата Nikon Raw Data Format V2.00...", "Из формата Elta (Trimble)..."};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Editor->ImportTasks[i].Name, captions[i]);
        EXPECT_EQ(Editor->ImportTasks[i].CommandID, i + 1);
        EXPECT_EQ(Editor->ImportTasks[i].Instance, Editor->ImportTasks[0].Instance);
    }
    // Canonical paths resolve relative parts and links, so the loaded module's file name and the
    // build path compare equal.
    const auto library = std::filesystem::canonical(KELVO_IMPORT_PLUGIN);
    // The instance the plug-in gives for itself is the handle it was loaded by.
    EXPECT_EQ(Editor->ImportTasks[0].Instance, Library);
    EXPECT_EQ(std::filesystem::canonical(ModuleInstanceFileName(Editor->ImportTasks[0].Instance)), library);
    // No help file lies near the build's library: the last candidate stays.
    EXPECT_EQ(PluginHelpFile(), (library.parent_path() / "KelvoSurvey.chm").string());
}

// CreateImporter maps ID 1 to SDR, 2 to GTS-7, 3 to Nikon and 4 to Trimble. Only the Nikon reader
// starts with vertical angles from the zenith. None starts with left angles. IDs 0 and 5 give no
// importer.
TEST_F(PluginLibrary, EachCommandMakesItsImporterWithItsFlags)
{
    struct TCase {
        int32_t Id;
        bool (*IsReader)(const TSurveyImports&);
        bool VertAnglesFromZenith;
    };
    // Captureless lambdas convert to the plain function pointer IsReader. Each checks the
    // importer's dynamic type with dynamic_cast.
    const TCase cases[] = {
        {1, [](const TSurveyImports& i) { return dynamic_cast<const TSDRSurveyImports*>(&i) != nullptr; }, false},
        {2, [](const TSurveyImports& i) { return dynamic_cast<const TGTS7SurveyImports*>(&i) != nullptr; }, false},
        {3, [](const TSurveyImports& i) { return dynamic_cast<const TNikonRawSurveyImports*>(&i) != nullptr; }, true},
        {4, [](const TSurveyImports& i) { return dynamic_cast<const TTrimbleSurveyImports*>(&i) != nullptr; }, false},
    };
    for (const TCase& c : cases) {
        const std::unique_ptr<TSurveyImports> importer = CreateImporter(c.Id, Editor.Get());
        ASSERT_TRUE(importer);
        EXPECT_TRUE(c.IsReader(*importer)) << c.Id;
        EXPECT_EQ(importer->VertAnglesFromZenith, c.VertAnglesFromZenith) << c.Id;
        EXPECT_FALSE(importer->AnglesAreLeft) << c.Id;
    }
    EXPECT_FALSE(CreateImporter(0, Editor.Get()));
    EXPECT_FALSE(CreateImporter(5, Editor.Get()));
}

TEST_F(PluginLibrary, TheSdrCommandReadsItsWorkedFile)
{
    // Right angles for the traverse, a hanging traverse.
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "1"}, {p::TypeButton, "4"}});
    // Both dialogs are asked exactly once: the parameters form and the end aiming point form
    // answered in SetUp.
    Run(1, TestDataPath("sdr_worked.sdr"));
    EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 1);
    EXPECT_EQ(Answers.FormCount("TEndAimingPointSelectForm"), 1);
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<IFieldTraversePoint> begin = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(begin.Get()), "ST1");
    ExpectAt(begin.Get(), 1000, 2000);
    EXPECT_EQ(OleGet(begin, &IGeoPoint::Get_Height), 100);
    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"ST2"});
    ExpectAt(Station(t.Get(), 0).Get(), 1000, 1900);
    ASSERT_EQ(SurveyCount(t.Get()), 2);
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"ST1", "K1", "ST2"}));
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 1).Get()), (std::vector<std::string>{"ST2", "P0", "ST1", "P1"}));
    ExpectAt(SurveyPoint(Survey(t.Get(), 1).Get(), 0).Get(), 987.144248, 1915.320889);
    ExpectAt(SurveyPoint(Survey(t.Get(), 1).Get(), 2).Get(), 950, 1900);
    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    const ComPtr<IAdditionalPoint> k1 = OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0);
    EXPECT_EQ(NumberOf(k1.Get()), "K1");
    ExpectAt(k1.Get(), 1100, 2000);
    EXPECT_EQ(OleGet(k1, &IGeoPoint::Get_Height), 101);
    // The finish refreshes the window once, the command once more.
    EXPECT_EQ(Editor->Calls("ZoomToAll"), 1);
    EXPECT_EQ(Editor->Calls("Update"), 2);
    // After the import the editor's active measuring is the imported traverse, matched by handle.
    EXPECT_EQ(OleGet(Editor->Active, &IMeasuring::Get_Handle), OleGet(t, &IMeasuring::Get_Handle));
}

TEST_F(PluginLibrary, TheGts7CommandReadsItsWorkedFile)
{
    // Right angles for the traverse and the pickets, as the file is worked out.
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "1"}, {p::PicketHorAngles, "0"}});
    Run(2, TestDataPath("gts7_worked.txt"));
    ASSERT_EQ(TraverseCount(), 1);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<IFieldTraversePoint> a1 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(a1.Get()), "A1");
    ExpectAt(a1.Get(), 3000, 5050);
    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"A2"});
    ExpectAt(Station(t.Get(), 0).Get(), 2900, 5050);
    ASSERT_EQ(SurveyCount(t.Get()), 3);
    const ComPtr<ISurvey> first = Survey(t.Get(), 0);
    EXPECT_EQ(SurveyNames(first.Get()), (std::vector<std::string>{"A1", "BK_K1", "P7"}));
    ExpectAt(SurveyPoint(first.Get(), 1).Get(), 3000, 5025);
    EXPECT_EQ(OleGet(SurveyPoint(first.Get(), 1), &IGeoPoint::Get_Height), 50);
    const ComPtr<ISurvey> last = Survey(t.Get(), 2);
    EXPECT_EQ(SurveyNames(last.Get()), (std::vector<std::string>{"A2", "P8"}));
    ExpectAt(SurveyPoint(last.Get(), 0).Get(), 2908.652725, 5041.194923);
    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    ExpectAt(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0).Get(), 3000, 5025);
}

// These are the same answers as the Nikon reader test, run through the library's command 3. The
// importer's own zenith flag from CreateImporter is in effect here. The last of the two traverses
// ends up active.
TEST_F(PluginLibrary, TheNikonCommandReadsItsWorkedFileWithZenithAngles)
{
    Answers.AnswerForm("TImportParamsForm", mrOk, {{p::DirHorAngles, "2"}, {p::PicketHorAngles, "1"}});
    Run(3, TestDataPath("nikon_worked.txt"));
    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    EXPECT_TRUE(bool(OleGet(t, &IMeasuring::Get_AnglesAreLeft)));
    const ComPtr<IFieldTraversePoint> begin = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(begin.Get()), "A");
    ExpectAt(begin.Get(), 0, 0);
    const ComPtr<ILinkedGeoPoint> aiming = OleGet(t, &IFieldTraverse::Get_AimingBeginPoint);
    EXPECT_EQ(NumberOf(aiming.Get()), "K1");
    ExpectAt(aiming.Get(), 100, 0);
    EXPECT_EQ(OleGet(aiming, &IGeoPoint::Get_Height), 10);
    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{"B"});
    ExpectAt(Station(t.Get(), 0).Get(), 0, 100);
    ASSERT_EQ(SurveyCount(t.Get()), 2);
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"A", "P1", "B"}));
    ExpectAt(SurveyPoint(Survey(t.Get(), 0).Get(), 0).Get(), 35.355339, 35.355339);
    ExpectAt(SurveyPoint(Survey(t.Get(), 1).Get(), 2).Get(), 30, 100);
    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 1);
    ExpectAt(OleGet(t, &IFieldTraverse::Get_AdditionalPoints, 0).Get(), 100, 0);
    EXPECT_EQ(OleGet(Editor->Active, &IMeasuring::Get_Handle), OleGet(Traverse(1), &IMeasuring::Get_Handle));
}

TEST_F(PluginLibrary, TheEltaCommandReadsItsWorkedFileWithoutTheParametersDialog)
{
    // The Elta command never shows the parameters dialog. The first traverse has no intermediate
    // stations, only an end point at (900, 2000), and two additional points.
    Run(4, TestDataPath("elta_worked.dat"));
    EXPECT_EQ(Answers.FormCount("TImportParamsForm"), 0);
    ASSERT_EQ(TraverseCount(), 2);
    const ComPtr<IFieldTraverse> t = Traverse(0);
    const ComPtr<IFieldTraversePoint> st01 = OleGet(t, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(NumberOf(st01.Get()), "ST01");
    ExpectAt(st01.Get(), 1000, 2000);
    EXPECT_EQ(OleGet(st01, &IGeoPoint::Get_Height), 100);
    EXPECT_EQ(StationNames(t.Get()), std::vector<std::string>{});
    ExpectAt(OleGet(t, &IFieldTraverse::Get_EndPoint).Get(), 900, 2000);
    ASSERT_EQ(SurveyCount(t.Get()), 2);
    EXPECT_EQ(SurveyNames(Survey(t.Get(), 0).Get()), (std::vector<std::string>{"ST01", "P001", "ST02"}));
    ExpectAt(SurveyPoint(Survey(t.Get(), 0).Get(), 0).Get(), 1000, 1975);
    const ComPtr<ISurvey> second = Survey(t.Get(), 1);
    EXPECT_EQ(SurveyNames(second.Get()), (std::vector<std::string>{"ST02", "ST01", "P002", "P003"}));
    ExpectAt(SurveyPoint(second.Get(), 1).Get(), 900, 1970);
    EXPECT_EQ(OleGet(SurveyPoint(second.Get(), 2), &IGeoPoint::Get_Height), 99);
    ASSERT_EQ(OleGet(t, &IFieldTraverse::Get_AdditionalPointCount), 2);
    ExpectAt(OleGet(Traverse(1), &IFieldTraverse::Get_BeginPoint).Get(), 500, 600);
}

// With the file dialog cancelled, each of the four commands still calls ZoomToAll and Update once,
// so there are 4 of each after four runs. No traverse is added, and the active traverse set here
// stays active.
TEST_F(PluginLibrary, ACancelledFileDialogStillRefreshesAndKeepsTheActiveTraverse)
{
    const ComPtr<IFieldTraverse> own = OleGet(Book, &IGeodesyBook::AddFieldTraverse);
    Editor->Active = own;
    for (int id = 1; id <= 4; ++id)
        Run(id, "");
    EXPECT_EQ(TraverseCount(), 1);
    EXPECT_EQ(Editor->Calls("ZoomToAll"), 4);
    EXPECT_EQ(Editor->Calls("Update"), 4);
    EXPECT_EQ(Editor->Active, own);
}

TEST_F(PluginLibrary, UnknownCommandsAndForeignEditorsChangeNothing)
{
    // Command 5 is unknown, and the book and null are not editors. None of the three shows a
    // dialog, refreshes the window or touches the book.
    Run(5, TestDataPath("sdr_worked.sdr"));
    Execute(1, static_cast<IGeodesyBook*>(Book.Get()));
    Execute(1, nullptr);
    EXPECT_EQ(TraverseCount(), 0);
    EXPECT_EQ(Editor->Calls("Update"), 0);
    EXPECT_TRUE(Answers.Requests.empty());
}

// The bad SDR line stops the command, and the reader's exception comes out through Execute to the
// caller. The book saved before and after the attempt must match apart from the last identifier.
TEST_F(PluginLibrary, ABadFileGivesItsErrorAndLeavesTheSavedBookAlone)
{
    char folder[] = "/tmp/kelvo-plugin-XXXXXX";
    // mkdtemp creates a fresh folder by filling in the XXXXXX. The folder is removed at the end of
    // the test.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string bad = dir + "/bad.sdr";
    // Binary mode keeps the "\r\n" line ends as written. The second record's value "12,5.3" is the
    // one refused as no number.
    std::ofstream(bad, std::ios::binary) << "02TPA\r\n09F1A               B               12,5.3\r\n";
    const ComPtr<IFieldTraverse> own = OleGet(Book, &IGeodesyBook::AddFieldTraverse);
    SetNumber(OleGet(own, &IFieldTraverse::AddStation).Get(), "S1");
    OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(dir + "/before.vgb"));
    try {
        Run(1, bad);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Ошибка в строке 2: \"12,5.3\" не является числом");
    }
    OleCall(Book, &IGeodesyBook::SaveToFile, Utf8ToWide(dir + "/after.vgb"));
    // Identifiers handed out are never taken back; the rest is as it was.
    EXPECT_EQ(WithoutLastId(FileBytes(dir + "/before.vgb")), WithoutLastId(FileBytes(dir + "/after.vgb")));
    std::filesystem::remove_all(dir);
}

// ZoomToAll fails with the host's own message, and that EOleException ends the command. Update is
// then never called, which shows the refresh runs ZoomToAll before Update.
TEST_F(PluginLibrary, AFailingHostMemberEndsTheCommandWithTheHostsMessage)
{
    Editor->FailMember("ZoomToAll", "Окно редактора закрыто");
    try {
        Run(1, "");
        ADD_FAILURE() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Окно редактора закрыто");
    }
    EXPECT_EQ(Editor->Calls("Update"), 0);
}

// Files that are no plug-in: each is refused with the loader's message and
// the program goes on.
class PluginLibraryRefusal : public ScratchFolderTest {
protected:
    // The whole built library is read into memory so that the cases below can write cut or altered
    // copies of it.
    static std::string PluginBytes()
    {
        std::ifstream in(KELVO_IMPORT_PLUGIN, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string FileOf(const std::string& Name, const std::string& Bytes)
    {
        // Binary mode writes the bytes unchanged. The returned path is what LoadLibrary is given.
        std::ofstream(Path(Name), std::ios::binary) << Bytes;
        return Path(Name);
    }
};

// Each file is refused with 0. The loader's text names the file and gives the reason: a text file
// has no ELF header, a 64-byte or half copy is reported as cut or damaged, a changed class byte
// gives the wrong class, and an absent file is not found.
TEST_F(PluginLibraryRefusal, FilesThatAreNoLibraryAreRefusedWithTheLoadersMessage)
{
    const std::string plugin = PluginBytes();
    // The library must be larger than 4096 bytes, so the 64-byte and half copies are both real
    // cuts of it.
    ASSERT_GT(plugin.size(), 4096u);
    std::string otherClass = plugin;
    otherClass[4] = 1;  // ELFCLASS32: a library for another machine
    struct TCase {
        std::string File;
        const char* Message;
    };
    const TCase cases[] = {
        {FileOf("notes.pls", "[Дополнительный модуль]\nИмя=Импорт из текстового файла\nВерсия=2\n"),
         "invalid ELF header"},
        {FileOf("header.pls", plugin.substr(0, 64)), "файл библиотеки обрезан или поврежден"},
        {FileOf("half.pls", plugin.substr(0, plugin.size() / 2)), "файл библиотеки обрезан или поврежден"},
        {FileOf("other.pls", otherClass), "wrong ELF class"},
        {Path("missing.pls"), "No such file"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(LoadLibrary(c.File), 0u) << c.File;
        EXPECT_NE(LibraryErrorText().find(c.File), std::string::npos) << LibraryErrorText();
        EXPECT_NE(LibraryErrorText().find(c.Message), std::string::npos) << LibraryErrorText();
    }
}

// Loads are counted: a second load returns the same handle. A missing export gives null with
// "undefined symbol", and a value no load returned gives the invalid handle message. After the
// first FreeLibrary the library still answers lookups. The second unloads it, and a third fails
// with the invalid handle message, as do lookups after it.
TEST_F(PluginLibraryRefusal, AMissingExportOrAForeignHandleIsRefused)
{
    const HMODULE library = LoadLibrary(KELVO_IMPORT_PLUGIN);
    ASSERT_NE(library, 0u) << LibraryErrorText();
    // A second load counts one more use of the same library.
    EXPECT_EQ(LoadLibrary(KELVO_IMPORT_PLUGIN), library);
    EXPECT_NE(GetProcAddress(library, "ExecuteCommand"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "KelvoSoftPluginHelp"), nullptr);
    EXPECT_NE(LibraryErrorText().find("undefined symbol: KelvoSoftPluginHelp"), std::string::npos)
        << LibraryErrorText();
    // Adding 1000 to the handle gives a value that no load returned.
    EXPECT_EQ(GetProcAddress(library + 1000, "ExecuteCommand"), nullptr);
    EXPECT_EQ(LibraryErrorText(), "Неверный дескриптор.");
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_NE(GetProcAddress(library, "ExecuteCommand"), nullptr);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_FALSE(FreeLibrary(library));
    EXPECT_EQ(LibraryErrorText(), "Неверный дескриптор.");
    EXPECT_EQ(GetProcAddress(library, "ExecuteCommand"), nullptr);
}

} // namespace
