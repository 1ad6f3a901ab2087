/*
 * Tests the registry-backed storage of form settings and the managers it writes under, with both
 * registry hives redirected to files in a scratch folder so each test starts from empty hives. The
 * fixture sets the redirections before each test and clears them afterwards. Stored reads a raw
 * value back, so a test can check which hive a write reached and what type it has. ProgramManager
 * builds the manager named StorageManager, and the ownerless storages of later tests write under
 * its key, so it must stay alive while they read or write. Tests cover manager naming and
 * validation, key composition, the user-over-machine read order, binary reads, and saving and
 * restoring a form's place.
 */
#include "gui_application_environment.h"

#include "foundation/storage/storage.h"
#include "foundation/storage/storage_manager.h"

#include "platform/drawing/system_metrics.h"
#include "platform/forms/forms.h"
#include "platform/system/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scratch_folder.h"

namespace {

// Both hives in files of the test's scratch folder.
class Storage : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // Each hive gets its own file, so a value found in one hive was written there and was not
        // read through from the other.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"));
    }
    void TearDown() override
    {
        // Both overrides are cleared so the redirection does not carry over into later tests.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // The raw value Name of Key in Hive, as "kind:text".
    static std::string Stored(TRegistryHive Hive, const std::string& Key, const std::string& Name)
    {
        TRegistry reg(Hive);
        // A key that cannot be opened and a value that is absent both give "missing", so a caller
        // cannot tell them apart.
        if (!reg.OpenKeyReadOnly("\\" + Key) || !reg.ValueExists(Name))
            return "missing";
        // Only string values show their text, and every other data type collapses to "other". An
        // integer stored as a number would therefore not compare equal to "sz:7".
        return reg.GetDataType(Name) == rdString ? "sz:" + reg.ReadString(Name) : "other";
    }
};

// The program's manager, as the main window carries it.
std::unique_ptr<TStorageManager> ProgramManager()
{
    // The owner is null, so the returned unique_ptr is what owns the manager, and the manager
    // lives as long as the test holds it.
    auto manager = std::make_unique<TStorageManager>(nullptr);
    manager->SetManagerName("StorageManager");
    manager->SetCompany("KelvoSoft");
    manager->SetProduct("KelvoSurvey");
    manager->SetVersion("2");
    // With this flag set, one write lands in both hives, as the read-order test checks.
    manager->StoreToLocalMachine = true;
    return manager;
}

TEST_F(Storage, ManagersAreNamedPerOwner)
{
    // Names are numbered per owner: two managers on one form get 1 and 2, while a manager with no
    // owner starts again at 1.
    TComponent form(nullptr);
    auto* first = new TStorageManager(&form);
    auto* second = new TStorageManager(&form);
    EXPECT_EQ(first->ManagerName(), "StorageManager1");
    EXPECT_EQ(second->ManagerName(), "StorageManager2");
    TStorageManager loose(nullptr);
    EXPECT_EQ(loose.ManagerName(), "StorageManager1");
    // A name already used by another manager of the same owner throws, and so does an empty name.
    // Either way the old name stays.
    EXPECT_THROW(second->SetManagerName("StorageManager1"), Exception);
    EXPECT_THROW(second->SetManagerName(""), Exception);
    EXPECT_EQ(second->ManagerName(), "StorageManager2");
    // The global list holds all three managers, whether they have an owner or not.
    EXPECT_EQ(StorageManagers().size(), 3u);
}

TEST_F(Storage, ManagerWritersRefuseWhatTheKeyCannotHold)
{
    // An empty Message means the value must be accepted and any other text must match the error
    // exactly. A null Message accepts any refusal whose text starts with the section-error prefix.
    struct Case {
        void (TStorageManager::*Set)(const std::string&);
        const char* Value;
        const char* Message;  // empty: accepted
    };
    // An empty company is refused, but an empty version is accepted. A section may hold a
    // backslash in the middle, but not at either end and not doubled.
    const Case cases[] = {
        {&TStorageManager::SetCompany, "a\\b",
         "Недопустимый название компании \"a\\b\"\n(название не должно включать символ \"\\\")"},
        {&TStorageManager::SetCompany, "", "Недопустимый название компании \"\"\n(название не должно включать символ \"\\\")"},
        {&TStorageManager::SetProduct, "p\\", "Недопустимый название продукта \"p\\\"\n(название не должно включать символ \"\\\")"},
        {&TStorageManager::SetVersion, "", ""},
        {&TStorageManager::SetVersion, "2\\1", "Недопустимая версия продукта \"2\\1\"\n(версия не должна включать символ \"\\\")"},
        {&TStorageManager::SetPlugin, "a\\b",
         "Недопустимое имя встраиваемого модуля \"a\\b\"\n(имя не должно включать символ \"\\\")"},
        {&TStorageManager::SetSection, "x\\y", ""},
        {&TStorageManager::SetSection, "\\x", "Недопустимая секция в реестре \"\\x\"\n(секция не должно включать символ \"\\\" вначале и\nв конце строки, а также двойных символов \"\\\\\")"},
        {&TStorageManager::SetSection, "x\\", nullptr},
        {&TStorageManager::SetSection, "x\\\\y", nullptr},
    };
    for (const Case& c : cases) {
        TStorageManager manager(nullptr);
        // The company is set first so the final check can show that a refused write leaves the
        // manager unchanged.
        manager.SetCompany("C");
        try {
            (manager.*c.Set)(c.Value);
            // Reaching this line with a null or non-empty Message fails the case, because that
            // value should have thrown.
            EXPECT_TRUE(c.Message && !*c.Message) << c.Value << " was accepted";
        } catch (const Exception& e) {
            if (c.Message)
                EXPECT_EQ(e.Message, c.Message);
            else
                EXPECT_TRUE(e.Message.starts_with("Недопустимая секция")) << e.Message;
        }
        EXPECT_EQ(manager.Company(), "C");
    }
}

TEST_F(Storage, KeysFollowTheManager)
{
    // With no manager named as the storage expects, both keys fall back to placeholder company and
    // product names.
    TStorage bare(nullptr);
    EXPECT_EQ(bare.GetRegistryKey(), "Software\\Company\\Product\\Forms");
    EXPECT_EQ(ApplicationRegistryKey(), "Software\\Company\\Product\\");

    TComponent form(nullptr);
    auto* manager = new TStorageManager(&form);
    manager->SetCompany("C");
    manager->SetProduct("Pr");
    manager->SetVersion("2");
    manager->SetPlugin("P");
    manager->SetSection("S");
    auto* storage = new TStorage(&form);
    // With Plugin on, the version, the plug-in branch and the section all come before Forms.
    EXPECT_EQ(storage->GetRegistryKey(), "Software\\C\\Pr\\2\\Plug-ins\\P\\S\\Forms");
    storage->Plugin = false;
    // Turning Plugin off drops both the plug-in branch and the section, but the version stays.
    EXPECT_EQ(storage->GetRegistryKey(), "Software\\C\\Pr\\2\\Forms");
    EXPECT_EQ(storage->GetSectionName(), "TUniversalForm");

    const auto program = ProgramManager();
    // The application key follows the named manager as soon as that manager exists.
    EXPECT_EQ(ApplicationRegistryKey(), "Software\\KelvoSoft\\KelvoSurvey\\2\\");
    storage->SetManagerName("NoSuchManager");
    // An unknown manager name is not kept, so the property reads back empty.
    EXPECT_EQ(storage->ManagerName(), "");
    storage->SetManagerName("StorageManager");
    // The lookup by name finds the ownerless program manager.
    EXPECT_EQ(storage->GetManager(), program.get());
}

TEST_F(Storage, UserValuesOverMachineValuesOverTheCallersDefault)
{
    const auto manager = ProgramManager();
    TStorage storage(nullptr);
    const std::string key = "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\Options";
    // Integers are stored as string values, and with the machine flag set, both hives get the same
    // text.
    storage.WriteSectionInteger("Options", "Count", 7);
    EXPECT_EQ(Stored(TRegistryHive::CurrentUser, key, "Count"), "sz:7");
    EXPECT_EQ(Stored(TRegistryHive::LocalMachine, key, "Count"), "sz:7");
    EXPECT_EQ(storage.ReadSectionInteger("Options", "Count", 1), 7);

    storage.WriteSectionString("Options", "Bad", "12x");
    // Text that does not parse whole as an integer gives the caller's default, not the leading 12.
    EXPECT_EQ(storage.ReadSectionInteger("Options", "Bad", 5), 5);
    EXPECT_TRUE(storage.ReadSectionBool("Options", "Missing", true));

    {
        // A value written into the machine hive alone is still found, so a read falls back to that
        // hive when the user hive lacks the value.
        TRegistry machine(TRegistryHive::LocalMachine);
        ASSERT_TRUE(machine.OpenKey("\\" + key, false));
        machine.WriteString("OnlyHere", "machine");
    }
    EXPECT_EQ(storage.ReadSectionString("Options", "OnlyHere", "default"), "machine");
    EXPECT_EQ(storage.ReadSectionString("Options", "Nowhere", "default"), "default");
}

TEST_F(Storage, AMachineHiveThatCannotBeWrittenRaisesNothing)
{
    const auto manager = ProgramManager();
    // The extra flag re-points the machine hive at the same file. After that, writes to it must
    // fail without raising.
    SetRegistryFileOverride(TRegistryHive::LocalMachine, Path("machine/registry.ini"), true);
    TStorage storage(nullptr);
    // Neither the string write nor the binary write may throw, and the user hive still receives
    // them.
    storage.WriteSectionString("Options", "Name", "user");
    const unsigned char bytes[] = {1, 2, 3};
    storage.WriteSectionBinary("Options", "Bytes", bytes, 3);
    EXPECT_EQ(storage.ReadSectionString("Options", "Name", ""), "user");
    // Nothing reached the machine file.
    EXPECT_EQ(Stored(TRegistryHive::LocalMachine, "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\Options", "Name"),
              "missing");
}

TEST_F(Storage, BinaryValuesComeFromTheUsersSectionWhenItExists)
{
    const auto manager = ProgramManager();
    TStorage storage(nullptr);
    const unsigned char both[] = {1, 2, 3};
    storage.WriteSectionBinary("Colors", "Custom", both, 3);
    unsigned char read[4] = {};
    // The count returned is the stored size, 3, not the buffer size of 4.
    EXPECT_EQ(storage.ReadSectionBinary("Colors", "Custom", read, 4), 3);
    EXPECT_EQ(read[2], 3);
    // A buffer smaller than the stored data throws rather than truncating the value.
    EXPECT_THROW(storage.ReadSectionBinary("Colors", "Custom", read, 2), ERegistryException);
    storage.WriteSectionString("Colors", "Text", "x");
    // A value of another type throws as well.
    EXPECT_THROW(storage.ReadSectionBinary("Colors", "Text", read, 4), ERegistryException);
    // The typed reads still work after a failed binary read.
    EXPECT_EQ(storage.ReadSectionString("Colors", "Text", ""), "x");

    // Only in the machine's hive: found there.
    {
        TRegistry machine(TRegistryHive::LocalMachine);
        ASSERT_TRUE(machine.OpenKey("\\Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\MachineOnly", true));
        machine.WriteBinaryData("Custom", both, 2);
    }
    TStorage other(nullptr);
    // The user hive has no MachineOnly section at all, so the read falls through to the machine
    // hive and finds 2 bytes.
    EXPECT_EQ(other.ReadSectionBinary("MachineOnly", "Custom", read, 4), 2);
    // The user's section exists without the value: the machine is not asked.
    other.WriteSectionString("MachineOnly2", "Text", "x");
    {
        TRegistry machine(TRegistryHive::LocalMachine);
        ASSERT_TRUE(machine.OpenKey("\\Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\MachineOnly2", true));
        machine.WriteBinaryData("Custom", both, 2);
    }
    // This time the user section exists, so the machine hive is not asked and the read returns 0.
    EXPECT_EQ(other.ReadSectionBinary("MachineOnly2", "Custom", read, 4), 0);
}

// Saves of every TSurveyOptionsForm (a form's own members are gone when it
// saves at its destruction).
int Saves = 0;

// A form with a storage, a panel and a list of stored properties.
class TSurveyOptionsForm : public TForm {
public:
    explicit TSurveyOptionsForm(TComponent* AOwner) : TForm(AOwner)
    {
        Panel = new TWinControl(this);
        Panel->SetName("Panel4");
        Panel->setParent(this);
        Keeper = new TStorage(this);
        // Only entries whose part before the dot names a component of the form are kept. Of these
        // three, only Panel4.Width is kept.
        Keeper->StoredProps = {{"Panel4.Width", nullptr}, {"Gone.Width", nullptr}, {"NoDot", nullptr}};
        Keeper->OnSave = [](TObject*) { ++Saves; };
        // Bounds set before FinishLoading are the place the form keeps when nothing stored
        // applies, as the inverted-rectangle test expects.
        SetBounds(100, 80, 320, 240);
        FinishLoading();
    }

    TWinControl* Panel;
    TStorage* Keeper;
};

TEST_F(Storage, AFormComesBackWhereItWasClosed)
{
    const auto manager = ProgramManager();
    auto form = std::make_unique<TSurveyOptionsForm>(nullptr);
    EXPECT_EQ(form->Keeper->StoredProps.size(), 1u);  // the others name no component
    form->show();
    form->SetBounds(150, 120, 300, 200);
    // The geometry is captured while the form is shown, because the saved values must match its
    // frame and its client area at close.
    const QRect frame = form->frameGeometry();
    const QRect client = form->geometry();
    Saves = 0;
    form->Close();
    form.reset();
    EXPECT_EQ(Saves, 1);  // once in the close query, not again on hiding or destruction

    const std::string key = "Software\\KelvoSoft\\KelvoSurvey\\2\\Forms\\TSurveyOptionsForm";
    // The normal rectangle with the frame, right and bottom exclusive.
    EXPECT_EQ(Stored(TRegistryHive::CurrentUser, key, "NormPos"),
              "sz:" + std::to_string(frame.left()) + "," + std::to_string(frame.top()) + ","
                  + std::to_string(frame.right() + 1) + "," + std::to_string(frame.bottom() + 1));
    EXPECT_EQ(Stored(TRegistryHive::CurrentUser, key, "ShowCmd"), "sz:1");
    EXPECT_EQ(Stored(TRegistryHive::CurrentUser, key, "MinMaxPos"), "sz:-1,-1,-1,-1");
    const std::string width = Stored(TRegistryHive::CurrentUser, key, "Panel4_Width");
    // The panel's width is stored under the property path with the dot replaced by an underscore,
    // as decimal digits after the sz: prefix.
    EXPECT_TRUE(width.size() > 3 && width.find_first_not_of("0123456789", 3) == std::string::npos) << width;

    auto again = std::make_unique<TSurveyOptionsForm>(nullptr);
    again->show();
    // The restored client rectangle equals the one captured, so restoring turns the saved frame
    // back into the same client area.
    EXPECT_EQ(again->geometry(), client);
    EXPECT_FALSE(again->isMaximized());
}

TEST_F(Storage, AnInvertedRectangleLeavesTheFormOrGivesTheDefaultPlace)
{
    const auto manager = ProgramManager();
    TStorage writer(nullptr);
    // A right edge of 5 lies left of the left edge of 10, so this rectangle is inverted and must
    // not be applied.
    writer.WriteSectionString("TSurveyOptionsForm", "MinMaxPos", "-1,-1,-1,-1");
    writer.WriteSectionString("TSurveyOptionsForm", "NormPos", "10,20,5,40");
    {
        TSurveyOptionsForm form(nullptr);
        form.show();
        // The form keeps the bounds set in its constructor.
        EXPECT_EQ(QRect(form.frameGeometry().topLeft(), form.size()), QRect(100, 80, 320, 240));
        // The storage is made inactive, so this form saves nothing over the prepared values when
        // the block ends.
        form.Keeper->Active = false;
    }
    // An 800 by 600 screen with a work area 560 high fixes the corner: the frame must end at
    // 799,559, the last pixel inside the work area.
    SetScreenRectOverride(Rect(0, 0, 800, 600), Rect(0, 0, 800, 560));
    TSurveyOptionsForm form(nullptr);
    form.Keeper->DefaultWindowPos = dwpWorkAreaRightBottom;
    // The handler leaves the rectangle as it is given, so the corner placement stands.
    form.Keeper->OnGetDefaultWindowPos = [](TObject*, TRect&) {};
    form.show();
    SetScreenRectOverride(std::nullopt, std::nullopt);
    // The frame flush in the corner of the work area, the size unchanged.
    EXPECT_EQ(form.frameGeometry().bottomRight(), QPoint(799, 559));
    EXPECT_EQ(form.geometry().size(), QSize(320, 240));
}

} // namespace
